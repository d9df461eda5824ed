// Writing the demo project's schema into a controller over a serial line of
// 115200 baud: the controller simulator, on one end of a socat pseudo-terminal
// pair, holds every frame and its reply for their wire time on such a line;
// over the pseudo-terminal without wire time; and over a TCP client link with
// a request period of 100 ms. The upload runs as the menu item runs it: its
// timer drives the step machine.
//
// Reported: the wall time of one whole upload (from the menu item to the
// schema judged written), and as counters the sending (from the start to the
// controller's reply), the final wait (from the reply until the run is over
// and the schema is judged), the sum of the waits the upload is written with
// (serial: ticks of 100 ms before the frames, 500 ms after the numeric frame,
// 1000 ms after the text frame; TCP: the request period before the frames,
// half the numeric and half the text area in ms after them) plus the time all
// bytes take on the line, the wire time alone, and the ratio of the sending
// to it.

#include "link/controller_link.h"
#include "project/project_file_disk.h"
#include "project/startup.h"
#include "schema/schema_import.h"
#include "support/simulator.h"
#include "support/simulator_line.h"
#include "support/simulator_schema.h"
#include "transfer_times.h"
#include "upload/schema_frames.h"
#include "upload/schema_stepper.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

using namespace pelmora;

constexpr int kComNumber = 2; // COM2, the pseudo-terminal's link end
constexpr int kTcpPeriod = 100;

// The demo project opened as the file menu opens it: the file, then its netlist.
bool openDemoProject(ProjectModel &m)
{
    startUpModel(m);
    const QString dir = QStringLiteral(PELMORA_EXAMPLES_DIR);
    ProjectModel staging = m;
    const projectfile::ReadResult read =
        projectfile::openProjectFile(dir + QStringLiteral("/demo_project.prt"), staging, dir);
    if (!read.ok)
        return false;
    const SchemaTables saved = projectfile::adoptProject(m, std::move(staging));
    if (!importNetlistFile(m, m.settings.Name_Schema))
        return false;
    projectfile::restoreSavedBlocks(m, saved);
    return true;
}

// Over a pseudo-terminal emulated at `lineBaud`, or without wire time
// (lineBaud below 0), or over TCP.
void uploadOver(benchmark::State &state, test::Transport transport, int lineBaud)
{
    ProjectModel m;
    if (!openDemoProject(m)) {
        state.SkipWithError("the demo project cannot be opened");
        return;
    }
    m.settings.T_Zapyt = kTcpPeriod;

    test::ControllerSimulator sim;
    test::SchemaController controller(sim);
    sim.lineBaud = lineBaud;
    const test::SimulatorLine line(sim, transport, kComNumber);
    if (!line.ok()) {
        state.SkipWithError(qPrintable(line.error()));
        return;
    }
    line.pointSettings(m.settings);
    const int linkKind = line.linkKind();
    const SchemaFrames frames = Schema_Frame(m);
    if (!frames.ok()) {
        state.SkipWithError("the demo schema cannot be sent");
        return;
    }
    ControllerLink link;
    if (!line.open(link)) {
        state.SkipWithError("the link cannot open its end of the line");
        return;
    }

    qsizetype bytes = 0;
    for (const QByteArray &f : frames.frame)
        bytes += f.size();
    const bool tcp = transport == test::Transport::Tcp;
    const double wireMs = tcp ? 0 : sim.wireMs(bytes + SchemaStepper::kReplyBytes);
    const double writtenWaitsMs =
        tcp ? 9 * kTcpPeriod + (frames.frame[8].size() - 5) / 2.0 + (frames.frame[9].size() - 5) / 2.0
            : 9 * SchemaStepper::kSerialTick + SchemaStepper::kSerialAfterValues + SchemaStepper::kSerialAfterTexts;

    // Timer_05 and its tick handler, as the menu item sets them up.
    SchemaStepper stepper(m.link);
    ControllerLinkIo io(link, linkKind);
    QTimer Timer_05;
    bool finished = false;
    QString message;
    QObject::connect(&Timer_05, &QTimer::timeout, [&] {
        const SchemaStepper::Result r = stepper.tick(io);
        if (r.interval)
            Timer_05.setInterval(*r.interval);
        if (r.finished) {
            Timer_05.stop();
            finished = true;
            message = r.message;
        }
    });
    // The controller's reply: the last bytes that came in.
    qint64 replyAt = 0;
    QObject::connect(&link, &ControllerLink::bytesArrived, [&] { replyAt = linkClockMs(); });

    bench::TransferTimes times;
    for (auto _ : state) {
        link.discardInput(linkKind);
        finished = false;
        replyAt = 0;
        times.start();
        const qint64 deadline = linkClockMs() + 40000;
        Timer_05.setInterval(stepper.start(frames.frame, linkKind, m.settings.T_Zapyt, link.serialBaudRate()));
        Timer_05.start();
        while (!finished && linkClockMs() < deadline) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::usleep(200);
        }
        const double whole = times.ended(replyAt);
        state.SetIterationTime(whole);
        if (!finished || !message.isEmpty() || !controller.complete()) {
            state.SkipWithError("the controller did not take the schema");
            return;
        }
    }
    times.report(state, wireMs / 1000);
    state.counters["written_waits_plus_wire_s"] = (writtenWaitsMs + wireMs) / 1000;
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_DemoSchemaUploadAt115200Baud(benchmark::State &state) { uploadOver(state, test::Transport::Pty, 115200); }
BENCHMARK(BM_DemoSchemaUploadAt115200Baud)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(5);

void BM_DemoSchemaUploadWithoutWireTime(benchmark::State &state) { uploadOver(state, test::Transport::Pty, -1); }
BENCHMARK(BM_DemoSchemaUploadWithoutWireTime)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(5);

void BM_DemoSchemaUploadOverTcp(benchmark::State &state) { uploadOver(state, test::Transport::Tcp, -1); }
BENCHMARK(BM_DemoSchemaUploadOverTcp)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
