#include "link/exchange.h"

#include "link/controller_link.h"

#include <QtGlobal>
#include <chrono>
#include <utility>

namespace pelmora {

qint64 linkClockMs()
{
    using namespace std::chrono;
    return static_cast<qint64>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

double transferProgress(double sendingShare, double sent, qint64 waitFrom, qint64 overAt, qint64 now)
{
    // The bar stops just short of full until the verdict is in.
    constexpr double kWaitingAtMost = 0.99;
    const double share = qBound(0.0, sendingShare, kWaitingAtMost);
    const double waited =
        overAt > waitFrom
            ? qBound(0.0, static_cast<double>(now - waitFrom) / static_cast<double>(overAt - waitFrom), 1.0)
            : 0.0;
    return share * qBound(0.0, sent, 1.0) + (kWaitingAtMost - share) * waited;
}

int Exchange::wireMs(qsizetype bytes) const { return lineWireMs(bytes, setup_.baud); }

qint64 Exchange::gapMs(int replyBytes) const { return kReplyGapMs + wireMs(replyBytes); }

int Exchange::holdMs() const
{
    const qint64 seen = 2 * qint64(delay_) + kReplyMarginMs;
    return static_cast<int>(qMin<qint64>(qMax<qint64>(kHoldMs, seen), kLongestHoldMs));
}

qint64 Exchange::dueAt(qint64 sentAt, qint64 leftAt, int writtenWaitMs) const
{
    return qMax(sentAt + qMax(0, writtenWaitMs), leftAt + wireMs(setup_.replyBytes));
}

qint64 Exchange::windowMs(qsizetype bytes, int writtenWaitMs) const
{
    return dueAt(0, wireMs(bytes), writtenWaitMs) + 2 * qint64(holdMs());
}

void Exchange::begin(Setup setup, const std::vector<HeldFrame> &earlier, qint64 unsureUntil)
{
    setup_ = std::move(setup);
    setup_.replyBytes = qMax(1, setup_.replyBytes);
    frames_.clear();
    lineFree_ = 0;
    for (const HeldFrame &h : earlier) {
        Slot s;
        s.leftAt = h.leftAt;
        s.givenUpAt = h.givenUpAt;
        s.replyBytes = qMax(1, h.replyBytes);
        frames_.push_back(s);
        // The line is free once the earlier frames have left.
        lineFree_ = qMax(lineFree_, h.leftAt);
    }
    earlier_ = static_cast<int>(frames_.size());
    overAt_ = 0;
    delay_ = 0;
    partial_.clear();
    partialSlot_ = -1;
    lastByteAt_ = 0;
    unsureUntil_ = unsureUntil;
}

Exchange::Slot &Exchange::slot(Frame f) { return frames_.at(static_cast<std::size_t>(f + earlier_)); }

const Exchange::Slot &Exchange::slot(Frame f) const { return frames_.at(static_cast<std::size_t>(f + earlier_)); }

int Exchange::oldestOpen(qint64 at) const
{
    for (int i = 0; i < static_cast<int>(frames_.size()); ++i)
        if (frames_[static_cast<std::size_t>(i)].open(at))
            return i;
    return -1;
}

qint64 Exchange::earlierHeldUntil(qint64 now) const
{
    qint64 until = kNever;
    for (int i = 0; i < earlier_; ++i) {
        const Slot &s = frames_[static_cast<std::size_t>(i)];
        if (s.open(now))
            until = until == kNever ? s.givenUpAt : qMax(until, s.givenUpAt);
    }
    return until;
}

Exchange::Frame Exchange::sent(qsizetype bytes, int writtenWaitMs, qint64 now)
{
    Slot s;
    s.replyBytes = setup_.replyBytes;
    s.wireMs = wireMs(bytes);
    // A frame handed over while the line still sends an earlier one leaves after it.
    s.leftAt = qMax(now, lineFree_) + s.wireMs;
    lineFree_ = s.leftAt;
    s.givenUpAt = dueAt(now, s.leftAt, writtenWaitMs) + 2 * qint64(holdMs());
    overAt_ = qMax(overAt_, s.givenUpAt);
    frames_.push_back(s);
    return static_cast<Frame>(frames_.size()) - 1 - earlier_;
}

void Exchange::unsure(qint64 now)
{
    qint64 until = now + gapMs(setup_.replyBytes);
    for (Slot &s : frames_) {
        until = qMax(until, s.givenUpAt);
        s.closed = true;
    }
    partial_.clear();
    partialSlot_ = -1;
    unsureUntil_ = qMax(unsureUntil_, until);
}

void Exchange::cutShort(qint64 now, std::vector<Arrival> &out)
{
    if (partial_.isEmpty() || now - lastByteAt_ < gapMs(frames_[static_cast<std::size_t>(partialSlot_)].replyBytes))
        return;
    Arrival a;
    a.kind = Arrival::Kind::CutShort;
    a.frame = partialSlot_ >= earlier_ ? partialSlot_ - earlier_ : -1;
    a.bytes = std::exchange(partial_, QByteArray());
    out.push_back(std::move(a));
    unsure(lastByteAt_);
}

// The reply under way is complete: it answers the frame that was the oldest
// open one when its first byte came (nothing closes a frame while its reply
// is under way: the line going unsure drops the reply).
Exchange::Arrival Exchange::completed(qint64 now, qint64 &delay)
{
    Slot &s = frames_[static_cast<std::size_t>(partialSlot_)];
    Arrival a;
    a.bytes = std::exchange(partial_, QByteArray());
    s.answered = true;
    // Every frame handed over before the one this reply answers has left by
    // now (the reply is that frame's own, or an earlier one's): the line is
    // free once the frames from that one on have crossed. A line faster than
    // its configured speed, or one without wire time, shows this way.
    qint64 crossing = 0;
    for (int i = static_cast<int>(frames_.size()) - 1; i >= partialSlot_; --i)
        crossing += frames_[static_cast<std::size_t>(i)].wireMs;
    lineFree_ = qMin(lineFree_, now + crossing);
    a.kind = Arrival::Kind::Reply;
    const bool ours = partialSlot_ >= earlier_;
    a.frame = ours ? partialSlot_ - earlier_ : -1;
    if (ours && setup_.judge)
        a.verdict = setup_.judge(a.bytes);
    if (a.verdict == ReplyVerdict::ChecksumFailure)
        unsure(now); // the bytes of another reply, or noise, may be in it
    else
        delay = qMax(delay, now - s.leftAt);
    partialSlot_ = -1;
    return a;
}

std::vector<Exchange::Arrival> Exchange::take(QByteArrayView bytes, qint64 now)
{
    std::vector<Arrival> out;
    cutShort(now, out);
    if (unsureAt(now)) {
        // Nothing that comes now can be matched, and the line is sure again
        // only once the bytes have stopped for a reply's gap.
        if (!bytes.isEmpty())
            unsureUntil_ = qMax(unsureUntil_, now + gapMs(setup_.replyBytes));
        return out;
    }
    qint64 delay = 0;
    qsizetype pos = 0;
    while (pos < bytes.size() && !unsureAt(now)) {
        if (partial_.isEmpty()) {
            partialSlot_ = oldestOpen(now);
            if (partialSlot_ < 0) {
                // No frame that is out can be answered by these bytes.
                Arrival a;
                a.kind = Arrival::Kind::Extra;
                a.bytes = bytes.sliced(pos).toByteArray();
                out.push_back(std::move(a));
                // Bytes from before any frame answer nothing: they are
                // dropped, as a port is drained before a transfer.
                if (!frames_.empty())
                    unsure(now);
                break;
            }
        }
        const int target = frames_[static_cast<std::size_t>(partialSlot_)].replyBytes;
        const qsizetype k = qMin<qsizetype>(target - partial_.size(), bytes.size() - pos);
        partial_ += bytes.sliced(pos, k);
        pos += k;
        lastByteAt_ = now;
        if (partial_.size() >= target)
            out.push_back(completed(now, delay));
    }
    // The delays of a read that left the line sure are delays seen.
    if (!unsureAt(now))
        delay_ = qMax(delay_, static_cast<int>(qMin<qint64>(delay, kLongestHoldMs)));
    return out;
}

bool Exchange::answered(Frame f) const { return slot(f).answered; }

qint64 Exchange::givenUpAt(Frame f) const { return slot(f).givenUpAt; }

qint64 Exchange::leftAt(Frame f) const { return slot(f).leftAt; }

void Exchange::settle(Frame f) { slot(f).closed = true; }

qint64 Exchange::nextChange() const
{
    if (partial_.isEmpty())
        return kNever;
    return lastByteAt_ + gapMs(frames_[static_cast<std::size_t>(partialSlot_)].replyBytes);
}

std::vector<HeldFrame> Exchange::stillHeld(qint64 now) const
{
    std::vector<HeldFrame> out;
    for (const Slot &s : frames_)
        if (s.open(now))
            out.push_back({s.leftAt, s.givenUpAt, s.replyBytes});
    return out;
}

} // namespace pelmora
