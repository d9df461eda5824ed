// The trend readout's exchange checked over generated schedules in simulated
// time: for every request the schedule says when its answer comes (from the
// same millisecond as the request to far past the program's waits), whether
// it comes twice, and what it is. The line delivers every answer when the
// schedule says; it knows nothing of the program's waits, and neither do the
// generators. Every run must keep these, checked against the line's truth
// (test::ExchangeWatch):
// (b) the monitor tables hold only what the controller answered, each
//     packet from the answer to its own request: a finished readout's samples
//     are the controller's, and a readout that stops with its message leaves
//     the samples that were there;
// (c) the run ends, and never goes longer than its bound without a packet
//     taken;
// and, where no answer comes later than two least holds or twice apart, no
// request leaves while an earlier one is out. A run whose truth lies within
// what no order can tell (test::beyondOrder: an answer taken for another
// request's, evened by one lost or garbled) is counted, and kept only to (c).
// A failing case prints the schedule (and its seed) to replay it.

#include "monitors/trend_channels.h"
#include "monitors/trend_decoding.h"
#include "monitors/trend_readout.h"
#include "support/schedule_draws.h"
#include "support/schedule_runner.h"
#include "support/scripted_line.h"
#include "support/simulator_readout.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <sstream>

namespace pelmora {
namespace {

using test::pastTheWait;
using test::ReadoutController;
using test::ReplyPlan;
using test::ScriptedLine;
using test::twiceApart;
using Fault = ReplyPlan::Fault;

int registerOf(const QByteArray &request)
{
    return static_cast<std::uint8_t>(request.at(2)) * 256 + static_cast<std::uint8_t>(request.at(3));
}

struct ReadoutSchedule {
    std::uint32_t seed = 0;
    ReadoutVariant variant = ReadoutVariant::Orvo;
    int baud = 115200;
    int lineBaud = 0; // 0: the configured speed; slower: a gateway; ScriptedLine::kNoWire
    int delay = 0;
    int jitter = 0;
    std::map<int, ReplyPlan> plans; // by request taken
    int latePercent = 0, lateMax = 0;
    std::map<qint64, int> noise; // bytes of noise on the line (random bytes), by when they come
    qint64 stillCapMs = 0;       // the longest a run may go without a packet taken; 0: its bound (stillBound)

    std::string describe() const
    {
        std::ostringstream o;
        o << "seed " << seed << (variant == ReadoutVariant::Tesk ? " tesk" : " orvo") << " baud " << baud;
        if (lineBaud == ScriptedLine::kNoWire)
            o << " no wire time";
        else if (lineBaud)
            o << " line " << lineBaud;
        o << " delay " << delay << "+" << jitter;
        if (latePercent)
            o << " late " << latePercent << "%<=" << lateMax;
        for (const auto &[at, bytes] : noise)
            o << " | noise at " << at << " bytes " << bytes;
        for (const auto &[i, p] : plans)
            o << " | request " << i << ' ' << test::faultName(p.fault) << " delay " << p.delayMs << " bytes " << p.bytes
              << " gap " << p.gapMs << " ends " << p.endsAfterLeftMs;
        return o.str();
    }
};

// What a run came to; good: finished with the controller's samples.
struct ReadoutChecked : test::Outcome {
    bool finished = false;
    QString message;
    std::size_t requests = 0;
};

int writtenWait(ReadoutVariant variant)
{
    return variant == ReadoutVariant::Tesk ? kReadoutWaitMarginMs : kOrvoAnswerLookMs;
}

qint64 wireOfBoth(const ReadoutSchedule &sc)
{
    return lineWireMs(kReadRequestLength, sc.baud) + lineWireMs(kReadAnswerLength, sc.baud);
}

// The longest a request takes an answer from its handing over, from what the
// line did: its answer due after its written wait or its and its answer's
// wire time, then two holds, each the least hold or twice the longest an
// answer took (a step late) and a margin.
qint64 windowBound(const ReadoutSchedule &sc, const test::ScriptedLine &line)
{
    const qint64 hold =
        qMin<qint64>(60000, qMax<qint64>(test::kLeastHoldMs, 2 * (test::longestReplyMs(line) + sc.lateMax) + 50));
    return qMax<qint64>(writtenWait(sc.variant), wireOfBoth(sc)) + 2 * hold;
}

// The longest a run may go without a packet taken: twenty requests, each
// judged at most its window after it was handed over, the next one leaving
// at most a window and a flood later, and the final wait of a window after
// the last.
qint64 stillBound(const ReadoutSchedule &sc, const test::ScriptedLine &line)
{
    qint64 flood = 0;
    for (const auto &[i, p] : sc.plans)
        if (p.fault == Fault::Flood)
            flood = qMax<qint64>(flood, 1000);
    return 21 * (2 * windowBound(sc, line) + wireOfBoth(sc) + flood + 200 + sc.lateMax);
}

// The samples a readout of every packet leaves in the tables of a new model.
const MonitorTables &expectedSamples(ReadoutVariant variant)
{
    static std::map<ReadoutVariant, MonitorTables> computed;
    const auto known = computed.find(variant);
    if (known != computed.end())
        return known->second;
    const ProjectModel m;
    MonitorTables expected = m.monitors;
    const int packets = variant == ReadoutVariant::Tesk ? 240 : 300;
    if (variant == ReadoutVariant::Tesk) {
        for (int n = 1; n <= packets; ++n)
            decodeTeskPacket(expected, n, ReadoutController::data(999 + n));
    } else {
        QByteArray raw;
        for (int reg = 1000; reg < 1000 + packets; ++reg)
            raw += ReadoutController::data(reg);
        raw.resize(kOrvoRawBytes, '\0');
        decodeOrvoRecords(expected, raw, orvoAnalogScales(m.schema));
    }
    return computed[variant] = std::move(expected);
}

ReadoutChecked runChecked(const ReadoutSchedule &sc)
{
    ReadoutChecked out;
    ProjectModel m;
    TrendReadout r(sc.variant, m);
    test::ScriptedLine::Setup setup;
    setup.baud = sc.baud;
    setup.lineBaud = sc.lineBaud;
    setup.seed = sc.seed;
    setup.reply = [](const QByteArray &request, int) {
        return ReadoutController::answer(static_cast<std::uint8_t>(request.at(0)), registerOf(request));
    };
    setup.plan = [&sc](int i) {
        const auto it = sc.plans.find(i);
        if (it != sc.plans.end())
            return it->second;
        return ReplyPlan{Fault::None,
                         sc.delay +
                             (sc.jitter > 0 ? static_cast<int>((sc.seed ^ (i * 2654435761u)) % (sc.jitter + 1)) : 0)};
    };
    test::ScriptedLine line(setup);
    std::mt19937 noiseRng(sc.seed ^ 0x2545f491u);
    std::vector<qint64> noiseAt;
    for (const auto &[at, bytes] : sc.noise) {
        QByteArray b(bytes, '\0');
        for (char &c : b)
            c = static_cast<char>(noiseRng() & 0xFF);
        line.inject(at, b);
        noiseAt.push_back(at);
    }
    EXPECT_EQ(r.start(1, sc.baud).outcome, ReadoutCommand::Started);
    r.Timer3_Tick();
    r.Timer6_Tick();

    // Both cycles ask address 1 here, packet n from register 1000 + n.
    test::ExchangeWatch watch(
        line, [](int item) { return readRequest(1, static_cast<std::uint16_t>(kReadFirstRegister + item)); });
    const test::Lateness late = watch.lateness(sc.seed ^ 0x9e3779b9u, sc.latePercent, sc.lateMax);
    const auto step = [&] {
        const TrendReadout::Tick t = r.Timer2_Tick(line, line.now());
        if (t.finished)
            out.finished = true;
        if (!t.message.isEmpty())
            out.message = t.message;
        watch.afterStep(r.exchange().item());
        test::StepOutcome s;
        s.ended = !r.running();
        s.wakeAt = line.now() + r.Timer2_Interval;
        return s;
    };
    // A controller answering every request seconds late takes hours.
    const test::RunOutcome run = test::runSteps(line, step, line.now(), 24 * 60 * 60 * 1000, late);
    out.requests = line.taken().size();
    const test::OrderTruth truth = test::orderTruth(line, noiseAt);
    out.beyondOrder = test::beyondOrder(line, truth, true, 0);
    // Whether the controller kept the requests is no matter here: the samples are.
    test::ExchangeWatch::Checks checks;
    checks.stillCapMs = sc.stillCapMs > 0 ? sc.stillCapMs : stillBound(sc, line);
    checks.pacing = truth.surprises.empty();
    out.failure = watch.failure(run, checks);
    if (!out.failure.empty())
        return out;
    std::string broken;
    if (!out.finished) {
        if (out.message.isEmpty())
            out.failure = "ended without being finished and without a message";
        else if (!(m.monitors.Grafik_Data == ProjectModel().monitors.Grafik_Data))
            out.failure = "(b) stopped with its message, but the samples changed";
        return out;
    }
    if (!(expectedSamples(sc.variant).Grafik_Data == m.monitors.Grafik_Data)) {
        if (out.beyondOrder)
            out.wrong = true;
        else
            out.failure = "(b) the samples differ from the controller's";
    }
    out.good = !out.wrong && out.failure.empty();
    return out;
}

// A schedule of any faults at any of the first 340 requests (a readout
// started over asks its 300 packets again after them); with `surprise`, one
// answer surely comes twice apart or slowly (at any time up to far past every
// wait), and faults of every kind may follow it.
ReadoutSchedule generated(std::uint32_t seed, bool surprise)
{
    test::Draw pick(seed);
    ReadoutSchedule sc;
    sc.seed = seed;
    sc.variant = pick(2) == 0 ? ReadoutVariant::Tesk : ReadoutVariant::Orvo;
    const int bauds[] = {19200, 57600, 115200};
    sc.baud = bauds[pick(3)];
    const int line = pick(5);
    if (line == 0)
        sc.lineBaud = ScriptedLine::kNoWire;
    else if (line == 1 && sc.baud > 9600)
        sc.lineBaud = 9600 + pick(sc.baud - 9600); // a slower gateway on the way
    const int realBaud = sc.lineBaud == ScriptedLine::kNoWire ? 0 : sc.lineBaud ? sc.lineBaud : sc.baud;
    sc.delay = pick(4) == 0 ? pick.delay(15) : pick(15);
    sc.jitter = pick(3) == 0 ? pick(40) : 0;
    const int faultPercent = pick(4);
    for (int i = 0; i < 340; ++i) {
        if (pick(100) >= faultPercent)
            continue;
        const Fault kinds[] = {Fault::Lost, Fault::BadCrc, Fault::CutShort, Fault::Twice,
                               Fault::Junk, Fault::Flood,  Fault::Split,    Fault::None};
        ReplyPlan p{kinds[pick(8)], pick.delay(15), 1 + pick(254), pick(120)};
        if (p.fault == Fault::Flood)
            p.bytes = 300 + pick(realBaud > 0 ? realBaud / 20 : 3000); // within half a second
        if (p.fault == Fault::Twice)
            p.gapMs = pick(3) == 0 ? 0 : 1 + pick.delay(15);
        sc.plans[i] = p;
    }
    if (surprise) {
        // Anywhere, and as often among the last requests, where only the
        // wait after the last answer can show it.
        const int packets = sc.variant == ReadoutVariant::Tesk ? 240 : 300;
        const int at = pick(2) == 0 ? pick(320) : packets - 1 - pick(3);
        if (pick(2) == 0) {
            // Slow, anywhere up to far past every wait.
            ReplyPlan p{Fault::None};
            p.delayMs = pick(test::kFarMs + 1);
            sc.plans[at] = p;
        } else {
            sc.plans[at] = twiceApart(1 + pick.delay(15), sc.delay);
        }
    }
    if (pick(4) == 0)
        for (int n = 1 + pick(3); n > 0; --n)
            sc.noise[pick(30000)] = 1 + pick(300);
    if (pick(3) == 0) {
        sc.latePercent = 10 + pick(40);
        sc.lateMax = 1 + pick(40);
    }
    return sc;
}

test::Tally runGenerated(std::uint32_t first, int count, bool surprise)
{
    return test::runBatch(surprise ? "schedules with a surprise" : "schedules", "finished",
                          "finished with samples not the controller's", first, count, [surprise](std::uint32_t seed) {
                              const ReadoutSchedule sc = generated(seed, surprise);
                              return test::described(runChecked(sc), sc.describe());
                          });
}

// Hundreds of generated schedules: answers from on time to far past every
// wait, any fault at any request, a slower line or one without wire time,
// steps running late, and noise on the line at any time.
TEST(ReadoutSchedules, GeneratedSchedulesKeepTheInvariants)
{
    const test::Tally t = runGenerated(1, 300, false);
    EXPECT_GT(t.good, t.runs / 2);
}

// As many with one answer surely slow or coming twice apart.
TEST(ReadoutSchedules, GeneratedSchedulesWithAnAnswerFarPastTheWaitOrTwice)
{
    const test::Tally t = runGenerated(1, 300, true);
    EXPECT_GT(t.good, t.runs / 2);
}

// Fresh seeds on every run, printed.
TEST(ReadoutSchedules, FreshSchedules)
{
    const std::uint32_t base = test::freshSeedBase("ReadoutSchedules.FreshSchedules");
    runGenerated(base, 60, false);
    runGenerated(base, 60, true);
}

// A large run by hand: PELMORA_SCHEDULE_COUNT schedules of each kind from
// PELMORA_SCHEDULE_SEED (or 1).
TEST(ReadoutSchedules, LargeRun)
{
    const std::optional<test::Batch> batch = test::largeRunBatch();
    if (!batch)
        GTEST_SKIP() << "set PELMORA_SCHEDULE_COUNT to run it";
    runGenerated(batch->first, batch->count, false);
    runGenerated(batch->first, batch->count, true);
}

// Every single fault at any of the first eight requests of an Orvo readout,
// over a line at 115200 baud and one without wire time, and every pair of
// them at the first three requests over the line without.
TEST(ReadoutSchedules, EverySingleAndPairOfFaultsOnTheFirstRequests)
{
    const ReplyPlan kinds[] = {{Fault::Lost},
                               {Fault::BadCrc},
                               {Fault::CutShort, 0, 254},
                               {Fault::CutShort, 0, 3},
                               {Fault::Twice},
                               twiceApart(300),
                               twiceApart(3000),
                               {Fault::Junk, 0, 300},
                               {Fault::Flood, 0, 2000},
                               {Fault::Split, 0, 100, 5},
                               {Fault::Split, 0, 100, 200},
                               {Fault::None, 1500},
                               pastTheWait(1),
                               pastTheWait(test::kLeastHoldMs - 50),
                               pastTheWait(test::kLeastHoldMs + 100)};
    const int k = static_cast<int>(std::size(kinds));
    int runs = 0, beyond = 0;
    for (int lineBaud : {0, ScriptedLine::kNoWire})
        for (int a = 0; a < 8 * k; ++a)
            for (int b = a; b < 8 * k; ++b) {
                const int atA = a / k, atB = b / k;
                if (a != b && (lineBaud != ScriptedLine::kNoWire || atB >= 3 || atA == atB))
                    continue;
                ReadoutSchedule sc;
                sc.lineBaud = lineBaud;
                sc.seed = static_cast<std::uint32_t>(a * 1000 + b);
                sc.plans[atA] = kinds[a % k];
                sc.plans[atB] = kinds[b % k];
                const ReadoutChecked c = runChecked(sc);
                ++runs;
                beyond += c.beyondOrder;
                ASSERT_TRUE(c.failure.empty()) << c.failure << "\n  " << sc.describe();
                EXPECT_TRUE(c.finished) << sc.describe();
            }
    std::printf("%d runs; %d within what no order can tell\n", runs, beyond);
}

// What was seen on real lines: one answer 2.2 s late, and every answer after
// it was stored one place off; one answer sent again 300 ms later and the
// last answer after 100 ms; a copy of the next-to-last answer and the last
// answer after 60 ms; an answer held to 2.4 s and one lost two requests
// later. Now both readouts hold the controller's samples, over a line with
// its wire time and one without: an answer 1.9 s or 2.2 s late alone, and
// one held within two holds of its request (1.9 s) before a lost one. An
// answer held past two holds (2.2 s) before a lost one lies within what no
// order can tell: that run only keeps its bound.
TEST(ReadoutSchedules, ALateOrDoubledAnswerIsNeverStoredForAnotherRequest)
{
    struct Case {
        const char *what;
        std::function<std::map<int, ReplyPlan>(int packets)> plans;
        bool beyondOrder = false;
    };
    const Case cases[] = {
        {"answer 4 at 2.2 s",
         [](int) {
             return std::map<int, ReplyPlan>{{3, {Fault::None, 2200}}};
         }},
        {"answer 151 at 2.2 s",
         [](int) {
             return std::map<int, ReplyPlan>{{150, {Fault::None, 2200}}};
         }},
        {"answer 4 again 300 ms later, the last after 100 ms",
         [](int n) {
             return std::map<int, ReplyPlan>{{3, twiceApart(300, 3)}, {n - 1, {Fault::None, 100}}};
         }},
        {"the next-to-last answer again, the last after 60 ms",
         [](int n) {
             return std::map<int, ReplyPlan>{{n - 2, twiceApart(5, 3)}, {n - 1, {Fault::None, 60}}};
         }},
        {"the next-to-last answer again, the last just before the readout is over",
         [](int n) {
             return std::map<int, ReplyPlan>{{n - 2, twiceApart(5, 3)}, {n - 1, pastTheWait(test::kLeastHoldMs - 30)}};
         }},
        {"answer 4 at 1.9 s",
         [](int) {
             return std::map<int, ReplyPlan>{{3, {Fault::None, 1900}}};
         }},
        {"answer 145 at 1.9 s, answer 147 lost",
         [](int) {
             return std::map<int, ReplyPlan>{{144, {Fault::None, 1900}}, {146, {Fault::Lost}}};
         }},
        {"answer 145 at 2.2 s, answer 147 lost",
         [](int) {
             return std::map<int, ReplyPlan>{{144, {Fault::None, 2200}}, {146, {Fault::Lost}}};
         },
         true},
    };
    for (ReadoutVariant variant : {ReadoutVariant::Orvo, ReadoutVariant::Tesk})
        for (int lineBaud : {0, ScriptedLine::kNoWire})
            for (const Case &c : cases) {
                ReadoutSchedule sc;
                sc.variant = variant;
                sc.lineBaud = lineBaud;
                sc.delay = 3;
                sc.plans = c.plans(variant == ReadoutVariant::Tesk ? 240 : 300);
                const ReadoutChecked r = runChecked(sc);
                EXPECT_EQ(r.beyondOrder, c.beyondOrder) << c.what << "\n  " << sc.describe();
                EXPECT_TRUE(r.failure.empty()) << c.what << ": " << r.failure << "\n  " << sc.describe();
                if (!c.beyondOrder) {
                    EXPECT_TRUE(r.finished) << c.what << "\n  " << sc.describe();
                }
            }
}

// A controller that answers every request far later than the least hold: the
// first answer is taken for a later copy of its request, and every answer
// after it for the request after its own, until the answers left over start
// the readout over. The readout then knows how late an answer may be (from
// its request's first copy on): its holds grow to that, and the second pass
// stores the controller's samples. Seen on the fresh seeds with answers 9.4 s
// late, where the holds, grown only by the delays the shifted answers showed,
// never caught up and the passes went on for hours.
TEST(ReadoutSchedules, AControllerFarSlowerThanTheHoldsIsReadOnceTheHoldsHaveGrown)
{
    for (ReadoutVariant variant : {ReadoutVariant::Orvo, ReadoutVariant::Tesk})
        for (int delay : {6000, 9400, 11000}) {
            ReadoutSchedule sc;
            sc.variant = variant;
            sc.lineBaud = ScriptedLine::kNoWire;
            sc.delay = delay;
            // Every answer is later than two least holds: by the line's own
            // record no order can tell them apart, but none may be stored
            // under another request.
            const ReadoutChecked r = runChecked(sc);
            EXPECT_TRUE(r.failure.empty()) << r.failure << "\n  " << sc.describe();
            EXPECT_TRUE(r.finished) << sc.describe();
            EXPECT_FALSE(r.wrong) << sc.describe();
        }
}

// Healthy controllers that answer late, over a serial line and one without
// wire time: every answer 300, 700 or 1500 ms after its request came, one in
// ten that late, or only the first. Each comes within its request's window:
// both readouts store the controller's samples, asking for no packet twice.
TEST(ReadoutSchedules, AHealthySlowControllerIsReadWithNothingAskedTwice)
{
    for (ReadoutVariant variant : {ReadoutVariant::Orvo, ReadoutVariant::Tesk})
        for (int lineBaud : {0, ScriptedLine::kNoWire})
            for (int delay : {300, 700, 1500})
                for (test::LateReplies late : test::kEveryLateness) {
                    ReadoutSchedule sc;
                    sc.variant = variant;
                    sc.lineBaud = lineBaud;
                    sc.delay = 1;
                    const int requests = variant == ReadoutVariant::Tesk ? 240 : 300;
                    for (int i = 0; i < requests; ++i)
                        if (test::comesLate(late, i))
                            sc.plans[i] = {Fault::None, delay};
                    const ReadoutChecked c = runChecked(sc);
                    EXPECT_TRUE(c.failure.empty()) << c.failure << "\n  " << sc.describe();
                    EXPECT_TRUE(c.finished) << sc.describe();
                    EXPECT_EQ(c.requests, static_cast<std::size_t>(requests)) << sc.describe();
                }
}

// A clean line asks for every packet once, also when it has no wire time and
// the answers come sooner than the configured speed says they could.
TEST(ReadoutSchedules, ACleanRunAsksForNoPacketTwice)
{
    for (ReadoutVariant variant : {ReadoutVariant::Orvo, ReadoutVariant::Tesk})
        for (int lineBaud : {0, ScriptedLine::kNoWire}) {
            ReadoutSchedule sc;
            sc.variant = variant;
            sc.lineBaud = lineBaud;
            sc.delay = 1;
            // An answer takes 23 ms at 115200 baud; after the last the
            // readout waits until no answer to it can come: two least holds
            // after it was due, its written wait (up to 100 ms) after the request.
            sc.stillCapMs = test::kTwoLeastHoldsMs + 100 + 100;
            const ReadoutChecked c = runChecked(sc);
            EXPECT_TRUE(c.failure.empty()) << c.failure << "\n  " << sc.describe();
            EXPECT_TRUE(c.finished) << sc.describe();
            EXPECT_EQ(c.requests, variant == ReadoutVariant::Tesk ? 240u : 300u) << sc.describe();
        }
}

// A controller that does not answer, or answers junk, or floods: the readout
// stops with its message after twenty failures, within its bound, and the
// samples stay as they were.
TEST(ReadoutSchedules, APeerThatNeverAnswersRightStopsWithTheMessage)
{
    for (Fault f : {Fault::Lost, Fault::Junk, Fault::Flood, Fault::BadCrc}) {
        ReadoutSchedule sc;
        sc.variant = ReadoutVariant::Tesk;
        for (int i = 0; i < 40; ++i)
            sc.plans[i] = {f, 0, f == Fault::Flood ? 100000 : 40};
        // Twenty requests, each asked again two least holds after its answer
        // was due (the Tesk cycle's written 100 ms) and the line has been
        // quiet: a flood of 100000 bytes lasts 8.7 s at 115200 baud.
        sc.stillCapMs = 20 * (test::kTwoLeastHoldsMs + kReadoutWaitMarginMs + (f == Fault::Flood ? 8700 : 0) + 100);
        const ReadoutChecked c = runChecked(sc);
        ASSERT_TRUE(c.failure.empty()) << c.failure << "\n  " << sc.describe();
        EXPECT_FALSE(c.finished);
        EXPECT_EQ(c.message,
                  QStringLiteral("Немає правильної відповіді контролера на 20 запитів поспіль. Зчитування зупинено."))
            << test::faultName(f);
    }
}

} // namespace
} // namespace pelmora
