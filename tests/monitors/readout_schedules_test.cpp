// The trend readout's exchange checked over generated schedules in simulated
// time: for every request the schedule says when its answer comes (from the
// same millisecond as the request to far past the program's waits), whether
// it comes twice, and what it is. The line delivers every answer when the
// schedule says; it knows nothing of the program's waits. Every run must keep
// these, checked against the line's truth (test::ExchangeWatch):
// (b) the monitor tables hold only what the controller answered, each
//     packet from the answer to its own request: a finished readout's samples
//     are the controller's, and a readout that stops with its message leaves
//     the samples that were there;
// (c) the run ends, and never goes longer than the case's cap without a
//     packet taken;
// and, where no answer comes later than the least hold or twice, no request
// leaves while an earlier one is out. A failing case prints the schedule (and
// its seed) to replay it.

#include "monitors/trend_channels.h"
#include "monitors/trend_decoding.h"
#include "monitors/trend_readout.h"
#include "support/schedule_runner.h"
#include "support/scripted_line.h"
#include "support/simulator_readout.h"

#include <gtest/gtest.h>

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
    bool surprise = false;       // some answer comes later than the least hold, or twice
    qint64 stillCapMs = 0;       // the longest a run may go without a packet taken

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

struct ReadoutChecked {
    bool finished = false;
    QString message;
    std::string failure;
    std::size_t requests = 0;
};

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
    for (const auto &[at, bytes] : sc.noise) {
        QByteArray b(bytes, '\0');
        for (char &c : b)
            c = static_cast<char>(noiseRng() & 0xFF);
        line.inject(at, b);
    }
    EXPECT_EQ(r.start(1, sc.baud).outcome, ReadoutCommand::Started);
    r.Timer3_Tick();
    r.Timer6_Tick();

    // Both cycles ask address 1 here, packet n from register 1000 + n.
    test::ExchangeWatch watch(
        line, [](int item) { return readRequest(1, static_cast<std::uint16_t>(kReadFirstRegister + item)); },
        sc.stillCapMs, !sc.surprise);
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
    const test::RunOutcome run = test::runSteps(line, step, line.now(), 60 * 60 * 1000, late);
    out.requests = line.taken().size();
    // Whether the controller kept the requests is no matter here: the samples are.
    out.failure = watch.failure(run, false, 0);
    if (!out.failure.empty())
        return out;
    if (!out.finished) {
        if (out.message.isEmpty())
            out.failure = "ended without being finished and without a message";
        else if (!(m.monitors.Grafik_Data == ProjectModel().monitors.Grafik_Data))
            out.failure = "(b) stopped with its message, but the samples changed";
        return out;
    }
    if (!(expectedSamples(sc.variant).Grafik_Data == m.monitors.Grafik_Data))
        out.failure = "(b) the samples differ from the controller's";
    return out;
}

int wireOf(int bytes, int baud) { return baud > 0 ? (bytes * 10 * 1000 + baud - 1) / baud : 0; }

// A schedule of ordinary faults; with `surprise`, one answer comes later than
// the least hold (up to three times the longest lost-wait) or twice.
//
// An answer taken for another request's shifts every answer after it onto
// the request after its own, and only the answer too many that it leaves over
// shows that. A lost or garbled answer after it evens the count, and then no
// matching by order can tell which request an answer belonged to. So after
// the surprise the controller answers every request whole and good, at its
// usual pace (within 40 ms of its usual delay).
ReadoutSchedule generated(std::uint32_t seed, bool surprise)
{
    std::mt19937 rng(seed);
    const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(qMax(1, n))); };
    ReadoutSchedule sc;
    sc.seed = seed;
    sc.surprise = surprise;
    sc.variant = pick(2) == 0 ? ReadoutVariant::Tesk : ReadoutVariant::Orvo;
    const int bauds[] = {19200, 57600, 115200};
    sc.baud = bauds[pick(3)];
    const int line = pick(5);
    if (line == 0)
        sc.lineBaud = ScriptedLine::kNoWire;
    else if (line == 1 && sc.baud > 9600)
        sc.lineBaud = 9600 + pick(sc.baud - 9600); // a slower gateway on the way
    const int realBaud = sc.lineBaud == ScriptedLine::kNoWire ? 0 : sc.lineBaud ? sc.lineBaud : sc.baud;
    // Every ordinary answer ends within the least hold of its request's leaving.
    const int latestAnswer = test::kLeastHoldMs - 150 - wireOf(kReadRequestLength + kReadAnswerLength, realBaud);
    sc.delay = pick(4) == 0 ? pick(400) : pick(15);
    sc.jitter = pick(3) == 0 ? pick(40) : 0;
    const int faultPercent = pick(4) * 3;
    const int surpriseAt = surprise ? pick(320) : 1000;
    for (int i = 0; i < qMin(340, surpriseAt); ++i) {
        if (pick(100) >= faultPercent)
            continue;
        const Fault kinds[] = {Fault::Lost, Fault::BadCrc, Fault::CutShort, Fault::Twice,
                               Fault::Junk, Fault::Flood,  Fault::Split,    Fault::None};
        ReplyPlan p{kinds[pick(8)], pick(4) == 0 ? pick(latestAnswer) : sc.delay, 1 + pick(254), pick(120)};
        if (p.fault == Fault::Flood)
            p.bytes = 300 + pick(realBaud > 0 ? realBaud / 20 : 3000); // within half a second
        if (p.fault == Fault::Twice)
            p.gapMs = 0; // the answer and its copy in one piece
        sc.plans[i] = p;
    }
    if (surprise)
        sc.plans[surpriseAt] =
            pick(2) == 0 ? pastTheWait(pick(3 * 2500 - test::kLeastHoldMs)) : twiceApart(1 + pick(8000), sc.delay);
    else if (pick(4) == 0)
        for (int n = 1 + pick(3); n > 0; --n)
            sc.noise[pick(30000)] = 1 + pick(300);
    if (pick(3) == 0) {
        sc.latePercent = 10 + pick(40);
        sc.lateMax = 1 + pick(40);
    }
    return sc;
}

// Twenty requests of a packet at most go between two packets taken. Each is
// judged within its hold and a quiet hold after it left: at most twice the
// longest an answer can be late and still come (the least hold), twice the
// longest an answer takes, and 100 ms for the request's wire time, the margin
// and a step running late.
constexpr qint64 kOrdinaryCap = 20 * (2 * test::kLeastHoldMs + 2 * 2000 + 100);
// A surprise adds an answer up to three longest lost-waits late, which grows
// the quiet holds to twice that, and a start over.
constexpr qint64 kSurpriseCap = kOrdinaryCap + 4 * 7500;

void runGenerated(std::uint32_t first, int count, bool surprise)
{
    int finished = 0;
    for (std::uint32_t seed = first; seed != first + static_cast<std::uint32_t>(count); ++seed) {
        ReadoutSchedule sc = generated(seed, surprise);
        sc.stillCapMs = surprise ? kSurpriseCap : kOrdinaryCap;
        const ReadoutChecked c = runChecked(sc);
        finished += c.finished;
        ASSERT_TRUE(c.failure.empty()) << c.failure << "\n  " << sc.describe();
    }
    EXPECT_GT(finished, count / 2);
}

// Hundreds of generated schedules: answers from on time to near the hold,
// any fault at any request, a slower line or one without wire time, steps
// running late, and noise on the line at any time.
TEST(ReadoutSchedules, GeneratedSchedulesKeepTheInvariants) { runGenerated(1, 300, false); }

// As many with one answer far past the wait or coming twice, far apart.
TEST(ReadoutSchedules, GeneratedSchedulesWithAnAnswerFarPastTheWaitOrTwice) { runGenerated(1, 300, true); }

// Fresh seeds on every run, printed.
TEST(ReadoutSchedules, FreshSchedules)
{
    const std::uint32_t base = test::freshSeedBase("ReadoutSchedules.FreshSchedules");
    runGenerated(base, 60, false);
    runGenerated(base, 60, true);
}

// Every single fault at any of the first eight requests of an Orvo readout,
// over a line at 115200 baud and one without wire time, and every pair of
// them at the first three requests over the line without. Left out are the pairs where an answer far past the wait or
// twice is followed by a lost or garbled one: that evens the count of answers, and no matching by order can then tell
// which request the answers between belonged to.
TEST(ReadoutSchedules, EverySingleAndPairOfFaultsOnTheFirstRequests)
{
    struct Kind {
        ReplyPlan plan;
        bool surprise = false; // later than the least hold, or twice apart
        bool evens = false;    // lost or garbled: it would hide a surprise before it
    };
    const Kind kinds[] = {{{Fault::Lost}, false, true},
                          {{Fault::BadCrc}, false, true},
                          {{Fault::CutShort, 0, 254}, false, true},
                          {{Fault::CutShort, 0, 3}, false, true},
                          {{Fault::Twice}},
                          {twiceApart(300), true},
                          {{Fault::Junk, 0, 300}, false, true},
                          {{Fault::Flood, 0, 2000}, false, true},
                          {{Fault::Split, 0, 100, 5}},
                          {{Fault::Split, 0, 100, 200}, false, true},
                          {{Fault::None, 1500}},
                          {pastTheWait(1), true},
                          {pastTheWait(100), true},
                          {pastTheWait(1000), true}};
    const int k = static_cast<int>(std::size(kinds));
    for (int lineBaud : {0, ScriptedLine::kNoWire})
        for (int a = 0; a < 8 * k; ++a)
            for (int b = a; b < 8 * k; ++b) {
                const int atA = a / k, atB = b / k;
                if (a != b && (lineBaud != ScriptedLine::kNoWire || atB >= 3))
                    continue;
                const Kind &ka = kinds[a % k];
                const Kind &kb = kinds[b % k];
                if ((a != b && atA == atB) || (a != b && ka.surprise && kb.evens && atB > atA) ||
                    (a != b && kb.surprise && ka.evens && atA > atB))
                    continue;
                ReadoutSchedule sc;
                sc.lineBaud = lineBaud;
                sc.seed = static_cast<std::uint32_t>(a * 1000 + b);
                sc.plans[atA] = ka.plan;
                sc.plans[atB] = kb.plan;
                sc.surprise = ka.surprise || kb.surprise;
                // Two faults, each costing at most the request's least hold and
                // the quiet holds after it (grown to twice an answer 1 s past
                // the wait), and a start over after an answer taken for another's.
                sc.stillCapMs = 2 * 3 * test::kLeastHoldMs + 1000;
                const ReadoutChecked c = runChecked(sc);
                ASSERT_TRUE(c.failure.empty()) << c.failure << "\n  " << sc.describe();
                EXPECT_TRUE(c.finished) << sc.describe();
            }
}

// What was seen on real lines: one answer 2.2 s late, past the 2 s wait, and
// every answer after it was stored one place off. Now both readouts hold the
// controller's samples, over a line with its wire time and one without.
TEST(ReadoutSchedules, AnAnswerLateByMoreThanTheWaitIsNeverTakenForAnotherRequests)
{
    for (ReadoutVariant variant : {ReadoutVariant::Orvo, ReadoutVariant::Tesk})
        for (int lineBaud : {0, ScriptedLine::kNoWire})
            for (int late : {3, 150}) {
                ReadoutSchedule sc;
                sc.variant = variant;
                sc.lineBaud = lineBaud;
                sc.delay = 3;
                sc.plans[late] = {Fault::None, 2200};
                sc.surprise = true;
                sc.stillCapMs = kSurpriseCap;
                const ReadoutChecked c = runChecked(sc);
                EXPECT_TRUE(c.failure.empty()) << c.failure << "\n  " << sc.describe();
                EXPECT_TRUE(c.finished) << sc.describe();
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
            // An answer takes 23 ms at 115200 baud; after the last the line
            // stays quiet for twice that.
            sc.stillCapMs = 100;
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
        // Twenty requests, each asked again a least hold and a quiet hold of
        // 50 ms after it left (1 ms on the wire).
        sc.stillCapMs = 20 * (test::kLeastHoldMs + 60);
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
