#pragma once
// How every transfer matches the controller's replies to the frames it sent,
// and when a run of frames is over.
//
// A reply carries no frame number. The controller answers the frames it takes
// in the order they came; a reply can be told from another only by its place
// in the byte stream. So the frames that are out and not yet answered are kept
// in the order they were handed to the link, and every complete reply is
// matched to the oldest of them.
//
// Each frame has one time that everything here follows from: the time its
// reply is given up (givenUpAt). Its reply is due when the protocol looks
// for it: its written wait after it was handed to the link, or when it and
// its reply could have crossed the line at the configured speed, whichever
// is later. The frame takes its reply until two holds after it is due, and
// none after that. A hold is kHoldMs, or twice the longest delay seen and
// kReplyMarginMs when that is longer, never past kLongestHoldMs; it is fixed
// when the frame is sent. So on a healthy line a reply may come up to two
// seconds after it is due and still be its own frame's verdict; a reply that
// comes later is, for its own frame, lost.
//
// The rules:
// - Bytes that come after a frame was handed to the link are its reply's
//   candidates, on every line. The configured speed says how long a frame and
//   its reply take on the wire, and so how long to wait at least; it is never
//   a reason to refuse an answer: a USB virtual port, a pseudo-terminal or a
//   serial-over-network driver answers sooner than its baud rate says.
// - Replies follow each other whole, so the stream is cut into replies by
//   their length. A reply belongs to the frame that was the oldest open one
//   when its first byte came.
// - Bytes that no open frame can take (Extra), a reply whose bytes stop short
//   (CutShort) and a reply the setup's judge finds garbled may have shifted
//   where replies begin: they make the line unsure. Every frame out is given
//   up, and nothing that comes is matched until every frame sent so far is
//   past its givenUpAt and the bytes have stopped for a reply's gap; then the
//   stream starts afresh.
// - A reply in a read that leaves the line unsure, or garbled, is no delay
//   seen: noise late in a hold looks like a late reply, and each burst would
//   double the holds after it.
//
// When a run is over: its verdicts are trusted only once no reply that it
// would still take as one of its frames' own can come any more, that is once
// every frame it sent is past its givenUpAt (overAt). A reply taken for
// another frame's (a reply the controller or a gateway sends twice, or one
// later than two holds that lands on the frame sent after its own) shifts
// every reply after it onto the frame after its own, and leaves the last
// frame's own reply over. That reply comes by the last frame's givenUpAt, and
// with nothing open to take it, it is Extra: the run sees its reply too many
// before it is over.
//
// What no order can tell: a reply that drops out of the count after such a
// shift and before the run is over (lost, garbled, cut short, later than two
// holds, or come while the line is unsure) evens the count, and every reply
// between the two was taken for the frame after its own.
//
// Frames of an earlier run on the same link that may still be answered, and
// the time until which the line is unsure, are handed over (stillHeld and
// unsureUntil, then begin) and matched first.
//
// The time is any steady clock in milliseconds (linkClockMs() in the program,
// a virtual clock in tests); the class keeps no clock and does no I/O.

#include "core/model/link_state.h"
#include "link/controller_reply.h"

#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <limits>
#include <vector>

namespace pelmora {

// The steady clock, in milliseconds, that every transfer on the link uses.
qint64 linkClockMs();

// How far a transfer has gone, 0..1, for its progress bar. The sending (`sent`
// of it done, 0..1) fills the bar's first `sendingShare`; the wait for the
// verdict after it, from `waitFrom` until the run is over at `overAt`, is the
// last stretch, so the bar moves while the program waits and is never full
// before the verdict is in (the transfer shows 1 then).
double transferProgress(double sendingShare, double sent, qint64 waitFrom = 0, qint64 overAt = 0, qint64 now = 0);

class Exchange {
public:
    // The least hold of a frame: what a healthy controller that answers late
    // (up to a second and a half after the frame came) needs, twice over, so
    // that its reply is still its frame's verdict.
    static constexpr int kHoldMs = 1000;
    static constexpr int kLongestHoldMs = 60000; // holds never grow past this
    static constexpr int kReplyMarginMs = 50;    // beyond the delays seen, for the controller to answer
    static constexpr int kReplyGapMs = 50; // a reply whose bytes stop this long (plus its wire time) was cut short
    static constexpr qint64 kNever = std::numeric_limits<qint64>::max();

    struct Setup {
        int baud = 0;       // the line's configured speed, 10 bits a byte; 0: no wire time (TCP)
        int replyBytes = 5; // the length of a reply
        // How a reply to a frame of this run is judged; none: every reply is good.
        std::function<ReplyVerdict(QByteArrayView reply)> judge;
    };

    // Starts a run: nothing of this run is out. `earlier` are frames of an
    // earlier run that may still be answered; they are matched first. The
    // line is unsure until `unsureUntil`, as an earlier run left it.
    void begin(Setup setup, const std::vector<HeldFrame> &earlier = {}, qint64 unsureUntil = 0);

    // Frames are numbered from 0 in the order they were sent in this run.
    using Frame = int;

    // A frame of `bytes` was handed to the link at `now`; `writtenWaitMs` is
    // the wait the protocol gives its reply.
    Frame sent(qsizetype bytes, int writtenWaitMs, qint64 now);

    struct Arrival {
        enum class Kind {
            Reply,    // a complete reply, matched to `frame`; `verdict` judges it
            Extra,    // bytes that no open frame can take: the line is now unsure (unless nothing was ever sent)
            CutShort, // a reply whose bytes stopped before it was complete: the line is now unsure
        };
        Kind kind = Kind::Extra;
        Frame frame = -1; // this run's frame; -1 for an earlier run's, or for no frame
        QByteArray bytes;
        // A garbled reply (ChecksumFailure) leaves the line unsure. Replies
        // to an earlier run's frames are not judged.
        ReplyVerdict verdict = ReplyVerdict::Good;
    };
    // Bytes read from the link at `now`, after the time that passed (a reply
    // whose bytes stopped for its gap was cut short). While the line is
    // unsure the bytes are dropped.
    std::vector<Arrival> take(QByteArrayView bytes, qint64 now);

    bool unsureAt(qint64 now) const { return now < unsureUntil_; }
    qint64 unsureUntil() const { return unsureUntil_; }

    bool answered(Frame f) const;
    // When the frame stops taking a reply: two holds after its reply was due.
    qint64 givenUpAt(Frame f) const;
    // When every frame of this run is past its givenUpAt: from then on no
    // reply can come that the run would take as its own (0 before any frame).
    qint64 overAt() const { return overAt_; }
    // The frame needs no reply any more and takes none.
    void settle(Frame f);
    int frameCount() const { return static_cast<int>(frames_.size()) - earlier_; }

    // Whether a frame of an earlier run may still be answered at `now`, and
    // until when the last of them may.
    bool earlierHeld(qint64 now) const { return earlierHeldUntil(now) != kNever; }
    qint64 earlierHeldUntil(qint64 now) const;

    // The bytes of a reply have begun to come and it is not complete yet.
    bool replyUnderWay() const { return !partial_.isEmpty(); }
    // When time alone will change something here: the end of the gap of a
    // reply under way; kNever when nothing waits on time.
    qint64 nextChange() const;

    // The hold a frame sent now gets.
    int holdMs() const;
    // How long a frame of these bytes and this written wait, handed to a free
    // line now, takes a reply: until two holds after its reply is due.
    qint64 windowMs(qsizetype bytes, int writtenWaitMs) const;
    // The longest delay seen from a frame's leaving to its reply's end.
    int longestDelayMs() const { return delay_; }
    // A delay a reply of this run may have taken, as a transfer infers it
    // from what it saw: it counts as a delay seen, so the frames sent from
    // now on hold at least twice as long.
    void delaySeen(qint64 ms)
    {
        delay_ = qMax(delay_, static_cast<int>(qBound(qint64(0), ms, qint64(kLongestHoldMs))));
    }
    // When the frame had all left, at the configured speed.
    qint64 leftAt(Frame f) const;
    int wireMs(qsizetype bytes) const;

    // Frames of any run that may still be answered after `now`, oldest first,
    // for the next run on the link.
    std::vector<HeldFrame> stillHeld(qint64 now) const;

private:
    struct Slot {
        qint64 leftAt = 0;    // when it had all left, at the configured speed
        qint64 givenUpAt = 0; // after this it takes no reply: two holds after its reply was due
        int wireMs = 0;       // its time on the wire at the configured speed
        int replyBytes = 5;
        bool answered = false;
        bool closed = false; // takes no reply any more (the line was unsure, or settled)
        bool open(qint64 at) const { return !answered && !closed && at < givenUpAt; }
    };
    Slot &slot(Frame f);
    const Slot &slot(Frame f) const;
    int oldestOpen(qint64 at) const;
    // The bytes of a reply under way stopped for its gap: cut short.
    void cutShort(qint64 now, std::vector<Arrival> &out);
    Arrival completed(qint64 now, qint64 &delay);
    // When the reply to a frame handed over at `sentAt` that leaves at `leftAt` is due.
    qint64 dueAt(qint64 sentAt, qint64 leftAt, int writtenWaitMs) const;
    // The line is unsure from `now`: see the rules above.
    void unsure(qint64 now);
    qint64 gapMs(int replyBytes) const;

    Setup setup_;
    std::vector<Slot> frames_; // earlier runs' frames first, then this run's
    int earlier_ = 0;
    qint64 lineFree_ = 0; // when the line has sent everything handed to it
    qint64 overAt_ = 0;
    int delay_ = 0;
    QByteArray partial_; // bytes of a reply under way
    int partialSlot_ = -1;
    qint64 lastByteAt_ = 0;
    qint64 unsureUntil_ = 0;
};

} // namespace pelmora
