#pragma once
// One command frame waiting to be written to a processor, and the first-in
// first-out queue of such frames that a link object holds. Both programs use
// these classes the same way: a builder makes a frame with its to-send flag
// clear (Brevik's may carry the read-back flags), and queueing it marks it,
// so the next queue step writes it.
//
// The queue owns its frames: removing the head or clearing the queue destroys
// them, and so does destroying the queue.

#include <any>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>

#include "platform/Archive.h"

namespace platform {

class CSendData {
public:
    CSendData() = default;
    // A frame with its bytes (0xA5 first, 0xAA last, no preamble), to-send
    // clear until it is queued.
    explicit CSendData(Bytes bytes) : bytes_(std::move(bytes)) {}

    // The frame bytes; the length always matches them.
    void SetData(Bytes bytes) { bytes_ = std::move(bytes); }
    const std::uint8_t* GetData() const { return bytes_.data(); }
    int GetLength() const { return static_cast<int>(bytes_.size()); }
    const Bytes& GetBytes() const { return bytes_; }

    // Timer ticks counted since the frame was written.
    void SetWaitCount(int count) { waitCount_ = count; }
    int GetWaitCount() const { return waitCount_; }

    // Set: the next queue step writes the frame. Queueing sets it; the queue
    // step clears it once written and sets it again for a rewrite.
    void SetToSend(bool toSend) { toSend_ = toSend; }
    bool GetToSend() const { return toSend_; }

    // Brevik: the frame is one of the read-back requests made on connecting,
    // and the last of them.
    void SetReadback(bool readback) { readback_ = readback; }
    bool IsReadback() const { return readback_; }
    void SetLastReadback(bool last) { lastReadback_ = last; }
    bool IsLastReadback() const { return lastReadback_; }

    // What the frame's builder wants to know of it again once it has been
    // written or answered (Brevik: what a level block stands for), of the
    // builder's own type; BuilderNote gives it back as that type, or null
    // when the frame carries none or one of another type.
    template <class Note>
    void SetBuilderNote(Note note)
    {
        builderNote_ = std::move(note);
    }
    template <class Note>
    const Note* BuilderNote() const
    {
        return std::any_cast<Note>(&builderNote_);
    }

private:
    Bytes bytes_;
    int waitCount_ = 0;
    bool toSend_ = false;
    bool readback_ = false;
    bool lastReadback_ = false;
    std::any builderNote_;
};

class CSendDataQueue {
public:
    CSendDataQueue() = default;
    CSendDataQueue(const CSendDataQueue&) = delete;
    CSendDataQueue& operator=(const CSendDataQueue&) = delete;
    CSendDataQueue(CSendDataQueue&&) = default;
    CSendDataQueue& operator=(CSendDataQueue&&) = default;

    // Appends a frame marked to-send; the queue owns it from now on. A
    // missing frame (a builder that had nothing to build) queues nothing.
    void Enqueue(std::unique_ptr<CSendData> frame);
    // The frame in flight, or null when the queue is empty.
    CSendData* QueueHead() const;
    // Destroys the head so that the next frame becomes the head; nothing
    // happens on an empty queue (a late reply after the queue was cleared).
    void DequeueHead();
    // Destroys every frame, head first.
    void ClearQueue();
    int QueueSize() const { return static_cast<int>(frames_.size()); }
    bool IsEmpty() const { return frames_.empty(); }
    // Frame i counted from the head, or null when there is none.
    CSendData* At(int index) const;

private:
    std::deque<std::unique_ptr<CSendData>> frames_;
};

}  // namespace platform
