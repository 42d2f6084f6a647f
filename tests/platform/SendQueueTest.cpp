#include "platform/SendData.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/TestSupport.h"

using platform::CSendData;
using platform::CSendDataQueue;
using testsupport::B;

namespace {

std::unique_ptr<CSendData> Frame(std::uint8_t tag)
{
    return std::make_unique<CSendData>(B({0xA5, tag, 0xAA}));
}

}  // namespace

TEST(SendData, StartsUnwrittenWithNoWaitAndOwnsItsBytes)
{
    CSendData frame(B({0xA5, 0x57, 0xAA}));
    EXPECT_FALSE(frame.GetToSend());
    EXPECT_EQ(frame.GetWaitCount(), 0);
    EXPECT_FALSE(frame.IsReadback());
    EXPECT_FALSE(frame.IsLastReadback());
    ASSERT_EQ(frame.GetLength(), 3);
    EXPECT_EQ(frame.GetData()[1], 0x57);

    CSendData readback(B({0xA5, 0xA2, 0xAA}));
    readback.SetReadback(true);
    readback.SetLastReadback(true);
    EXPECT_TRUE(readback.IsReadback());
    EXPECT_TRUE(readback.IsLastReadback());

    // Replacing the bytes keeps the length in step with them.
    readback.SetData(B({1, 2, 3, 4, 5}));
    EXPECT_EQ(readback.GetLength(), 5);
}

// Queueing marks a frame to-send. Frames leave in the order they came; a
// frame behind the head keeps its flags untouched until it becomes the head.
TEST(SendDataQueue, FirstInFirstOut)
{
    CSendDataQueue queue;
    queue.Enqueue(Frame('A'));
    queue.Enqueue(Frame('B'));
    ASSERT_EQ(queue.QueueSize(), 2);

    // The head is written and waits; B stays to-send with no wait.
    CSendData* head = queue.QueueHead();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->GetData()[1], 'A');
    EXPECT_TRUE(head->GetToSend());
    head->SetToSend(false);
    head->SetWaitCount(head->GetWaitCount() + 1);
    EXPECT_TRUE(queue.At(1)->GetToSend());
    EXPECT_EQ(queue.At(1)->GetWaitCount(), 0);

    queue.DequeueHead();
    ASSERT_EQ(queue.QueueSize(), 1);
    EXPECT_EQ(queue.QueueHead()->GetData()[1], 'B');
    EXPECT_TRUE(queue.QueueHead()->GetToSend());
    EXPECT_EQ(queue.At(1), nullptr);
    EXPECT_EQ(queue.At(-1), nullptr);
}

// Ownership: the sanitizer build reports any frame leaked or freed twice by
// dequeueing, clearing or destroying a queue that still holds frames.
TEST(SendDataQueue, OwnsItsFramesThroughDequeueClearAndDestruction)
{
    {
        CSendDataQueue queue;
        for (std::uint8_t i = 0; i < 3; ++i)
            queue.Enqueue(Frame(i));
        queue.ClearQueue();
        EXPECT_EQ(queue.QueueSize(), 0);
        EXPECT_EQ(queue.QueueHead(), nullptr);
        queue.ClearQueue();  // clearing an empty queue is harmless

        queue.Enqueue(Frame('x'));
        queue.Enqueue(Frame('y'));
        queue.DequeueHead();
        // Destroyed here with one frame still queued.
    }
    {
        CSendDataQueue from;
        from.Enqueue(Frame('m'));
        CSendDataQueue to(std::move(from));
        EXPECT_EQ(to.QueueSize(), 1);
    }
}

// A late reply after the queue was emptied, or a builder that had nothing to
// build, leaves the queue as it is.
TEST(SendDataQueue, EmptyQueueAndMissingFramesAreHarmless)
{
    CSendDataQueue queue;
    queue.DequeueHead();
    EXPECT_EQ(queue.QueueSize(), 0);
    EXPECT_TRUE(queue.IsEmpty());
    queue.Enqueue(nullptr);
    EXPECT_EQ(queue.QueueSize(), 0);
    EXPECT_EQ(queue.QueueHead(), nullptr);
}
