// The heat's hold on an output: what it comes back to, and what the device
// was told of it, which tells the heat's mute on the device from the
// output's own off.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "brevik/model/Audio_Data.h"
#include "brevik/ui/core/HeatHold.h"

namespace brevik {
namespace {

// Output 0 of a program, the heat's hold on it and a device to read.
struct Bench {
    CAudio_Data program;
    CHeatHold hold{program};
    CAudio_OutData& record = program.GetOutput(0);

    // The level block as the scheduler would build it now has been answered.
    void BlockAnswered() { hold.Answered(*program.BuildOutputLevelFrame(0)); }
    void Read(const CAudio_OutData& device) { record.TakeDeviceValues(device, hold.TakeDeviceOnByte(0, device.GetOn())); }
};

// The heat's mute is the program's: it marks nothing, and the output comes
// back to its value from before the heat, to the device's from a read that
// lands meanwhile, or to the user's own commit. Once the device has answered
// the mute, its off is that mute, not a value of the device's own.
TEST(HeatHold, ReturnsToTheDevicesOrTheUsersValue)
{
    struct Case {
        const char* what;
        int onBefore;
        std::function<void(CAudio_OutData&)> beforeHold;  // the user's commits before the heat
        int deviceOn;                                     // -1: no read lands during the heat
        std::function<void(CAudio_OutData&)> duringHold;  // the user's commits during the heat
        int onWhileHot;
        int onAfter;
        bool muteSent = false;  // the heat's mute went out before the read
    };
    const auto nothing = [](CAudio_OutData&) {};
    const std::vector<Case> cases = {
        {"on, no read", 1, nothing, -1, nothing, 0, 1},
        {"muted, no read", 0, nothing, -1, nothing, 0, 0},
        {"on, the device's muted", 1, nothing, 0, nothing, 0, 0},
        {"muted, the device's on", 0, nothing, 1, nothing, 0, 1},
        {"the user's mute before the heat outlasts the read", 1, [](CAudio_OutData& r) { r.SetOn(0); }, 1, nothing,
         0, 0},
        {"turned on by the user during the heat", 1, nothing, 0, [](CAudio_OutData& r) { r.SetOn(1); }, 1, 1},
        {"turned on and muted again during the heat", 0, nothing, 1,
         [](CAudio_OutData& r) {
             r.SetOn(1);
             r.SetOn(0);
         },
         0, 0},
        {"on, the device off by the heat's mute", 1, nothing, 0, nothing, 0, 1, true},
        {"muted, the device off by the heat's mute", 0, nothing, 0, nothing, 0, 0, true},
        {"muted, the device on though the heat's mute went out", 0, nothing, 1, nothing, 0, 1, true},
        {"on, the device off by the heat's mute, muted by the user", 1, nothing, 0,
         [](CAudio_OutData& r) { r.SetOn(0); }, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench bench;
        CAudio_OutData& record = bench.record;
        record.SetOn(static_cast<std::uint8_t>(c.onBefore));
        // The link starts: nothing pending, nothing marked.
        record.SetLevelPending(0);
        record.SetAllUserMarks(false);
        c.beforeHold(record);
        record.SetLevelPending(0);

        record.HoldOffForHeat();
        EXPECT_EQ(record.GetOn(), 0);
        EXPECT_TRUE(record.IsLevelPending());
        EXPECT_TRUE(record.IsHeldForHeat());
        if (c.deviceOn >= 0) {
            CAudio_OutData device;
            device.SetOn(static_cast<std::uint8_t>(c.deviceOn));
            device.SetGain(123);
            record.SetLevelPending(0);
            if (c.muteSent)
                bench.BlockAnswered();
            bench.Read(device);
            EXPECT_EQ(record.GetGain(), 123);
            EXPECT_EQ(record.IsLevelPending(), c.deviceOn != 0) << "a device that plays is muted too";
        }
        c.duringHold(record);
        EXPECT_EQ(record.GetOn(), c.onWhileHot);
        EXPECT_EQ(record.GetHeatReturnOn(), c.onAfter);

        record.SetLevelPending(0);
        const bool wasHeld = record.IsHeldForHeat();
        EXPECT_EQ(record.EndHeatHold(), wasHeld && c.onAfter == 1);
        EXPECT_EQ(record.GetOn(), c.onAfter);
        EXPECT_EQ(record.IsLevelPending(), wasHeld && c.onAfter == 1);
        EXPECT_FALSE(record.IsHeldForHeat());
        EXPECT_FALSE(record.EndHeatHold());
    }
}

// The device answered the heat's mute and the hold ended before it was read
// again (the heat passed, or the user pressed while unlinked): the device's
// off is still the heat's, so the output takes its own value from before the
// heat and goes out when that is on. A press made while unlinked is given up
// like any other change, and an on value the device answered and no longer
// reports is the device's own off.
TEST(HeatHold, TheHeatsMuteOnTheDeviceIsNotTheDevicesValueAfterTheHold)
{
    struct Case {
        const char* what;
        int onBefore;
        std::function<void(CAudio_OutData&)> endHold;
        bool onSentAfter;  // the output's on value went out before the read
        int onAfterRead;
    };
    const auto heatPasses = [](CAudio_OutData& r) { r.EndHeatHold(); };
    const std::vector<Case> cases = {
        {"on, the heat passed", 1, heatPasses, false, 1},
        {"muted, the heat passed", 0, heatPasses, false, 0},
        {"muted, turned on by the user while unlinked", 0, [](CAudio_OutData& r) { r.SetOn(1); }, false, 0},
        {"on, muted by the user while unlinked", 1, [](CAudio_OutData& r) { r.SetOn(0); }, false, 1},
        {"on, the heat passed, the on went out", 1, heatPasses, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench bench;
        CAudio_OutData& record = bench.record;
        record.SetOn(static_cast<std::uint8_t>(c.onBefore));
        record.HoldOffForHeat();
        record.SetLevelPending(0);
        bench.BlockAnswered();
        c.endHold(record);
        if (c.onSentAfter) {
            record.SetLevelPending(0);
            bench.BlockAnswered();
        }
        // The link starts again: nothing pending, nothing marked.
        record.SetLevelPending(0);
        record.SetAllUserMarks(false);

        CAudio_OutData device;
        device.SetOn(0);
        device.SetGain(123);
        bench.Read(device);
        EXPECT_EQ(record.GetGain(), 123);
        EXPECT_EQ(record.GetOn(), c.onAfterRead);
        EXPECT_EQ(record.IsLevelPending(), c.onAfterRead == 1) << "the device plays again";
    }
}

// The hold and what the device was told belong to one processor: a link to
// it again keeps them, also after another was linked meanwhile; one to
// another port or id starts without them (the output back at what it
// returns to, its off on the device its own); a confirmed id change goes
// with the processor.
TEST(HeatHold, BelongsToOneProcessor)
{
    struct Case {
        const char* what;
        const char* port;
        int id;
        std::function<void(CHeatHold&)> between;
        bool same;
    };
    const auto nothing = [](CHeatHold&) {};
    const std::vector<Case> cases = {
        {"the same port and id", "/dev/a", 1, nothing, true},
        {"another port", "/dev/b", 1, nothing, false},
        {"another id on the line", "/dev/a", 2, nothing, false},
        {"the id the processor was changed to", "/dev/a", 2, [](CHeatHold& h) { h.IdChanged("/dev/a", 1, 2); }, true},
        {"an id change of another processor", "/dev/a", 1, [](CHeatHold& h) { h.IdChanged("/dev/b", 1, 2); }, true},
        {"the id this one was changed from", "/dev/a", 1, [](CHeatHold& h) { h.IdChanged("/dev/a", 1, 2); }, false},
        {"the same again after another", "/dev/a", 1,
         [](CHeatHold& h) {
             h.LinkStarts("/dev/a", 2, nullptr);
             h.LinkEnds();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench bench;
        std::vector<std::pair<int, bool>> shown;
        const auto show = [&](int output, bool on) { shown.push_back({output, on}); };
        EXPECT_FALSE(bench.hold.LinkStarts("/dev/a", 1, show)) << "the first link";
        bench.hold.Temperature(CHeatHold::kHotAt, show);
        EXPECT_TRUE(bench.hold.IsHot());
        EXPECT_EQ(bench.record.GetOn(), 0);
        bench.BlockAnswered();  // the heat's mute is on the device
        bench.hold.LinkEnds();
        c.between(bench.hold);
        shown.clear();

        bench.hold.LinkStarts(c.port, c.id, show);
        EXPECT_EQ(bench.hold.IsHot(), c.same);
        EXPECT_EQ(bench.record.IsHeldForHeat(), c.same);
        EXPECT_EQ(bench.record.GetOn(), c.same ? 0 : 1);
        if (!c.same) {
            EXPECT_EQ(shown, (std::vector<std::pair<int, bool>>{{0, true}, {1, true}, {2, true}, {3, true}}));
        }
        EXPECT_TRUE(bench.hold.LinkStarts(c.port, c.id, nullptr)) << "the processor of the link before";
        // The device reports its output off: the heat's mute where the
        // processor is the one told so, its own off elsewhere.
        EXPECT_EQ(bench.hold.TakeDeviceOnByte(0, 0), c.same ? 1 : 0);
    }
}

}  // namespace
}  // namespace brevik
