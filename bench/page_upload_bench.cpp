// The page upload's waits: drawing and encoding a full demo page (the
// engineer waits on it before the first packet leaves), and writing a page
// into the controller simulator over a socat pseudo-terminal pair on an
// emulated 115200-baud line, by the sender alone and from the menu item with
// its timer and window. The sending (to the last packet's accepted reply) is
// reported against the wire time of the packets and replies, and the final
// wait after it (until no reply can come that would be the last packet's own)
// apart.

#include "link/controller_link.h"
#include "link/write_schema.h"
#include "project/startup.h"
#include "support/main_window_stand_in.h"
#include "support/page_fixture.h"
#include "support/sender_driver.h"
#include "support/simulator.h"
#include "support/simulator_line.h"
#include "support/simulator_pages.h"
#include "transfer_times.h"
#include "upload/packet_sender.h"
#include "upload/page_build.h"
#include "upload/page_range.h"
#include "upload/scada_upload.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <memory>

namespace {

using namespace pelmora;

ProjectModel demoModel()
{
    ProjectModel m;
    startUpModel(m);
    m.settings.Stranica_Count = 16;
    m.settings.Format_Version = 6;
    m.settings.Num_Net = 1;
    test::placeDemoPageElements(m);
    return m;
}

void BM_RenderDemoPage(benchmark::State &state)
{
    const ProjectModel m = demoModel();
    for (auto _ : state) {
        const page::RenderedPage r = page::renderPage(m, 0);
        benchmark::DoNotOptimize(r.image.constBits());
    }
}
BENCHMARK(BM_RenderDemoPage)->Unit(benchmark::kMillisecond);

void BM_RenderAndEncodeDemoPage(benchmark::State &state)
{
    const ProjectModel m = demoModel();
    for (auto _ : state) {
        const page::PageUpload u = page::buildPageUpload(m, 0);
        if (!u.ok()) {
            state.SkipWithError("the page was refused");
            break;
        }
        benchmark::DoNotOptimize(u.data.packets[7].back().constData());
    }
}
BENCHMARK(BM_RenderAndEncodeDemoPage)->Unit(benchmark::kMillisecond);

// Writes page `page` once per iteration over a line emulated at `lineBaud`
// (the counters give the wire time and the ratio of the sending to it), or
// over a pseudo-terminal without wire time (lineBaud below 0), where the
// controller answers within a millisecond, sooner than the configured 115200
// baud says a packet could have left; or over TCP, with the demo project's
// request period. The final wait is the sender's own.
void uploadOver(benchmark::State &state, int page, test::Transport transport, int lineBaud)
{
    ProjectModel m = demoModel();
    test::ControllerSimulator sim;
    test::PageController controller(sim);
    sim.lineBaud = lineBaud;
    const test::SimulatorLine line(sim, transport, 2);
    ControllerLink link;
    if (!line.ok() || !line.open(link)) {
        state.SkipWithError(line.ok() ? "the link cannot open its end of the line" : qPrintable(line.error()));
        return;
    }
    line.pointSettings(m.settings);
    PacketSender sender(m.link);
    test::SenderDriver driver(sender, link, line.linkKind());
    const page::PageUpload u = page::buildPageUpload(m, page);
    const double wireSeconds =
        transport == test::Transport::Tcp
            ? 0
            : sim.wireMs(static_cast<qsizetype>(u.packetCount()) * (page::PacketBytes + PacketSender::kReplyBytes)) /
                  1000.0;
    bench::TransferTimes times;
    int badReplies = 0;
    std::size_t sent = 0;
    for (auto _ : state) {
        controller.clear();
        times.start();
        driver.start(u.rows(), m.settings.T_Zapyt);
        const bool ended = driver.runToEnd(60000);
        const double whole = times.ended(sender.exchange().lastAcceptedAt());
        if (!ended || driver.last().end != PacketSender::End::Done || !controller.complete(page)) {
            state.SkipWithError("the page was not written");
            break;
        }
        state.SetIterationTime(whole);
        badReplies += driver.last().errors;
        sent += controller.packets().size();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["packets"] = u.packetCount();
    times.report(state, wireSeconds);
    state.counters["bad_replies"] = badReplies;
    state.counters["packets_again"] = runs > 0 ? (static_cast<double>(sent) - runs * u.packetCount()) / runs : 0;
}

void BM_UploadOneColourPageAt115200(benchmark::State &state)
{
    uploadOver(state, 5, test::Transport::Pty, PacketSender::kSerialBaud);
}
BENCHMARK(BM_UploadOneColourPageAt115200)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

void BM_UploadDemoPageAt115200(benchmark::State &state)
{
    uploadOver(state, 0, test::Transport::Pty, PacketSender::kSerialBaud);
}
BENCHMARK(BM_UploadDemoPageAt115200)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

void BM_UploadOneColourPageWithoutWireTime(benchmark::State &state) { uploadOver(state, 5, test::Transport::Pty, -1); }
BENCHMARK(BM_UploadOneColourPageWithoutWireTime)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

void BM_UploadDemoPageWithoutWireTime(benchmark::State &state) { uploadOver(state, 0, test::Transport::Pty, -1); }
BENCHMARK(BM_UploadDemoPageWithoutWireTime)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

void BM_UploadOneColourPageOverTcp(benchmark::State &state) { uploadOver(state, 5, test::Transport::Tcp, -1); }
BENCHMARK(BM_UploadOneColourPageOverTcp)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

// The one-colour page written from the menu item, as the engineer starts it:
// drawn and built, then sent on SCADA_Timer with the progress window shown,
// from the menu handler to the window's closing; the sending ends with the
// last packet's accepted reply, the final wait with the window.
void BM_UploadOneColourPageFromTheMenuAt115200(benchmark::State &state)
{
    test::MainWindowStandIn main;
    ProjectModel &m = main.model;
    m = demoModel();
    m.settings.Num_COM_Link = 2;
    m.pages.Num_Stranica_SCADA = 5;
    test::ControllerSimulator sim;
    test::PageController controller(sim);
    sim.lineBaud = PacketSender::kSerialBaud;
    const test::SimulatorLine line(sim, test::Transport::Pty, 2);
    if (!line.ok()) {
        state.SkipWithError(qPrintable(line.error()));
        return;
    }
    ScadaUpload upload(m, main);
    const page::PageUpload u = page::buildPageUpload(m, 5);
    const double wireSeconds =
        sim.wireMs(static_cast<qsizetype>(u.packetCount()) * (page::PacketBytes + PacketSender::kReplyBytes)) / 1000.0;
    bench::TransferTimes times;
    for (auto _ : state) {
        controller.clear();
        times.start();
        upload.MnuSaveOrvoSCADA_Click();
        const bool ended = test::ControllerSimulator::waitFor(
            [&] { return !upload.sender().running() && !Write_SCHEMA::loaded(main); }, 60000);
        const double whole = times.ended(upload.sender().exchange().lastAcceptedAt());
        if (!ended || !controller.complete(5)) {
            state.SkipWithError("the page was not written");
            break;
        }
        state.SetIterationTime(whole);
    }
    state.counters["packets"] = u.packetCount();
    times.report(state, wireSeconds);
}
BENCHMARK(BM_UploadOneColourPageFromTheMenuAt115200)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

// From the menu click to the first byte of the page at the controller: the
// engineer's wait before anything happens on the line, drawing and building
// the page included. Over the pseudo-terminal pair (COM2) and over a TCP client
// that is not connected yet, so the connection is made on demand each time.
void BM_PageUploadFirstByteFromTheMenu(benchmark::State &state)
{
    const bool tcp = state.range(0) == 1;
    const int page = static_cast<int>(state.range(1));
    test::MainWindowStandIn main;
    ProjectModel &m = main.model;
    m = demoModel();
    m.pages.Num_Stranica_SCADA = static_cast<std::int16_t>(page);
    test::ControllerSimulator sim;
    test::PageController controller(sim);
    // The serial line is played at its speed, so the bytes are seen when
    // their wire time has passed: that time is taken off to give the moment
    // the first byte left.
    const test::SimulatorLine line(sim, tcp ? test::Transport::Tcp : test::Transport::Pty, 2);
    if (!line.ok()) {
        state.SkipWithError(qPrintable(line.error()));
        return;
    }
    line.pointSettings(m.settings);
    double handlerSeconds = 0;
    for (auto _ : state) {
        // A fresh upload each time; the one before is dropped after its first byte.
        auto upload = std::make_unique<ScadaUpload>(m, main);
        if (tcp)
            main.link().closeClient();
        test::ControllerSimulator::waitFor([] { return false; }, 20); // the line settles
        sim.clearRecords();
        QElapsedTimer clock;
        clock.start();
        upload->MnuSaveOrvoSCADA_Click();
        handlerSeconds += static_cast<double>(clock.nsecsElapsed()) / 1e9;
        if (!test::ControllerSimulator::waitFor([&] { return !sim.received().isEmpty(); }, 5000)) {
            state.SkipWithError("nothing reached the controller");
            break;
        }
        const double seen = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(qMax(0.0, seen - sim.wireMs(sim.received().size()) / 1000));
        upload.reset();
        Write_SCHEMA::unload(main);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["handler_ms"] = runs > 0 ? handlerSeconds / runs * 1000 : 0;
}
BENCHMARK(BM_PageUploadFirstByteFromTheMenu)
    ->ArgNames({"tcp", "page"})
    ->Args({0, 0})
    ->Args({0, 5})
    ->Args({1, 0})
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Notes when a timer fires, before its handler runs.
class PauseEnd : public QObject {
public:
    explicit PauseEnd(const QElapsedTimer &clock) : clock_(clock) {}
    qint64 at = -1;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Timer)
            at = clock_.nsecsElapsed();
        return false;
    }

private:
    const QElapsedTimer &clock_;
};

// A range of all 16 pages of the demo project, written from the range
// window's Ok over the emulated 115200-baud line: the time spent sending
// (each page's sender running, to its last packet's accepted reply) against
// the wire time of every packet and reply, with each page's final wait (from
// that reply to the sender's end), what is left of the written pause between
// pages after it (Timer_Stranica_SCADA, which runs from the page's last
// reply) and the drawing and building of each page summed apart.
void BM_UploadSixteenPageRangeAt115200(benchmark::State &state)
{
    test::MainWindowStandIn main;
    ProjectModel &m = main.model;
    m = demoModel();
    m.settings.Num_COM_Link = 2;
    test::ControllerSimulator sim;
    test::PageController controller(sim);
    sim.lineBaud = PacketSender::kSerialBaud;
    const test::SimulatorLine line(sim, test::Transport::Pty, 2);
    if (!line.ok()) {
        state.SkipWithError(qPrintable(line.error()));
        return;
    }
    ScadaUpload upload(m, main);
    qsizetype packets = 0;
    for (int p = 0; p < 16; ++p)
        packets += static_cast<qsizetype>(page::buildPageUpload(m, p).packetCount());
    const double wireSeconds = sim.wireMs(packets * (page::PacketBytes + PacketSender::kReplyBytes)) / 1000.0;
    double sending = 0, finalWait = 0, pause = 0, other = 0;
    for (auto _ : state) {
        controller.clear();
        if (page::startPageRange(m, 0, 15)) {
            state.SkipWithError("the range was refused");
            break;
        }
        QElapsedTimer clock;
        clock.start();
        upload.Timer_SAVE_Stranica_SCADA_Timer();
        const auto ended = [&] {
            return m.link.Save_n_Stranica_Flag == 0 && !upload.sender().running() &&
                   !upload.Timer_Stranica_SCADA->isActive();
        };
        // The pause ends when its timer fires; the next page is drawn and
        // built in the same handler, so the moment is taken before it runs.
        PauseEnd pauseEnd(clock);
        upload.Timer_Stranica_SCADA->installEventFilter(&pauseEnd);
        qint64 last = clock.nsecsElapsed();
        while (!ended() && clock.elapsed() < 300000) {
            // A page's sender sends until its last packet is accepted, then
            // waits for its verdict (the pause may end meanwhile).
            const bool running = upload.sender().running();
            const bool waiting = running && upload.sender().exchange().awaitingVerdict();
            const bool wasPause = !running && upload.Timer_Stranica_SCADA->isActive();
            pauseEnd.at = -1;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            const qint64 now = clock.nsecsElapsed();
            if (wasPause && pauseEnd.at >= last) {
                pause += static_cast<double>(pauseEnd.at - last) / 1e9;
                other += static_cast<double>(now - pauseEnd.at) / 1e9;
            } else {
                (waiting    ? finalWait
                 : running  ? sending
                 : wasPause ? pause
                            : other) += static_cast<double>(now - last) / 1e9;
            }
            last = now;
        }
        upload.Timer_Stranica_SCADA->removeEventFilter(&pauseEnd);
        bool all = ended();
        for (int p = 0; p < 16 && all; ++p)
            all = controller.complete(p);
        if (!all) {
            state.SkipWithError("the range was not written");
            break;
        }
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["packets"] = static_cast<double>(packets);
    if (runs > 0)
        bench::reportTransferTimes(state, sending / runs, finalWait / runs, wireSeconds);
    state.counters["pause_s"] = runs > 0 ? pause / runs : 0;
    state.counters["build_s"] = runs > 0 ? other / runs : 0;
}
BENCHMARK(BM_UploadSixteenPageRangeAt115200)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
