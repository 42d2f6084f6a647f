/*
 * Moves a send queue tick by tick through ILinkQueue alone. Step and PollStep may first ask hooks
 * to queue frames. QueueStep then either writes a head marked to-send or counts a wait tick on a
 * written one, applying the policy's lost, drop and rewrite counts in that order. failedHead_ and
 * failedWrites_ carry a head's failed writes across steps.
 */
#include "platform/QueueStepper.h"

#include <algorithm>

namespace platform {

LinkStep CQueueStepper::Step()
{
    // The hook runs before the size check, so a frame it queues on an empty queue is written in
    // the same tick.
    if (nextChanged_ && queue_.QueueSize() < policy_.nextChangedBelow)
        nextChanged_();
    return queue_.QueueSize() > 0 ? QueueStep() : LinkStep::Idle;
}

LinkStep CQueueStepper::PollStep()
{
    // A frame in flight is the other timer's business.
    if (!poll_ || queue_.QueueSize() > 0)
        return LinkStep::Idle;
    poll_();
    return queue_.QueueSize() > 0 ? QueueStep() : LinkStep::Idle;
}

LinkStep CQueueStepper::QueueStep()
{
    CSendData* head = queue_.QueueHead();
    if (!head)
        return LinkStep::Idle;
    if (policy_.lostWhenPortCloses && !queue_.IsPortOpen()) {
        Reset();
        return LinkStep::Lost;
    }

    COwedAnswers* owed = queue_.OwedAnswers();
    // Owed answers are counted on every queue step, whether it writes or waits.
    if (owed)
        owed->CountStep(policy_.lateAnswerSlack);

    if (head->GetToSend()) {
        // Written now, the head would be taken off by the late answer.
        if (owed && owed->WouldAnswer(*head))
            return LinkStep::Holding;
        // With writeTries 0 or less, a failed write counts as written.
        if (queue_.SendHead() || policy_.writeTries <= 0) {
            head->SetToSend(false);
            Reset();
            if (written_)
                written_(*head);
            return LinkStep::Wrote;
        }
        // Only the pointer is compared; with writeTries 3, two failures return WriteFailed and the
        // third gives up.
        if (failedHead_ != head) {
            failedHead_ = head;
            failedWrites_ = 0;
        }
        if (++failedWrites_ < policy_.writeTries)
            return LinkStep::WriteFailed;
        Reset();
        return GiveUp();
    }

    // Under kDeviceSearchPolicy a written ping waits at count 1 and is dropped at count 2.
    const int count = head->GetWaitCount() + 1;
    head->SetWaitCount(count);
    // Lost is checked before the drop; it leaves the head on the queue for the caller.
    if (policy_.lostAt > 0 && count >= policy_.lostAt)
        return LinkStep::Lost;
    if (policy_.dropAt > 0 && count >= policy_.dropAt) {
        queue_.DequeueHead();
        return LinkStep::Dropped;
    }
    const bool rewriteCount =
        std::find(policy_.rewriteAt.begin(), policy_.rewriteAt.end(), count) != policy_.rewriteAt.end();
    if (rewriteCount && MayRewrite(*head)) {
        head->SetToSend(true);
        return LinkStep::Rewrite;
    }
    return LinkStep::Waiting;
}

LinkStep CQueueStepper::GiveUp()
{
    if (policy_.dropAt > 0) {
        queue_.DequeueHead();
        return LinkStep::Dropped;
    }
    if (policy_.lostAt > 0)
        return LinkStep::Lost;
    // Nothing gives it up: it waits as if written.
    if (CSendData* head = queue_.QueueHead())
        head->SetToSend(false);
    return LinkStep::Waiting;
}

bool CQueueStepper::MayRewrite(const CSendData& frame) const
{
    // An index past the frame's length means the frame may be rewritten.
    const int index = policy_.neverRewrittenIndex;
    return index < 0 || index >= frame.GetLength() ||
           frame.GetBytes()[static_cast<std::size_t>(index)] != policy_.neverRewrittenByte;
}

void CQueueStepper::Reset()
{
    failedHead_ = nullptr;
    failedWrites_ = 0;
}

}  // namespace platform
