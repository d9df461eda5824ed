// The schema upload's reply checked over generated schedules in simulated
// time: a controller that answers once (after the text frame), one that
// answers every frame, or one that never answers; replies from the same
// millisecond as their frame to far past the program's waits, a controller
// that answers every frame at any pace, and any fault at any frame. The line
// delivers every reply when the schedule says; it knows nothing of the
// program's waits, and neither do the generators. Every run must end, within
// its bound after the text frame left, and may say the schema was written
// only when the controller kept it: the text frame was taken and its reply
// came (a controller answering once), or every frame was taken and none
// refused (a controller answering every frame). Past that no order can tell:
// a controller answering every frame whose refusal comes later than two least
// holds after its frame could have left, or never, is not told from one that
// answers once; such runs are counted.

#include "support/schedule_draws.h"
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
    int period = 300; // the request period over TCP
    int lineBaud = 0; // 0: the configured speed; slower: a gateway; ScriptedLine::kNoWire
    SchemaAnswers answers = SchemaAnswers::Once;
    int values = 40, texts = 3000;
    int delay = 0; // of every reply
    std::map<int, ReplyPlan> plans;
    qint64 capMs = 0; // the longest the run may go on after the text frame left; 0: its bound (endBound)

    std::string describe() const
    {
        std::ostringstream o;
        o << "seed " << seed;
        if (kind == 9)
            o << " tcp period " << period;
        else
            o << " serial " << baud;
        if (lineBaud == ScriptedLine::kNoWire)
            o << " no wire time";
        else if (lineBaud)
            o << " line " << lineBaud;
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

// Whether what the controller did lies within what no order can tell: it
// answers every frame, and a frame it did not keep was answered later than
// two least holds after it could have left, or not at all.
bool beyondOrder(const SchemaSchedule &sc, const ScriptedLine &line)
{
    if (sc.answers != SchemaAnswers::Every)
        return false;
    for (const ScriptedLine::Taken &t : line.taken())
        if (!t.kept() && test::lateReply(t))
            return true;
    return false;
}

// The longest a run may go on after the text frame left: its reply due after
// its written wait (1000 ms, or over TCP half its area) or its and its
// reply's wire time, then two holds, each the least hold or twice the
// longest a reply took after the first frame and a margin.
qint64 endBound(const SchemaSchedule &sc, const ScriptedLine &line)
{
    const int baud = sc.kind == 9 ? 0 : sc.baud;
    const qint64 wire = lineWireMs(qMax(sc.values, sc.texts) + 5, baud) + lineWireMs(5, baud);
    const qint64 written = sc.kind == 9 ? qMax(300, qMax(sc.values, sc.texts) / 2 + 1) : 1000;
    // A reply is matched to the oldest frame out, which may be the first.
    qint64 longest = 0;
    for (const ScriptedLine::Taken &t : line.taken())
        if (t.lastByteAt != ScriptedLine::kNever)
            longest = qMax(longest, t.lastByteAt - line.taken().front().sentAt);
    const qint64 hold = qMin<qint64>(60000, qMax<qint64>(test::kLeastHoldMs, 2 * longest + 50));
    return qMax(written, wire) + 2 * hold + 1000;
}

// What a run came to; good: written.
using SchemaChecked = test::Outcome;

SchemaChecked check(const SchemaSchedule &sc)
{
    SchemaChecked out;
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
        test::runSchema(stepper, line, test::tenSchemaFrames(sc.values, sc.texts), sc.kind, sc.period, baud);
    if (!run.result.finished) {
        out.failure = "the upload did not end";
        return out;
    }
    const auto &taken = line.taken();
    if (taken.size() != 10) {
        out.failure = "frames sent: " + std::to_string(taken.size());
        return out;
    }
    const qint64 cap = sc.capMs > 0 ? sc.capMs : endBound(sc, line);
    if (run.endedAt - taken.back().leftAt > cap) {
        out.failure = "ended " + std::to_string(run.endedAt - taken.back().leftAt) +
                      " ms after the text frame left, over " + std::to_string(cap);
        return out;
    }
    out.good = run.result.message.isEmpty();
    out.beyondOrder = beyondOrder(sc, line);
    if (!out.good)
        return out;
    // Written: the truth must say so.
    std::string broken;
    if (sc.answers == SchemaAnswers::Never)
        broken = "written, but the controller never answered";
    else if (sc.answers == SchemaAnswers::Once && !(taken.back().kept() && taken.back().replied))
        broken = std::string("written, but the text frame was answered ") + test::faultName(taken.back().plan.fault) +
                 (taken.back().replied ? "" : " (never came)");
    else if (sc.answers == SchemaAnswers::Every)
        for (std::size_t i = 0; i < taken.size() && broken.empty(); ++i)
            if (!taken[i].kept())
                broken =
                    "written, but frame " + std::to_string(i) + " was answered " + test::faultName(taken[i].plan.fault);
    if (out.beyondOrder)
        out.wrong = !broken.empty();
    else
        out.failure = broken;
    return out;
}

SchemaSchedule generated(std::uint32_t seed)
{
    test::Draw pick(seed);
    SchemaSchedule sc;
    sc.seed = seed;
    sc.kind = pick(3) == 0 ? 9 : 1;
    const int bauds[] = {9600, 19200, 57600, 115200};
    sc.baud = bauds[pick(4)];
    const int line = pick(5);
    if (line == 0)
        sc.lineBaud = ScriptedLine::kNoWire;
    else if (line == 1 && sc.kind == 1)
        sc.lineBaud = 1200 + pick(sc.baud - 1200); // a slower gateway on the way
    sc.answers = pick(3) == 0 ? SchemaAnswers::Every : pick(10) == 0 ? SchemaAnswers::Never : SchemaAnswers::Once;
    sc.values = 4 * pick(300);
    sc.texts = pick(6000);
    sc.delay = pick.delay(30);
    if (pick(3) == 0) {
        // The first reply (or the only one) at any time, and a controller
        // answering every frame then at its own pace.
        sc.plans[sc.answers == SchemaAnswers::Every ? 0 : 9] = ReplyPlan{Fault::None, pick.delay(30)};
        if (sc.answers == SchemaAnswers::Every) {
            const int pace = pick.delay(30);
            for (int i = 1; i < 10; ++i) {
                ReplyPlan p{Fault::None, sc.delay};
                p.spacingMs = pick(3) == 0 ? pick.delay(30) : pace;
                sc.plans[i] = p;
            }
        }
    }
    if (sc.answers == SchemaAnswers::Every && pick(4) == 0) {
        // A reply sent again: with every reply good, ten come while the text
        // frame's own may still be on its way.
        const int at = pick(9);
        ReplyPlan p = twiceApart(1 + pick.delay(30), sc.delay);
        p.spacingMs = sc.plans.count(at) ? sc.plans[at].spacingMs : 0;
        sc.plans[at] = p;
    }
    if (pick(4) == 0) {
        // The controller refuses the schema (its text frame), at any time.
        ReplyPlan p{Fault::BadStatus, pick(2) == 0 ? pick.delay(30) : sc.delay};
        p.spacingMs = sc.plans.count(9) ? sc.plans[9].spacingMs : 0;
        sc.plans[9] = p;
    }
    const int faults = pick(4);
    for (int f = 0; f < faults; ++f) {
        const Fault kinds[] = {Fault::Lost,  Fault::BadStatus, Fault::BadCrc, Fault::CutShort,
                               Fault::Twice, Fault::Junk,      Fault::Split,  Fault::None};
        // As often at the last frames as anywhere.
        const int at = pick(2) == 0 ? pick(10) : 7 + pick(3);
        ReplyPlan p{kinds[pick(8)], pick(2) == 0 ? pick.delay(30) : sc.delay, 1 + pick(4), pick(100)};
        if (p.fault == Fault::Junk)
            p.bytes = 1 + pick(30);
        if (p.fault == Fault::Twice)
            p.gapMs = pick(3) == 0 ? 0 : 1 + pick.delay(30);
        if (sc.plans.count(at))
            p.spacingMs = sc.plans[at].spacingMs;
        sc.plans[at] = p;
    }
    return sc;
}

test::Tally runGenerated(std::uint32_t first, int count)
{
    return test::runBatch("schedules", "written", "written and not kept", first, count, [](std::uint32_t seed) {
        const SchemaSchedule sc = generated(seed);
        return test::described(check(sc), sc.describe());
    });
}

TEST(SchemaSchedules, GeneratedSchedulesKeepTheVerdictTrue)
{
    const test::Tally t = runGenerated(1, 2000);
    EXPECT_GT(t.good, t.runs / 4);
}

// Fresh seeds on every run, printed.
TEST(SchemaSchedules, FreshSchedules) { runGenerated(test::freshSeedBase("SchemaSchedules.FreshSchedules"), 400); }

// A large run by hand: PELMORA_SCHEDULE_COUNT schedules from
// PELMORA_SCHEDULE_SEED (or 1).
TEST(SchemaSchedules, LargeRun)
{
    const std::optional<test::Batch> batch = test::largeRunBatch();
    if (!batch)
        GTEST_SKIP() << "set PELMORA_SCHEDULE_COUNT to run it";
    runGenerated(batch->first, batch->count);
}

// Every single fault at any of the ten frames, for a controller that answers
// once and one that answers every frame, and every pair of faults at any two
// frames of the one that answers every frame (the other answers only the text
// frame), over a serial line, a line without wire time and TCP.
TEST(SchemaSchedules, EverySingleAndPairOfFaults)
{
    const std::vector<ReplyPlan> faults = test::everyKindOfReply();
    const int kinds = static_cast<int>(faults.size());
    int runs = 0, written = 0, beyond = 0;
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
                    const SchemaChecked c = check(sc);
                    ++runs;
                    written += c.good;
                    beyond += c.beyondOrder;
                    ASSERT_TRUE(c.failure.empty()) << c.failure << "\n  " << sc.describe();
                }
    // Late replies, faults on frames a controller answering once leaves
    // unanswered, and held output still let the schema be written.
    EXPECT_GT(written, runs / 20);
    std::printf("%d runs, %d written; %d within what no order can tell\n", runs, written, beyond);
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
                const SchemaChecked c = check(sc);
                EXPECT_EQ(c.failure, "") << sc.describe();
                EXPECT_TRUE(c.good) << sc.describe();
            }
}

// Healthy controllers that answer late, over a serial line, one without wire
// time and TCP at request periods of 100 and 1000 ms: one that answers once,
// 300, 700 or 1500 ms after the text frame came, and one that answers every
// frame, each reply that late, one in ten, or only the first. Every reply
// comes within its frame's window: the schema is written.
TEST(SchemaSchedules, AHealthySlowControllerIsWritten)
{
    for (const test::HealthyLine &l : test::kHealthyLines)
        for (int delay : {300, 700, 1500})
            for (SchemaAnswers answers : {SchemaAnswers::Once, SchemaAnswers::Every})
                for (test::LateReplies late : test::kEveryLateness) {
                    if (answers == SchemaAnswers::Once && late != test::LateReplies::Every)
                        continue; // its one reply is late or not
                    SchemaSchedule sc;
                    sc.kind = l.kind;
                    sc.lineBaud = l.lineBaud;
                    sc.period = l.period;
                    sc.answers = answers;
                    sc.delay = 2;
                    for (int i = 0; i < 10; ++i)
                        if (test::comesLate(late, i))
                            sc.plans[i] = {Fault::None, delay};
                    const SchemaChecked c = check(sc);
                    EXPECT_EQ(c.failure, "") << sc.describe();
                    EXPECT_TRUE(c.good) << sc.describe();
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
        const SchemaChecked c = check(sc);
        EXPECT_EQ(c.failure, "") << sc.describe();
        EXPECT_FALSE(c.good) << sc.describe();
    }
}

ReplyPlan paced(Fault f, int spacingMs)
{
    ReplyPlan p{f};
    p.spacingMs = spacingMs;
    return p;
}

// A controller that answers every frame late and slowly is not taken for one
// that answers once while its replies come within two holds of their frames:
// seen on a real line, the first reply 3.5 s after the header (after the text
// frame had left), each later one 600 ms after the one before, the tenth (the
// schema's own) refused. The second reply may come long after the first, up
// to 3 s; the schema is written only when the tenth is good and every reply
// came while its frame was answerable: the first reply after 0.5 or 1 s and
// the others 150 or 180 ms apart; with them 250 or 300 ms apart, the later
// ones come past their frames' windows.
TEST(SchemaSchedules, AControllerAnsweringEveryFrameLateAndSlowlyIsNotTakenForOneAnsweringOnce)
{
    struct Case {
        int first;     // the first reply, after the header came
        int spacing;   // each later reply after the one before
        bool goodOnes; // good replies all come within two holds of their frames
    };
    const Case cases[] = {{3500, 600, false}, {1000, 300, false}, {100, 2001, false},
                          {100, 2100, false}, {100, 3000, false}, {100, 1900, false},
                          {1500, 250, false}, {500, 150, true},   {1000, 180, true}};
    for (int line : {1, 2, 9})
        for (const Case &k : cases)
            for (Fault tenth : {Fault::BadStatus, Fault::None}) {
                SchemaSchedule sc;
                sc.kind = line == 9 ? 9 : 1;
                sc.lineBaud = line == 2 ? ScriptedLine::kNoWire : 0;
                sc.answers = SchemaAnswers::Every;
                sc.plans[0] = {Fault::None, k.first};
                for (int i = 1; i < 10; ++i)
                    sc.plans[i] = paced(i == 9 ? tenth : Fault::None, k.spacing);
                const SchemaChecked c = check(sc);
                EXPECT_EQ(c.failure, "") << sc.describe();
                if (tenth == Fault::BadStatus) {
                    EXPECT_FALSE(c.good) << sc.describe();
                } else if (k.goodOnes) {
                    EXPECT_TRUE(c.good) << sc.describe();
                }
            }
}

// The verdict is trusted only once the run is over: ten good replies, one of
// them a copy, are not the schema's while the text frame's own reply may
// still come; here it comes, refused, after the tenth. Seen on the fresh
// seeds at 9600 and 19200 baud, with a copy 2.3 s or 1 s later, or in one
// piece with its reply.
TEST(SchemaSchedules, TenRepliesAreTrustedOnlyOnceTheRunIsOver)
{
    struct Case {
        int baud;
        int values, texts;
        int delay;
        int copied;    // the frame whose reply comes twice
        int gap;       // that long apart
        int textDelay; // the text frame's refusal
    };
    const Case cases[] = {
        {9600, 1136, 4991, 25, 4, 2290, 25}, // fresh seed 127095
        {19200, 692, 4863, 505, 8, 0, 505},  // fresh seed 1177674
        {9600, 40, 3000, 25, 4, 1000, 25},
        {115200, 40, 3000, 5, 3, 100, 1500},
        {115200, 40, 3000, 5, 3, 100, 1900},
        // The numeric frame's reply again after the text frame went, which is
        // longer on the wire than its written wait and refused 30 ms before
        // its window ends: the reply too many comes just before the run is
        // over.
        {115200, 40, 15000, 5, 8, 600, 1969},
    };
    for (const Case &k : cases) {
        SchemaSchedule sc;
        sc.baud = k.baud;
        sc.answers = SchemaAnswers::Every;
        sc.values = k.values;
        sc.texts = k.texts;
        sc.delay = k.delay;
        sc.plans[k.copied] = twiceApart(k.gap, k.delay);
        sc.plans[9] = {Fault::BadStatus, k.textDelay};
        const SchemaChecked c = check(sc);
        EXPECT_FALSE(c.beyondOrder) << sc.describe();
        EXPECT_EQ(c.failure, "") << sc.describe();
        EXPECT_FALSE(c.good) << sc.describe();
    }
}

} // namespace
} // namespace pelmora
