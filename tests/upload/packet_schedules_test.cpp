// The page and mechanism uploads' exchange checked over generated schedules
// in simulated time: for every frame the schedule says when its reply comes
// (from the same millisecond as the send to far past the program's waits),
// whether it comes twice, and what it is. The line delivers every reply when
// the schedule says; it knows nothing of the program's waits, and neither do
// the generators. Every run must keep these, checked against the line's truth
// (test::ExchangeWatch):
// (a) "done" only when the controller keeps every packet: the last copy of
//     each that reached it was not refused;
// (c) the run ends, and never goes longer than its bound without a packet
//     accepted;
// and, where no reply comes later than two least holds or twice apart, no
// frame leaves while an earlier one is out. A run whose truth lies within
// what no order can tell (test::beyondOrder: a reply taken for another
// packet's, evened by one lost or garbled, with a refusal between) is
// counted, and kept only to (c). A failing case prints the schedule (and its
// seed) to replay it.

#include "support/packet_line.h"
#include "support/schedule_draws.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <sstream>

namespace pelmora {
namespace {

using test::pastTheWait;
using test::ReplyPlan;
using test::ScriptedLine;
using test::twiceApart;
using Fault = ReplyPlan::Fault;

struct Schedule {
    std::uint32_t seed = 0;
    int kind = 1; // 1: serial, 9: TCP
    int baud = 115200;
    int lineBaud = 0; // 0: the configured speed; slower: a gateway; ScriptedLine::kNoWire
    int period = 300;
    std::vector<int> rows;
    int packetSize = 1034;
    std::map<int, ReplyPlan> plans; // by frame taken; others good after baseDelay and some jitter
    int baseDelay = 0;
    int jitter = 0;
    int latePercent = 0, lateMax = 0;
    std::map<qint64, int> noise; // bytes of noise on the line (random bytes), by when they come
    qint64 stillCapMs = 0;       // the longest a run may go without a packet accepted; 0: its bound (stillBound)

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
        else if (lineBaud)
            o << " line " << lineBaud;
        o << " period " << period << " size " << packetSize << " rows";
        for (int r : rows)
            o << ' ' << r;
        o << " delay " << baseDelay << "+" << jitter;
        if (latePercent)
            o << " late " << latePercent << "%<=" << lateMax;
        for (const auto &[at, bytes] : noise)
            o << " | noise at " << at << " bytes " << bytes;
        for (const auto &[i, p] : plans)
            o << " | frame " << i << ' ' << test::faultName(p.fault) << " delay " << p.delayMs << " bytes " << p.bytes
              << " gap " << p.gapMs << " held " << p.heldMs << " ends " << p.endsAfterLeftMs;
        return o.str();
    }
};

// What a run came to; good: written.
struct Checked : test::Outcome {
    PacketSender::End end = PacketSender::End::None;
    std::size_t frames = 0;
};

int writtenWaitAtMost(const Schedule &sc)
{
    return sc.kind == 9 ? qMax(PacketSender::kTcpFirstInterval, sc.period) +
                              PacketSender::kTcpBadReplyStep * (PacketSender::kBadRepliesToGiveUp - 1)
                        : PacketSender::kSerialInterval;
}

qint64 wireOfBoth(const Schedule &sc)
{
    const int baud = sc.kind == 9 ? 0 : sc.baud;
    return lineWireMs(sc.packetSize, baud) + lineWireMs(PacketSender::kReplyBytes, baud);
}

// The longest a packet takes a reply from its handing over, from what the
// line did: its reply due after its written wait or its and its reply's wire
// time, then two holds, each the least hold or twice the longest a reply took
// (a step late) and a margin.
qint64 windowBound(const Schedule &sc, const test::ScriptedLine &line)
{
    const qint64 hold =
        qMin<qint64>(60000, qMax<qint64>(test::kLeastHoldMs, 2 * (test::longestReplyMs(line) + sc.lateMax) + 50));
    return qMax<qint64>(writtenWaitAtMost(sc), wireOfBoth(sc)) + 2 * hold;
}

// The longest a run may go without a packet accepted: eight copies, each
// judged at most its window after it was handed over, the next one leaving
// at most a window and a flood later, and the final wait of a window after
// the last.
qint64 stillBound(const Schedule &sc, const test::ScriptedLine &line)
{
    qint64 flood = 0;
    for (const auto &[i, p] : sc.plans)
        if (p.fault == Fault::Flood)
            flood = qMax<qint64>(flood, 1000);
    return 9 * (2 * windowBound(sc, line) + wireOfBoth(sc) + flood + 200 + sc.lateMax);
}

Checked runChecked(const Schedule &sc)
{
    Checked out;
    LinkState state;
    const int baud = sc.kind == 9 ? 0 : sc.baud;
    test::ScriptedLine line(test::packetLine(
        baud,
        [&sc](int i) {
            const auto it = sc.plans.find(i);
            if (it != sc.plans.end())
                return it->second;
            ReplyPlan p;
            p.delayMs =
                sc.baseDelay + (sc.jitter > 0 ? static_cast<int>((sc.seed ^ (i * 2654435761u)) % (sc.jitter + 1)) : 0);
            return p;
        },
        sc.kind == 9 && sc.lineBaud != ScriptedLine::kNoWire ? 0 : sc.lineBaud, sc.seed));
    std::mt19937 noiseRng(sc.seed ^ 0x2545f491u);
    std::vector<qint64> noiseAt;
    for (const auto &[at, bytes] : sc.noise) {
        QByteArray b(bytes, '\0');
        for (char &c : b)
            c = static_cast<char>(noiseRng() & 0xFF);
        line.inject(at, b);
        noiseAt.push_back(at);
    }
    PacketSender sender(state, [&line] { return line.now(); });
    const PacketSender::Rows rows = test::numberedRows(sc.rows, sc.packetSize);
    const std::vector<QByteArray> packets = test::packetsOf(rows);

    test::ExchangeWatch watch(line, [&packets](int item) { return packets.at(static_cast<std::size_t>(item)); });
    const test::Lateness late = watch.lateness(sc.seed ^ 0x5bd1e995u, sc.latePercent, sc.lateMax);
    const test::SenderRun run = test::runSender(sender, line, rows, sc.kind, sc.period, baud, 24 * 60 * 60 * 1000, late,
                                                [&] { watch.afterStep(sender.exchange().item()); });
    out.frames = line.taken().size();
    if (std::getenv("PELMORA_DUMP"))
        for (const auto &t : line.taken())
            std::printf("frame %d/%d sent %lld left %lld arrived %lld reply %lld..%lld %s\n", t.frame.at(0),
                        t.frame.at(1), (long long)t.sentAt, (long long)t.leftAt, (long long)t.arrivedAt,
                        (long long)t.replyEndsAt, (long long)t.lastByteAt, test::faultName(t.plan.fault));
    out.end = run.last.end;
    out.good = out.end == PacketSender::End::Done;
    const test::OrderTruth truth = test::orderTruth(line, noiseAt);
    // The line stays unsure until every frame sent is past its window.
    out.beyondOrder = test::beyondOrder(line, truth, false, windowBound(sc, line) + wireOfBoth(sc) + 200);
    test::ExchangeWatch::Checks checks;
    checks.stillCapMs = sc.stillCapMs > 0 ? sc.stillCapMs : stillBound(sc, line);
    checks.pacing = truth.surprises.empty();
    checks.done = run.last.end == PacketSender::End::Done;
    checks.items = static_cast<int>(packets.size());
    out.failure = watch.failure(run.outcome, checks);
    if (out.beyondOrder && out.failure.rfind("(a)", 0) == 0) {
        out.wrong = true;
        out.failure.clear();
    }
    return out;
}

// Every single fault and every pair of faults at any two of the first eight
// frames of a four-packet transfer: over TCP, over a serial line at 115200
// baud, at 9600 baud (where a packet's wire time is longer than the gap that
// cuts a reply short), and over a line without wire time, where every reply
// comes in the millisecond of its frame.
TEST(PacketSchedules, EverySingleAndPairOfFaultsOnFourPackets)
{
    struct Line {
        int kind;
        int baud;
        int lineBaud;
    };
    const Line lines[] = {{9, 0, 0}, {1, 115200, 0}, {1, 9600, 0}, {1, 115200, ScriptedLine::kNoWire}};
    const std::vector<ReplyPlan> kinds = test::everyKindOfReply();
    const int k = static_cast<int>(kinds.size());
    int runs = 0, done = 0, beyond = 0, wrong = 0;
    for (const Line &l : lines)
        for (int a = 0; a < 8 * k; ++a)
            for (int b = a; b < 8 * k; ++b) {
                const int frameA = a / k, frameB = b / k;
                if (a != b && frameA == frameB)
                    continue;
                Schedule sc;
                sc.kind = l.kind;
                sc.baud = l.baud;
                sc.lineBaud = l.lineBaud;
                sc.rows = {4};
                sc.packetSize = 200;
                sc.seed = static_cast<std::uint32_t>(a * 1000 + b);
                sc.plans[frameA] = kinds[static_cast<std::size_t>(a % k)];
                sc.plans[frameB] = kinds[static_cast<std::size_t>(b % k)];
                const Checked c = runChecked(sc);
                ++runs;
                done += c.good;
                beyond += c.beyondOrder;
                wrong += c.wrong;
                ASSERT_TRUE(c.failure.empty()) << c.failure << "\n  " << sc.describe();
            }
    // Two faults never exhaust the eight tries: every run is written whole.
    EXPECT_EQ(done, runs);
    std::printf("%d runs; %d within what no order can tell, %d of them written with a packet not kept\n", runs, beyond,
                wrong);
}

// Any reply a controller or the line may give a frame.
ReplyPlan anyFault(test::Draw &pick, int floodBytes)
{
    const Fault kinds[] = {Fault::Lost, Fault::BadStatus, Fault::BadCrc, Fault::CutShort, Fault::Twice,
                           Fault::Junk, Fault::Flood,     Fault::Split,  Fault::None};
    ReplyPlan p{kinds[pick(9)]};
    p.delayMs = pick.delay();
    if (p.fault == Fault::None && pick(3) == 0)
        p.heldMs = pick(300); // the port holds the packet back for a while
    if (p.fault == Fault::Twice)
        p.gapMs = pick(3) == 0 ? 0 : pick.delay() + 1;
    if (p.fault == Fault::Flood)
        p.bytes = 50 + pick(floodBytes);
    if (p.fault == Fault::Junk || p.fault == Fault::CutShort)
        p.bytes = 1 + pick(p.fault == Fault::Junk ? 40 : 4);
    if (p.fault == Fault::Split) {
        p.bytes = 1 + pick(4);
        p.gapMs = pick(120);
    }
    return p;
}

// A schedule of any faults at any frames; with `surprise`, one frame's reply
// surely comes twice apart or slowly (at any time up to far past every
// wait), and faults of every kind may follow it.
Schedule generated(std::uint32_t seed, bool surprise)
{
    test::Draw pick(seed);
    Schedule sc;
    sc.seed = seed;
    sc.kind = pick(4) == 0 ? 9 : 1;
    const int bauds[] = {9600, 19200, 57600, 115200};
    sc.baud = bauds[pick(4)];
    const int periods[] = {1, 5, 50, 300};
    sc.period = periods[pick(4)];
    const int rowCount = 1 + pick(3);
    for (int r = 0; r < rowCount; ++r)
        sc.rows.push_back(pick(5));
    // Rows may be empty, but the transfer has a packet at least.
    if (std::all_of(sc.rows.begin(), sc.rows.end(), [](int n) { return n == 0; }))
        sc.rows.back() = 1 + pick(4);
    sc.packetSize = 8 + pick(1027);
    const int line = pick(5);
    if (line == 0) {
        sc.lineBaud = ScriptedLine::kNoWire;
    } else if (line == 1 && sc.kind == 1) {
        // A slower gateway on the way, still carrying a packet within a second.
        const int slowest = qMax(1200, sc.packetSize * 10);
        if (slowest < sc.baud)
            sc.lineBaud = slowest + pick(sc.baud - slowest);
    }
    const int realBaud = sc.kind == 9 || sc.lineBaud == ScriptedLine::kNoWire ? 0 : sc.lineBaud ? sc.lineBaud : sc.baud;
    // A flood lasts up to half a second on the line.
    const int floodBytes = realBaud > 0 ? realBaud / 20 : 4000;
    sc.baseDelay = pick(4) == 0 ? pick.delay() : pick(20);
    sc.jitter = pick(3) == 0 ? pick(40) : 0;
    const int faultPercent = pick(4) * 8;
    for (int i = 0; i < 150; ++i)
        if (pick(100) < faultPercent)
            sc.plans[i] = anyFault(pick, floodBytes);
    if (surprise) {
        // Anywhere, and as often among the last packets, where only the wait
        // after the last verdict can show it; a refusal or two may follow.
        const int packets = std::accumulate(sc.rows.begin(), sc.rows.end(), 0);
        const int at = pick(2) == 0 ? pick(30) : qMax(0, packets - 1 - pick(3));
        for (int i = at + 1; i < at + 4; ++i)
            if (pick(3) == 0)
                sc.plans[i] = {Fault::BadStatus, pick.delay()};
        if (pick(2) == 0) {
            // Slow, anywhere up to far past every wait, good or refused.
            ReplyPlan p{pick(3) == 0 ? Fault::BadStatus : Fault::None};
            p.delayMs = pick(test::kFarMs + 1);
            sc.plans[at] = p;
        } else {
            sc.plans[at] = twiceApart(1 + pick.delay(), sc.baseDelay);
        }
    }
    if (pick(4) == 0)
        for (int n = 1 + pick(3); n > 0; --n)
            sc.noise[pick(30000)] = 1 + pick(20);
    if (pick(3) == 0) {
        sc.latePercent = 10 + pick(40);
        sc.lateMax = 1 + pick(60);
    }
    return sc;
}

test::Tally runGenerated(std::uint32_t first, int count, bool surprise)
{
    return test::runBatch(surprise ? "schedules with a surprise" : "schedules", "written",
                          "written with a packet not kept", first, count, [surprise](std::uint32_t seed) {
                              const Schedule sc = generated(seed, surprise);
                              return test::described(runChecked(sc), sc.describe());
                          });
}

// Thousands of generated schedules: delays from nothing to far past every
// wait, any fault at any frame, any line speed, a slower gateway or none at
// all, steps running late on a busy machine, and noise on the line.
TEST(PacketSchedules, GeneratedSchedulesKeepTheInvariants)
{
    const test::Tally t = runGenerated(1, 3000, false);
    // Most schedules are written whole; the rest end with the give-up message.
    EXPECT_GT(t.good, t.runs / 2);
}

// As many with one reply surely slow or coming twice apart.
TEST(PacketSchedules, GeneratedSchedulesWithAReplyFarPastTheWaitOrTwice)
{
    const test::Tally t = runGenerated(1, 2000, true);
    EXPECT_GT(t.good, t.runs / 2);
}

// Fresh seeds on every run, printed.
TEST(PacketSchedules, FreshSchedules)
{
    const std::uint32_t base = test::freshSeedBase("PacketSchedules.FreshSchedules");
    runGenerated(base, 500, false);
    runGenerated(base, 500, true);
}

// A large run by hand: PELMORA_SCHEDULE_COUNT schedules of each kind from
// PELMORA_SCHEDULE_SEED (or 1).
TEST(PacketSchedules, LargeRun)
{
    const std::optional<test::Batch> batch = test::largeRunBatch();
    if (!batch)
        GTEST_SKIP() << "set PELMORA_SCHEDULE_COUNT to run it";
    runGenerated(batch->first, batch->count, false);
    runGenerated(batch->first, batch->count, true);
}

// A clean line sends every packet once, whatever its speed, also when it has
// no wire time and the replies come sooner than the configured speed says the
// packets could have left.
TEST(PacketSchedules, ACleanRunSendsNoPacketTwice)
{
    for (int kind : {1, 9})
        for (int lineBaud : {0, ScriptedLine::kNoWire})
            for (int baud : {9600, 115200}) {
                Schedule sc;
                sc.kind = kind;
                sc.baud = baud;
                sc.lineBaud = lineBaud;
                sc.rows = {6, 6, 6, 6, 6, 6, 6, 10};
                sc.baseDelay = 3;
                // A packet of 1034 bytes takes 1078 ms at 9600 baud, its reply
                // 6 ms and the controller 3 ms; after the last the run waits
                // until no reply to it can come: two least holds after its
                // reply was due, which a line without wire time may put two
                // packets' wire time after it was handed over.
                sc.stillCapMs = 2 * 1100 + test::kTwoLeastHoldsMs + 200;
                const Checked c = runChecked(sc);
                EXPECT_TRUE(c.failure.empty()) << c.failure << "\n  " << sc.describe();
                EXPECT_EQ(c.end, PacketSender::End::Done) << sc.describe();
                EXPECT_EQ(c.frames, 52u) << sc.describe();
            }
}

// Healthy controllers that answer late, over a serial line, one without wire
// time and TCP at request periods of 100 and 1000 ms: every reply 300, 700 or
// 1500 ms after its packet came, one reply in ten that late, or only the
// first. Each reply comes within its packet's window, so a page and a
// picture are written with no message and no packet sent twice.
TEST(PacketSchedules, AHealthySlowControllerIsWrittenWithNothingSentTwice)
{
    const std::vector<int> transfers[] = {{6, 6, 6, 6, 6, 6, 6, 10}, {3}}; // a page, a picture
    for (const std::vector<int> &rows : transfers)
        for (const test::HealthyLine &l : test::kHealthyLines)
            for (int delay : {300, 700, 1500})
                for (test::LateReplies late : test::kEveryLateness) {
                    Schedule sc;
                    sc.kind = l.kind;
                    sc.lineBaud = l.lineBaud;
                    sc.period = l.period;
                    sc.rows = rows;
                    sc.baseDelay = 2;
                    const int packets = std::accumulate(rows.begin(), rows.end(), 0);
                    for (int i = 0; i < packets; ++i)
                        if (test::comesLate(late, i))
                            sc.plans[i] = {Fault::None, delay};
                    const Checked c = runChecked(sc);
                    EXPECT_TRUE(c.failure.empty()) << c.failure << "\n  " << sc.describe();
                    EXPECT_EQ(c.end, PacketSender::End::Done) << sc.describe();
                    EXPECT_EQ(c.frames, static_cast<std::size_t>(packets)) << sc.describe();
                }
}

ReplyPlan refusedAfter(int delayMs) { return {Fault::BadStatus, delayMs}; }

// A schedule of seven rows of eight packets of 1034 bytes.
Schedule pageOfPackets(int baseDelay, std::map<int, ReplyPlan> plans)
{
    Schedule sc;
    sc.rows = {8, 8, 8, 8, 8, 8, 8};
    sc.baseDelay = baseDelay;
    sc.plans = std::move(plans);
    return sc;
}

// Schedules where a reply was taken for the next packet's and the run said
// "written" with a packet refused: a copy of a reply in the last packet's own
// wait and the last packet refused more slowly than any reply before it; the
// copy earlier, with replies queued behind a gateway slower than the
// configured speed; a controller slower than the wire. Each shift leaves its
// reply too many, which comes before the run is over: the run starts over and
// is written whole.
TEST(PacketSchedules, AShiftedRunShowsItsReplyTooManyBeforeItIsOver)
{
    struct Case {
        const char *what;
        Schedule sc;
        // The line's own record counts a reply late that the program still
        // takes as its packet's: packets queued in the port at 9600 baud
        // after the shift, which the record does not reckon with.
        bool recordCountsItLate = false;
    };
    std::vector<Case> cases;
    for (int lastDelay : {5, 9, 20, 100, 1000}) {
        // Reply 3 comes again just after packet 4, sent when reply 3 came, has
        // left (18 ms on the wire at 115200 baud).
        Schedule sc;
        sc.rows = {4};
        sc.packetSize = 200;
        sc.baseDelay = 5;
        sc.plans = {{2, twiceApart(19, 5)}, {3, refusedAfter(lastDelay)}};
        cases.push_back({"a copy in the last packet's wait", sc});
    }
    {
        Schedule sc;
        sc.rows = {6};
        sc.packetSize = 200;
        sc.baseDelay = 50;
        sc.plans = {{1, twiceApart(30, 50)}, {5, refusedAfter(90)}};
        cases.push_back({"a controller slower than the wire", sc});
    }
    {
        // Measured on the fresh seeds: packets queue behind a gateway running
        // at 10646 baud once reply 3 has come again 1.9 s later.
        Schedule sc;
        sc.lineBaud = 10646;
        sc.period = 50;
        sc.packetSize = 768;
        sc.rows = {3, 4, 3};
        sc.baseDelay = 1;
        sc.plans = {{2, twiceApart(1912, 1)}};
        for (int i : {9, 34, 38, 40, 43, 66, 91})
            sc.plans[i] = refusedAfter(1);
        cases.push_back({"replies queued behind a slower gateway", sc});
    }
    for (int lastDelay : {300, 1000})
        for (int kind : {1, 9})
            for (int baud : {115200, 9600}) {
                Schedule sc = pageOfPackets(20, {{3, twiceApart(300, 20)}, {55, refusedAfter(lastDelay)}});
                sc.kind = kind;
                sc.baud = baud;
                cases.push_back({"a copy 300 ms later on a page, the last packet refused slowly", sc,
                                 kind == 1 && baud == 9600 && lastDelay == 1000});
            }
    {
        // Reply 2 ends 100 ms past the least hold and is its packet's own.
        Schedule sc;
        sc.rows = {4};
        sc.packetSize = 200;
        sc.plans = {{1, pastTheWait(100)}, {3, refusedAfter(100)}};
        cases.push_back({"a reply past the hold, the last packet refused", sc});
    }
    for (int kind : {1, 9}) {
        // The last packet's own reply, the one too many, comes just before
        // the run is over: 30 ms short of two least holds after the packet
        // could have left.
        Schedule sc;
        sc.kind = kind;
        sc.rows = {4};
        sc.packetSize = 200;
        sc.baseDelay = 5;
        sc.plans = {{2, twiceApart(19, 5)}, {3, pastTheWait(test::kLeastHoldMs - 30, Fault::BadStatus)}};
        cases.push_back({"the reply too many just before the run is over", sc});
    }
    for (const Case &c : cases) {
        const Checked r = runChecked(c.sc);
        EXPECT_EQ(r.beyondOrder, c.recordCountsItLate) << c.what << "\n  " << c.sc.describe();
        EXPECT_TRUE(r.failure.empty()) << c.what << ": " << r.failure << "\n  " << c.sc.describe();
        EXPECT_FALSE(r.wrong) << c.what << "\n  " << c.sc.describe();
        EXPECT_EQ(r.end, PacketSender::End::Done) << c.what << "\n  " << c.sc.describe();
    }
}

// What was seen on real lines: every reply 500 ms late and reply 3 held back
// 1.7 s more, reply 6 refused (here also 1.4 s more, within two holds of its
// packet); replies 20 ms after their packets with reply 4 coming again 300 ms
// later and reply 30 refused. Each ends written whole, every packet kept,
// over every kind of line.
TEST(PacketSchedules, ALateOrDoubledReplyIsNeverTakenForAnotherPackets)
{
    struct Case {
        const char *what;
        int baseDelay;
        std::map<int, ReplyPlan> plans; // by frame taken, from 0
    };
    const Case cases[] = {
        {"reply 3 at 2.2 s, reply 6 refused", 500, {{2, {Fault::None, 2200}}, {5, refusedAfter(500)}}},
        {"reply 3 at 1.9 s, reply 6 refused", 500, {{2, {Fault::None, 1900}}, {5, refusedAfter(500)}}},
        {"reply 4 again 300 ms later, reply 30 refused", 20, {{3, twiceApart(300, 20)}, {29, refusedAfter(20)}}},
    };
    struct Line {
        int kind, baud, lineBaud;
    };
    const Line lines[] = {{9, 0, 0}, {1, 115200, 0}, {1, 9600, 0}, {1, 115200, ScriptedLine::kNoWire}};
    for (const Case &c : cases)
        for (const Line &l : lines) {
            Schedule sc = pageOfPackets(c.baseDelay, c.plans);
            sc.kind = l.kind;
            sc.baud = l.baud;
            sc.lineBaud = l.lineBaud;
            const Checked r = runChecked(sc);
            EXPECT_TRUE(r.failure.empty()) << c.what << ": " << r.failure << "\n  " << sc.describe();
            EXPECT_EQ(r.end, PacketSender::End::Done) << c.what << "\n  " << sc.describe();
        }
}

// A reply later than the hold but within two holds is still its packet's
// verdict: the packet refused 1.95 s after it left goes again once, and the
// packet after it only then; nothing else is sent meanwhile.
TEST(PacketSchedules, AReplyUpToTwoHoldsLateIsItsOwnPacketsVerdict)
{
    for (int kind : {1, 9})
        for (Fault f : {Fault::BadStatus, Fault::None}) {
            Schedule sc;
            sc.kind = kind;
            sc.rows = {2};
            sc.packetSize = 200;
            sc.plans = {{0, pastTheWait(test::kLeastHoldMs - 50, f)}};
            const Checked c = runChecked(sc);
            EXPECT_TRUE(c.failure.empty()) << c.failure << "\n  " << sc.describe();
            EXPECT_EQ(c.end, PacketSender::End::Done) << sc.describe();
            EXPECT_EQ(c.frames, f == Fault::BadStatus ? 3u : 2u) << sc.describe();
        }
}

// A reply too many leaves the line unsure until no reply of the frames sent
// can come any more: a stray good reply meanwhile (a gateway's) is no
// verdict of the run started over. Here the first packet of the new start
// is refused slowly and the second packet's reply is lost: had the stray
// been taken for the first packet's, its refusal would have been taken for
// the second's and the loss would have hidden it.
TEST(PacketSchedules, AReplyTooManyLeavesTheLineUnsure)
{
    for (int kind : {1, 9}) {
        const int baud = kind == 9 ? 0 : 115200;
        LinkState state;
        test::ScriptedLine line(test::packetLine(baud, [](int i) {
            switch (i) {
            case 1: return twiceApart(500, 5); // the copy comes after the last packet was accepted
            case 2: return refusedAfter(1500);
            case 4: return ReplyPlan{Fault::Lost};
            default: return ReplyPlan{Fault::None, 5};
            }
        }));
        line.injectAfter(1, 1000, test::goodReply());
        PacketSender sender(state, [&line] { return line.now(); });
        const PacketSender::Rows rows = test::numberedRows({2}, 200);
        const std::vector<QByteArray> packets = test::packetsOf(rows);
        test::ExchangeWatch watch(line, [&packets](int item) { return packets.at(static_cast<std::size_t>(item)); });
        const test::SenderRun run = test::runSender(sender, line, rows, kind, 300, baud, 60 * 1000, {},
                                                    [&] { watch.afterStep(sender.exchange().item()); });
        test::ExchangeWatch::Checks checks;
        checks.stillCapMs = 60 * 1000;
        checks.pacing = false;
        checks.done = run.last.end == PacketSender::End::Done;
        checks.items = 2;
        EXPECT_EQ(watch.failure(run.outcome, checks), "") << kind;
        EXPECT_EQ(run.last.end, PacketSender::End::Done) << kind;
    }
}

// The line of a radio modem or serial gateway that carries the frames at
// 9600 baud while the program writes at 115200, with one reply lost: the
// replies come long after the program reckons the frames have left.
TEST(PacketSchedules, ASlowGatewayWithOneLostReply)
{
    for (int lost = 0; lost < 6; ++lost) {
        Schedule sc;
        sc.rows = {4};
        sc.lineBaud = 9600;
        sc.plans[lost] = {Fault::Lost};
        // The lost reply's copy is given up two holds after it left, each a
        // least hold grown by the second the gateway makes each reply late
        // (twice 1.1 s); the next copy crosses in a second more.
        sc.stillCapMs = 2 * (2 * 1100 + 200) + 1100 + 200;
        const Checked c = runChecked(sc);
        EXPECT_TRUE(c.failure.empty()) << c.failure << "\n  " << sc.describe();
        EXPECT_EQ(c.end, PacketSender::End::Done) << sc.describe();
    }
}

// A peer that floods or answers junk to everything ends the transfer with the
// message after eight copies of the first packet: each of the first seven is
// sent again once its window has passed (two least holds after its reply was
// due: its written wait over TCP, up to 500 + 6 x 100 ms) and the line has
// been quiet, and the junk after the eighth gives up at once.
TEST(PacketSchedules, APeerThatFloodsOrAnswersJunkEndsWithTheMessage)
{
    for (int kind : {1, 9})
        for (Fault f : {Fault::Flood, Fault::Junk}) {
            Schedule sc;
            sc.kind = kind;
            sc.rows = {4};
            for (int i = 0; i < 40; ++i)
                sc.plans[i] = {f, 0, f == Fault::Flood ? 100000 : 11};
            // A flood of 100000 bytes lasts 8.7 s at 115200 baud.
            sc.stillCapMs =
                7 * (test::kTwoLeastHoldsMs + (kind == 9 ? 1100 : 100) + (f == Fault::Flood ? 8700 : 0) + 200) + 200;
            const Checked c = runChecked(sc);
            EXPECT_TRUE(c.failure.empty()) << c.failure << "\n  " << sc.describe();
            EXPECT_EQ(c.end, PacketSender::End::GaveUp) << sc.describe();
        }
}

// Noise on the line late in a copy's hold is taken for a garbled reply: it
// must not count as a delay the controller's replies take, or each burst
// would double the next copy's hold and a dead line would take minutes to
// give up. With every reply lost, each copy keeps the least hold.
TEST(PacketSchedules, NoiseOnTheLineDoesNotLengthenTheWaits)
{
    for (int kind : {1, 9}) {
        Schedule sc;
        sc.kind = kind;
        sc.rows = {2};
        for (int i = 0; i < 8; ++i)
            sc.plans[i] = {Fault::Lost};
        // Each burst comes late in the window of the copy out then.
        sc.noise = {{1990, 12}, {6000, 12}, {13900, 12}};
        // Eight copies, each given up two least holds after its reply was
        // due: 90 ms on the wire, or over TCP its written wait, 500 ms and
        // 100 ms more for every bad reply in a row.
        sc.stillCapMs =
            kind == 9 ? 8 * (test::kTwoLeastHoldsMs + 500 + 7 * 100 + 100) : 8 * (test::kTwoLeastHoldsMs + 200);
        const Checked c = runChecked(sc);
        EXPECT_TRUE(c.failure.empty()) << c.failure << "\n  " << sc.describe();
        EXPECT_EQ(c.end, PacketSender::End::GaveUp) << sc.describe();
    }
}

// A run that gives up on garbled replies leaves the line unsure, and one
// abandoned with its packet out leaves that packet held. The next run,
// started at once on the same link and line, sends its first packet only once
// the line is sure again (two least holds after the last garbled frame left)
// or the held packet has been answered, and is written. A reply to the held
// packet that comes past its two holds is taken for the next run's first
// packet: the first packet's own reply, refused, is then the reply too many
// and the next run starts over.
TEST(PacketSchedules, TheNextRunTakesOverWhatTheRunBeforeLeftOnTheLine)
{
    struct Case {
        const char *what;
        ReplyPlan before; // of every frame of the run before
        bool abandoned;   // the run before is abandoned 300 ms in, with its first packet out
        ReplyPlan next{}; // of the next run's first frame
    };
    const Case cases[] = {
        {"junk", {Fault::Junk, 0, 7}, false},
        {"checksums wrong", {Fault::BadCrc}, false},
        {"replies cut short", {Fault::CutShort, 0, 3}, false},
        {"replies split past the gap", {Fault::Split, 0, 2, 200}, false},
        {"a flood", {Fault::Flood, 0, 600}, false},
        {"abandoned, its packet answered good 1000 ms late", {Fault::None, 1000}, true},
        {"abandoned, its packet rejected 1000 ms late", {Fault::BadStatus, 1000}, true},
        {"abandoned, its packet answered 100 ms past the least hold", pastTheWait(100), true, refusedAfter(100)},
        {"abandoned, its packet answered past two holds", pastTheWait(test::kLeastHoldMs + 100), true,
         refusedAfter(100)},
        {"abandoned, its packet answered past two holds, the next refused slowly",
         pastTheWait(test::kLeastHoldMs + 100), true, refusedAfter(400)},
    };
    for (int kind : {1, 9})
        for (const Case &c : cases) {
            const std::string what = std::string(c.what) + (kind == 9 ? ", tcp" : ", serial");
            const int baud = kind == 9 ? 0 : 115200;
            const int framesBefore = c.abandoned ? 1 : 8;
            LinkState state;
            test::ScriptedLine line(test::packetLine(baud, [&](int i) {
                return i < framesBefore ? c.before : i == framesBefore ? c.next : ReplyPlan{};
            }));
            PacketSender sender(state, [&line] { return line.now(); });
            if (c.abandoned) {
                sender.start(test::numberedRows({3}, 200), kind, 300, baud);
                ASSERT_TRUE(sender.tick(line).sent) << what;
                line.advanceTo(300);
                sender.abandon();
            } else {
                const test::SenderRun before =
                    test::runSender(sender, line, test::numberedRows({3}, 200), kind, 300, baud);
                ASSERT_EQ(before.last.end, PacketSender::End::GaveUp) << what;
            }
            ASSERT_EQ(line.taken().size(), static_cast<std::size_t>(framesBefore)) << what;

            // Its packets are told from those of the run before by their row.
            const PacketSender::Rows rows = test::numberedRows({0, 2}, 200);
            const std::vector<QByteArray> packets = test::packetsOf(rows);
            test::ExchangeWatch watch(line,
                                      [&packets](int item) { return packets.at(static_cast<std::size_t>(item)); });
            const test::SenderRun next = test::runSender(sender, line, rows, kind, 300, baud, 60 * 1000, {},
                                                         [&] { watch.afterStep(sender.exchange().item()); });
            test::ExchangeWatch::Checks checks;
            // The first packet waits out the window of the last frame before
            // at most: its reply due after its written wait (over TCP, after
            // seven bad replies in a row, 500 + 7 x 100 ms), then two holds.
            // After the last the run waits two holds as well, each grown to
            // twice the longest a reply took.
            const qint64 hold = qMax<qint64>(test::kLeastHoldMs, 2 * test::longestReplyMs(line) + 50);
            checks.stillCapMs = 500 + 7 * 100 + 4 * hold + 200;
            checks.pacing = false;
            checks.done = next.last.end == PacketSender::End::Done;
            checks.items = 2;
            EXPECT_EQ(watch.failure(next.outcome, checks), "") << what;

            EXPECT_EQ(next.last.end, PacketSender::End::Done) << what;
            const auto &taken = line.taken();
            ASSERT_GT(taken.size(), static_cast<std::size_t>(framesBefore)) << what;
            const test::ScriptedLine::Taken &lastBefore = taken[static_cast<std::size_t>(framesBefore) - 1];
            const test::ScriptedLine::Taken &firstNext = taken[static_cast<std::size_t>(framesBefore)];
            if (c.next.fault != Fault::None)
                continue;
            if (c.abandoned)
                EXPECT_GE(firstNext.sentAt, lastBefore.replyEndsAt) << what;
            else
                EXPECT_GE(firstNext.sentAt, lastBefore.leftAt + test::kTwoLeastHoldsMs) << what;
            EXPECT_EQ(taken.size(), static_cast<std::size_t>(framesBefore) + 2) << what;
        }
}

} // namespace
} // namespace pelmora
