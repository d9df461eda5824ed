#pragma once
// A controller behind a line in simulated time, for checking the exchange of
// every transfer over thousands of schedules without the wall clock. The test
// moves the clock; frames sent cross the line at its speed, the controller
// answers each frame it takes as the schedule says (when, if ever, and what),
// and the replies cross back in order. Every frame and what was answered to
// it is recorded: the truth against which a transfer's verdicts are checked.

#include "link/controller_link.h"

#include <QByteArray>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace pelmora::test {

// The least hold the program gives a frame. A frame takes its reply until two
// holds after the reply is due, and the reply is never due before the frame
// could have left (its handing over and its wire time), so a reply that ends
// within two least holds of that time is always its own frame's. Stated here
// rather than taken from the program, so that a change of it there shows in
// the tests.
inline constexpr int kLeastHoldMs = 1000;
inline constexpr int kTwoLeastHoldsMs = 2 * kLeastHoldMs;

// What the controller does with one frame it took.
struct ReplyPlan {
    enum class Fault {
        None,
        Lost,      // no reply
        BadStatus, // a reply that rejects the frame
        BadCrc,    // a reply with a wrong checksum
        CutShort,  // only the first `bytes` bytes of the reply
        Twice,     // the reply, and the same again `gapMs` after it (0: right after, in one piece)
        Junk,      // `bytes` random bytes in place of the reply
        Flood,     // `bytes` random bytes, in chunks, in place of the reply
        Split,     // the first `bytes` bytes, the rest `gapMs` later
    };
    Fault fault = Fault::None;
    int delayMs = 0; // from the frame's arrival to the reply's first byte leaving the controller, however late
    int bytes = 0;
    int gapMs = 0;
    // 0 or more: the reply ends this long after the frame left as the program
    // reckons it (its handing over and its wire time at the program's speed),
    // in place of delayMs: a reply just past the program's own waits.
    int endsAfterLeftMs = -1;
    // The reply leaves no sooner than this long after the reply before it has
    // (a controller that answers at its own pace).
    int spacingMs = 0;
    // How long the frame stays in the port before it starts to leave (flow
    // control holding the output); kStuck: it never leaves, nor does anything
    // handed over after it.
    int heldMs = 0;
    static constexpr int kStuck = -1;
};
const char *faultName(ReplyPlan::Fault f);

// A reply that ends `pastMs` after the program's least hold from its frame's leaving.
inline ReplyPlan pastTheWait(int pastMs, ReplyPlan::Fault f = ReplyPlan::Fault::None)
{
    ReplyPlan p{f};
    p.endsAfterLeftMs = kLeastHoldMs + pastMs;
    return p;
}

// A reply `delayMs` after its frame came, and the same again `gapMs` after it.
inline ReplyPlan twiceApart(int gapMs, int delayMs = 0)
{
    ReplyPlan p{ReplyPlan::Fault::Twice, delayMs};
    p.gapMs = gapMs;
    return p;
}

class ScriptedLine : public LinkIo {
public:
    static constexpr qint64 kNever = std::numeric_limits<qint64>::max();

    // A line that carries bytes without any wire time (a pseudo-terminal, a
    // USB virtual port): replies may come in the same millisecond as the frame.
    static constexpr int kNoWire = -1;

    struct Setup {
        int baud = 0; // the speed the program knows the line by; 0: TCP (no wire time)
        // The speed frames and replies really cross at: 0: `baud`; slower for
        // a gateway on the way; kNoWire: no wire time at all.
        int lineBaud = 0;
        // The controller's good reply (or answer) to a frame; empty: it does not answer that frame.
        std::function<QByteArray(const QByteArray &frame, int index)> reply;
        // The reply's rejecting form (a bad status), and its length for cut-short faults.
        std::function<QByteArray(const QByteArray &frame, int index)> rejecting;
        // The schedule: what is done with the frame taken index-th (from 0).
        std::function<ReplyPlan(int index)> plan;
        std::uint32_t seed = 1; // for junk and flood bytes
    };
    explicit ScriptedLine(Setup setup);

    // The simulated clock, in ms.
    qint64 now() const { return now_; }
    // Moves the clock on: replies due by then become readable.
    void advanceTo(qint64 t);
    // When the next bytes become readable; kNever when none are on the way.
    qint64 nextDelivery() const;
    // Bytes from elsewhere (an earlier exchange, noise on the line) that
    // become readable at `at`, whatever the controller does; or `afterMs`
    // after the frame taken index-th (from 0) is handed over.
    void inject(qint64 at, const QByteArray &bytes);
    void injectAfter(int index, int afterMs, const QByteArray &bytes);

    bool send(const QByteArray &bytes) override;
    std::optional<QByteArray> read() override;
    // Some frame handed over has not all left the port yet.
    bool stillSending() override { return portFree_ == kNever || portFree_ > now_; }

    bool sendFails = false;        // every send fails from now on
    std::vector<int> failingSends; // the sends (counted from 0, failed ones too) that fail
    bool readFails = false;

    // The truth of every frame taken. Every reply is delivered when the
    // schedule says, however late: the line knows nothing of the program's
    // waits. A frame whose reply is lost reached the controller, which kept
    // it; only a rejecting reply refuses a frame.
    struct Taken {
        QByteArray frame;
        qint64 sentAt = 0;
        int wireMs = 0;        // its own time on the wire at the program's speed
        qint64 leftAt = 0;     // as the program reckons it, at its speed
        qint64 leftPortAt = 0; // when it has really left the port; kNever: it never does
        qint64 arrivedAt = 0;  // at the controller; kNever: it never arrives
        ReplyPlan plan;
        bool replied = false; // some reply was delivered for it
        bool good = false;    // that reply was a whole good one
        qint64 replyEndsAt = kNever;
        qint64 lastByteAt = kNever; // of everything delivered for it (a duplicate's end)
        // The controller took the frame and kept it.
        bool kept() const { return arrivedAt != kNever && plan.fault != ReplyPlan::Fault::BadStatus; }
    };
    const std::vector<Taken> &taken() const { return taken_; }

private:
    struct Delivery {
        qint64 at = 0;
        QByteArray bytes;
    };
    void schedule(qint64 at, const QByteArray &bytes);
    int realBaud() const { return s_.lineBaud == 0 ? s_.baud : s_.lineBaud; }
    int portBaud() const { return s_.lineBaud == kNoWire ? 0 : s_.baud; }

    Setup s_;
    qint64 now_ = 0;
    qint64 ourLineFree_ = 0;  // when the program reckons its line is free
    qint64 portFree_ = 0;     // when the port has really sent all it was handed; kNever: stuck
    qint64 realLineFree_ = 0; // when frames have really crossed
    qint64 replyLineFree_ = 0;
    std::deque<Delivery> inbound_;
    QByteArray readable_;
    std::vector<Taken> taken_;
    struct Stray {
        int index = 0;
        int afterMs = 0;
        QByteArray bytes;
    };
    std::vector<Stray> strays_; // injected after frames not taken yet
    int sends_ = 0;
    std::mt19937 rng_;
};

// Why the controller behind the line does not keep `frame` (empty: it does):
// the last copy of it that reached the controller was refused, or none did.
std::string notKept(const ScriptedLine &line, const QByteArray &frame);

} // namespace pelmora::test
