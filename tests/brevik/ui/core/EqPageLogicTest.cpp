/*
 * Tests the EQ page logic for one channel's bands. A test seeds band filters in the program and
 * refreshes on a side and channel. It then commits values through the logic's handlers. The checks
 * cover the stored filter, its pending mark and the logic's shown copy of the band, including type
 * lists per side, clamped display, gain-based bypass and edits following the last refresh.
 */
#include <gtest/gtest.h>

#include "brevik/ui/core/EqPageLogic.h"

namespace brevik {
namespace {

class EqPageLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears pending marks so checks see only what the logic marks.
        data.SetAllDirty(0);
        logic.SetProgram(&data);
        logic.SetSelection(&selection);
    }
    // Reads the output record of the selected channel number, so it only matches the logic on
    // output selections.
    CFilter& Band(int band) { return data.GetOutput(selection.Channel).GetFilter(band); }
    void Load(int isInput, int channel)
    {
        selection = SelectionFor(isInput != 0, channel, isInput ? int(kInputTabEq) : int(kOutputTabEq));
        logic.Refresh();
    }

    CAudio_Data data;
    ChannelSelection selection = SelectionFor(false, 1, kOutputTabEq);
    CEqPageLogic logic;
};

TEST_F(EqPageLogicTest, InputBandsOfferOnlyPeakingAndAShelfFromAFileSelectsNoType)
{
    data.GetInput(0).GetFilter(3).SetType(kFilterLowShelf);
    Load(1, 0);
    // Input bands list only peaking. A low shelf from a file selects no item (-1) but still counts
    // as a shelf.
    EXPECT_EQ(logic.TypeItemCount(), 1);
    EXPECT_EQ(logic.Band(0).TypeItem, 0);
    EXPECT_EQ(logic.Band(3).TypeItem, -1);
    EXPECT_TRUE(logic.Band(3).Shelf);
    EXPECT_FALSE(logic.OnType(3, kFilterHighShelf));
    EXPECT_TRUE(logic.OnType(3, kFilterPeaking));
    EXPECT_EQ(data.GetInput(0).GetFilter(3).GetType(), kFilterPeaking);
    EXPECT_FALSE(logic.Band(3).Shelf);

    Load(0, 1);
    // Output bands offer three types.
    EXPECT_EQ(logic.TypeItemCount(), 3);
}

TEST_F(EqPageLogicTest, ValuesOutsideTheControlsShowLimitedAndTheBandKeepsThem)
{
    Band(0).SetFrequency(10);
    Band(1).SetBandwidthIndex(400);
    Band(2).SetGainIndex(-20);
    Band(3).SetGainIndex(360);
    Band(3).SetFlat(true);
    Band(4).SetSlope(5);
    // The seeding above is cleared again so the pending checks below start from nothing.
    data.SetAllDirty(0);
    Load(0, 1);

    // Each out-of-range value shows at the nearest limit or, for a slope outside the list, as no
    // item.
    EXPECT_EQ(logic.Band(0).Frequency, kMinFrequency);
    EXPECT_EQ(logic.Band(1).Bandwidth, kMaxBandwidthIndex);
    EXPECT_EQ(logic.Band(2).Gain, 0);
    EXPECT_EQ(logic.Band(3).Gain, kFlatGainIndex) << "a bypassed band shows 0.0 dB";
    EXPECT_TRUE(logic.Band(3).Bypassed);
    EXPECT_EQ(logic.Band(4).SlopeItem, -1);
    EXPECT_EQ(Band(0).GetFreq(), 10);
    EXPECT_EQ(Band(3).GetGainIndex(), 360);
    for (int band = 0; band < kBandsPerChannel; ++band)
        EXPECT_FALSE(Band(band).IsPending()) << band;

    // The shown value is where editing starts: committing it stores it.
    EXPECT_TRUE(logic.OnFrequency(0, logic.Band(0).Frequency));
    EXPECT_EQ(Band(0).GetFreq(), kMinFrequency);
}

TEST_F(EqPageLogicTest, TypeChangesMoveBetweenBandwidthAndShelfSlope)
{
    Load(0, 1);
    // Recommitting peaking on a peaking band returns false and marks nothing.
    EXPECT_FALSE(logic.OnType(2, kFilterPeaking));
    EXPECT_FALSE(Band(2).IsPending());

    EXPECT_TRUE(logic.OnType(2, kFilterLowShelf));
    EXPECT_TRUE(logic.Band(2).Shelf);
    // On outputs the type item index equals the filter type value.
    EXPECT_EQ(logic.Band(2).TypeItem, kFilterLowShelf);
    EXPECT_TRUE(logic.OnType(2, kFilterHighShelf));
    EXPECT_TRUE(logic.Band(2).Shelf);
    EXPECT_TRUE(logic.OnSlope(2, 1));
    EXPECT_EQ(Band(2).GetSlope(), 1);
    // Switching back to peaking marks only band 2.
    EXPECT_TRUE(logic.OnType(2, kFilterPeaking));
    EXPECT_FALSE(logic.Band(2).Shelf);
    EXPECT_TRUE(Band(2).IsPending());
    EXPECT_FALSE(Band(1).IsPending());
}

// One gain commit on band 2: stored gain and bypass, typed gain, whether it changes the band, and
// the gain and bypass after.
struct GainCase {
    const char* name;
    int stored;
    bool bypassed;
    int typed;
    bool changes;
    int storedAfter;
    bool bypassedAfter;
};

class EqGainTest : public EqPageLogicTest, public ::testing::WithParamInterface<GainCase> {};

TEST_P(EqGainTest, TypedGainAgainstWhatTheBandSoundsLike)
{
    const GainCase& c = GetParam();
    Band(2).SetGainIndex(c.stored);
    Band(2).SetFlat(c.bypassed);
    data.SetAllDirty(0);
    Load(0, 1);

    EXPECT_EQ(logic.OnGain(2, c.typed), c.changes);
    EXPECT_EQ(Band(2).IsPending(), c.changes);
    EXPECT_EQ(Band(2).GetGainIndex(), c.storedAfter);
    EXPECT_EQ(Band(2).IsFlat(), c.bypassedAfter);
    EXPECT_EQ(logic.Band(2).Bypassed, c.bypassedAfter);
    // A bypassed band shows kFlatGainIndex whatever gain it stores.
    EXPECT_EQ(logic.Band(2).Gain, c.bypassedAfter ? kFlatGainIndex : c.storedAfter);
}

// Going by the case names, index 300 is 0.0 dB and 301 a tenth above. Typing 300 on an active band
// bypasses it and stores 300. Typing the stored 360 on a bypassed band switches it on. Typing 300
// on a bypassed band changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, EqGainTest,
    ::testing::Values(GainCase{"ZeroDbBypasses", 360, false, 300, true, 300, true},
                      GainCase{"TenthAboveZeroIsOn", 300, true, 301, true, 301, false},
                      GainCase{"SameGainNothing", 360, false, 360, false, 360, false},
                      GainCase{"StoredGainOfBypassedBandSwitchesOn", 360, true, 360, true, 360, false},
                      GainCase{"ZeroDbOnBypassedBandNothing", 360, true, 300, false, 360, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EqPageLogicTest, SwitchBypassesAndRestoresTheStoredGainButNotAtZeroDb)
{
    Band(1).SetGainIndex(360);
    Load(0, 1);
    // The switch bypasses the band, showing flat gain. Switching again restores the stored 360.
    EXPECT_TRUE(logic.OnSwitch(1));
    EXPECT_TRUE(logic.Band(1).Bypassed);
    EXPECT_EQ(logic.Band(1).Gain, kFlatGainIndex);
    EXPECT_TRUE(Band(1).IsFlat());
    EXPECT_TRUE(logic.OnSwitch(1));
    EXPECT_FALSE(logic.Band(1).Bypassed);
    EXPECT_EQ(logic.Band(1).Gain, 360);
    EXPECT_FALSE(Band(1).IsFlat());

    data.SetAllDirty(0);
    EXPECT_FALSE(logic.OnSwitch(0)) << "a band at 0.0 dB stays bypassed";
    EXPECT_TRUE(Band(0).IsFlat());
    EXPECT_FALSE(Band(0).IsPending());
    EXPECT_EQ(CEqPageLogic::SwitchText(true), "ByPass");
    EXPECT_EQ(CEqPageLogic::SwitchText(false), "On");
}

// Committing what is shown for each field returns false and marks nothing.
TEST_F(EqPageLogicTest, UnchangedValuesRaiseNothing)
{
    Load(0, 1);
    const EqBandShown shown = logic.Band(4);
    EXPECT_FALSE(logic.OnFrequency(4, shown.Frequency));
    EXPECT_FALSE(logic.OnBandwidth(4, shown.Bandwidth));
    EXPECT_FALSE(logic.OnSlope(4, Band(4).GetSlope()));
    EXPECT_FALSE(logic.OnGain(4, shown.Gain));
    EXPECT_FALSE(Band(4).IsPending());
    // A real change is stored and marked.
    EXPECT_TRUE(logic.OnBandwidth(4, 100));
    EXPECT_EQ(Band(4).GetBandwidthIndex(), 100);
    EXPECT_TRUE(Band(4).IsPending());
}

TEST_F(EqPageLogicTest, EditsLandOnTheChannelOfTheLastRefresh)
{
    Load(0, 1);
    selection = SelectionFor(true, 0, kInputTabGain);  // the view moved on
    // The edit reaches output 1, the channel of the last refresh, not the newly selected input.
    EXPECT_TRUE(logic.OnFrequency(5, 1234));
    EXPECT_EQ(data.GetOutput(1).GetFilter(5).GetFreq(), 1234);
    EXPECT_NE(data.GetInput(0).GetFilter(5).GetFreq(), 1234);
}

TEST_F(EqPageLogicTest, ReloadShowsOneBandAfterADrag)
{
    Load(0, 1);
    const EqBandShown before = logic.Band(1);
    Band(1).SetFrequency(800);
    Band(2).SetFrequency(2000);
    Band(2).SetGainIndex(250);
    Band(2).SetBandwidthIndex(45);
    // Only band 2 is reread; band 1 keeps its shown values despite its new frequency.
    logic.ReloadBand(2);
    EXPECT_EQ(logic.Band(2).Frequency, 2000);
    EXPECT_EQ(logic.Band(2).Gain, 250);
    EXPECT_EQ(logic.Band(2).Bandwidth, 45);
    EXPECT_FALSE(logic.Band(2).Bypassed);
    EXPECT_EQ(logic.Band(1), before);
}

}  // namespace
}  // namespace brevik
