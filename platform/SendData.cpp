/*
 * Keeps frames in a deque of owning pointers: Enqueue marks a frame and appends it at the back,
 * the head is read and removed at the front, and At looks up by position from the head without
 * taking ownership.
 */
#include "platform/SendData.h"

namespace platform {

void CSendDataQueue::Enqueue(std::unique_ptr<CSendData> frame)
{
    if (!frame)
        return;
    frame->SetToSend(true);
    frames_.push_back(std::move(frame));
}

CSendData* CSendDataQueue::QueueHead() const
{
    return frames_.empty() ? nullptr : frames_.front().get();
}

void CSendDataQueue::DequeueHead()
{
    if (!frames_.empty())
        frames_.pop_front();
}

void CSendDataQueue::ClearQueue()
{
    while (!frames_.empty())
        frames_.pop_front();
}

CSendData* CSendDataQueue::At(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= frames_.size())
        return nullptr;
    return frames_[static_cast<std::size_t>(index)].get();
}

}  // namespace platform
