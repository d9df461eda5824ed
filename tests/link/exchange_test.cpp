// The exchange that matches every transfer's replies to its frames: the rules
// that a schedule can break only by chance are held here directly.

#include "link/exchange.h"

#include "link/controller_reply.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

Exchange serialExchange()
{
    Exchange ex;
    Exchange::Setup setup;
    setup.baud = 115200;
    setup.judge = [](QByteArrayView reply) { return judgeControllerReply(reply); };
    ex.begin(std::move(setup));
    return ex;
}

// A read that leaves the line unsure is no delay seen: a late reply read
// together with bytes no frame can take (its copy, noise), or garbled, would
// otherwise double every hold after it, and a burst of noise late in each
// hold would stretch a dead line's waits without end. The same reply alone,
// as late, lengthens the holds after it.
TEST(Exchange, AReadThatLeavesTheLineUnsureLengthensNoWait)
{
    const QByteArray reply = controllerReply(1, 0x43, 0);
    QByteArray garbled = reply;
    garbled[4] = static_cast<char>(garbled[4] ^ 0x5A);
    struct Case {
        const char *what;
        QByteArray read;
        bool unsure;
    };
    const Case cases[] = {
        {"the reply alone", reply, false},
        {"the reply and its copy", reply + reply, true},
        {"the reply and noise", reply + QByteArray("\x07\x07\x07", 3), true},
        {"a garbled reply", garbled, true},
    };
    for (const Case &c : cases) {
        Exchange ex = serialExchange();
        ex.sent(200, 50, 0);
        ex.take(c.read, 1500);
        EXPECT_EQ(ex.unsureAt(1500), c.unsure) << c.what;
        EXPECT_EQ(ex.holdMs() > Exchange::kHoldMs, !c.unsure) << c.what;
        // A frame sent once the line is sure again gets the least hold.
        if (c.unsure) {
            const qint64 sure = ex.unsureUntil();
            const Exchange::Frame next = ex.sent(200, 50, sure);
            EXPECT_EQ(ex.givenUpAt(next), sure + 50 + 2 * Exchange::kHoldMs) << c.what;
        }
    }
}

} // namespace
} // namespace pelmora
