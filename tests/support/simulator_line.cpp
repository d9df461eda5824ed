/*
 * Connects the controller simulator to the program under test over one of two transports. For Pty
 * it uses a pseudo-terminal pair whose link end is published as PELMORA_COMn; for Tcp it uses a
 * loopback listener. The constructor stores any failure in error_ instead of throwing, so ok()
 * must be checked before pointSettings aims the settings at the line and open or connectClient
 * brings up the program's side.
 */
#include "support/simulator_line.h"

#include "core/model/settings.h"
#include "link/controller_link.h"

namespace pelmora::test {

std::string transportName(Transport t) { return t == Transport::Pty ? "Pty" : "Tcp"; }

std::vector<LineSpeed> lineSpeedsOf(Transport t)
{
    if (t == Transport::Tcp)
        return {{"over TCP", 0}};
    return {{"at 115200 baud", 115200}, {"at 9600 baud", 9600}};
}

// Each reply is 500 ms late, and an index at or past count adds nothing, so passing count turns
// that fault off. For example, count 4, pastAt 2 and rejectedAt 3 give delays 500, 500, 2200, 500,
// with the last reply carrying status 1.
std::deque<ReplyFault> lateReplies(std::size_t count, std::size_t pastAt, std::size_t rejectedAt)
{
    ReplyFault late;
    late.delayMs = 500;
    std::deque<ReplyFault> out(count, late);
    if (pastAt < count)
        out[pastAt].delayMs = 2200;
    if (rejectedAt < count)
        out[rejectedAt].status = 1;
    return out;
}

SimulatorLine::SimulatorLine(ControllerSimulator &sim, Transport transport, int comNumber)
    : sim_(sim), transport_(transport), com_(comNumber)
{
    if (transport_ == Transport::Tcp) {
        if (!sim_.listenTcp())
            error_ = QStringLiteral("the simulator cannot listen on a loopback port");
        return;
    }
    pty_ = std::make_unique<PtyPair>();
    if (!pty_->ok()) {
        error_ = pty_->error();
        return;
    }
    envName_ = QByteArrayLiteral("PELMORA_COM") + QByteArray::number(com_);
    env_ = std::make_unique<ScopedEnv>(envName_.constData(), pty_->linkEnd());
    if (!sim_.openSerial(pty_->controllerEnd()))
        error_ = sim_.serialError();
}

void SimulatorLine::pointSettings(Settings &s) const
{
    s.Num_COM_Link = static_cast<decltype(s.Num_COM_Link)>(linkKind());
    if (transport_ == Transport::Tcp) {
        s.Adr_IP = QStringLiteral("127.0.0.1");
        s.Port_IP = sim_.tcpPort();
    }
}

bool SimulatorLine::connectClient(ControllerLink &link) const
{
    if (transport_ != Transport::Tcp)
        return true;
    link.connectClient(QStringLiteral("127.0.0.1"), sim_.tcpPort());
    return ControllerSimulator::waitFor([&] { return link.clientConnected() && sim_.tcpPeerConnected(); });
}

bool SimulatorLine::open(ControllerLink &link) const
{
    if (transport_ == Transport::Tcp)
        return connectClient(link);
    return link.openSerialOnDemand(com_);
}

} // namespace pelmora::test
