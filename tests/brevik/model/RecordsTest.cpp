#include "brevik/model/Audio_Data.h"
#include "brevik/model/ProgramFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace brevik;

namespace {

const Rect kPlot{35, 10, 635, 310};

platform::ByteString NameOf(const CChannelRecord::NameBytes& bytes)
{
    return platform::ByteString(bytes.begin(), bytes.end());
}

}  // namespace

TEST(BrevikRecords, NewRecordsHoldTheDefaults)
{
    const CAudio_InData in;
    EXPECT_EQ(in.GetOn(), 1);
    EXPECT_EQ(in.GetPolarity(), 0);
    EXPECT_EQ(in.GetDelay(), 0);
    EXPECT_EQ(in.GetGain(), 400);
    EXPECT_EQ(in.GetLevelAux(), 0);
    EXPECT_EQ(in.GetGateThreshold(), 0);
    EXPECT_EQ(in.GetGateAttack(), 0);
    EXPECT_EQ(in.GetGateRelease(), 0);
    EXPECT_EQ(in.GetNameCode(), 9);
    EXPECT_EQ(in.GetLevelCode(), 8);
    EXPECT_EQ(in.GetDynamicsCode(), 7);
    EXPECT_EQ(NameOf(in.GetNameBytes()), platform::ByteString(8, '\0'));
    EXPECT_FALSE(in.IsNamePending());
    EXPECT_FALSE(in.IsLevelPending());
    EXPECT_FALSE(in.IsGatePending());
    EXPECT_EQ(in.GetBandCount(), 6);

    const CAudio_OutData out;
    EXPECT_EQ(out.GetOn(), 1);
    EXPECT_EQ(out.GetGain(), 400);
    EXPECT_EQ(out.GetLevelAux(), 1);
    EXPECT_EQ(out.GetLimiterThreshold(), 40);
    EXPECT_EQ(out.GetLimiterAttack(), 0);
    EXPECT_EQ(out.GetLimiterRelease(), 0);
    EXPECT_EQ(out.GetDynamicsCode(), 7);
    EXPECT_EQ(NameOf(out.GetNameBytes()), platform::ByteString(8, '\0'));
    EXPECT_FALSE(out.IsNamePending());
    EXPECT_FALSE(out.IsLimiterPending());
    EXPECT_EQ(out.GetFilterCount(), 8);
    EXPECT_EQ(out.GetCrossoverId(), 6);
    EXPECT_EQ(&out.GetHighPass(), &out.GetFilter(CAudio_OutData::HighPassIndex()));
    EXPECT_EQ(&out.GetLowPass(), &out.GetFilter(7));
}

TEST(BrevikRecords, SettersStoreAndRaiseOnlyTheirOwnBlock)
{
    CAudio_InData in;
    in.SetName("ABCDEFGHIJK");
    EXPECT_EQ(NameOf(in.GetNameBytes()), "ABCDEFGH");
    EXPECT_TRUE(in.IsNamePending());
    in.SetName("Kick");
    EXPECT_EQ(NameOf(in.GetNameBytes()), platform::ByteString("Kick\0\0\0\0", 8));
    EXPECT_EQ(in.GetName(), "Kick");
    EXPECT_FALSE(in.IsLevelPending());
    EXPECT_FALSE(in.IsGatePending());
    in.SetGateThreshold(30);
    EXPECT_TRUE(in.IsGatePending());
    EXPECT_FALSE(in.IsLevelPending());
    in.SetTailByte(0x1FF);
    EXPECT_EQ(in.GetTailByte(), 0xFF);

    CAudio_OutData out;
    out.SetGain(520);
    EXPECT_TRUE(out.IsLevelPending());
    EXPECT_FALSE(out.IsNamePending());
    EXPECT_FALSE(out.IsLimiterPending());
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(out.GetFilter(i).IsPending());
    out.SetLimiterRelease(3);
    EXPECT_TRUE(out.IsLimiterPending());
}

TEST(BrevikRecords, CurveIsTheFilterSumMovedByTheChannelGain)
{
    CAudio_OutData out;
    out.SetCurveRect(kPlot);
    const int zero = DbToY(0.0, 300) + 10;
    for (const Point& p : out.GetCurve())
        ASSERT_EQ(p.y, zero);
    EXPECT_EQ(out.GetGainLine(), zero);

    out.SetGain(520);  // +12 dB: moves only at the next update
    EXPECT_EQ(out.GetCurve()[100].y, zero);
    out.UpdateCurve();
    EXPECT_EQ(out.GetGainLine(), DbToY(12.0, 300) + 10);
    for (const Point& p : out.GetCurve())
        ASSERT_EQ(p.y, zero - 60);

    out.GetFilter(0).SetFrequency(1000);
    out.GetFilter(0).SetGainIndex(400);  // +10 dB band
    out.UpdateCurve();
    EXPECT_EQ(out.GetCurve()[136].y, out.GetEq().GetCurve()[136].y - 60);
    EXPECT_LT(out.GetCurve()[136].y, zero - 60);
}

TEST(BrevikRecords, CopyTakesTheSettingsButNotNamesCodesOrPending)
{
    CAudio_Data received;
    CAudio_InData& rin = received.GetInput(0);
    rin.SetOn(0);
    rin.SetDelay(1234);
    rin.SetGain(350);
    rin.SetTailByte(5);
    rin.SetGateThreshold(44);
    rin.GetFilter(2).SetFrequency(3000);
    CAudio_OutData& rout = received.GetOutput(3);
    rout.SetPolarity(1);
    rout.SetLimiterThreshold(300);
    rout.SetLimiterAttack(50);
    rout.GetHighPass().SetFrequency(200);

    CAudio_Data doc;
    CAudio_InData& in = doc.GetInput(0);
    CAudio_OutData& out = doc.GetOutput(3);
    in.SetNamePending(0);
    out.SetNamePending(0);
    out.SetCurveShown(1);
    in.CopyFrom(rin);
    out.CopyFrom(rout);

    EXPECT_EQ(in.GetOn(), 0);
    EXPECT_EQ(in.GetDelay(), 1234);
    EXPECT_EQ(in.GetGain(), 350);
    EXPECT_EQ(in.GetTailByte(), 5);
    EXPECT_EQ(in.GetGateThreshold(), 44);
    EXPECT_EQ(in.GetFilter(2).GetFrequency(), 3000);
    EXPECT_EQ(out.GetPolarity(), 1);
    EXPECT_EQ(out.GetLimiterThreshold(), 300);
    EXPECT_EQ(out.GetLimiterAttack(), 50);
    EXPECT_EQ(out.GetHighPass().GetFrequency(), 200);
    EXPECT_EQ(out.GetHighPass().GetSentFrequency(), 200);

    EXPECT_EQ(in.GetName(), "A");
    EXPECT_EQ(out.GetName(), "4");
    EXPECT_EQ(out.GetChannelNumber(), 3);
    EXPECT_TRUE(out.IsCurveVisible());
    EXPECT_FALSE(in.IsLevelPending() || in.IsGatePending() || in.IsNamePending());
    EXPECT_FALSE(out.IsLevelPending() || out.IsLimiterPending() || out.IsNamePending());
    EXPECT_FALSE(in.GetFilter(2).IsPending());
}

TEST(BrevikModel, NewProgramHoldsTheRoutesWithTheirNamesAndColours)
{
    const CAudio_Data data;
    EXPECT_EQ(data.GetSource(), 0);
    EXPECT_EQ(data.GetProgramName(), "NewProgram");
    EXPECT_EQ(data.GetDeviceId(), 0);
    EXPECT_EQ(data.GetB3(), 0);
    EXPECT_EQ(data.GetDownloadMode(), 0);
    EXPECT_EQ(data.GetFileHeader(), 1);
    EXPECT_EQ(data.GetDeviceValueB(), 10);
    EXPECT_EQ(data.GetInRoute().GetCount(), 4);
    EXPECT_EQ(data.GetOutRoute().GetCount(), 8);

    struct Look { const char* name; Rgb colour; };
    const Look inputs[] = {{"A", {255, 0, 0}}, {"B", {255, 255, 0}}, {"C", {0, 255, 0}}, {"D", {34, 188, 211}}};
    const Look outputs[] = {{"1", {0, 0, 255}},     {"2", {255, 0, 255}},   {"3", {255, 255, 196}},
                            {"4", {255, 128, 128}}, {"5", {128, 255, 255}}, {"6", {128, 128, 255}},
                            {"7", {255, 128, 192}}, {"8", {255, 128, 64}}};
    for (int i = 0; i < 4; ++i) {
        const CAudio_InData& r = data.GetInput(i);
        EXPECT_EQ(r.GetName(), inputs[i].name);
        EXPECT_EQ(NameOf(r.GetNameBytes()).substr(1), platform::ByteString(7, '\0'));
        EXPECT_EQ(r.GetCurveColor(), inputs[i].colour) << i;
        EXPECT_EQ(r.GetChannelNumber(), i);
    }
    for (int i = 0; i < 8; ++i) {
        const CAudio_OutData& r = data.GetOutput(i);
        EXPECT_EQ(r.GetName(), outputs[i].name);
        EXPECT_EQ(r.GetCurveColor(), outputs[i].colour) << i;
        EXPECT_EQ(r.GetChannelNumber(), i);
    }
    EXPECT_THROW(data.GetInput(4), std::out_of_range);
    EXPECT_THROW(data.GetOutput(-1), std::out_of_range);
}

// What the scheduler starts from: a new program already has every name and
// every crossover filter pending, and nothing else.
TEST(BrevikModel, NewProgramHasEveryNameAndCrossoverPending)
{
    const CAudio_Data data;
    auto check = [](const CChannelRecord& r) {
        EXPECT_TRUE(r.IsNamePending());
        EXPECT_FALSE(r.IsLevelPending());
        for (int j = 0; j < 6; ++j)
            EXPECT_FALSE(r.GetFilter(j).IsPending());
        EXPECT_TRUE(r.GetHighPass().IsPending());
        EXPECT_TRUE(r.GetLowPass().IsPending());
    };
    for (int i = 0; i < 4; ++i) {
        check(data.GetInput(i));
        EXPECT_FALSE(data.GetInput(i).IsGatePending());
    }
    for (int i = 0; i < 8; ++i) {
        check(data.GetOutput(i));
        EXPECT_FALSE(data.GetOutput(i).IsLimiterPending());
    }
}

TEST(BrevikModel, CurveRectReachesEveryRecordAndFilter)
{
    CAudio_Data data;
    data.SetCurveRect(kPlot);
    EXPECT_EQ(data.GetPlotWidth(), 600);
    EXPECT_EQ(data.GetPlotHeight(), 300);
    auto check = [](const CChannelRecord& r) {
        EXPECT_EQ(r.GetPlotWidth(), 600);
        EXPECT_EQ(r.GetPlotHeight(), 300);
        for (int j = 0; j < r.GetFilterCount(); ++j) {
            EXPECT_EQ(r.GetFilter(j).GetPlotWidth(), 600);
            EXPECT_EQ(r.GetFilter(j).GetPlotHeight(), 300);
        }
        for (int i = 0; i < kGridPoints; ++i) {
            ASSERT_EQ(r.GetCurve()[i].x, FreqToX(FrequencyGrid[i], 600) + 35);
            ASSERT_EQ(r.GetEq().GetCurve()[i].x, FreqToX(FrequencyGrid[i], 600) + 35);
        }
        // Off crossover markers at the plot's ends.
        EXPECT_EQ(r.GetHighPass().GetBandHandle(), (Rect{27, 10 + DbToY(5.0, 300), 43, 26 + DbToY(5.0, 300)}));
        EXPECT_EQ(r.GetLowPass().GetBandHandle().right, 600 + 8 + 35);
    };
    for (int i = 0; i < 4; ++i)
        check(data.GetInput(i));
    for (int i = 0; i < 8; ++i)
        check(data.GetOutput(i));
}

TEST(BrevikModel, DeviceTextsOutsideOneToNineAreIgnored)
{
    CAudio_Data data;
    data.SetDeviceText(1, "first");
    data.SetDeviceText(9, "last");
    data.SetDeviceText(0, "x");
    data.SetDeviceText(10, "x");
    EXPECT_EQ(data.GetDeviceText(1), "first");
    EXPECT_EQ(data.GetDeviceText(9), "last");
    EXPECT_EQ(data.GetDeviceText(0), "");
    EXPECT_EQ(data.GetDeviceText(10), "");
}

namespace {

// The level block as the scheduler would build it now has been answered.
void BlockAnswered(CAudio_OutData& r)
{
    r.LevelBlockAnswered(r.GetOn(), r.LevelBlockStandsFor());
}

}  // namespace

// The heat's mute is the program's: it marks nothing, and the output comes
// back to its value from before the heat, to the device's from a read that
// lands meanwhile, or to the user's own commit. Once the device has answered
// the mute, its off is that mute, not a value of the device's own.
TEST(BrevikRecords, HeatHoldReturnsToTheDevicesOrTheUsersValue)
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
        CAudio_OutData record;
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
                BlockAnswered(record);
            record.TakeDeviceValues(device);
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
TEST(BrevikRecords, TheHeatsMuteOnTheDeviceIsNotTheDevicesValueAfterTheHold)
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
        CAudio_OutData record;
        record.SetOn(static_cast<std::uint8_t>(c.onBefore));
        record.HoldOffForHeat();
        record.SetLevelPending(0);
        BlockAnswered(record);
        c.endHold(record);
        if (c.onSentAfter) {
            record.SetLevelPending(0);
            BlockAnswered(record);
        }
        // The link starts again: nothing pending, nothing marked.
        record.SetLevelPending(0);
        record.SetAllUserMarks(false);

        CAudio_OutData device;
        device.SetOn(0);
        device.SetGain(123);
        record.TakeDeviceValues(device);
        EXPECT_EQ(record.GetGain(), 123);
        EXPECT_EQ(record.GetOn(), c.onAfterRead);
        EXPECT_EQ(record.IsLevelPending(), c.onAfterRead == 1) << "the device plays again";
    }
}

// A program file holds what a held output comes back to, never the heat's
// mute; a file loaded during the heat gives the value it comes back to.
TEST(BrevikModel, ProgramFileHoldsWhatAHeldOutputReturnsTo)
{
    CAudio_Data program;
    program.GetOutput(1).HoldOffForHeat();
    CAudio_Data stored;
    ASSERT_TRUE(LoadProgram(stored, StoreProgram(program)));
    EXPECT_EQ(stored.GetOutput(1).GetOn(), 1);
    EXPECT_FALSE(stored.GetOutput(1).IsHeldForHeat());

    CAudio_Data file;
    file.GetOutput(1).SetOn(0);
    file.GetOutput(2).SetOn(1);
    program.GetOutput(2).SetOn(0);
    program.GetOutput(2).HoldOffForHeat();
    ASSERT_TRUE(LoadProgram(program, StoreProgram(file)));
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(program.GetOutput(i).IsHeldForHeat());
        EXPECT_EQ(program.GetOutput(i).GetOn(), 0);
        EXPECT_EQ(program.GetOutput(i).GetHeatReturnOn(), i == 2 ? 1 : 0);
    }
}
