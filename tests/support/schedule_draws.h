#pragma once
// What the generated schedules draw from, and how a batch of them is run and
// counted. The draws know only the controller and its line: no bound is taken
// from the program's waits.

#include "support/scripted_line.h"

#include <QtGlobal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace pelmora::test {

// A reply, or the time between two replies, may be anything from nothing to
// twelve seconds: far past every wait of a healthy line.
inline constexpr int kFarMs = 12000;

// Every kind of reply the exhaustive cases try at each frame: each fault,
// late replies past one hold and on both sides of two holds, copies sent
// again apart, and a frame the port holds back.
inline std::vector<ReplyPlan> everyKindOfReply()
{
    using F = ReplyPlan::Fault;
    ReplyPlan held;
    held.heldMs = 300;
    return {{F::Lost},
            {F::BadStatus},
            {F::BadCrc},
            {F::CutShort, 0, 3},
            {F::Twice},
            twiceApart(300),
            twiceApart(3000),
            {F::Junk, 0, 7},
            {F::Flood, 0, 600},
            {F::Split, 0, 2, 5},
            {F::Split, 0, 2, 200},
            {F::None, 600},
            pastTheWait(1),
            pastTheWait(kLeastHoldMs - 50),
            pastTheWait(kLeastHoldMs - 50, F::BadStatus),
            pastTheWait(kLeastHoldMs + 100),
            pastTheWait(kLeastHoldMs + 100, F::BadStatus),
            held};
}

// Healthy controllers that answer late: which of their replies are late
// (every one, one in ten, or only the first), and the lines they answer over
// (serial, serial without wire time, TCP at request periods of 100 and 1000 ms).
enum class LateReplies { Every, OneInTen, First };
inline constexpr LateReplies kEveryLateness[] = {LateReplies::Every, LateReplies::OneInTen, LateReplies::First};
inline bool comesLate(LateReplies which, int index)
{
    return which == LateReplies::Every || (which == LateReplies::OneInTen && index % 10 == 3) ||
           (which == LateReplies::First && index == 0);
}
struct HealthyLine {
    int kind;     // 1: serial, 9: TCP
    int lineBaud; // 0: the configured speed; ScriptedLine::kNoWire
    int period;   // the request period
};
inline constexpr HealthyLine kHealthyLines[] = {
    {1, 0, 300}, {1, ScriptedLine::kNoWire, 300}, {9, 0, 100}, {9, 0, 1000}};

// Seeded draws for one schedule.
class Draw {
public:
    explicit Draw(std::uint32_t seed) : rng_(seed) {}

    // A whole number from 0 to n - 1.
    int operator()(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(qMax(1, n))); }

    // A delay from the whole range: mostly quick (below `quickMs`), often up
    // to a second and a half, now and then anywhere up to kFarMs.
    int delay(int quickMs = 25)
    {
        switch ((*this)(6)) {
        case 0: return (*this)(kFarMs + 1);
        case 1:
        case 2: return (*this)(1500);
        default: return (*this)(quickMs);
        }
    }

private:
    std::mt19937 rng_;
};

// What one schedule came to.
struct Outcome {
    bool good = false;        // written, or finished with the controller's samples
    bool beyondOrder = false; // the truth lies within what no order can tell
    bool wrong = false;       // ... and it said written, or stored samples, that were not so
    std::string failure;      // an invariant broken outside that; empty: none
};

// The outcome, its failure followed by the schedule that broke it.
inline Outcome described(Outcome o, const std::string &schedule)
{
    if (!o.failure.empty())
        o.failure += "\n  " + schedule;
    return o;
}

struct Tally {
    int runs = 0, good = 0, beyond = 0, wrong = 0;
};

// Runs the schedules of seeds first .. first + count - 1 through `check`
// (seed -> Outcome), expects no invariant broken, stops at the first that is,
// and prints the counts under `what`: the good word and the wrong one.
template <typename Check>
Tally runBatch(const char *what, const char *goodWord, const char *wrongWord, std::uint32_t first, int count,
               Check check)
{
    Tally t;
    for (std::uint32_t seed = first; seed != first + static_cast<std::uint32_t>(count); ++seed) {
        const Outcome o = check(seed);
        ++t.runs;
        t.good += o.good;
        t.beyond += o.beyondOrder;
        t.wrong += o.wrong;
        EXPECT_TRUE(o.failure.empty()) << o.failure;
        if (!o.failure.empty())
            break;
    }
    std::printf("%d %s from %u: %d %s; %d within what no order can tell, %d of them %s\n", t.runs, what, first, t.good,
                goodWord, t.beyond, t.wrong, wrongWord);
    std::fflush(stdout);
    return t;
}

// A large run by hand: PELMORA_SCHEDULE_COUNT schedules from
// PELMORA_SCHEDULE_SEED (or 1); nothing when the count is not set.
struct Batch {
    std::uint32_t first = 1;
    int count = 0;
};
inline std::optional<Batch> largeRunBatch()
{
    const char *count = std::getenv("PELMORA_SCHEDULE_COUNT");
    if (!count)
        return std::nullopt;
    Batch b;
    if (const char *seed = std::getenv("PELMORA_SCHEDULE_SEED"))
        b.first = static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10));
    b.count = std::atoi(count);
    return b;
}

} // namespace pelmora::test
