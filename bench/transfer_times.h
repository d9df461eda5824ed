#pragma once
// The time an engineer waits on a transfer, split where its last item was
// accepted (for the schema, where the controller's reply came): the sending
// before it, and the final wait after it, until the run is over and no reply
// can come any more that it would take as its last frame's own. The split is
// on the link's steady clock, linkClockMs(), as the transfers keep their
// times; the whole time, the iteration's, on a QElapsedTimer.

#include "link/exchange.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace pelmora::bench {

// The counters of a transfer's time, a run each: sending_s, final_wait_s and,
// over a line with wire time (wireSeconds above 0), the ratio of the sending
// to the wire time of its frames and replies.
inline void reportTransferTimes(benchmark::State &state, double sendingSeconds, double finalWaitSeconds,
                                double wireSeconds)
{
    state.counters["sending_s"] = sendingSeconds;
    state.counters["final_wait_s"] = finalWaitSeconds;
    if (wireSeconds > 0) {
        state.counters["wire_s"] = wireSeconds;
        state.counters["ratio"] = sendingSeconds / wireSeconds;
    }
}

class TransferTimes {
public:
    // A transfer starts now.
    void start()
    {
        startMs_ = linkClockMs();
        clock_.start();
    }

    // The transfer ended now; its last item was accepted at lastAcceptedMs
    // (linkClockMs()), and the final wait is the time since then. Returns the
    // whole time in seconds.
    double ended(qint64 lastAcceptedMs)
    {
        const double whole = static_cast<double>(clock_.nsecsElapsed()) / 1e9;
        sendingMs_ += lastAcceptedMs - startMs_;
        finalWaitMs_ += linkClockMs() - lastAcceptedMs;
        ++runs_;
        return whole;
    }

    void report(benchmark::State &state, double wireSeconds) const
    {
        const double runs = runs_ > 0 ? runs_ : 1;
        reportTransferTimes(state, static_cast<double>(sendingMs_) / 1000 / runs,
                            static_cast<double>(finalWaitMs_) / 1000 / runs, wireSeconds);
    }

private:
    QElapsedTimer clock_;
    qint64 startMs_ = 0;
    qint64 sendingMs_ = 0;
    qint64 finalWaitMs_ = 0;
    int runs_ = 0;
};

} // namespace pelmora::bench
