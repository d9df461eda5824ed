#pragma once
// How every transfer matches the controller's replies to the frames it sent.
//
// A reply carries no frame number. The controller answers the frames it takes
// in the order they came; a reply can be told from another only by its place
// in the byte stream. So the frames that are out and not yet answered are kept
// in the order they were handed to the link, and every complete reply is
// matched to the oldest of them. These are the rules, and what follows:
//
// - Bytes that come after a frame was handed to the link are its reply's
//   candidates, on every line. The configured speed says how long a frame and
//   its reply take on the wire, and so how long to wait at least; it is never
//   a reason to refuse an answer: a USB virtual port, a pseudo-terminal or a
//   serial-over-network driver answers sooner than its baud rate says.
// - A frame stays answerable until it is answered, or until a later frame is
//   handed over after its lost time (lostAt: its hold from its leaving; a
//   transfer with several frames out keeps them answerable, Setup). The
//   hold is never shorter than kHoldMs, nor than twice the frame's written
//   wait plus its own and its reply's wire time and kReplyMarginMs; it grows
//   with the delays replies have been seen to take (twice the longest). A
//   transfer that gives a frame up waits a quiet hold more before anything
//   else leaves (givenUpAt), so a reply that comes late, while nothing else
//   is out, still goes to its own frame.
// - The quiet hold is the longest time a reply has taken from its frame's
//   handing over to its last byte, and as much again (at least
//   kReplyMarginMs). It is what a transfer waits, with nothing out, before it
//   trusts that no reply is still on its way after a frame given up. After
//   the last verdict of a run, it waits until a reply to the last frame would
//   have come (quietAfter): on a clean line hardly longer than the reply
//   itself took.
// - Replies follow each other whole, so the stream is cut into replies by
//   their length. Bytes that no frame out can take (Extra) and a reply whose
//   bytes stop short (CutShort) may have shifted where replies begin: they
//   make the line unsure (unsure()). Every frame out is given up and nothing
//   that comes is matched until every frame sent so far has passed its lost
//   time and a quiet hold has passed; then the stream starts afresh.
// - A reply matched in a read that leaves the line unsure, or found garbled,
//   counts as no delay: noise late in a hold looks like a late reply, and
//   each burst would double the holds after it.
//
// What no order can tell: a reply that comes twice, or later than its frame's
// lost time plus the quiet hold, is taken for the next frame's, and every
// reply after it for the frame after its own. Only the reply too many that
// this leaves over shows it (an Extra while nothing is out); the transfers
// (link/acknowledged_exchange.h) therefore never trust a run before the line
// has stayed quiet after its last verdict, and start it over when a reply too
// many comes.
//
// Frames of an earlier run on the same link that may still be answered, and
// the time until which the line is unsure, are handed over (stillHeld and
// unsureUntil, then begin) and matched first.
//
// The time is any steady clock in milliseconds (linkClockMs() in the program,
// a virtual clock in tests); the class keeps no clock and does no I/O.

#include "core/model/link_state.h"

#include <QByteArray>
#include <QByteArrayView>
#include <limits>
#include <vector>

namespace pelmora {

// The steady clock, in milliseconds, that every transfer on the link uses.
qint64 linkClockMs();

class Exchange {
public:
    static constexpr int kHoldMs = 2000;         // the least hold of a frame
    static constexpr int kLongestHoldMs = 60000; // holds and quiet holds never grow past this
    static constexpr int kReplyMarginMs = 50;    // beyond wire times, for the controller to answer
    static constexpr int kReplyGapMs = 50; // a reply whose bytes stop this long (plus its wire time) was cut short
    static constexpr int kClockTickMs = 2; // the millisecond clocks of a frame's handing over and of a reply's reading
    static constexpr qint64 kNever = std::numeric_limits<qint64>::max();

    struct Setup {
        int baud = 0;       // the line's configured speed, 10 bits a byte; 0: no wire time (TCP)
        int replyBytes = 5; // the length of a reply
        // A frame handed over after an earlier one's lost time takes its place:
        // the earlier one takes no reply any more. A transfer that keeps
        // several frames out at once, each answered in turn or not at all
        // (the schema upload), keeps them all answerable instead.
        bool supersede = true;
    };

    // Starts a run: nothing of this run is out. `earlier` are frames of an
    // earlier run that may still be answered; they are matched first. The
    // line is unsure until `unsureUntil`, as an earlier run left it.
    void begin(const Setup &setup, const std::vector<HeldFrame> &earlier = {}, qint64 unsureUntil = 0);

    // Frames are numbered from 0 in the order they were sent in this run.
    using Frame = int;

    // A frame of `bytes` was handed to the link at `now`; `writtenWaitMs` is
    // the wait the protocol gives its reply. Unless the setup says otherwise,
    // frames whose lost time has passed stop being answerable: a reply from
    // now on cannot be told from this one's.
    Frame sent(qsizetype bytes, int writtenWaitMs, qint64 now);

    struct Arrival {
        enum class Kind {
            Reply,    // a complete reply, matched to `frame`
            Extra,    // bytes that no frame out can take: the line is now unsure (unless nothing was sent yet)
            CutShort, // a reply whose bytes stopped before it was complete: the line is now unsure
        };
        Kind kind = Kind::Extra;
        Frame frame = -1; // this run's frame; -1 for an earlier run's, or for no frame
        QByteArray bytes;
    };
    // Bytes read from the link at `now`. Time passing is taken first. While
    // the line is unsure the bytes are dropped.
    std::vector<Arrival> take(QByteArrayView bytes, qint64 now);
    // Time passing: a reply whose bytes stopped for the gap was cut short.
    std::vector<Arrival> elapse(qint64 now);
    // A reply was found garbled, or bytes came that cannot be a reply: the
    // line is unsure until every frame sent so far has passed its lost time
    // and a quiet hold has passed.
    void unsure(qint64 now);
    bool unsureAt(qint64 now) const { return now < unsureUntil_; }
    qint64 unsureUntil() const { return unsureUntil_; }

    bool answered(Frame f) const;
    // When the frame's hold ends if it is still unanswered.
    qint64 lostAt(Frame f) const;
    // Its lost time and a quiet hold: until then nothing else may leave if
    // its reply is still to be told from the next frame's.
    qint64 givenUpAt(Frame f) const;
    // When a reply that still answers the frame would have come: twice the
    // longest delay seen after its leaving, and at least the longest time a
    // reply has taken after its handing over. A run whose frames never queued
    // behind each other (so that the delays seen are true) waits until then
    // after its last verdict for a reply too many.
    qint64 quietAfter(Frame f) const;
    // When it has all left for the controller, at the configured speed.
    qint64 leftAt(Frame f) const;
    // The frame needs no reply any more and takes none.
    void settle(Frame f);
    int frameCount() const { return static_cast<int>(frames_.size()) - earlier_; }

    // Whether a frame of an earlier run may still be answered at `now`, and
    // until when the last of them may.
    bool earlierHeld(qint64 now) const { return earlierHeldUntil(now) != kNever; }
    qint64 earlierHeldUntil(qint64 now) const;

    // When time alone will change something here: the end of the gap of a
    // reply under way; kNever when nothing waits on time.
    qint64 nextChange() const;

    // The hold a frame of these bytes and this written wait would get now, from its leaving.
    int holdMs(qsizetype bytes, int writtenWaitMs) const;
    // The quiet hold as it stands now.
    int quietMs() const;
    // The longest delay seen from a frame's leaving to its reply's end.
    int longestDelayMs() const { return delay_; }
    int wireMs(qsizetype bytes) const;
    int replyBytes() const { return setup_.replyBytes; }

    // Frames of any run that may still be answered after `now`, oldest first,
    // for the next run on the link; each until it is given up.
    std::vector<HeldFrame> stillHeld(qint64 now) const;

private:
    struct Slot {
        qint64 sentAt = 0;
        qint64 leftAt = 0;
        qint64 lostAt = 0;
        qint64 earlierUntil = kNever; // an earlier run's frame: answerable until then
        int replyBytes = 5;
        bool answered = false;
        bool closed = false; // takes no reply any more (given up or settled)
    };
    const Slot &slot(Frame f) const;
    bool open(int slot, qint64 at) const;
    // The oldest slot that can take a reply arriving at `at`; -1 when none.
    int oldestOpen(qint64 at) const;
    Arrival match(int slot, QByteArray bytes, qint64 at);
    int gapMs(int replyBytes) const;

    Setup setup_;
    std::vector<Slot> frames_; // earlier runs' frames first, then this run's
    int earlier_ = 0;
    qint64 lineFree_ = 0; // when the line has sent everything handed to it
    int delay_ = 0;
    int interval_ = 0;
    // delay_ and interval_ before the latest take, given back when it leaves the line unsure
    int delayBeforeTake_ = 0;
    int intervalBeforeTake_ = 0;
    QByteArray partial_; // bytes of a reply under way
    int partialSlot_ = -1;
    qint64 lastByteAt_ = 0;
    qint64 unsureUntil_ = 0;
};

} // namespace pelmora
