// The engine's receiver and dispatch, fed bytes without a port: where a
// frame starts, when it is complete, what a bad or oversized frame does, and
// which reply removes the head.
#include <gtest/gtest.h>

#include "LinkSupport.h"
#include "brevik/model/BrevikFrames.h"

using namespace brevtest;
using brevik::WM_DEVICE_ID_CHANGED;
using brevik::WM_LEVELS_UPDATED;
using brevik::WM_READBACK_COMPLETE;

TEST(BrevikReceiver, WhereAFrameStarts)
{
    const Bytes frame = Frame(0x53, 3, 3, {12});
    // b3 200 in the real frame's header makes the false header around it
    // announce 200 payload bytes.
    const Bytes inside = Frame(0x53, 3, 3, {12}, 200);
    struct Case {
        const char* what;
        std::vector<Bytes> reads;
        bool recognised;
    };
    const std::vector<Case> cases = {
        {"FF A5 in one read", {Cat({{0xFF}, frame})}, true},
        {"FF at the end of one read, A5 at the start of the next",
         {{0x10, 0xFF}, frame}, true},
        {"FF FF A5", {Cat({{0xFF, 0xFF}, frame})}, true},
        {"the program's own preamble FF A5 A5 before a frame", {Cat({{0xFF, 0xA5, 0xA5}, frame})}, false},
        {"FF 00 A5", {Cat({{0xFF, 0x00}, frame})}, false},
        {"no FF at all", {frame}, false},
        {"FF 00 A5 ... then FF A5 further on", {Cat({{0xFF, 0x00}, frame, {0xFF}, frame})}, true},
        {"one byte a read", {}, true},
        {"a real start inside a false header too long for any reply",
         {Cat({{0xFF, 0xA5, 0x00, 0x00, 0x00, 0xFF}, inside})}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineFixture f;
        if (c.reads.empty()) {
            for (std::uint8_t b : Wire(frame))
                f.Feed({b});
        }
        for (const Bytes& read : c.reads)
            f.Feed(read);
        EXPECT_EQ(f.Count(WM_LEVELS_UPDATED), c.recognised ? 1u : 0u);
        EXPECT_EQ(f.engine.GetMeter(0), c.recognised ? 12 : 0);
        EXPECT_FALSE(f.engine.IsSynced());
    }
}

TEST(BrevikReceiver, BadFramesAreDroppedAndTheNextGoodOneIsTaken)
{
    Bytes badEnd = Wire(Frame(0x52, 2, 0, {}));
    badEnd.back() = 0xAB;
    Bytes badXor = Wire(Frame(0x52, 2, 0, {}));
    badXor[badXor.size() - 2] ^= 0x01;
    Bytes unknownType = Wire(Frame(0x54, 2, 0, {}));
    // 139 payload bytes fit the 150-byte buffer; 140 do not.
    Bytes oversize = Wire(Frame(0x53, 3, 3, Bytes(140, 1)));
    Bytes largest = Wire(Frame(0x53, 3, 3, Bytes(139, 11)));

    struct Case {
        const char* what;
        Bytes bytes;
        int removed;
        Bytes request = WriteRequest();
    };
    const std::vector<Case> cases = {
        {"wrong end byte", badEnd, 0},
        {"wrong XOR", badXor, 0},
        {"unknown type", unknownType, 0},
        {"oversize announcement, hunted on", Cat({oversize, Ack()}), 1},
        {"largest frame the buffer holds", largest, 1, ReadRequest(3, 3)},
        {"a bad frame, then a good one in the same read", Cat({badXor, Ack()}), 1},
        {"two replies in one read: the second finds an unwritten head", Cat({Ack(), Ack()}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineFixture f;
        f.QueueWritten(3, c.request);
        f.Feed(c.bytes);
        EXPECT_EQ(f.engine.QueueSize(), 3 - c.removed);
        EXPECT_FALSE(f.engine.IsSynced());
        EXPECT_TRUE(f.boxes.empty());
    }
}

TEST(BrevikReceiver, OversizeFramesNeverWritePastTheBuffer)
{
    EngineFixture f;
    f.QueueWritten(1);
    // Announces 255 payload bytes and sends them; everything after the
    // header is hunted through for FF A5 again.
    Bytes flood = Cat({{0xFF, 0xA5, 0x53, 1, 0, 3, 3, 0, 0, 255}, Bytes(300, 0x5A)});
    f.Feed(flood);
    EXPECT_EQ(f.engine.QueueSize(), 1);
    f.Feed(Ack());
    EXPECT_EQ(f.engine.QueueSize(), 0);
}

TEST(BrevikReceiver, OnlyAWrittenHeadIsRemoved)
{
    EngineFixture f;
    f.engine.Enqueue(std::make_unique<platform::CSendData>(WriteRequest(), true));
    f.engine.Enqueue(std::make_unique<platform::CSendData>(Frame(0xA2, 3, 3, Bytes(8, 0)), true));
    f.Feed(Ack());
    EXPECT_EQ(f.engine.QueueSize(), 2) << "a reply before anything was written answers nothing";

    f.WriteHead();
    EXPECT_TRUE(f.engine.IsHeadWritten());
    // A head marked to be written again (a retry) has still been written.
    f.engine.QueueHead()->SetToSend(true);
    f.Feed(Ack());
    EXPECT_EQ(f.engine.QueueSize(), 1);
    EXPECT_FALSE(f.engine.IsHeadWritten());
    f.Feed(Wire(Frame(0x53, 3, 5, {40, 0})));
    EXPECT_EQ(f.engine.QueueSize(), 1) << "the new head has not been written";
    EXPECT_EQ(f.engine.GetTemperature(), 40);

    f.engine.ClearQueue();
    f.Feed(Ack());
    f.Feed(Wire(Frame(0x51, 2, 0, {}, 0, 0)));
    EXPECT_EQ(f.engine.QueueSize(), 0);
}

TEST(BrevikReceiver, EveryReplyTypeRemovesTheHead)
{
    struct Case {
        const char* what;
        Bytes reply;
    };
    const std::vector<Case> cases = {
        {"status", Wire(Frame(0x51, 2, 0, {}, 0, 7))},
        {"acknowledgement of another device id", Wire(Frame(0x52, 2, 0, {}, 0, 99))},
        {"data of an unknown block", Wire(Frame(0x53, 4, 0, {1, 2, 3}))},
        {"data of an unknown system code", Wire(Frame(0x53, 3, 9, {1}))},
        {"input dump of channel 4 (ignored)", Wire(Frame(0x53, 1, 4, DumpPayload({}, true)))},
        {"output dump of channel 8 (ignored)", Wire(Frame(0x53, 2, 8, DumpPayload({}, false)))},
        {"temperature of the wrong length", Wire(Frame(0x53, 3, 5, {1}))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineFixture f;
        f.QueueWritten(2, RequestAnsweredBy(c.reply));
        f.Feed(c.reply);
        EXPECT_EQ(f.engine.QueueSize(), 1);
        EXPECT_EQ(f.Count(WM_DEVICE_ID_CHANGED), 0u);
    }
}

TEST(BrevikReceiver, DeviceIdConfirmationIsToldBeforeTheHeadGoes)
{
    EngineFixture f;
    f.QueueWritten(3);
    int sizeSeen = -1;
    f.owner.onMessage = [&](platform::UINT msg, platform::WPARAM, platform::LPARAM) -> platform::LRESULT {
        if (msg == WM_DEVICE_ID_CHANGED)
            sizeSeen = f.engine.QueueSize();
        return 0;
    };
    f.Feed(Wire(Frame(0x51, 3, 0x16, {5}, 0, 0)));
    EXPECT_EQ(f.Count(WM_DEVICE_ID_CHANGED), 1u);
    EXPECT_EQ(sizeSeen, 3);
    EXPECT_EQ(f.engine.QueueSize(), 2);

    // The handler empties the queue and queues a fresh frame: the status
    // reply removes nothing more.
    f.owner.onMessage = [&](platform::UINT msg, platform::WPARAM, platform::LPARAM) -> platform::LRESULT {
        if (msg == WM_DEVICE_ID_CHANGED) {
            f.engine.ClearQueue();
            f.engine.Enqueue(std::make_unique<platform::CSendData>(Frame(0xA2, 3, 5, {}), true));
        }
        return 0;
    };
    f.Feed(Wire(Frame(0x51, 3, 0x16, {5}, 0, 0)));
    EXPECT_EQ(f.Count(WM_DEVICE_ID_CHANGED), 2u);
    EXPECT_EQ(f.engine.QueueSize(), 1);
}

TEST(BrevikReceiver, OpeningOrClosingStartsTheReceiverAfresh)
{
    EngineFixture f;
    const Bytes reply = Levels({13});
    f.Feed(Bytes(reply.begin(), reply.begin() + 6));
    EXPECT_TRUE(f.engine.IsSynced());
    EXPECT_FALSE(f.engine.ClosePort()) << "no port was open";
    EXPECT_FALSE(f.engine.IsSynced());
    f.Feed(Bytes(reply.begin() + 6, reply.end()));
    EXPECT_EQ(f.Count(WM_LEVELS_UPDATED), 0u);

    f.Feed(Bytes(reply.begin(), reply.begin() + 4));
    f.engine.SetMessageHook([](const QString&, unsigned) {});
    EXPECT_FALSE(f.engine.OpenPort("/dev/no-such-line", &f.owner));
    EXPECT_FALSE(f.engine.IsSynced());
}

TEST(BrevikReceiver, AHandlerThatClosesThePortEndsTheRead)
{
    EngineFixture f;
    f.owner.onMessage = [&](platform::UINT msg, platform::WPARAM, platform::LPARAM) -> platform::LRESULT {
        if (msg == WM_LEVELS_UPDATED)
            f.engine.ClosePort();
        return 0;
    };
    f.Feed(Cat({Levels({1}), Levels({2})}));
    EXPECT_EQ(f.Count(WM_LEVELS_UPDATED), 1u);
    EXPECT_EQ(f.engine.GetMeter(0), 1);
}

TEST(BrevikReceiver, AHandlerFindsTheReceiverHunting)
{
    EngineFixture f;
    bool syncedInHandler = true;
    f.owner.onMessage = [&](platform::UINT msg, platform::WPARAM, platform::LPARAM) -> platform::LRESULT {
        if (msg == WM_LEVELS_UPDATED)
            syncedInHandler = f.engine.IsSynced();
        return 0;
    };
    f.Feed(Levels({4}));
    EXPECT_FALSE(syncedInHandler);
}

TEST(BrevikReceiver, UnableToOpenIsShownAtOnceOutsideTheReceiveStep)
{
    EngineFixture f;
    EXPECT_FALSE(f.engine.OpenPort("/dev/no-such-line", &f.owner));
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_EQ(f.boxes[0], QString("Unable to open COM-port"));
    EXPECT_FALSE(f.engine.IsPortOpen());
}
