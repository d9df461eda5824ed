#include "upload/schema_stepper.h"

#include "core/numbers.h"
#include "link/controller_link.h"
#include "link/controller_reply.h"

#include <utility>

namespace pelmora {

const char16_t *const kSchemaPortError = u"Помилка порту!!!";
const char16_t *const kSchemaTransferError = u"Помилка передачі !!!";

int SchemaStepper::serialWireMs(qsizetype bytes) { return lineWireMs(bytes, 115200); }

SchemaStepper::SchemaStepper(LinkState &state, Clock clock) : s_(state), clock_(std::move(clock))
{
    if (!clock_)
        clock_ = linkClockMs;
}

int SchemaStepper::start(const std::array<QByteArray, 10> &frames, int linkKind, int requestPeriod, int baud)
{
    frames_ = frames;
    baud_ = baud > 0 ? baud : 115200;
    tcp_ = transferOverTcp(linkKind);
    // A timer period below 1 ms would never let the controller answer.
    requestPeriod_ = qMax(1, requestPeriod);
    tcpTableFailures_ = 0;
    textFrame_ = -1;
    textSentAt_ = 0;
    replies_ = repliesBefore_ = 0;
    allGood_ = true;
    junk_ = false;
    Exchange::Setup setup;
    setup.baud = tcp_ ? 0 : baud_;
    setup.replyBytes = kReplyBytes;
    setup.judge = [](QByteArrayView reply) { return judgeControllerReply(reply); };
    ex_.begin(std::move(setup), s_.Held_Frames, s_.Unsure_Until);
    s_.Held_Frames.clear();
    running_ = true;
    s_.Send_Error_Count = 0;
    s_.Schema_Step = 0;
    firstInterval_ = uploadLinkFor(linkKind) == UploadLink::TcpClient ? requestPeriod_ : kSerialTick;
    waitedForSure_ = false;
    // The bar's share of the steps up to the text frame, against the wait for
    // the verdict after it, as the written waits and the wire plan them.
    const qint64 steps = 9 * qint64(firstInterval_) + writtenWait(8, frames_[8].size()) +
                         (tcp_ ? 0 : lineWireMs(frames_[8].size(), baud_));
    const qint64 verdict = ex_.windowMs(frames_[9].size(), writtenWait(9, frames_[9].size()));
    stepShare_ = static_cast<double>(steps) / static_cast<double>(qMax<qint64>(1, steps + verdict));
    return firstInterval_;
}

void SchemaStepper::abandon()
{
    if (!running_)
        return;
    running_ = false;
    settleUnanswerable();
    handOn(clock_());
}

qint64 SchemaStepper::headerDueAt(qint64 now) const
{
    // After bytes that broke the order of the replies, the header waits until
    // the line is sure again; and while a frame of an earlier transfer may
    // still be answered, until it has been or is given up, so that no reply
    // of this run is taken for that frame's.
    const qint64 held = ex_.earlierHeldUntil(now);
    return qMax(ex_.unsureUntil(), held == Exchange::kNever ? now : held);
}

void SchemaStepper::settleUnanswerable()
{
    // A controller that has answered no frame yet answers the schema once:
    // the frames sent so far get no reply, but the text frame's, when it has
    // gone, may still come. One that has answered some answers every frame:
    // the rest of its replies may still come, whatever the verdict was.
    if (replies_ == 0)
        for (Exchange::Frame f = 0; f < ex_.frameCount(); ++f)
            if (f != textFrame_)
                ex_.settle(f);
}

void SchemaStepper::handOn(qint64 now)
{
    s_.Held_Frames = ex_.stillHeld(now);
    s_.Unsure_Until = ex_.unsureUntil();
}

double SchemaStepper::progress(qint64 now) const
{
    // The frames fill the bar step by step; the wait for the verdict, from
    // the text frame until the run is over, is its last stretch.
    if (textFrame_ < 0)
        return transferProgress(stepShare_, qBound(0, static_cast<int>(s_.Schema_Step), 9) / 9.0);
    return transferProgress(stepShare_, 1.0, textSentAt_, ex_.overAt(), now);
}

// The written wait after a frame: the first ticks, then the waits after the
// numeric (8) and text (9) frames. TCP: the request period, and half the
// area's byte count after frames 8 and 9, never less than the request period.
int SchemaStepper::writtenWait(int step, qsizetype frameBytes) const
{
    if (!tcp_)
        return step == 8 ? kSerialAfterValues : step == 9 ? kSerialAfterTexts : kSerialTick;
    if (step < 8)
        return requestPeriod_;
    const int half = static_cast<int>(num::roundHalfEven(static_cast<double>(frameBytes - 5) / 2.0));
    return qMax(requestPeriod_, half);
}

void SchemaStepper::take(LinkIo &io, qint64 now)
{
    const std::optional<QByteArray> got = io.read();
    // A port that cannot be read any more leaves the run to its waits.
    const std::vector<Exchange::Arrival> arrivals = ex_.take(got ? QByteArrayView(*got) : QByteArrayView(), now);
    // The whole text frame has left the port: a controller that answers once
    // answers only after that.
    const bool textGone = textFrame_ >= 0 && !io.stillSending();
    for (const Exchange::Arrival &a : arrivals) {
        if (a.kind != Exchange::Arrival::Kind::Reply) {
            // Bytes before the run's first frame answer nothing of it.
            if (ex_.frameCount() > 0)
                junk_ = true;
            continue;
        }
        if (a.frame < 0)
            continue; // a reply to an earlier transfer's frame
        ++replies_;
        if (a.verdict != ReplyVerdict::Good)
            allGood_ = false;
        // A garbled reply may be bytes of another: the line is unsure.
        if (a.verdict == ReplyVerdict::ChecksumFailure)
            junk_ = true;
        // A controller that answers once answers the text frame: a reply
        // before it had left the port is an answer to an earlier frame, or
        // none of this run's.
        if (!textGone)
            ++repliesBefore_;
    }
}

SchemaStepper::Result SchemaStepper::end(Result r, bool good, qint64 now)
{
    running_ = false;
    r.finished = true;
    s_.Schema_Step = 11;
    // A run that ends before it is over (on a refusal, junk or a reply too
    // many) leaves frames whose replies may still come: the next transfer
    // matches them first, so none is taken for its own.
    settleUnanswerable();
    handOn(now);
    s_.Packet_Buffer.clear();
    if (good) {
        r.progress = 1.0;
    } else {
        r.message = QString::fromUtf16(kSchemaTransferError);
        r.icon = MsgIcon::Critical;
    }
    return r;
}

SchemaStepper::Result SchemaStepper::tick(LinkIo &io)
{
    Result r;
    const int step = s_.Schema_Step;
    const qint64 now = clock_();
    r.progress = progress(now);
    if (!running_ || step < 0 || step > 10)
        return r;
    take(io, now);

    if (step == 0 && headerDueAt(now) > now) {
        r.interval = static_cast<int>(qMin<qint64>(headerDueAt(now) - now, 60 * 60 * 1000));
        waitedForSure_ = true;
        return r;
    }
    if (step <= 9) {
        const QByteArray &frame = frames_[step];
        if (step == 0 && std::exchange(waitedForSure_, false))
            r.interval = firstInterval_;
        if (step == 8)
            r.interval = writtenWait(8, frame.size()) + (tcp_ ? 0 : lineWireMs(frame.size(), baud_));
        else if (step == 9)
            r.interval = kReplyPoll;
        if (!io.send(frame)) {
            // A table frame that did not go out over TCP: the table frames start
            // again from step 1 (the header is not repeated), a few times at most.
            if (tcp_ && step > 0 && ++tcpTableFailures_ < kTcpTableSendTries) {
                r.interval = requestPeriod_;
                s_.Schema_Step = 1;
                return r;
            }
            running_ = false;
            r.finished = true;
            s_.Schema_Step = 0;
            // Every frame that went out may still be answered.
            handOn(now);
            r.message = QString::fromUtf16(kSchemaPortError);
            return r;
        }
        const Exchange::Frame sent = ex_.sent(frame.size(), writtenWait(step, frame.size()), now);
        if (step == 9) {
            textFrame_ = sent;
            textSentAt_ = now;
        }
        s_.Schema_Step = static_cast<std::int16_t>(step + 1);
        return r;
    }
    return awaitReply(r, now);
}

SchemaStepper::Result SchemaStepper::bytesArrived(LinkIo &io)
{
    Result r;
    const int step = s_.Schema_Step;
    const qint64 now = clock_();
    r.progress = progress(now);
    if (!running_ || step < 0 || step > 10)
        return r;
    take(io, now);
    // The last reply an earlier transfer waited for has come: the header goes.
    if (step == 0 && waitedForSure_ && headerDueAt(now) <= now)
        r.interval = 1;
    return step == 10 ? awaitReply(r, now) : r;
}

// Step 10, every kReplyPoll ms.
SchemaStepper::Result SchemaStepper::awaitReply(Result r, qint64 now)
{
    const int frames = ex_.frameCount();
    // More replies than frames leave bytes no frame can take: junk.
    if (junk_ || !allGood_)
        return end(r, false, now);
    // The verdict is trusted only once no reply can come any more that a
    // frame of the run would take: a reply more is then seen, and counted.
    if (now < ex_.overAt())
        return r;
    // Every frame answered good: the last reply is the text frame's own.
    if (replies_ == frames)
        return end(r, true, now);
    // One reply, after the text frame had left the port: the text frame's own
    // from a controller that answers once. A controller that answers every
    // frame has sent its second reply by now.
    if (replies_ == 1 && repliesBefore_ == 0)
        return end(r, true, now);
    return end(r, false, now);
}

} // namespace pelmora
