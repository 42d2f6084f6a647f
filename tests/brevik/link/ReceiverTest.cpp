// The engine's reply handling, fed bytes without a port: which reply removes
// the head, what a reply of an unknown type does, and the box of a port that
// will not open. How the receiver cuts the line into frames is tested with
// the links' shared core.
#include <gtest/gtest.h>

#include "brevik/model/BrevikFrames.h"
#include "tests/brevik/link/LinkSupport.h"

using namespace brevtest;
using brevik::WM_DEVICE_ID_CHANGED;
using brevik::WM_LEVELS_UPDATED;
using brevik::WM_READBACK_COMPLETE;

// A reply of a type the program does not know is dropped: the written head
// stays.
TEST(BrevikReceiver, AnUnknownReplyTypeTakesNothingOff)
{
    EngineFixture f;
    f.QueueWritten(3);
    f.Feed(Wire(Frame(0x54, 2, 0, {})));
    EXPECT_EQ(f.engine.QueueSize(), 3);
    EXPECT_FALSE(f.engine.IsSynced());
    EXPECT_TRUE(f.boxes.empty());
}

// On a line shared with another processor, that one's answers and reports
// are not the linked device's: they take nothing off and store nothing.
TEST(BrevikReceiver, AnotherDevicesRepliesTakeNothingOffAndStoreNothing)
{
    EngineFixture f;
    f.engine.SetDeviceId(1);
    f.QueueWritten(1, Frame(0xA2, 3, 5, {}));
    f.Feed(Wire(Frame(0x53, 3, 5, {100, 1}, 0, 2)));
    f.Feed(Wire(Frame(0x53, 3, 3, Bytes(12, 5), 0, 2)));
    EXPECT_EQ(f.engine.QueueSize(), 1);
    EXPECT_EQ(f.engine.GetTemperature(), brevik::CCommand::kDefaultTemperature);
    EXPECT_EQ(f.engine.GetProtection(), 0);
    EXPECT_EQ(f.engine.GetMeter(0), 0);
    EXPECT_EQ(f.Count(brevik::WM_TEMPERATURE_RECEIVED) + f.Count(brevik::WM_LEVELS_UPDATED), 0u);

    f.Feed(Wire(Frame(0x53, 3, 3, Bytes(12, 4))));  // the linked device's own report
    EXPECT_EQ(f.engine.GetMeter(0), 4);
    f.Feed(Wire(Frame(0x53, 3, 5, {40, 0})));
    EXPECT_EQ(f.engine.QueueSize(), 0);
    EXPECT_EQ(f.engine.GetTemperature(), 40);
}

TEST(BrevikReceiver, OnlyAWrittenHeadIsRemoved)
{
    EngineFixture f;
    f.engine.Enqueue(std::make_unique<platform::CSendData>(WriteRequest()));
    f.engine.Enqueue(std::make_unique<platform::CSendData>(Frame(0xA2, 3, 3, Bytes(8, 0))));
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
        {"acknowledgement", Wire(Frame(0x52, 2, 0, {}))},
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
            f.engine.Enqueue(std::make_unique<platform::CSendData>(Frame(0xA2, 3, 5, {})));
        }
        return 0;
    };
    f.Feed(Wire(Frame(0x51, 3, 0x16, {5}, 0, 0)));
    EXPECT_EQ(f.Count(WM_DEVICE_ID_CHANGED), 2u);
    EXPECT_EQ(f.engine.QueueSize(), 1);
}

TEST(BrevikReceiver, UnableToOpenIsShownAtOnceOutsideTheReceiveStep)
{
    EngineFixture f;
    EXPECT_FALSE(f.engine.OpenPort("/dev/no-such-line", &f.owner));
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_EQ(f.boxes[0], QString("Unable to open COM-port"));
    EXPECT_FALSE(f.engine.IsPortOpen());
}
