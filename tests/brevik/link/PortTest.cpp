// The engine on a bare pseudo-terminal: the bytes SendHead puts on the line,
// and a receive step called again from inside one of its own messages.
#include <gtest/gtest.h>

#include "platform/serial/PtyHelpers.h"
#include "support/TestSupport.h"
#include "tests/brevik/link/LinkSupport.h"

using namespace brevtest;
using serialtest::BarePty;
using testsupport::Hex;

TEST(BrevikPort, SendHeadWritesThePreambleAndTheFrame)
{
    BarePty master;
    ASSERT_TRUE(master.Ok());
    EngineFixture f;
    ASSERT_TRUE(f.engine.OpenPort(master.Path(), &f.owner));
    EXPECT_TRUE(f.engine.IsPortOpen());
    // An empty queue gives false before anything is written to the line.
    EXPECT_FALSE(f.engine.SendHead()) << "nothing queued";

    brevik::CAudio_Data program;
    program.SetDeviceId(1);
    f.engine.Enqueue(program.BuildTemperaturePoll());
    f.engine.Enqueue(program.BuildLevelPoll());
    EXPECT_TRUE(f.engine.SendHead());
    // Only the head, the temperature poll queued first, reaches the master side; the level poll
    // stays queued.
    EXPECT_EQ(Hex(master.Read(14)), "FF A5 A5 A5 A2 01 00 03 05 00 00 00 A5 AA");
    EXPECT_TRUE(f.engine.QueueHead()->GetToSend()) << "SendHead leaves the flags to the queue step";
    // Sending does not take the head off: both frames stay until a reply removes them.
    EXPECT_EQ(f.engine.QueueSize(), 2);

    EXPECT_TRUE(f.engine.ClosePort());
    EXPECT_FALSE(f.engine.IsPortOpen());
    EXPECT_EQ(f.engine.GetWindow(), nullptr);
    // A second close finds the port already closed and returns false.
    EXPECT_FALSE(f.engine.ClosePort());
    EXPECT_EQ(f.engine.QueueSize(), 2) << "closing leaves the queue alone";
    EXPECT_TRUE(f.boxes.empty());
}

TEST(BrevikPort, AReceiveStepCalledFromItsOwnMessageIsNotReentered)
{
    BarePty master;
    ASSERT_TRUE(master.Ok());
    EngineFixture f;
    int depth = 0;
    int deepest = 0;
    // Comm events with received characters are routed into OnReceive, as a window would, and each
    // levels message calls OnReceive again from inside the step.
    f.owner.onMessage = [&](platform::UINT msg, platform::WPARAM w, platform::LPARAM) -> platform::LRESULT {
        if (msg == platform::WM_DEFAULT_COM_MSG && (platform::LoWord(w) & platform::EV_RXCHAR)) {
            f.engine.OnReceive();
        } else if (msg == brevik::WM_LEVELS_UPDATED) {
            ++depth;
            deepest = std::max(deepest, depth);
            f.engine.OnReceive();  // a handler that pumps the line itself
            --depth;
        }
        return 0;
    };
    ASSERT_TRUE(f.engine.OpenPort(master.Path(), &f.owner));
    // 40 level replies of 24 bytes: more than one read of 150 bytes.
    Bytes burst;
    // Reply i carries twelve levels of i % 6; forty replies of 24 bytes make 960 bytes.
    for (int i = 0; i < 40; ++i)
        burst = Cat({burst, Levels(Bytes(12, static_cast<std::uint8_t>(i % 6)))});
    master.Write(burst);
    ASSERT_TRUE(PumpUntil([&] { return f.Count(brevik::WM_LEVELS_UPDATED) == 40; }, 3000))
        << f.Count(brevik::WM_LEVELS_UPDATED);
    // A depth of 1 means the nested OnReceive returned without delivering another levels message.
    EXPECT_EQ(deepest, 1);
    // The last reply, i = 39, stores 39 % 6 = 3 in meter 11, so the final stored value comes from
    // the last reply.
    EXPECT_EQ(f.engine.GetMeter(11), 39 % 6);
}
