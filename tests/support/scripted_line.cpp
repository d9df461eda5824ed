/*
 * Plays a controller's line in simulated time: send() records each frame as a Taken with when it
 * left the program, the port and reached the controller, then builds the reply from the frame's
 * ReplyPlan and schedules its pieces as deliveries; advanceTo() moves time on and moves due
 * deliveries into the readable bytes, which read() hands over. The line's free times
 * (ourLineFree_, portFree_, realLineFree_, replyLineFree_) carry over from send to send, so frames
 * queue behind earlier frames and replies behind earlier replies. notKept() judges a frame from
 * the recorded truth alone.
 */
#include "support/scripted_line.h"

#include <QtGlobal>
#include <algorithm>

namespace pelmora::test {

// Names a fault for failure messages; "?" only for a value outside the enumerators.
const char *faultName(ReplyPlan::Fault f)
{
    switch (f) {
    case ReplyPlan::Fault::None: return "none";
    case ReplyPlan::Fault::Lost: return "lost";
    case ReplyPlan::Fault::BadStatus: return "bad status";
    case ReplyPlan::Fault::BadCrc: return "bad crc";
    case ReplyPlan::Fault::CutShort: return "cut short";
    case ReplyPlan::Fault::Twice: return "twice";
    case ReplyPlan::Fault::Junk: return "junk";
    case ReplyPlan::Fault::Flood: return "flood";
    case ReplyPlan::Fault::Split: return "split";
    }
    return "?";
}

ScriptedLine::ScriptedLine(Setup setup) : s_(std::move(setup)), rng_(s_.seed) {}

// upper_bound with `t < d.at` lands after every delivery of the same moment, which keeps those in
// the order given.
void ScriptedLine::schedule(qint64 at, const QByteArray &bytes)
{
    // Deliveries stay in time order; those of one moment in the order given.
    auto it =
        std::upper_bound(inbound_.begin(), inbound_.end(), at, [](qint64 t, const Delivery &d) { return t < d.at; });
    inbound_.insert(it, Delivery{at, bytes});
}

void ScriptedLine::inject(qint64 at, const QByteArray &bytes) { schedule(at, bytes); }

// Held until the frame with this index in taken_ is sent, then scheduled afterMs after that send.
void ScriptedLine::injectAfter(int index, int afterMs, const QByteArray &bytes)
{
    strays_.push_back({index, afterMs, bytes});
}

bool ScriptedLine::send(const QByteArray &bytes)
{
    // Counts every attempt, failed ones too, so failingSends names attempts, not frame indexes; a
    // failed send records nothing and triggers no stray.
    const int attempt = sends_++;
    if (sendFails || std::find(failingSends.begin(), failingSends.end(), attempt) != failingSends.end())
        return false;
    const int index = static_cast<int>(taken_.size());
    for (const Stray &stray : strays_)
        if (stray.index == index)
            schedule(now_ + stray.afterMs, stray.bytes);
    const int lineBaud = realBaud();
    Taken t;
    t.frame = bytes;
    t.sentAt = now_;
    t.wireMs = lineWireMs(bytes.size(), s_.baud);
    // Frames leave back to back at the program's speed: a 10 ms frame sent at 0 and another sent
    // at 5 leave at 10 and 20.
    t.leftAt = qMax(now_, ourLineFree_) + t.wireMs;
    ourLineFree_ = t.leftAt;
    t.plan = s_.plan ? s_.plan(index) : ReplyPlan{};
    // The port sends at the program's speed (a line without wire time at
    // once), after what it holds already and after the frame's own hold; the
    // line may carry it slower.
    const bool stuck = portFree_ == kNever || t.plan.heldMs == ReplyPlan::kStuck;
    // Once one frame is stuck, portFree_ stays kNever, so every later frame is stuck too and never
    // arrives.
    if (stuck) {
        portFree_ = t.leftPortAt = t.arrivedAt = kNever;
    } else {
        const qint64 startsAt = qMax(now_ + qMax(0, t.plan.heldMs), portFree_);
        t.leftPortAt = portFree_ = startsAt + lineWireMs(bytes.size(), portBaud());
        t.arrivedAt = realLineFree_ = qMax(startsAt, realLineFree_) + lineWireMs(bytes.size(), lineBaud);
    }
    const QByteArray good = s_.reply ? s_.reply(bytes, index) : QByteArray();
    using F = ReplyPlan::Fault;
    // The frame is still recorded, with replied left false.
    if (stuck || good.isEmpty() || t.plan.fault == F::Lost) {
        taken_.push_back(t);
        return true;
    }
    auto randomBytes = [this](int n) {
        QByteArray b(qMax(1, n), '\0');
        for (char &c : b)
            c = static_cast<char>(rng_() & 0xFF);
        return b;
    };
    // The pieces of the reply and when each leaves the controller after the first.
    std::vector<std::pair<int, QByteArray>> pieces; // (ms after the first, bytes)
    switch (t.plan.fault) {
    case F::None: pieces.push_back({0, good}); break;
    case F::Lost: break;
    case F::BadStatus: pieces.push_back({0, s_.rejecting ? s_.rejecting(bytes, index) : good}); break;
    case F::BadCrc: {
        QByteArray r = good;
        r[r.size() - 1] = static_cast<char>(r.at(r.size() - 1) ^ 0x5A);
        pieces.push_back({0, r});
        break;
    }
    // Keeps at least one byte and drops at least one: with a 5-byte reply, bytes 0 gives 1 byte
    // and bytes 9 gives 4.
    case F::CutShort: pieces.push_back({0, good.left(std::clamp<qsizetype>(t.plan.bytes, 1, good.size() - 1))}); break;
    case F::Twice:
        if (t.plan.gapMs <= 0) {
            // With no gap, both copies come as one piece.
            pieces.push_back({0, good + good});
        } else {
            pieces.push_back({0, good});
            pieces.push_back({lineWireMs(good.size(), lineBaud) + t.plan.gapMs, good});
        }
        break;
    case F::Junk: pieces.push_back({0, randomBytes(t.plan.bytes)}); break;
    case F::Flood: {
        const QByteArray all = randomBytes(t.plan.bytes);
        constexpr int chunk = 64;
        for (qsizetype at = 0; at < all.size(); at += chunk) {
            // Each 64-byte chunk follows the previous one by its wire time, at least 1 ms.
            const int gap = qMax(1, lineWireMs(chunk, lineBaud));
            pieces.push_back({static_cast<int>(at / chunk) * gap, all.mid(at, chunk)});
        }
        break;
    }
    case F::Split: {
        const qsizetype k = std::clamp<qsizetype>(t.plan.bytes, 1, good.size() - 1);
        pieces.push_back({0, good.left(k)});
        pieces.push_back({qMax(0, t.plan.gapMs), good.mid(k)});
        break;
    }
    }
    // The controller answers in order: a reply leaves after the one before.
    const qint64 due =
        t.plan.endsAfterLeftMs >= 0
            ? qMax(t.arrivedAt, t.leftAt + t.plan.endsAfterLeftMs - lineWireMs(pieces.front().second.size(), lineBaud))
            : t.arrivedAt + qMax(0, t.plan.delayMs);
    const qint64 start = qMax(due, replyLineFree_ + qMax(0, t.plan.spacingMs));
    qint64 end = start;
    for (const auto &[after, piece] : pieces) {
        // A piece is delivered when its last byte is in.
        const qint64 at = start + after + lineWireMs(piece.size(), lineBaud);
        schedule(at, piece);
        end = qMax(end, at);
    }
    // A duplicate sent long after does not hold up the replies to later frames.
    replyLineFree_ = t.plan.fault == F::Twice && t.plan.gapMs > 0 ? start + lineWireMs(good.size(), lineBaud) : end;
    t.replied = true;
    // For Twice, only the first copy counts as the reply, so a copy sent long after does not make
    // the reply late.
    t.replyEndsAt = t.plan.fault == F::Twice ? start + lineWireMs(good.size(), lineBaud) : end;
    t.lastByteAt = end;
    t.good = t.plan.fault == F::None || t.plan.fault == F::Twice || t.plan.fault == F::Split;
    taken_.push_back(t);
    return true;
}

std::optional<QByteArray> ScriptedLine::read()
{
    if (readFails)
        return std::nullopt;
    // Hands over everything that has come so far and empties the buffer; a failing read leaves the
    // bytes in place.
    return std::exchange(readable_, QByteArray());
}

qint64 ScriptedLine::nextDelivery() const { return inbound_.empty() ? kNever : inbound_.front().at; }

void ScriptedLine::advanceTo(qint64 t)
{
    // Time never runs backwards.
    now_ = qMax(now_, t);
    while (!inbound_.empty() && inbound_.front().at <= now_) {
        readable_ += inbound_.front().bytes;
        inbound_.pop_front();
    }
}

std::string notKept(const ScriptedLine &line, const QByteArray &frame)
{
    const auto &taken = line.taken();
    // Scans from the newest copy back and judges only the last copy that reached the controller;
    // copies still held at the port are skipped.
    for (std::size_t i = taken.size(); i-- > 0;) {
        if (taken[i].frame != frame || taken[i].arrivedAt == ScriptedLine::kNever)
            continue;
        if (taken[i].kept())
            return {};
        return "was refused: its last copy to reach the controller (frame " + std::to_string(i) + ") was answered " +
               faultName(taken[i].plan.fault);
    }
    return "never reached the controller";
}

} // namespace pelmora::test
