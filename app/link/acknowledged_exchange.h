#pragma once
// A run of items, each sent as a frame that the controller must answer good
// before the next item goes: the page and mechanism packets (a five-byte
// reply each) and the trend readout's requests (a 255-byte answer each). The
// replies are matched to the frames by the exchange rule (link/exchange.h);
// on top of it this keeps these rules:
// - One frame is out at a time. An item's verdict is the reply to its last
//   copy. A good verdict sends the next item at once; a bad or missing one
//   sends the same item again.
// - Bad verdicts: a reply the judge finds bad (rejected, or garbled); a reply
//   cut short or bytes that cannot be a reply (junk, a flood) while the copy
//   awaits its verdict; no reply by the copy's givenUpAt (two holds after
//   its reply was due), and none under way then. A garbled reply, a reply cut
//   short and junk leave the line unsure (link/exchange.h): the copy goes
//   again only once the line is sure.
// - Nothing else leaves while the copy out now awaits its verdict: a reply
//   that comes late, up to two holds after it was due, is still the verdict
//   of the copy it answers.
// - A reply too many (a reply that comes while nothing is out, or more
//   replies in a read than frames out) shows that some reply was taken for
//   another frame's: the line is unsure, and the run starts over from its
//   first item once it is sure again (restarted), since any verdict since the
//   start may have been another frame's. A run that has to start over more
//   than failureLimit times gives up. A reply accepted after its item went
//   again may then have been the copy before's: that delay counts as seen,
//   and the holds grow to twice it, so that a controller answering later
//   than the holds allowed is not taken for the next copy's again and again.
// - The run is done when every item's last copy was answered good and the
//   run is over (Exchange::overAt): the line has stayed quiet until no reply
//   can come that would be taken as the last copy's own. A run whose replies
//   were shifted shows its reply too many by then, unless a later reply
//   dropped out of the count (link/exchange.h: what no order can tell).
// - failureLimit bad verdicts in a row end the run (given up).
// - The port is read before anything is judged missing: every step starts by
//   taking what the link holds.
// - Every run ends: no item accepted for boundMs() gives the run up. With each
//   bad verdict coming at most a copy's window and a reply's gap after it was
//   handed over, and the next copy leaving at most as long after it, the failure
//   limit ends a run within that bound; the bound only guards against what
//   the rules above do not foresee. It grows as the holds grow with the
//   delays seen.
//
// The caller drives it: a step when its timer runs out (at the wakeAt of the
// last step at the latest) and whenever bytes come in.

#include "core/model/link_state.h"
#include "link/controller_link.h"
#include "link/controller_reply.h"
#include "link/exchange.h"

#include <QByteArray>
#include <functional>
#include <optional>

namespace pelmora {

class AcknowledgedExchange {
public:
    struct Rules {
        int items = 0;
        int replyBytes = 5;
        int failureLimit = 8;
        qsizetype largestFrame = 0;
        int longestWrittenWaitMs = 0;
        std::function<QByteArray(int item)> frame; // the frame of an item, the same each time it goes
        std::function<ReplyVerdict(QByteArrayView reply)> judge;
        // The written wait of the next frame: bad verdicts in a row so far, and
        // whether any item has been accepted in this run.
        std::function<int(int badInARow, bool anyAccepted)> writtenWait;
    };

    enum class Bad {
        None,
        Status,    // the reply said the frame was rejected
        Checksum,  // the reply's checksum is wrong
        NotAReply, // bytes that cannot be a reply, a reply cut short, or a reply too many
        Missing,   // the copy was given up unanswered, or could not be sent
    };
    enum class End { None, Done, GaveUp, PortFailure };

    struct Step {
        bool stepped = false; // false: not running
        int sent = -1;        // the item whose frame was handed to the link in this step
        bool sendFailed = false;
        int accepted = -1;      // the item whose last copy was answered good in this step
        QByteArray reply;       // that reply
        bool restarted = false; // a reply too many: the items accepted so far count no more
        Bad bad = Bad::None;    // the bad verdict of this step
        End end = End::None;
        qint64 wakeAt = Exchange::kNever; // the next step, at the latest
    };

    // Starts a run over the link's speed (0: TCP) with what earlier runs left
    // on the link (frames that may still be answered, the line unsure until
    // a time). Nothing is sent until the first step.
    void start(Rules rules, int baud, const LinkState &left, qint64 now);
    // What the run leaves on the link for the next one.
    void leave(LinkState &link, qint64 now) const;
    // A step: the link is read and what came judged; then an item is sent when one is due.
    Step step(LinkIo &io, qint64 now);
    // Ends the run without a further step.
    void stop() { running_ = false; }

    bool running() const { return running_; }
    // The items accepted so far in this run (since its last start over).
    int item() const { return item_; }
    int badInARow() const { return badInARow_; }
    int badVerdicts() const { return badTotal_; }
    int restarts() const { return restarts_; }
    // The written wait of the copy out now.
    int writtenWait() const { return written_; }
    // When the copy out now is given up if unanswered (kNever: none is out).
    qint64 missingAt() const;
    // When the last item was accepted (the start of the final wait, once every item is), or the run started.
    qint64 lastAcceptedAt() const { return acceptedAt_; }
    // No item accepted for this long gives the run up.
    qint64 boundMs() const;
    // Every item is accepted and the run waits until it is over.
    bool awaitingVerdict() const { return running_ && closing_; }
    // How far the run has gone, 0..1 (transferProgress): the items accepted
    // fill the sending stretch, the wait until the run is over the last one;
    // 1 once the run is done.
    double progress(qint64 now) const;
    const Exchange &exchange() const { return ex_; }

private:
    Step send(LinkIo &io, Step s, qint64 now);
    Step sendWhenFree(LinkIo &io, Step s, qint64 now);
    bool maySend(qint64 now) const;
    Step judged(LinkIo &io, Step s, qint64 now, Bad bad, const QByteArray &reply);
    Step startOver(LinkIo &io, Step s, qint64 now);
    qint64 wakeAt(qint64 now) const;

    Rules rules_;
    Exchange ex_;
    bool running_ = false;
    bool done_ = false;
    bool anySent_ = false;
    bool anyAccepted_ = false;
    int item_ = 0;
    int badInARow_ = 0;
    int badTotal_ = 0;
    int restarts_ = 0;
    int written_ = 0;
    Exchange::Frame last_ = -1;   // the copy out now; -1 when it could not be sent
    bool awaiting_ = false;       // the copy out now awaits its verdict
    bool closing_ = false;        // every item accepted: the run waits until it is over
    bool sendDue_ = false;        // a frame waits for the line to be free and sure
    qint64 missingAt_ = 0;        // a copy that could not be sent counts as missing then
    qint64 acceptedAt_ = 0;       // the start, or the last item accepted
    int copies_ = 0;              // copies of the item out now sent so far
    qint64 copyLeftAt_ = 0;       // when the last of them left
    qint64 copyBeforeLeftAt_ = 0; // ... and the one before it
    // The longest from the copy before an item's last one leaving to the
    // item's acceptance, among items that went more than once: how late a
    // reply may have been, had it been that copy's.
    qint64 resentDelay_ = 0;
    double sendingShare_ = 0; // the progress bar's share of the sending, against the final wait
};

} // namespace pelmora
