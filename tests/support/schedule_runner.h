#pragma once
// Runs a transfer's steps over a ScriptedLine in simulated time, as the
// program's event loop would: a step whenever bytes become readable and
// whenever the step's own wait runs out. A busy machine is played by running
// some steps late (the bytes that came meanwhile are read together).

#include "support/scripted_line.h"

#include <QByteArray>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace pelmora::test {

// The first of a batch of fresh seeds for a test of generated schedules: new
// on every run, and printed so that a failure can be replayed; or the one the
// environment variable PELMORA_SCHEDULE_SEED names.
inline std::uint32_t freshSeedBase(const char *test)
{
    std::uint32_t base = 0;
    if (const char *named = std::getenv("PELMORA_SCHEDULE_SEED"))
        base = static_cast<std::uint32_t>(std::strtoul(named, nullptr, 10));
    else
        base = std::random_device{}();
    std::printf("%s: fresh seeds from %u (replay: PELMORA_SCHEDULE_SEED=%u)\n", test, base, base);
    std::fflush(stdout);
    return base;
}

struct StepOutcome {
    bool ended = false;
    qint64 wakeAt = ScriptedLine::kNever; // the step's own next wait runs out then
};

struct RunOutcome {
    bool ended = false; // false: the run stood still or ran past the limit
    qint64 endedAt = 0;
    int steps = 0;
};

struct Lateness {
    std::mt19937 *rng = nullptr; // none: every step on time
    int percent = 0;             // of the steps that run late
    int maxMs = 0;               // how late at most
};

inline RunOutcome runSteps(ScriptedLine &line, const std::function<StepOutcome()> &step, qint64 firstWakeAt,
                           qint64 limit, Lateness late = {})
{
    RunOutcome out;
    qint64 wake = firstWakeAt;
    while (out.steps < 2000000) {
        const qint64 next = qMin(wake, line.nextDelivery());
        if (next == ScriptedLine::kNever || next > limit)
            return out;
        qint64 at = next;
        if (late.rng && late.maxMs > 0 && static_cast<int>((*late.rng)() % 100) < late.percent)
            at += static_cast<qint64>((*late.rng)() % static_cast<unsigned>(late.maxMs + 1));
        line.advanceTo(at);
        const StepOutcome s = step();
        ++out.steps;
        if (s.ended) {
            out.ended = true;
            out.endedAt = line.now();
            return out;
        }
        wake = s.wakeAt;
    }
    return out;
}

// What the controller and the line did that matching replies by their order
// cannot see, read from the line's truth alone (never from what the program
// made of it). A reply is taken for another frame's only after a surprise: a
// reply sent again apart, or one that ends later than two least holds after
// its frame could have left. The shift shows through the reply too many it
// leaves over, unless a later reply drops out of the count first: lost, or
// later than two least holds; or garbled, cut short, split, junk or a flood in
// its place, or noise on the line, after which the line is unsure for a while
// and every reply that comes then drops out too. Between the two, every reply
// may have been taken for the frame after its own.
struct OrderTruth {
    struct Evening {
        int frame = 0;       // the frame taken (from 0) whose reply dropped out
        qint64 at = 0;       // when
        bool unsure = false; // it left the line unsure
    };
    std::vector<int> surprises; // frames taken whose reply was such a surprise
    std::vector<Evening> evenings;
};

// The reply came later than two least holds after its frame could have left
// (its handing over and its own wire time at the program's speed), or never.
inline bool lateReply(const ScriptedLine::Taken &t)
{
    return !t.replied || t.replyEndsAt - (t.sentAt + t.wireMs) > kTwoLeastHoldsMs;
}

// `noiseAt`: when bytes of noise came on the line.
inline OrderTruth orderTruth(const ScriptedLine &line, const std::vector<qint64> &noiseAt = {})
{
    using F = ReplyPlan::Fault;
    OrderTruth o;
    const auto &taken = line.taken();
    for (int i = 0; i < static_cast<int>(taken.size()); ++i) {
        const ScriptedLine::Taken &t = taken[static_cast<std::size_t>(i)];
        const F f = t.plan.fault;
        // A copy in the same piece as the reply is always seen as one too many.
        if ((f == F::Twice && t.plan.gapMs > 0) || (t.replied && lateReply(t)))
            o.surprises.push_back(i);
        const bool garbled = f == F::BadCrc || f == F::CutShort || f == F::Split || f == F::Junk || f == F::Flood;
        if (garbled || f == F::Lost || lateReply(t))
            o.evenings.push_back({i, t.replied ? t.lastByteAt : t.sentAt, t.replied});
    }
    for (qint64 at : noiseAt) {
        int out = -1; // the frame out when the noise came
        for (int i = 0; i < static_cast<int>(taken.size()); ++i)
            if (taken[static_cast<std::size_t>(i)].sentAt <= at)
                out = i;
        if (out >= 0)
            o.evenings.push_back({out, at, true});
    }
    return o;
}

// Whether a run of frames sent one at a time lies within what no order can
// tell: a surprise, a reply out of the count after it, and a frame from the
// surprise on that the controller refused or never got, up to that reply or
// coming while the line it left unsure may still be (`unsureMs` after it);
// with `anyFrame`, any frame at all (a readout stores every answer it takes).
inline bool beyondOrder(const ScriptedLine &line, const OrderTruth &o, bool anyFrame, qint64 unsureMs)
{
    const auto &taken = line.taken();
    for (int s : o.surprises)
        for (const OrderTruth::Evening &e : o.evenings) {
            if (e.frame <= s)
                continue;
            if (anyFrame)
                return true;
            for (int x = s; x < static_cast<int>(taken.size()); ++x) {
                const ScriptedLine::Taken &t = taken[static_cast<std::size_t>(x)];
                if (t.kept())
                    continue;
                if (x <= e.frame || (e.unsure && t.lastByteAt <= e.at + unsureMs))
                    return true;
            }
        }
    return false;
}

// The longest a reply of the run took, from its frame's handing over to its
// last byte (0 when none came), or from the handing over of the frame's copy
// before, where the frame went again: a reply too many may show that such a
// reply was that copy's.
inline qint64 longestReplyMs(const ScriptedLine &line)
{
    qint64 longest = 0;
    const auto &taken = line.taken();
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const ScriptedLine::Taken &t = taken[i];
        if (t.lastByteAt == ScriptedLine::kNever)
            continue;
        const bool again = i > 0 && taken[i - 1].frame == t.frame;
        longest = qMax(longest, t.lastByteAt - (again ? taken[i - 1].sentAt : t.sentAt));
    }
    return longest;
}

// Watches a run of items sent one at a time, each accepted on a good reply to
// its last copy (the packet sender, the trend readout), against the truth of
// the ScriptedLine it runs over:
// - (a) at the end: "done" only when the controller keeps every item: the
//   last copy of each that reached it was not refused;
// - (c) the run ended, and never went longer than `stillCapMs` without an
//   item accepted (an item accepted again after a start over counts too);
// - pacing, for runs with no surprise (orderTruth): no frame was handed over
//   while an earlier one was out (its whole reply not in, and less than the
//   least hold since it left the port). After a surprise the program cannot
//   know, and a frame may go while a reply is still on its way.
class ExchangeWatch {
public:
    // frameOf(item): the frame an item is sent as, the same for every copy.
    ExchangeWatch(const ScriptedLine &line, std::function<QByteArray(int item)> frameOf)
        : line_(line), frameOf_(std::move(frameOf)), progressAt_(line.now())
    {}

    // Steps running late on a busy machine: `percent` of them, up to `maxMs`
    // late, drawn from `seed`. None when percent is 0.
    Lateness lateness(std::uint32_t seed, int percent, int maxMs)
    {
        rng_.seed(seed);
        Lateness late;
        if (percent > 0) {
            late.rng = &rng_;
            late.percent = percent;
            late.maxMs = maxMs;
        }
        return late;
    }

    // After every step of the run; `accepted`: the items accepted so far in
    // the run (it falls back when the run starts over).
    void afterStep(int accepted)
    {
        const qint64 now = line_.now();
        longestStill_ = qMax(longestStill_, now - progressAt_);
        if (accepted > accepted_)
            progressAt_ = now;
        accepted_ = accepted;
    }

    struct Checks {
        qint64 stillCapMs = 0;
        bool pacing = true;
        bool done = false; // the run said every item was written
        int items = 0;
    };
    // What the run broke, once it is over; empty when it kept everything.
    std::string failure(const RunOutcome &run, const Checks &c) const
    {
        if (!run.ended)
            return "(c) the run did not end";
        const qint64 still = qMax(longestStill_, run.endedAt - progressAt_);
        if (still > c.stillCapMs)
            return "(c) " + std::to_string(still) + " ms without an item accepted, over " +
                   std::to_string(c.stillCapMs);
        if (c.done)
            for (int item = 0; item < c.items; ++item) {
                const std::string why = notKept(line_, frameOf_(item));
                if (!why.empty())
                    return "(a) done, but item " + std::to_string(item) + " " + why;
            }
        if (c.pacing)
            for (std::size_t n = 0; n < line_.taken().size(); ++n) {
                const std::string why = sentWhileOut(n);
                if (!why.empty())
                    return why;
            }
        return {};
    }

private:
    std::string sentWhileOut(std::size_t n) const
    {
        const auto &taken = line_.taken();
        const ScriptedLine::Taken &next = taken[n];
        // Frames leave in order: once one had left a least hold before, so had all before it.
        for (std::size_t e = n; e-- > 0;) {
            const ScriptedLine::Taken &earlier = taken[e];
            if (earlier.leftPortAt == ScriptedLine::kNever || earlier.leftPortAt + kLeastHoldMs <= next.sentAt)
                return {};
            if (earlier.replyEndsAt > next.sentAt)
                return "(pacing) frame " + std::to_string(n) + " was handed over at " + std::to_string(next.sentAt) +
                       " while frame " + std::to_string(e) + ", left at " + std::to_string(earlier.leftPortAt) +
                       ", was out: its reply " +
                       (earlier.replyEndsAt == ScriptedLine::kNever
                            ? std::string("never came")
                            : "ended at " + std::to_string(earlier.replyEndsAt));
        }
        return {};
    }

    const ScriptedLine &line_;
    std::function<QByteArray(int)> frameOf_;
    std::mt19937 rng_;
    qint64 progressAt_ = 0;
    qint64 longestStill_ = 0;
    int accepted_ = 0;
};

} // namespace pelmora::test
