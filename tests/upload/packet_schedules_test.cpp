// The page and mechanism uploads' exchange checked over generated schedules
// in simulated time: for every frame the schedule says when its reply comes
// (from the same millisecond as the send, sooner than the configured speed
// says a frame could leave, to far past the program's waits), whether it comes
// twice, and what it is. The line delivers every reply when the schedule says;
// it knows nothing of the program's waits. Every run must keep these, checked
// against the line's truth (test::ExchangeWatch):
// (a) "done" only when the controller keeps every packet: the last copy of
//     each that reached it was not refused;
// (c) the run ends, and never goes longer than the case's cap without a
//     packet accepted;
// and, where no reply comes later than the least hold or twice, no frame
// leaves while an earlier one is out. A failing case prints the schedule (and
// its seed) to replay it.

#include "support/packet_line.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    bool surprise = false;       // some reply comes later than the least hold, or twice
    qint64 stillCapMs = 0;       // the longest a run may go without a packet accepted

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

struct Checked {
    PacketSender::End end = PacketSender::End::None;
    std::string failure; // empty: every invariant held
    std::size_t frames = 0;
};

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
    for (const auto &[at, bytes] : sc.noise) {
        QByteArray b(bytes, '\0');
        for (char &c : b)
            c = static_cast<char>(noiseRng() & 0xFF);
        line.inject(at, b);
    }
    PacketSender sender(state, [&line] { return line.now(); });
    const PacketSender::Rows rows = test::numberedRows(sc.rows, sc.packetSize);
    const std::vector<QByteArray> packets = test::packetsOf(rows);

    test::ExchangeWatch watch(
        line, [&packets](int item) { return packets.at(static_cast<std::size_t>(item)); }, sc.stillCapMs, !sc.surprise);
    const test::Lateness late = watch.lateness(sc.seed ^ 0x5bd1e995u, sc.latePercent, sc.lateMax);
    const test::SenderRun run = test::runSender(sender, line, rows, sc.kind, sc.period, baud, 30 * 60 * 1000, late,
                                                [&] { watch.afterStep(sender.exchange().item()); });
    out.frames = line.taken().size();
    if (std::getenv("PELMORA_DUMP"))
        for (const auto &t : line.taken())
            std::printf("frame %d/%d sent %lld left %lld arrived %lld reply %lld..%lld %s\n", t.frame.at(0),
                        t.frame.at(1), (long long)t.sentAt, (long long)t.leftAt, (long long)t.arrivedAt,
                        (long long)t.replyEndsAt, (long long)t.lastByteAt, test::faultName(t.plan.fault));
    out.end = run.last.end;
    out.failure = watch.failure(run.outcome, run.last.end == PacketSender::End::Done, static_cast<int>(packets.size()));
    return out;
}

ReplyPlan heldInThePort(int ms)
{
    ReplyPlan p;
    p.heldMs = ms;
    return p;
}

struct FaultKind {
    ReplyPlan plan;
    bool surprise = false; // later than the least hold, or twice apart
};

const std::vector<FaultKind> &faultKinds()
{
    static const std::vector<FaultKind> kinds = {
        {{Fault::Lost}},           {{Fault::BadStatus}},        {{Fault::BadCrc}},     {{Fault::CutShort, 0, 3}},
        {{Fault::Twice}},          {twiceApart(300), true},     {{Fault::Junk, 0, 7}}, {{Fault::Flood, 0, 600}},
        {{Fault::Split, 0, 2, 5}}, {{Fault::Split, 0, 2, 200}}, {{Fault::None, 600}},  {pastTheWait(1), true},
        {pastTheWait(100), true},  {pastTheWait(1000), true},   {heldInThePort(300)},
    };
    return kinds;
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
        int wireMs; // of a 200-byte packet, at the configured speed
    };
    const Line lines[] = {{9, 0, 0, 0}, {1, 115200, 0, 18}, {1, 9600, 0, 209}, {1, 115200, ScriptedLine::kNoWire, 18}};
    const std::vector<FaultKind> &kinds = faultKinds();
    const int k = static_cast<int>(kinds.size());
    int runs = 0, done = 0;
    for (const Line &l : lines) {
        // Two faults, each costing at most a copy's wire time, its least hold
        // and the quiet holds after it (grown to twice a reply 1 s past the
        // wait), and a start over after a reply taken for another's.
        const qint64 cap = 2 * (l.wireMs + 3 * test::kLeastHoldMs) + l.wireMs + 1000;
        for (int a = 0; a < 8 * k; ++a)
            for (int b = a; b < 8 * k; ++b) {
                const int frameA = a / k, frameB = b / k;
                if (a != b && frameA == frameB)
                    continue;
                const FaultKind &fa = kinds[static_cast<std::size_t>(a % k)];
                const FaultKind &fb = kinds[static_cast<std::size_t>(b % k)];
                Schedule sc;
                sc.kind = l.kind;
                sc.baud = l.baud;
                sc.lineBaud = l.lineBaud;
                sc.rows = {4};
                sc.packetSize = 200;
                sc.seed = static_cast<std::uint32_t>(a * 1000 + b);
                sc.stillCapMs = cap;
                sc.plans[frameA] = fa.plan;
                sc.plans[frameB] = fb.plan;
                sc.surprise = fa.surprise || fb.surprise;
                const Checked c = runChecked(sc);
                ++runs;
                done += c.end == PacketSender::End::Done;
                ASSERT_TRUE(c.failure.empty()) << c.failure << "\n  " << sc.describe();
            }
    }
    // Two faults never exhaust the eight tries: every run is written whole.
    EXPECT_EQ(done, runs);
}

// The ordinary faults, at the delays a controller answers within its hold.
ReplyPlan ordinaryFault(const std::function<int(int)> &pick, int written, int latestReply, int floodBytes)
{
    const Fault kinds[] = {Fault::Lost, Fault::BadStatus, Fault::BadCrc, Fault::CutShort, Fault::Twice,
                           Fault::Junk, Fault::Flood,     Fault::Split,  Fault::None};
    ReplyPlan p{kinds[pick(9)]};
    p.delayMs = pick(4) == 0 ? pick(qMin(4 * written, latestReply)) : pick(20);
    if (p.fault == Fault::None && pick(3) == 0)
        p.heldMs = pick(300); // the port holds the packet back for a while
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

int wireOf(int bytes, int baud) { return baud > 0 ? (bytes * 10 * 1000 + baud - 1) / baud : 0; }

// A schedule of ordinary faults; with `surprise`, one frame's reply comes
// later than the least hold (up to three times the longest lost-wait) or
// twice, far apart.
//
// A reply taken for another frame's shifts every reply after it onto the
// frame after its own, and only the reply too many that it leaves over
// shows that. A lost or garbled reply after it evens the count, and a reply
// refused that came meanwhile can then belong to either frame: no matching by
// order can tell. So after the surprise the controller answers every frame
// whole, good or refused, at its usual pace (within 40 ms of its usual delay).
Schedule generated(std::uint32_t seed, bool surprise)
{
    std::mt19937 rng(seed);
    const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(qMax(1, n))); };
    Schedule sc;
    sc.seed = seed;
    sc.surprise = surprise;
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
    // Every ordinary reply ends within the least hold of its packet's leaving.
    const int latestReply = test::kLeastHoldMs - 450 - wireOf(sc.packetSize, realBaud) - wireOf(5, realBaud);
    // A flood ends within half a second.
    const int floodBytes = realBaud > 0 ? realBaud / 20 : 4000;
    // Written wait of the link, to draw delays from nothing to several times it.
    const int written = sc.kind == 9 ? 500 : 50;
    sc.baseDelay = pick(4) == 0 ? pick(qMin(3 * written, latestReply)) : pick(20);
    sc.jitter = pick(3) == 0 ? pick(40) : 0;
    const int faultPercent = pick(4) * 10;
    const int surpriseAt = surprise ? pick(30) : 1000;
    for (int i = 0; i < qMin(80, surpriseAt); ++i)
        if (pick(100) < faultPercent)
            sc.plans[i] = ordinaryFault(pick, written, latestReply, floodBytes);
    if (surprise) {
        if (pick(2) == 0) {
            // Far past the wait, good or refused.
            sc.plans[surpriseAt] =
                pastTheWait(pick(3 * 2500 - test::kLeastHoldMs), pick(3) == 0 ? Fault::BadStatus : Fault::None);
        } else {
            ReplyPlan p = twiceApart(1 + pick(8000));
            p.delayMs = sc.baseDelay;
            sc.plans[surpriseAt] = p;
        }
        const int refusedPercent = pick(3) * 5;
        for (int i = surpriseAt + 1; i < 120; ++i)
            if (pick(100) < refusedPercent)
                sc.plans[i] = {Fault::BadStatus, sc.baseDelay + pick(sc.jitter + 1)};
    } else if (pick(4) == 0) {
        for (int n = 1 + pick(3); n > 0; --n)
            sc.noise[pick(20000)] = 1 + pick(20);
    }
    if (pick(3) == 0) {
        sc.latePercent = 10 + pick(40);
        sc.lateMax = 1 + pick(60);
    }
    return sc;
}

// Eight copies of a packet at most go between two packets accepted (seven
// bad verdicts and the good one, or eight and the give-up). Each is judged
// within its hold and a quiet hold after it left: the longest packet takes
// 1078 ms at 9600 baud, and its hold is at most its wire time, twice the
// longest a reply can be late and still come (the least hold) and a 50 ms
// margin; the quiet hold is at most twice the longest reply. Steps run up to
// 60 ms late.
constexpr qint64 kOrdinaryCap = 8 * (1078 + (1078 + 2 * test::kLeastHoldMs + 50) + 2 * 2000 + 60);
// A surprise adds a reply up to three longest lost-waits late, which grows
// the quiet holds to twice that, and a start over.
constexpr qint64 kSurpriseCap = kOrdinaryCap + 4 * 7500;

void runGenerated(std::uint32_t first, int count, bool surprise)
{
    int done = 0;
    for (std::uint32_t seed = first; seed != first + static_cast<std::uint32_t>(count); ++seed) {
        Schedule sc = generated(seed, surprise);
        sc.stillCapMs = surprise ? kSurpriseCap : kOrdinaryCap;
        const Checked c = runChecked(sc);
        done += c.end == PacketSender::End::Done;
        ASSERT_TRUE(c.failure.empty()) << c.failure << "\n  " << sc.describe();
    }
    // Most schedules are written whole; the rest end with the give-up message.
    EXPECT_GT(done, count / 2);
}

// Thousands of generated schedules: delays from nothing to several times the
// written wait and now and then near the hold, any fault at any frame, any
// line speed, a slower gateway or none at all, steps running late on a busy
// machine, and noise on the line at any time.
TEST(PacketSchedules, GeneratedSchedulesKeepTheInvariants) { runGenerated(1, 3000, false); }

// As many with one reply far past the wait or coming twice, far apart.
TEST(PacketSchedules, GeneratedSchedulesWithAReplyFarPastTheWaitOrTwice) { runGenerated(1, 2000, true); }

// Fresh seeds on every run, printed.
TEST(PacketSchedules, FreshSchedules)
{
    const std::uint32_t base = test::freshSeedBase("PacketSchedules.FreshSchedules");
    runGenerated(base, 500, false);
    runGenerated(base, 500, true);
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
                // 6 ms and the controller 3 ms; after the last the line stays
                // quiet for twice that.
                sc.stillCapMs = 2 * 1100;
                const Checked c = runChecked(sc);
                EXPECT_TRUE(c.failure.empty()) << c.failure << "\n  " << sc.describe();
                EXPECT_EQ(c.end, PacketSender::End::Done) << sc.describe();
                EXPECT_EQ(c.frames, 52u) << sc.describe();
            }
}

// What was seen on real lines: every reply 500 ms late and reply 3 held back
// 1.7 s more (past the 2 s wait), reply 6 refused; replies 20 ms after their
// packets with reply 4 coming again 300 ms later and reply 30 refused. A late
// reply was taken for the next packet's and the refused packet was never sent
// again, with "written" said. Now the page is written whole, every packet kept.
TEST(PacketSchedules, ALateOrDoubledReplyIsNeverTakenForAnotherPackets)
{
    struct Case {
        const char *what;
        int baseDelay;
        std::map<int, ReplyPlan> plans; // by frame taken, from 0
    };
    const Case cases[] = {
        {"reply 3 at 2.2 s, reply 6 refused", 500, {{2, {Fault::None, 2200}}, {5, {Fault::BadStatus, 500}}}},
        {"reply 4 again 300 ms later, reply 30 refused",
         20,
         {{3,
           [] {
               ReplyPlan p = twiceApart(300);
               p.delayMs = 20;
               return p;
           }()},
          {29, {Fault::BadStatus, 20}}}},
    };
    struct Line {
        int kind, baud, lineBaud;
    };
    const Line lines[] = {{9, 0, 0}, {1, 115200, 0}, {1, 9600, 0}, {1, 115200, ScriptedLine::kNoWire}};
    for (const Case &c : cases)
        for (const Line &l : lines) {
            Schedule sc;
            sc.kind = l.kind;
            sc.baud = l.baud;
            sc.lineBaud = l.lineBaud;
            sc.rows = {8, 8, 8, 8, 8, 8, 8};
            sc.baseDelay = c.baseDelay;
            sc.plans = c.plans;
            sc.surprise = true;
            sc.stillCapMs = kSurpriseCap;
            const Checked r = runChecked(sc);
            EXPECT_TRUE(r.failure.empty()) << c.what << ": " << r.failure << "\n  " << sc.describe();
            EXPECT_EQ(r.end, PacketSender::End::Done) << c.what << "\n  " << sc.describe();
        }
}

// A run in which every reply came good, each after its packet had left: the
// only reply that can have been taken for another's is a copy that came in
// the last packet's own wait, after that packet left. The run waits for the
// last packet's own reply, here a refusal up to nearly twice as late as any
// reply before it, and starts over on it; never "written" on the copy.
TEST(PacketSchedules, ACopyInTheLastPacketsWaitIsCaughtByItsOwnReply)
{
    for (int lastDelay : {5, 9})
        for (int afterLeaving : {1, 3}) {
            Schedule sc;
            sc.rows = {4};
            sc.packetSize = 200; // 18 ms on the wire at 115200 baud
            sc.baseDelay = 5;
            // Reply 3 comes again once packet 4, sent when reply 3 came, has
            // left (its own wire time and the reply's first byte after it).
            sc.plans[2] = twiceApart(18 + afterLeaving, 5);
            sc.plans[3] = {Fault::BadStatus, lastDelay};
            sc.surprise = true;
            sc.stillCapMs = kSurpriseCap;
            const Checked c = runChecked(sc);
            EXPECT_TRUE(c.failure.empty()) << c.failure << "\n  " << sc.describe();
            EXPECT_EQ(c.end, PacketSender::End::Done) << sc.describe();
            EXPECT_GT(c.frames, 4u) << "the copy went unseen\n  " << sc.describe();
        }
}

// A reply sent again 2.7 s later, over a gateway a little slower than the
// configured 9600 baud, with refusals before and after it: once the replies
// are shifted onto the packets after their own, packets go while the one
// before is still on the line, they queue, and the last packet's own reply
// (the reply too many) comes half a second after the leaving the program
// reckons for it. A run with bad verdicts must wait a quiet hold after its
// last verdict, not the short wait of a plain run.
TEST(PacketSchedules, AfterBadVerdictsTheRunWaitsAQuietHoldForAReplyTooMany)
{
    Schedule sc = generated(2590218879u, true);
    sc.stillCapMs = kSurpriseCap;
    ASSERT_EQ(sc.lineBaud, 8896) << sc.describe();
    const Checked c = runChecked(sc);
    EXPECT_TRUE(c.failure.empty()) << c.failure << "\n  " << sc.describe();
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
        // The lost reply's copy is given up a hold after it left, a least hold
        // grown by the second the gateway makes each reply late, and a quiet
        // hold of twice the 1.1 s a reply takes; the next copy crosses in a
        // second more.
        sc.stillCapMs = test::kLeastHoldMs + 200 + 2 * 1100 + 1100;
        const Checked c = runChecked(sc);
        EXPECT_TRUE(c.failure.empty()) << c.failure << "\n  " << sc.describe();
        EXPECT_EQ(c.end, PacketSender::End::Done) << sc.describe();
    }
}

// A peer that floods or answers junk to everything ends the transfer with the
// message after eight copies of the first packet: each of the first seven is
// sent again once a least hold and a quiet hold have passed after it left (90
// ms on the wire), and the junk after the eighth gives up at once.
TEST(PacketSchedules, APeerThatFloodsOrAnswersJunkEndsWithTheMessage)
{
    for (int kind : {1, 9})
        for (Fault f : {Fault::Flood, Fault::Junk}) {
            Schedule sc;
            sc.kind = kind;
            sc.rows = {4};
            for (int i = 0; i < 40; ++i)
                sc.plans[i] = {f, 0, f == Fault::Flood ? 100000 : 11};
            sc.stillCapMs = 7 * (test::kLeastHoldMs + 150) + 200;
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
        // Each burst comes late in the hold of the copy out then.
        sc.noise = {{1990, 12}, {6000, 12}, {13900, 12}};
        // Eight copies, each given up a least hold and a quiet hold of 50 ms
        // after it left (90 ms on the wire); over TCP the hold grows to twice
        // the written 500 + 7 x 100 ms and the margin by the eighth bad reply
        // in a row.
        sc.stillCapMs = kind == 9 ? 8 * (2 * (500 + 7 * 100 + 50) + 50) : 8 * (test::kLeastHoldMs + 150);
        const Checked c = runChecked(sc);
        EXPECT_TRUE(c.failure.empty()) << c.failure << "\n  " << sc.describe();
        EXPECT_EQ(c.end, PacketSender::End::GaveUp) << sc.describe();
    }
}

// A run that gives up on garbled replies leaves the line unsure, and one
// abandoned with its packet out leaves that packet held. The next run,
// started at once on the same link and line, sends its first packet only once
// the line is sure again (a least hold after the last garbled frame left) or
// the held packet has been answered, and is written.
TEST(PacketSchedules, TheNextRunTakesOverWhatTheRunBeforeLeftOnTheLine)
{
    struct Case {
        const char *what;
        ReplyPlan before; // of every frame of the run before
        bool abandoned;   // the run before is abandoned 300 ms in, with its first packet out
    };
    const Case cases[] = {
        {"junk", {Fault::Junk, 0, 7}, false},
        {"checksums wrong", {Fault::BadCrc}, false},
        {"replies cut short", {Fault::CutShort, 0, 3}, false},
        {"replies split past the gap", {Fault::Split, 0, 2, 200}, false},
        {"a flood", {Fault::Flood, 0, 600}, false},
        {"abandoned, its packet answered good 1000 ms late", {Fault::None, 1000}, true},
        {"abandoned, its packet rejected 1000 ms late", {Fault::BadStatus, 1000}, true},
    };
    for (int kind : {1, 9})
        for (const Case &c : cases) {
            const std::string what = std::string(c.what) + (kind == 9 ? ", tcp" : ", serial");
            const int baud = kind == 9 ? 0 : 115200;
            const int framesBefore = c.abandoned ? 1 : 8;
            LinkState state;
            test::ScriptedLine line(
                test::packetLine(baud, [&](int i) { return i < framesBefore ? c.before : ReplyPlan{}; }));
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
            // The first packet waits out the hold and a quiet hold of the last
            // frame before at most: over TCP, after seven bad replies in a
            // row, twice its written 500 + 7 x 100 ms and a 50 ms margin. Then
            // each is answered at once, and the line stays quiet after the last.
            test::ExchangeWatch watch(
                line, [&packets](int item) { return packets.at(static_cast<std::size_t>(item)); },
                2 * (500 + 7 * 100 + 50) + 200);
            const test::SenderRun next = test::runSender(sender, line, rows, kind, 300, baud, 60 * 1000, {},
                                                         [&] { watch.afterStep(sender.exchange().item()); });
            EXPECT_EQ(watch.failure(next.outcome, next.last.end == PacketSender::End::Done, 2), "") << what;
            EXPECT_EQ(next.last.end, PacketSender::End::Done) << what;
            const auto &taken = line.taken();
            ASSERT_GT(taken.size(), static_cast<std::size_t>(framesBefore)) << what;
            const test::ScriptedLine::Taken &lastBefore = taken[static_cast<std::size_t>(framesBefore) - 1];
            const test::ScriptedLine::Taken &firstNext = taken[static_cast<std::size_t>(framesBefore)];
            if (c.abandoned)
                EXPECT_GE(firstNext.sentAt, lastBefore.replyEndsAt) << what;
            else
                EXPECT_GE(firstNext.sentAt, lastBefore.leftAt + test::kLeastHoldMs) << what;
            EXPECT_EQ(taken.size(), static_cast<std::size_t>(framesBefore) + 2) << what;
        }
}

} // namespace
} // namespace pelmora
