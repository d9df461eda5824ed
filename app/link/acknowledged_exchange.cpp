#include "link/acknowledged_exchange.h"

namespace pelmora {

void AcknowledgedExchange::start(Rules rules, int baud, const LinkState &left, qint64 now)
{
    rules_ = std::move(rules);
    rules_.failureLimit = qMax(1, rules_.failureLimit);
    Exchange::Setup setup;
    setup.baud = baud;
    setup.replyBytes = rules_.replyBytes;
    setup.judge = rules_.judge;
    ex_.begin(std::move(setup), left.Held_Frames, left.Unsure_Until);
    running_ = rules_.items > 0;
    done_ = false;
    anySent_ = anyAccepted_ = false;
    item_ = 0;
    badInARow_ = badTotal_ = restarts_ = 0;
    written_ = 0;
    last_ = -1;
    awaiting_ = closing_ = sendDue_ = false;
    missingAt_ = 0;
    copies_ = 0;
    copyLeftAt_ = copyBeforeLeftAt_ = resentDelay_ = 0;
    acceptedAt_ = now;
    // The sending's share of the bar: the items' time on the wire (a few
    // milliseconds each where there is none), against the final wait of two
    // holds after the last reply.
    constexpr qint64 kItemAtLeastMs = 5;
    qint64 sending = 0;
    for (int item = 0; item < rules_.items; ++item)
        sending += ex_.wireMs(rules_.frame(item).size()) + ex_.wireMs(rules_.replyBytes) + kItemAtLeastMs;
    const qint64 finalWait = 2 * qint64(ex_.holdMs());
    sendingShare_ = static_cast<double>(sending) / static_cast<double>(qMax<qint64>(1, sending + finalWait));
}

double AcknowledgedExchange::progress(qint64 now) const
{
    if (done_)
        return 1.0;
    if (closing_)
        return transferProgress(sendingShare_, 1.0, acceptedAt_, ex_.overAt(), now);
    return transferProgress(sendingShare_, rules_.items > 0 ? static_cast<double>(item_) / rules_.items : 0.0);
}

void AcknowledgedExchange::leave(LinkState &link, qint64 now) const
{
    link.Held_Frames = ex_.stillHeld(now);
    link.Unsure_Until = ex_.unsureUntil();
}

qint64 AcknowledgedExchange::missingAt() const
{
    if (!awaiting_)
        return Exchange::kNever;
    return last_ >= 0 ? ex_.givenUpAt(last_) : missingAt_;
}

qint64 AcknowledgedExchange::boundMs() const
{
    // Each bad verdict comes at most a copy's window (or a cut-short reply's
    // gap after it) after the copy was handed over, and the next copy leaves
    // at most as long after it: the limit of them in a row, and one more.
    const qint64 window = ex_.windowMs(rules_.largestFrame, rules_.longestWrittenWaitMs);
    const qint64 perVerdict =
        2 * window + Exchange::kReplyGapMs + ex_.wireMs(rules_.replyBytes) + ex_.wireMs(rules_.largestFrame);
    return perVerdict * (rules_.failureLimit + 1);
}

qint64 AcknowledgedExchange::wakeAt(qint64 now) const
{
    if (!running_)
        return Exchange::kNever;
    qint64 at = qMin(missingAt(), ex_.nextChange());
    if (closing_)
        at = qMin(at, ex_.overAt());
    if (sendDue_) {
        const qint64 held = ex_.earlierHeldUntil(now);
        at = qMin(at, qMax(ex_.unsureUntil(), held == Exchange::kNever ? now : held));
    }
    at = qMin(at, acceptedAt_ + boundMs());
    return qMax(at, now);
}

AcknowledgedExchange::Step AcknowledgedExchange::step(LinkIo &io, qint64 now)
{
    Step s;
    if (!running_)
        return s;
    s.stepped = true;
    const std::optional<QByteArray> got = io.read();
    if (!got) {
        running_ = false;
        s.end = End::PortFailure;
        return s;
    }
    const std::vector<Exchange::Arrival> arrivals = ex_.take(*got, now);
    if (now - acceptedAt_ >= boundMs()) {
        // Nothing was accepted for longer than any run of bad verdicts takes.
        running_ = false;
        s.bad = Bad::Missing;
        s.end = End::GaveUp;
        return s;
    }
    if (closing_) {
        // Every item is in; anything of this run that comes now is a reply too many.
        for (const Exchange::Arrival &a : arrivals)
            if (a.kind != Exchange::Arrival::Kind::Reply || a.frame >= 0)
                return startOver(io, s, now);
        if (now >= ex_.overAt()) {
            running_ = false;
            closing_ = false;
            done_ = true;
            s.end = End::Done;
            return s;
        }
        s.wakeAt = wakeAt(now);
        return s;
    }
    if (!anySent_ || sendDue_) {
        // What came before the run's first frame answers nothing of it (an
        // earlier run's frames have taken their replies). A frame waits while
        // the line is unsure or an earlier run's frame is held.
        if (!maySend(now)) {
            sendDue_ = true;
            s.wakeAt = wakeAt(now);
            return s;
        }
        sendDue_ = false;
        return send(io, s, now);
    }
    if (!awaiting_) {
        s.wakeAt = wakeAt(now);
        return s;
    }
    std::optional<ReplyVerdict> verdict;
    QByteArray reply;
    bool notAReply = false;
    bool tooMany = false;
    for (const Exchange::Arrival &a : arrivals) {
        if (a.kind == Exchange::Arrival::Kind::Reply) {
            // Replies matched to an earlier run's frames are not verdicts.
            if (last_ >= 0 && a.frame == last_) {
                reply = a.bytes;
                verdict = a.verdict;
            }
        } else if (a.kind == Exchange::Arrival::Kind::Extra && verdict && *verdict != ReplyVerdict::ChecksumFailure) {
            // More than the copy's reply, after a reply that was whole.
            tooMany = true;
        } else {
            notAReply = true;
        }
    }
    if (tooMany)
        return startOver(io, s, now);
    if (verdict == ReplyVerdict::ChecksumFailure)
        return judged(io, s, now, Bad::Checksum, reply);
    if (notAReply)
        return judged(io, s, now, Bad::NotAReply, {});
    if (verdict == ReplyVerdict::Good)
        return judged(io, s, now, Bad::None, reply);
    if (verdict == ReplyVerdict::StatusFailure)
        return judged(io, s, now, Bad::Status, reply);
    // A reply under way is judged once it is complete or cut short.
    if (now >= missingAt() && !ex_.replyUnderWay())
        return judged(io, s, now, Bad::Missing, {});
    s.wakeAt = wakeAt(now);
    return s;
}

AcknowledgedExchange::Step AcknowledgedExchange::judged(LinkIo &io, Step s, qint64 now, Bad bad,
                                                        const QByteArray &reply)
{
    awaiting_ = false;
    if (bad == Bad::None) {
        badInARow_ = 0;
        anyAccepted_ = true;
        s.accepted = item_;
        s.reply = reply;
        acceptedAt_ = now;
        if (copies_ > 1)
            resentDelay_ = qMax(resentDelay_, now - copyBeforeLeftAt_);
        copies_ = 0;
        if (++item_ >= rules_.items) {
            // Done once the run is over with no reply too many.
            closing_ = true;
            s.wakeAt = wakeAt(now);
            return s;
        }
        return sendWhenFree(io, s, now);
    }
    s.bad = bad;
    ++badTotal_;
    if (++badInARow_ >= rules_.failureLimit) {
        running_ = false;
        s.end = End::GaveUp;
        return s;
    }
    return sendWhenFree(io, s, now);
}

AcknowledgedExchange::Step AcknowledgedExchange::startOver(LinkIo &io, Step s, qint64 now)
{
    // The reply too many has left the line unsure (link/exchange.h): the
    // first item goes again once it is sure.
    awaiting_ = closing_ = false;
    s.bad = Bad::NotAReply;
    s.restarted = true;
    ++badTotal_;
    // Some reply came later than its copy was answerable: one accepted after
    // its item went again may have been the copy before's, as late as that.
    ex_.delaySeen(resentDelay_);
    copies_ = 0;
    if (++restarts_ > rules_.failureLimit) {
        running_ = false;
        s.end = End::GaveUp;
        return s;
    }
    item_ = 0;
    return sendWhenFree(io, s, now);
}

bool AcknowledgedExchange::maySend(qint64 now) const { return !ex_.unsureAt(now) && !ex_.earlierHeld(now); }

AcknowledgedExchange::Step AcknowledgedExchange::sendWhenFree(LinkIo &io, Step s, qint64 now)
{
    if (maySend(now))
        return send(io, s, now);
    // The frame goes once no earlier run's frame is held and the line is sure.
    sendDue_ = true;
    s.wakeAt = wakeAt(now);
    return s;
}

AcknowledgedExchange::Step AcknowledgedExchange::send(LinkIo &io, Step s, qint64 now)
{
    const QByteArray frame = rules_.frame(item_);
    written_ = rules_.writtenWait ? rules_.writtenWait(badInARow_, anyAccepted_) : 0;
    const bool ok = io.send(frame);
    if (!ok && !anySent_) {
        running_ = false;
        s.sendFailed = true;
        s.end = End::PortFailure;
        return s;
    }
    anySent_ = true;
    awaiting_ = true;
    s.sent = item_;
    ++copies_;
    copyBeforeLeftAt_ = copyLeftAt_;
    if (ok) {
        last_ = ex_.sent(frame.size(), written_, now);
        copyLeftAt_ = ex_.leftAt(last_);
    } else {
        copyLeftAt_ = now;
        // A copy that did not go out gets no reply: it counts as missing when
        // its wait has passed, and goes again.
        s.sendFailed = true;
        last_ = -1;
        missingAt_ = now + qMax(1, written_);
    }
    s.wakeAt = wakeAt(now);
    return s;
}

} // namespace pelmora
