// The schema upload's reply checked over generated schedules in simulated
// time: a controller that answers once (after the text frame), one that
// answers every frame, or one that never answers; replies from the same
// millisecond as their frame to far past the program's waits, a controller
// that answers every frame late and at any pace up to a hold between two
// replies, and any fault at any frame. The line delivers every reply when the
// schedule says; it knows nothing of the program's waits. Every run must end,
// within the case's cap after the text frame left, and may say the schema was
// written only when the controller kept it: the text frame was taken and its
// reply came (a controller answering once), or every frame was taken and
// none refused (a controller answering every frame).

#include "support/schedule_runner.h"
#include "support/schema_line.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace pelmora {
namespace {

using test::pastTheWait;
using test::ReplyPlan;
using test::SchemaAnswers;
using test::ScriptedLine;
using test::twiceApart;
using Fault = ReplyPlan::Fault;

struct SchemaSchedule {
    std::uint32_t seed = 0;
    int kind = 1;
    int baud = 115200;
    int lineBaud = 0; // 0: the configured speed; ScriptedLine::kNoWire
    SchemaAnswers answers = SchemaAnswers::Once;
    int values = 40, texts = 3000;
    int delay = 0; // of every reply
    std::map<int, ReplyPlan> plans;
    qint64 capMs = 0; // the longest the run may go on after the text frame left

    std::string describe() const
    {
        std::ostringstream o;
        o << "seed " << seed;
        if (kind == 9)
            o << " tcp";
        else
            o << " serial " << baud;
        if (lineBaud == ScriptedLine::kNoWire)
            o << " no wire time";
        o << " answers "
          << (answers == SchemaAnswers::Once    ? "once"
              : answers == SchemaAnswers::Every ? "every"
                                                : "never")
          << " areas " << values << "/" << texts << " delay " << delay;
        for (const auto &[i, p] : plans)
            o << " | frame " << i << ' ' << test::faultName(p.fault) << " delay " << p.delayMs << " bytes " << p.bytes
              << " gap " << p.gapMs << " held " << p.heldMs << " ends " << p.endsAfterLeftMs << " spacing "
              << p.spacingMs;
        return o.str();
    }
};

// What the run broke (empty: nothing); `written`: whether it said the schema was written.
std::string check(const SchemaSchedule &sc, bool *written = nullptr)
{
    LinkState state;
    const int baud = sc.kind == 9 ? 0 : sc.baud;
    ScriptedLine::Setup setup = test::schemaLine(
        baud, sc.answers,
        [&sc](int i) {
            const auto it = sc.plans.find(i);
            if (it != sc.plans.end())
                return it->second;
            return ReplyPlan{Fault::None, sc.delay};
        },
        sc.seed);
    setup.lineBaud = sc.lineBaud;
    ScriptedLine line(setup);
    SchemaStepper stepper(state, [&line] { return line.now(); });
    const test::SchemaRun run =
        test::runSchema(stepper, line, test::tenSchemaFrames(sc.values, sc.texts), sc.kind, 300, baud);
    if (!run.result.finished)
        return "the upload did not end";
    const auto &taken = line.taken();
    if (taken.size() != 10)
        return "frames sent: " + std::to_string(taken.size());
    if (run.endedAt - taken.back().leftAt > sc.capMs)
        return "ended " + std::to_string(run.endedAt - taken.back().leftAt) + " ms after the text frame left, over " +
               std::to_string(sc.capMs);
    if (written)
        *written = run.result.message.isEmpty();
    if (!run.result.message.isEmpty())
        return {};
    // Written: the truth must say so.
    if (sc.answers == SchemaAnswers::Never)
        return "written, but the controller never answered";
    if (sc.answers == SchemaAnswers::Once && !(taken.back().kept() && taken.back().replied))
        return std::string("written, but the text frame was answered ") + test::faultName(taken.back().plan.fault) +
               (taken.back().replied ? "" : " (never came)");
    if (sc.answers == SchemaAnswers::Every)
        for (std::size_t i = 0; i < taken.size(); ++i)
            if (!taken[i].kept())
                return "written, but frame " + std::to_string(i) + " was answered " +
                       test::faultName(taken[i].plan.fault);
    return {};
}

// The longest the run may go on after the text frame left: its hold (twice
// its written 1000 ms, its wire time of up to 6255 ms for 6005 bytes at 9600
// baud, its reply's and a margin), and a quiet hold of twice the longest a
// reply took: a controller answering every frame late, three holds late and
// nine replies up to a hold apart, takes 25 s from a frame to its reply.
constexpr qint64 kCapMs = 2 * (1000 + 6255 + 6 + 50) + 2 * 25000 + 1000;

SchemaSchedule generated(std::uint32_t seed)
{
    std::mt19937 rng(seed);
    const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(qMax(1, n))); };
    SchemaSchedule sc;
    sc.seed = seed;
    sc.kind = pick(3) == 0 ? 9 : 1;
    const int bauds[] = {9600, 19200, 57600, 115200};
    sc.baud = bauds[pick(4)];
    if (pick(4) == 0)
        sc.lineBaud = ScriptedLine::kNoWire;
    sc.answers = pick(3) == 0 ? SchemaAnswers::Every : pick(10) == 0 ? SchemaAnswers::Never : SchemaAnswers::Once;
    sc.values = 4 * pick(300);
    sc.texts = pick(6000);
    sc.delay = pick(3) == 0 ? pick(1500) : pick(30);
    if (pick(3) == 0) {
        // Late: the first reply (or the only one) far past the waits, and a
        // controller answering every frame then answers at its own pace, up
        // to a hold between two replies.
        ReplyPlan first{Fault::None, pick(3 * 2500)};
        sc.plans[sc.answers == SchemaAnswers::Every ? 0 : 9] = first;
        if (sc.answers == SchemaAnswers::Every) {
            const int pace = pick(test::kLeastHoldMs - 100);
            for (int i = 1; i < 10; ++i) {
                ReplyPlan p{Fault::None, sc.delay};
                p.spacingMs = pick(3) == 0 ? pick(test::kLeastHoldMs - 100) : pace;
                sc.plans[i] = p;
            }
        }
    }
    const int faults = pick(3);
    for (int f = 0; f < faults; ++f) {
        const Fault kinds[] = {Fault::Lost,  Fault::BadStatus, Fault::BadCrc, Fault::CutShort,
                               Fault::Twice, Fault::Junk,      Fault::Split};
        const int at = pick(10);
        ReplyPlan p{kinds[pick(7)], sc.plans.count(at) ? sc.plans[at].delayMs : sc.delay, 1 + pick(4), pick(100)};
        if (p.fault == Fault::Junk)
            p.bytes = 1 + pick(30);
        if (p.fault == Fault::Twice)
            p.gapMs = pick(2) == 0 ? 0 : pick(8000);
        if (sc.plans.count(at))
            p.spacingMs = sc.plans[at].spacingMs;
        sc.plans[at] = p;
    }
    return sc;
}

void runGenerated(std::uint32_t first, int count)
{
    for (std::uint32_t seed = first; seed != first + static_cast<std::uint32_t>(count); ++seed) {
        SchemaSchedule sc = generated(seed);
        sc.capMs = kCapMs;
        const std::string failure = check(sc);
        ASSERT_TRUE(failure.empty()) << failure << "\n  " << sc.describe();
    }
}

TEST(SchemaSchedules, GeneratedSchedulesKeepTheVerdictTrue) { runGenerated(1, 2000); }

// Fresh seeds on every run, printed.
TEST(SchemaSchedules, FreshSchedules) { runGenerated(test::freshSeedBase("SchemaSchedules.FreshSchedules"), 400); }

// Every single fault at any of the ten frames, for a controller that answers
// once and one that answers every frame, and every pair of faults at any two
// frames of the one that answers every frame (the other answers only the text
// frame), over a serial line, a line without wire time and TCP.
TEST(SchemaSchedules, EverySingleAndPairOfFaults)
{
    std::vector<ReplyPlan> faults = {
        {Fault::Lost},           {Fault::BadStatus},        {Fault::BadCrc},     {Fault::CutShort, 0, 3},
        {Fault::Twice},          twiceApart(300),           {Fault::Junk, 0, 7}, {Fault::Flood, 0, 600},
        {Fault::Split, 0, 2, 5}, {Fault::Split, 0, 2, 200}, {Fault::None, 600},  pastTheWait(1),
        pastTheWait(100),        pastTheWait(1000)};
    ReplyPlan held;
    held.heldMs = 300; // the port holds the frame back
    faults.push_back(held);
    const int kinds = static_cast<int>(faults.size());
    int runs = 0, written = 0;
    for (int line : {1, 2, 9})
        for (SchemaAnswers answers : {SchemaAnswers::Once, SchemaAnswers::Every})
            for (int a = 0; a < 10 * kinds; ++a)
                for (int b = a; b < 10 * kinds; ++b) {
                    const int frameA = a / kinds, frameB = b / kinds;
                    if ((a != b && frameA == frameB) || (a != b && answers == SchemaAnswers::Once))
                        continue;
                    SchemaSchedule sc;
                    sc.kind = line == 9 ? 9 : 1;
                    sc.lineBaud = line == 2 ? ScriptedLine::kNoWire : 0;
                    sc.answers = answers;
                    sc.seed = static_cast<std::uint32_t>(a * 1000 + b);
                    sc.plans[frameA] = faults[static_cast<std::size_t>(a % kinds)];
                    sc.plans[frameB] = faults[static_cast<std::size_t>(b % kinds)];
                    // The text frame's hold at most: its wire time (261 ms at
                    // 115200 baud), twice the longest a reply can be late and
                    // still come (the least hold) and a 50 ms margin; a quiet
                    // hold of twice a reply 1 s past the wait; and a hold to
                    // see whether a second reply follows the first.
                    sc.capMs = 261 + 2 * test::kLeastHoldMs + 50 + 2 * 3300 + test::kLeastHoldMs + 1000;
                    bool wasWritten = false;
                    const std::string failure = check(sc, &wasWritten);
                    ++runs;
                    written += wasWritten;
                    ASSERT_TRUE(failure.empty()) << failure << "\n  " << sc.describe();
                }
    // Late replies, faults on frames a controller answering once leaves
    // unanswered, and held output still let the schema be written.
    EXPECT_GT(written, runs / 20);
}

// Clean lines, with wire time and without, over TCP, for both kinds of
// controller, and replies up to 1.5 s after their frames: written.
TEST(SchemaSchedules, ACleanLineWritesTheSchema)
{
    for (int line : {1, 2, 9})
        for (SchemaAnswers answers : {SchemaAnswers::Once, SchemaAnswers::Every})
            for (int delay : {0, 20, 1500}) {
                SchemaSchedule sc;
                sc.kind = line == 9 ? 9 : 1;
                sc.lineBaud = line == 2 ? ScriptedLine::kNoWire : 0;
                sc.answers = answers;
                sc.delay = delay;
                sc.capMs = kCapMs;
                bool written = false;
                EXPECT_EQ(check(sc, &written), "") << sc.describe();
                EXPECT_TRUE(written) << sc.describe();
            }
}

// A controller that answers every frame, and the reply to the numeric frame
// comes after the text frame has left: that reply is not taken for the schema's.
TEST(SchemaSchedules, ALateReplyOfAnEarlierFrameIsNotTheSchemas)
{
    for (Fault text : {Fault::BadStatus, Fault::Lost}) {
        SchemaSchedule sc;
        sc.answers = SchemaAnswers::Every;
        sc.plans[8] = {Fault::None, 1200};
        sc.plans[9] = {text};
        sc.capMs = kCapMs;
        EXPECT_TRUE(check(sc).empty()) << check(sc) << "\n  " << sc.describe();
    }
}

// What was seen on a real line: a controller that answers every frame, its
// first reply 3.5 s after the header (after the text frame had left) and each
// later one 600 ms after the one before, the tenth (the schema's own) refused.
// One reply with no second within the first frames' spacing was taken for the
// schema's, and the upload said it was written. Now it says it was not.
TEST(SchemaSchedules, AControllerAnsweringEveryFrameLateAndSlowlyIsNotTakenForOneAnsweringOnce)
{
    for (int line : {1, 2, 9})
        for (Fault tenth : {Fault::BadStatus, Fault::None}) {
            SchemaSchedule sc;
            sc.kind = line == 9 ? 9 : 1;
            sc.lineBaud = line == 2 ? ScriptedLine::kNoWire : 0;
            sc.answers = SchemaAnswers::Every;
            sc.plans[0] = {Fault::None, 3500};
            for (int i = 1; i < 10; ++i) {
                ReplyPlan p{i == 9 ? tenth : Fault::None};
                p.spacingMs = 600;
                sc.plans[i] = p;
            }
            sc.capMs = kCapMs;
            bool written = false;
            EXPECT_EQ(check(sc, &written), "") << sc.describe();
            EXPECT_EQ(written, tenth == Fault::None) << sc.describe();
        }
}

} // namespace
} // namespace pelmora
