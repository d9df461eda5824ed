// The trend readout's wait: the whole readout started from the monitor
// window's command and run by the window's timers through the program's link,
// against the controller simulator over a socat pseudo-terminal pair, on an
// emulated 115200-baud line (the counters give the wire time of its requests
// and answers and the ratio of the sending to it) or without wire time, the
// controller answering within a millisecond. The sending ends with the last
// request's accepted answer; the final wait after it ends when the readout
// has finished.

#include "core/model/project_model.h"
#include "link/controller_link.h"
#include "monitors/monitor_widgets.h"
#include "monitors/trend_readout.h"
#include "support/simulator.h"
#include "support/simulator_line.h"
#include "support/simulator_readout.h"
#include "transfer_times.h"
#include "upload/packet_sender.h"

#include <benchmark/benchmark.h>

namespace {

using namespace pelmora;

void readoutOver(benchmark::State &state, ReadoutVariant variant, int lineBaud)
{
    test::ControllerSimulator sim;
    test::ReadoutController controller(sim);
    sim.lineBaud = lineBaud;
    const test::SimulatorLine line(sim, test::Transport::Pty, 1);
    if (!line.ok()) {
        state.SkipWithError(qPrintable(line.error()));
        return;
    }
    ProjectModel m;
    m.monitors.Grafik_COM = 1;
    ControllerLink link;
    ReadoutTimers timers(variant, m, link, nullptr);
    bool finished = false;
    QString failure;
    timers.finished = [&] { finished = true; };
    timers.stoppedByFailures = [&](const QString &text) { failure = text; };

    const int packets = timers.readout.packetCount();
    const double wireSeconds =
        sim.wireMs(static_cast<qsizetype>(packets) * (kReadRequestLength + kReadAnswerLength)) / 1000.0;
    bench::TransferTimes times;
    std::size_t requests = 0;
    for (auto _ : state) {
        finished = false;
        failure.clear();
        const std::size_t before = controller.requested().size();
        times.start();
        const TrendReadout::CommandResult started = timers.startOrStop(1);
        if (started.outcome != ReadoutCommand::Started) {
            state.SkipWithError(qPrintable(QStringLiteral("the readout did not start: ") + started.message));
            break;
        }
        const bool ended = test::ControllerSimulator::waitFor(
            [&] { return finished || !failure.isEmpty() || !timers.readout.running(); }, 120000);
        const double whole = times.ended(timers.readout.exchange().lastAcceptedAt());
        if (!ended || !finished) {
            timers.stop();
            state.SkipWithError(qPrintable(QStringLiteral("the readout did not end whole: ") + failure));
            break;
        }
        // The last answer's decoding ends the readout; the link is free for the next one.
        test::ControllerSimulator::waitFor([&] { return !timers.readout.running(); }, 5000);
        state.SetIterationTime(whole);
        requests += controller.requested().size() - before;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["packets"] = packets;
    times.report(state, wireSeconds);
    state.counters["requests_again"] = runs > 0 ? (static_cast<double>(requests) - runs * packets) / runs : 0;
}

void BM_OrvoReadoutAt115200(benchmark::State &state)
{
    readoutOver(state, ReadoutVariant::Orvo, PacketSender::kSerialBaud);
}
BENCHMARK(BM_OrvoReadoutAt115200)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

void BM_TeskReadoutAt115200(benchmark::State &state)
{
    readoutOver(state, ReadoutVariant::Tesk, PacketSender::kSerialBaud);
}
BENCHMARK(BM_TeskReadoutAt115200)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

void BM_OrvoReadoutWithoutWireTime(benchmark::State &state) { readoutOver(state, ReadoutVariant::Orvo, -1); }
BENCHMARK(BM_OrvoReadoutWithoutWireTime)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

void BM_TeskReadoutWithoutWireTime(benchmark::State &state) { readoutOver(state, ReadoutVariant::Tesk, -1); }
BENCHMARK(BM_TeskReadoutWithoutWireTime)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
