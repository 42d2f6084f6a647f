#pragma once
// What a link offers the step that drives its send queue: the frame in
// flight, writing it, removing it, and whether the line is still there.
// Both programs' links provide it; the queue step (device search, a panel's
// or a view's send cycle) works on nothing else, so it is tested without a
// port.
#include "platform/OwedAnswers.h"
#include "platform/SendData.h"

namespace platform {

class ILinkQueue {
public:
    virtual ~ILinkQueue() = default;
    // The frame in flight, or null on an empty queue.
    virtual CSendData* QueueHead() const = 0;
    // Writes the preamble and the head frame; true when every byte of the
    // frame was taken. False on an empty queue. Flags are the caller's.
    virtual bool SendHead() = 0;
    // Destroys the head; nothing on an empty queue.
    virtual void DequeueHead() = 0;
    virtual int QueueSize() const = 0;
    virtual bool IsPortOpen() const = 0;
    // Answers the line still owes for heads written more than once and
    // already answered; null for a queue that keeps no such account.
    virtual COwedAnswers* OwedAnswers() { return nullptr; }
};

}  // namespace platform
