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
    CSendData corvane(B({0xA5, 0x57, 0xAA}));
    EXPECT_FALSE(corvane.GetToSend());
    EXPECT_EQ(corvane.GetWaitCount(), 0);
    EXPECT_FALSE(corvane.IsReadback());
    EXPECT_FALSE(corvane.IsLastReadback());
    ASSERT_EQ(corvane.GetLength(), 3);
    EXPECT_EQ(corvane.GetData()[1], 0x57);

    CSendData brevik(B({0xA5, 0xA2, 0xAA}), true);
    EXPECT_TRUE(brevik.GetToSend());
    brevik.SetReadback(true);
    brevik.SetLastReadback(true);
    EXPECT_TRUE(brevik.IsReadback());
    EXPECT_TRUE(brevik.IsLastReadback());

    // Replacing the bytes keeps the length in step with them.
    brevik.SetData(B({1, 2, 3, 4, 5}));
    EXPECT_EQ(brevik.GetLength(), 5);
}

// Frames leave in the order they came; a frame behind the head keeps its
// flags untouched until it becomes the head.
TEST(SendDataQueue, FirstInFirstOut)
{
    CSendDataQueue queue;
    auto a = Frame('A');
    a->SetToSend(true);
    queue.Enqueue(std::move(a));
    auto b = Frame('B');
    b->SetToSend(true);
    queue.Enqueue(std::move(b));
    ASSERT_EQ(queue.QueueSize(), 2);

    // The head is written and waits; B stays to-send with no wait.
    CSendData* head = queue.QueueHead();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->GetData()[1], 'A');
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
