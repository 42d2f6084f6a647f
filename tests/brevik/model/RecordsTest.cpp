/*
 * Checks the channel records and the program that holds them. It covers the values a new record
 * starts with, which pending flag each setter raises, and how the drawn curve joins the filter sum
 * to the channel gain. It also covers what CopyFrom takes over, and what a new program's routes,
 * pending flags, plot sizes, device texts and stored heat state look like. The pending flags are
 * what the scheduler turns into frames, so these tests fix which block each change lands in. The
 * plot numbers follow from kPlot and the DbToY and FreqToX scales.
 */
#include "brevik/model/Audio_Data.h"
#include "brevik/model/ProgramFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace brevik;

namespace {

// The tests read this as a 600 by 300 plot whose origin sits 35 px right and 10 px down, so every
// y below is DbToY(...) + 10 and every x is FreqToX(...) + 35.
const Rect kPlot{35, 10, 635, 310};

// Keeps every byte of the fixed name field, trailing NULs included, so that the padding itself can
// be compared.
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
    // 400 is the 0 dB gain index, as ChannelGainDb(400) == 0 shows.
    EXPECT_EQ(in.GetGain(), 400);
    EXPECT_EQ(in.GetLevelAux(), 0);
    EXPECT_EQ(in.GetGateThreshold(), 0);
    EXPECT_EQ(in.GetGateAttack(), 0);
    EXPECT_EQ(in.GetGateRelease(), 0);
    // 9, 8 and 7 are the same parameter numbers the scheduler's frames carry for the name, level
    // and dynamics blocks.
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
    // Eight filters are six EQ bands plus the two crossover filters; GetHighPass and GetLowPass
    // are references into that same array, with the low-pass in slot 7.
    EXPECT_EQ(out.GetFilterCount(), 8);
    EXPECT_EQ(out.GetCrossoverId(), 6);
    EXPECT_EQ(&out.GetHighPass(), &out.GetFilter(CAudio_OutData::HighPassIndex()));
    EXPECT_EQ(&out.GetLowPass(), &out.GetFilter(7));
}

TEST(BrevikRecords, SettersStoreAndRaiseOnlyTheirOwnBlock)
{
    CAudio_InData in;
    // Eleven characters are cut to the eight-byte field.
    in.SetName("ABCDEFGHIJK");
    EXPECT_EQ(NameOf(in.GetNameBytes()), "ABCDEFGH");
    EXPECT_TRUE(in.IsNamePending());
    // A shorter name must clear the bytes the longer one left, or "Kick" would read back as
    // "KickEFGH".
    in.SetName("Kick");
    EXPECT_EQ(NameOf(in.GetNameBytes()), platform::ByteString("Kick\0\0\0\0", 8));
    EXPECT_EQ(in.GetName(), "Kick");
    EXPECT_FALSE(in.IsLevelPending());
    EXPECT_FALSE(in.IsGatePending());
    in.SetGateThreshold(30);
    EXPECT_TRUE(in.IsGatePending());
    EXPECT_FALSE(in.IsLevelPending());
    // Only the low eight bits are kept: 0x1FF stores 0xFF.
    in.SetTailByte(0x1FF);
    EXPECT_EQ(in.GetTailByte(), 0xFF);

    CAudio_OutData out;
    out.SetGain(520);
    EXPECT_TRUE(out.IsLevelPending());
    EXPECT_FALSE(out.IsNamePending());
    EXPECT_FALSE(out.IsLimiterPending());
    // A channel-level change must not mark any EQ band pending.
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(out.GetFilter(i).IsPending());
    out.SetLimiterRelease(3);
    EXPECT_TRUE(out.IsLimiterPending());
}

TEST(BrevikRecords, CurveIsTheFilterSumMovedByTheChannelGain)
{
    CAudio_OutData out;
    out.SetCurveRect(kPlot);
    // DbToY(0, 300) is 100, plus the plot top of 10, so a flat curve lies at y 110.
    const int zero = DbToY(0.0, 300) + 10;
    for (const Point& p : out.GetCurve())
        ASSERT_EQ(p.y, zero);
    EXPECT_EQ(out.GetGainLine(), zero);

    out.SetGain(520);  // +12 dB: moves only at the next update
    EXPECT_EQ(out.GetCurve()[100].y, zero);
    out.UpdateCurve();
    // +12 dB is DbToY(12, 300) = 40, plus 10, giving 50; the whole curve moves up by 12 × 5 = 60
    // px.
    EXPECT_EQ(out.GetGainLine(), DbToY(12.0, 300) + 10);
    for (const Point& p : out.GetCurve())
        ASSERT_EQ(p.y, zero - 60);

    out.GetFilter(0).SetFrequency(1000);
    out.GetFilter(0).SetGainIndex(400);  // +10 dB band
    out.UpdateCurve();
    // Each curve point is the EQ sum at that point shifted by the same 60 px gain offset; the +10
    // dB band lifts point 136 above the flat level.
    EXPECT_EQ(out.GetCurve()[136].y, out.GetEq().GetCurve()[136].y - 60);
    EXPECT_LT(out.GetCurve()[136].y, zero - 60);
}

TEST(BrevikRecords, CopyTakesTheSettingsButNotNamesCodesOrPending)
{
    // The source record gets settings in each area CopyFrom should carry: switch, delay, gain,
    // tail byte, gate, a band, polarity, limiter and high-pass.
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
    // The default name pending is cleared first, so the later check proves the copy does not raise
    // it again.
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
    // The sent frequency is taken too, so no crossover ramp from the old value follows the copy.
    EXPECT_EQ(out.GetHighPass().GetSentFrequency(), 200);

    // Names, channel number and curve visibility stay the destination's own: input 0 keeps "A" and
    // output 3 keeps "4".
    EXPECT_EQ(in.GetName(), "A");
    EXPECT_EQ(out.GetName(), "4");
    EXPECT_EQ(out.GetChannelNumber(), 3);
    EXPECT_TRUE(out.IsCurveVisible());
    // A copy raises no pending block, so nothing is sent for it.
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
    // Inputs are named by letter and outputs by one-based number, each with a fixed curve colour.
    const Look inputs[] = {{"A", {255, 0, 0}}, {"B", {255, 255, 0}}, {"C", {0, 255, 0}}, {"D", {34, 188, 211}}};
    const Look outputs[] = {{"1", {0, 0, 255}},     {"2", {255, 0, 255}},   {"3", {255, 255, 196}},
                            {"4", {255, 128, 128}}, {"5", {128, 255, 255}}, {"6", {128, 128, 255}},
                            {"7", {255, 128, 192}}, {"8", {255, 128, 64}}};
    for (int i = 0; i < 4; ++i) {
        const CAudio_InData& r = data.GetInput(i);
        EXPECT_EQ(r.GetName(), inputs[i].name);
        // Single-character default names are followed by seven NUL bytes.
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
    // Indexes outside 0..3 for inputs and 0..7 for outputs throw rather than wrap.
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
    // One call on the program passes the plot rectangle to every record and to every filter of
    // each record.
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
            // Both the channel curve and its EQ curve sample the same frequency grid, shifted by
            // the plot's left edge of 35.
            ASSERT_EQ(r.GetCurve()[i].x, FreqToX(FrequencyGrid[i], 600) + 35);
            ASSERT_EQ(r.GetEq().GetCurve()[i].x, FreqToX(FrequencyGrid[i], 600) + 35);
        }
        // Off crossover markers at the plot's ends.
        EXPECT_EQ(r.GetHighPass().GetBandHandle(), (Rect{27, 10 + DbToY(5.0, 300), 43, 26 + DbToY(5.0, 300)}));
        // The low-pass marker is 16 px wide, centred on the right edge at x 635, so it ends at
        // 643.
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
    // Slots 1 to 9 hold texts; 0 and 10 are dropped on set and read back as empty.
    data.SetDeviceText(1, "first");
    data.SetDeviceText(9, "last");
    data.SetDeviceText(0, "x");
    data.SetDeviceText(10, "x");
    EXPECT_EQ(data.GetDeviceText(1), "first");
    EXPECT_EQ(data.GetDeviceText(9), "last");
    EXPECT_EQ(data.GetDeviceText(0), "");
    EXPECT_EQ(data.GetDeviceText(10), "");
}

// A program file holds what a held output comes back to, never the heat's
// mute; a file loaded during the heat gives the value it comes back to.
TEST(BrevikModel, ProgramFileHoldsWhatAHeldOutputReturnsTo)
{
    CAudio_Data program;
    // Output 1 is on, then held off for the heat; the stored file must hold its on state of 1, not
    // the hold's mute.
    program.GetOutput(1).HoldOffForHeat();
    CAudio_Data stored;
    ASSERT_TRUE(LoadProgram(stored, StoreProgram(program)));
    EXPECT_EQ(stored.GetOutput(1).GetOn(), 1);
    EXPECT_FALSE(stored.GetOutput(1).IsHeldForHeat());

    CAudio_Data file;
    // Loading into held outputs keeps them held and muted, and only takes the file's on value as
    // what each returns to: 0 for output 1 and 1 for output 2.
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
