#include "link/exchange.h"

#include <QtGlobal>
#include <algorithm>
#include <chrono>

namespace pelmora {

qint64 linkClockMs()
{
    using namespace std::chrono;
    return static_cast<qint64>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

int Exchange::wireMs(qsizetype bytes) const
{
    if (setup_.baud <= 0 || bytes <= 0)
        return 0;
    return static_cast<int>((static_cast<long long>(bytes) * 10 * 1000 + setup_.baud - 1) / setup_.baud);
}

int Exchange::gapMs(int replyBytes) const { return kReplyGapMs + wireMs(replyBytes); }

int Exchange::holdMs(qsizetype bytes, int writtenWaitMs) const
{
    const qint64 written =
        2 * (qint64(qMax(0, writtenWaitMs)) + wireMs(bytes) + wireMs(setup_.replyBytes) + kReplyMarginMs);
    const qint64 seen = qint64(wireMs(bytes)) + 2 * qint64(delay_) + kReplyMarginMs;
    return static_cast<int>(qMin<qint64>(qMax<qint64>(kHoldMs, qMax(written, seen)), kLongestHoldMs));
}

int Exchange::quietMs() const
{
    return static_cast<int>(qMin<qint64>(qint64(interval_) + qMax(interval_, kReplyMarginMs), kLongestHoldMs));
}

void Exchange::begin(const Setup &setup, const std::vector<HeldFrame> &earlier, qint64 unsureUntil)
{
    setup_ = setup;
    setup_.replyBytes = qMax(1, setup_.replyBytes);
    frames_.clear();
    // The line is free once the earlier frames have left.
    lineFree_ = 0;
    for (const HeldFrame &h : earlier) {
        Slot s;
        s.sentAt = s.leftAt = h.leftAt;
        s.lostAt = s.earlierUntil = h.expiresAt;
        s.replyBytes = qMax(1, h.replyBytes);
        frames_.push_back(s);
        lineFree_ = qMax(lineFree_, h.leftAt);
    }
    earlier_ = static_cast<int>(frames_.size());
    delay_ = interval_ = delayBeforeTake_ = intervalBeforeTake_ = 0;
    partial_.clear();
    partialSlot_ = -1;
    lastByteAt_ = 0;
    unsureUntil_ = unsureUntil;
}

const Exchange::Slot &Exchange::slot(Frame f) const { return frames_.at(static_cast<std::size_t>(f + earlier_)); }

bool Exchange::open(int i, qint64 at) const
{
    const Slot &s = frames_[static_cast<std::size_t>(i)];
    return !s.answered && !s.closed && at < s.earlierUntil;
}

int Exchange::oldestOpen(qint64 at) const
{
    for (int i = 0; i < static_cast<int>(frames_.size()); ++i)
        if (open(i, at))
            return i;
    return -1;
}

qint64 Exchange::earlierHeldUntil(qint64 now) const
{
    qint64 until = kNever;
    for (int i = 0; i < earlier_; ++i)
        if (open(i, now))
            until = until == kNever ? frames_[static_cast<std::size_t>(i)].earlierUntil
                                    : qMax(until, frames_[static_cast<std::size_t>(i)].earlierUntil);
    return until;
}

Exchange::Frame Exchange::sent(qsizetype bytes, int writtenWaitMs, qint64 now)
{
    // A reply to a frame whose lost time has passed can no longer be told
    // from this frame's: such frames take no reply from now on.
    if (setup_.supersede)
        for (Slot &s : frames_)
            if (!s.answered && now >= s.lostAt)
                s.closed = true;
    if (partialSlot_ >= 0 && frames_[static_cast<std::size_t>(partialSlot_)].closed) {
        // A reply under way to a frame now closed: this frame takes it on.
        partialSlot_ = -1;
    }
    Slot s;
    s.sentAt = now;
    s.replyBytes = setup_.replyBytes;
    // A frame handed over while the line still sends an earlier one leaves after it.
    s.leftAt = qMax(now, lineFree_) + wireMs(bytes);
    lineFree_ = s.leftAt;
    s.lostAt = s.leftAt + holdMs(bytes, writtenWaitMs);
    frames_.push_back(s);
    return static_cast<Frame>(frames_.size()) - 1 - earlier_;
}

Exchange::Arrival Exchange::match(int i, QByteArray bytes, qint64 at)
{
    Slot &s = frames_[static_cast<std::size_t>(i)];
    s.answered = true;
    const auto bounded = [](qint64 ms) { return static_cast<int>(qBound<qint64>(0, ms, qint64(kLongestHoldMs))); };
    delay_ = qMax(delay_, bounded(at - s.leftAt));
    interval_ = qMax(interval_, bounded(at - s.sentAt));

    Arrival a;
    a.kind = Arrival::Kind::Reply;
    a.frame = i >= earlier_ ? i - earlier_ : -1;
    a.bytes = std::move(bytes);
    return a;
}

std::vector<Exchange::Arrival> Exchange::elapse(qint64 now)
{
    std::vector<Arrival> out;
    if (partial_.isEmpty())
        return out;
    const int target =
        partialSlot_ >= 0 ? frames_[static_cast<std::size_t>(partialSlot_)].replyBytes : setup_.replyBytes;
    if (now - lastByteAt_ < gapMs(target))
        return out;
    // The reply stopped short: where the next one begins is no longer sure.
    Arrival a;
    a.kind = Arrival::Kind::CutShort;
    a.frame = partialSlot_ >= earlier_ ? partialSlot_ - earlier_ : -1;
    a.bytes = std::exchange(partial_, QByteArray());
    partialSlot_ = -1;
    out.push_back(std::move(a));
    unsure(lastByteAt_);
    return out;
}

void Exchange::unsure(qint64 now)
{
    // The replies matched in the read that led here may be bytes of noise.
    delay_ = delayBeforeTake_;
    interval_ = intervalBeforeTake_;
    qint64 until = now + quietMs();
    for (Slot &s : frames_) {
        until = qMax(until, s.earlierUntil != kNever ? s.earlierUntil : s.lostAt + quietMs());
        s.closed = true;
    }
    partial_.clear();
    partialSlot_ = -1;
    unsureUntil_ = qMax(unsureUntil_, until);
}

std::vector<Exchange::Arrival> Exchange::take(QByteArrayView bytes, qint64 now)
{
    delayBeforeTake_ = delay_;
    intervalBeforeTake_ = interval_;
    std::vector<Arrival> out = elapse(now);
    if (unsureAt(now))
        return out; // nothing that comes now can be matched
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        if (partial_.isEmpty() || partialSlot_ < 0) {
            const int i = oldestOpen(now);
            if (i < 0) {
                // No frame that is out can be answered by these bytes.
                Arrival a;
                a.kind = Arrival::Kind::Extra;
                a.bytes = partial_ + bytes.sliced(pos).toByteArray();
                partial_.clear();
                out.push_back(std::move(a));
                // Bytes from before any frame of the run answer nothing: they
                // are dropped, as a port is drained before a transfer.
                if (!frames_.empty())
                    unsure(now);
                break;
            }
            partialSlot_ = i;
        }
        const int target = frames_[static_cast<std::size_t>(partialSlot_)].replyBytes;
        const qsizetype k = qMin<qsizetype>(target - partial_.size(), bytes.size() - pos);
        partial_ += bytes.sliced(pos, k);
        pos += k;
        lastByteAt_ = now;
        if (partial_.size() >= target) {
            out.push_back(match(partialSlot_, std::exchange(partial_, QByteArray()), now));
            partialSlot_ = -1;
        }
    }
    return out;
}

bool Exchange::answered(Frame f) const { return slot(f).answered; }

qint64 Exchange::leftAt(Frame f) const { return slot(f).leftAt; }

qint64 Exchange::lostAt(Frame f) const { return slot(f).lostAt; }

qint64 Exchange::givenUpAt(Frame f) const { return lostAt(f) + quietMs(); }

qint64 Exchange::quietAfter(Frame f) const
{
    const Slot &s = slot(f);
    // Twice the longest delay seen after its leaving, and at least the
    // longest time a reply has taken after its handing over; a tick of
    // either clock more.
    const qint64 afterLeaving = s.leftAt + 2 * qint64(delay_);
    const qint64 afterHanding = s.sentAt + interval_;
    return qMin(qMax(afterLeaving, afterHanding) + kClockTickMs, s.sentAt + kLongestHoldMs);
}

void Exchange::settle(Frame f)
{
    Slot &s = frames_.at(static_cast<std::size_t>(f + earlier_));
    s.closed = true;
    if (partialSlot_ == f + earlier_)
        partialSlot_ = -1;
}

qint64 Exchange::nextChange() const
{
    if (partial_.isEmpty())
        return kNever;
    const int target =
        partialSlot_ >= 0 ? frames_[static_cast<std::size_t>(partialSlot_)].replyBytes : setup_.replyBytes;
    return lastByteAt_ + gapMs(target);
}

std::vector<HeldFrame> Exchange::stillHeld(qint64 now) const
{
    std::vector<HeldFrame> out;
    for (int i = 0; i < static_cast<int>(frames_.size()); ++i) {
        if (!open(i, now))
            continue;
        const Slot &s = frames_[static_cast<std::size_t>(i)];
        const qint64 until = i < earlier_ ? s.earlierUntil : s.lostAt + quietMs();
        if (until > now)
            out.push_back({s.leftAt, until, s.replyBytes});
    }
    return out;
}

} // namespace pelmora
