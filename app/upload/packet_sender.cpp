/*
 * Sends rows of packets through an AcknowledgedExchange and keeps the row and packet position it
 * reports. start flattens the rows into numbered items and sets the exchange's rules and waits.
 * Each step then moves the position past the packet just sent and turns waits into timer
 * milliseconds. It also maps the exchange's end to a message, and abandon stops a running
 * exchange. The shared LinkState carries the bad-reply count and held frames.
 */
#include "upload/packet_sender.h"

#include "link/controller_reply.h"

#include <algorithm>

namespace pelmora {

const char16_t *const kAckChecksumError = u"Помилка контрольної суми підтвердження!!!";
const char16_t *const kAckStatusError = u"Помилка контрольної суми запису даних!!!";
const char16_t *const kNoAnswerPortError = u"Немає відповіді. Помилка порту!!!";

PacketSender::PacketSender(LinkState &state, Clock clock) : s_(state), clock_(std::move(clock))
{
    if (!clock_)
        clock_ = linkClockMs;
}

// Returns 0 for a row out of range, so the end-of-row checks in step never index past rows_.
int PacketSender::Packet_Count(int row) const
{
    return row >= 0 && row < rowCount() ? static_cast<int>(rows_[static_cast<std::size_t>(row)].size()) : 0;
}

// An item out of range leaves the position as it was.
void PacketSender::place(int item)
{
    if (item >= 0 && item < static_cast<int>(items_.size())) {
        band_ = items_[static_cast<std::size_t>(item)].first;
        packet_ = items_[static_cast<std::size_t>(item)].second;
    }
}

int PacketSender::start(Rows rows, int linkKind, int requestPeriod, int baud)
{
    const qint64 now = clock_();
    rows_ = std::move(rows);
    items_.clear();
    qsizetype largest = 0;
    // Packets are listed in order as (row, 1-based number): rows of 3 and 2 packets give
    // (0,1),(0,2),(0,3),(1,1),(1,2), so the exchange's item 3 is row 1's first packet.
    for (std::size_t r = 0; r < rows_.size(); ++r)
        for (std::size_t k = 0; k < rows_[r].size(); ++k) {
            items_.emplace_back(static_cast<int>(r), static_cast<int>(k) + 1);
            largest = qMax(largest, rows_[r][k].size());
        }
    tcp_ = transferOverTcp(linkKind);
    // A request period below 1 ms would never let the controller answer.
    requestPeriod_ = qMax(1, requestPeriod);
    band_ = 0;
    packet_ = 1;
    // Every transfer gets its eight tries, whatever an earlier one left.
    s_.Send_Error_Count = 0;

    AcknowledgedExchange::Rules rules;
    rules.items = static_cast<int>(items_.size());
    rules.replyBytes = kReplyBytes;
    rules.failureLimit = kBadRepliesToGiveUp;
    rules.largestFrame = largest;
    // Over TCP this is the wait after failureLimit - 1 bad replies in a row, counted from the
    // larger of the first interval and the period.
    rules.longestWrittenWaitMs =
        tcp_ ? qMax(kTcpFirstInterval, requestPeriod_) + kTcpBadReplyStep * (kBadRepliesToGiveUp - 1) : kSerialInterval;
    rules.frame = [this](int item) {
        const auto &[row, number] = items_[static_cast<std::size_t>(item)];
        return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(number - 1)];
    };
    rules.judge = [](QByteArrayView reply) { return judgeControllerReply(reply); };
    const bool tcp = tcp_;
    const int period = requestPeriod_;
    // A serial link always waits the same. Over TCP the wait is the first interval until a reply
    // is accepted, then the period, plus one step per bad reply in a row. After an accepted reply
    // and two bad ones, that is period + 2 steps.
    rules.writtenWait = [tcp, period](int badInARow, bool anyAccepted) {
        if (!tcp)
            return kSerialInterval;
        return (anyAccepted ? period : kTcpFirstInterval) + kTcpBadReplyStep * badInARow;
    };
    ex_.start(std::move(rules), tcp_ ? 0 : qMax(0, baud), s_, now);
    s_.Held_Frames.clear();
    // The first wait, which the caller shows and gives to its timer.
    return tcp_ ? kTcpFirstInterval : kSerialInterval;
}

void PacketSender::abandon()
{
    if (!ex_.running())
        return;
    ex_.stop();
    ex_.leave(s_, clock_());
}

PacketSender::Result PacketSender::step(LinkIo &io)
{
    const qint64 now = clock_();
    const AcknowledgedExchange::Step st = ex_.step(io, now);
    Result r;
    if (!st.stepped)
        return r;
    r.stepped = true;
    s_.Send_Error_Count = static_cast<std::int16_t>(ex_.badInARow());
    r.errors = ex_.badVerdicts();

    r.progress = ex_.progress(now);
    // With rows of 3 and 2, sending item 2 places band 0, packet 3. That is row 0's last packet,
    // so rowsDone becomes 1. The position then wraps to band 1, packet 1.
    if (st.sent >= 0) {
        place(st.sent);
        r.sent = !st.sendFailed;
        // The row is done when its last packet has gone (again).
        if (packet_ == Packet_Count(band_))
            r.rowsDone = band_ + 1;
        // The position moves on to the packet after the one just sent.
        if (++packet_ > Packet_Count(band_)) {
            packet_ = 1;
            ++band_;
        }
    }
    // Waits shown and given to the timer, in whole milliseconds (at most an hour).
    const auto ms = [now](qint64 at, qint64 least) {
        // Clamped between least and one hour, so a past deadline gives least and not a negative
        // wait.
        return static_cast<int>(std::clamp<qint64>(at - now, least, qint64(60) * 60 * 1000));
    };
    const qint64 lostAt = ex_.missingAt();
    // The wait until a reply counts as missing, if one is pending, else the wait after a write.
    r.interval = lostAt == Exchange::kNever ? ex_.writtenWait() : ms(lostAt, 0);
    r.nextStepMs = st.wakeAt == Exchange::kNever ? qMax(1, r.interval) : ms(st.wakeAt, 1);
    // The progress window shows the wait for the verdict moving.
    if (ex_.awaitingVerdict())
        r.nextStepMs = qMin(r.nextStepMs, kVerdictWaitTickMs);

    if (st.end == AcknowledgedExchange::End::None)
        return r;
    r.end = st.end;
    ex_.leave(s_, now);
    switch (st.end) {
    case End::Done:
        // One past the last row marks the whole transfer done.
        r.rowsDone = rowCount() + 1;
        band_ = 0;
        packet_ = 1;
        break;
    case End::GaveUp:
        // The count starts again; the position stays at the packet given up.
        s_.Send_Error_Count = 0;
        r.message =
            QString::fromUtf16(st.bad == AcknowledgedExchange::Bad::Status ? kAckStatusError : kAckChecksumError);
        r.icon = MsgIcon::Critical;
        break;
    case End::PortFailure:
        band_ = 0;
        // Packet 0 is no packet's number, since numbers start at 1.
        packet_ = 0;
        r.message = QString::fromUtf16(kNoAnswerPortError);
        r.icon = MsgIcon::Critical;
        break;
    case End::None: break;
    }
    return r;
}

} // namespace pelmora
