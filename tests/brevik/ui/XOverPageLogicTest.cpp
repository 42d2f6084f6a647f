/*
 * Tests the crossover page logic on output record 2. Each test seeds that record's high-pass and
 * low-pass filters, settles them, and refreshes the logic. It then calls the logic's edit handlers
 * and checks both the stored filter and what the logic shows. The logic holds pointers to the
 * fixture's program and selection, so reassigning the selection only matters at the next Refresh.
 * Edits land on the record taken at that Refresh.
 */
#include <gtest/gtest.h>

#include "brevik/ui/core/XOverPageLogic.h"
#include "tests/brevik/ui/PageRig.h"

namespace brevik {
namespace {

class XOverPageLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        logic.SetProgram(&data);
        logic.SetSelection(&selection);
    }
    // Always output 2, matching the selection's initialiser; reassigning the selection does not
    // move it.
    CChannelRecord& Record() { return data.GetOutput(2); }
    void Settle() { pagetests::SettleChanges(data, Record()); }
    void Load()
    {
        // Settling before Refresh clears the marks left by a test's own setup writes, so later
        // IsPending checks see only what the logic marked.
        Settle();
        logic.Refresh();
    }

    CAudio_Data data;
    ChannelSelection selection = SelectionFor(false, 2, kOutputTabXOver);
    CXOverPageLogic logic;
};

// One frequency edit: the two starting frequencies, which filter is typed into, the typed value
// and whether the logic takes it.
struct FrequencyCase {
    const char* name;
    int highPass;
    int lowPass;
    int filter;
    int typed;
    bool accepted;
};

class XOverFrequencyTest : public XOverPageLogicTest, public ::testing::WithParamInterface<FrequencyCase> {};

TEST_P(XOverFrequencyTest, HighPassStaysAtOrBelowLowPass)
{
    const FrequencyCase& c = GetParam();
    Record().GetHighPass().SetFrequency(c.highPass);
    Record().GetLowPass().SetFrequency(c.lowPass);
    Load();
    CFilter& f = c.filter == kXOverHighPass ? Record().GetHighPass() : Record().GetLowPass();
    const int before = f.GetFreq();

    EXPECT_EQ(logic.OnFrequency(c.filter, c.typed), c.accepted);
    // A refused value leaves the stored frequency and pending mark untouched; an accepted one is
    // stored and marked for sending.
    EXPECT_EQ(f.GetFreq(), c.accepted ? c.typed : before);
    EXPECT_EQ(f.IsPending(), c.accepted);
    EXPECT_EQ(logic.Shown(c.filter).Frequency, f.GetFreq());
}

// With high pass 100 and low pass 5000, typing 6000 into the high pass would cross the low pass
// and is refused, while 5000 equals it and is taken; 299 against a high pass of 300 is the same
// rule from the low-pass side.
INSTANTIATE_TEST_SUITE_P(
    Cases, XOverFrequencyTest,
    ::testing::Values(FrequencyCase{"HighPassAboveLowPassRefused", 100, 5000, kXOverHighPass, 6000, false},
                      FrequencyCase{"HighPassAtLowPassTaken", 100, 5000, kXOverHighPass, 5000, true},
                      FrequencyCase{"LowPassBelowHighPassRefused", 300, 8000, kXOverLowPass, 299, false},
                      FrequencyCase{"LowPassAtHighPassTaken", 300, 8000, kXOverLowPass, 300, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(XOverPageLogicTest, AlignmentSetWhenItDiffersAndNoneShownOutsideItsCodes)
{
    Record().GetHighPass().SetAlignment(kAlignLR);
    // 7 is outside the alignment codes, so the low pass is expected to show -1.
    Record().GetLowPass().SetAlignment(7);
    Load();
    EXPECT_EQ(logic.Shown(kXOverHighPass).Alignment, kAlignLR);
    EXPECT_EQ(logic.Shown(kXOverLowPass).Alignment, -1);

    EXPECT_TRUE(logic.OnAlignment(kXOverHighPass, kAlignBessel));
    EXPECT_EQ(Record().GetHighPass().GetAlignment(), kAlignBessel);
    EXPECT_EQ(logic.Shown(kXOverHighPass).Alignment, kAlignBessel);
    Settle();
    // Recommitting the alignment already stored returns false and marks nothing, unlike the slope
    // below.
    EXPECT_FALSE(logic.OnAlignment(kXOverHighPass, kAlignBessel));
    EXPECT_FALSE(Record().GetHighPass().IsPending());

    // A filter shown as -1 still takes a valid alignment, and the shown value then follows it.
    EXPECT_TRUE(logic.OnAlignment(kXOverLowPass, kAlignButterworth));
    EXPECT_EQ(Record().GetLowPass().GetAlignment(), kAlignButterworth);
    EXPECT_EQ(logic.Shown(kXOverLowPass).Alignment, kAlignButterworth);
}

TEST_F(XOverPageLogicTest, ChoosingTheSameSlopeSendsItAgain)
{
    Load();
    EXPECT_TRUE(logic.OnSlope(kXOverLowPass, 2));
    EXPECT_EQ(Record().GetLowPass().GetSlope(), 2);
    Settle();
    // The slope already stored is committed again: it returns true and marks only the low pass
    // pending.
    EXPECT_TRUE(logic.OnSlope(kXOverLowPass, 2));
    EXPECT_TRUE(Record().GetLowPass().IsPending());
    EXPECT_FALSE(Record().GetHighPass().IsPending());
}

TEST_F(XOverPageLogicTest, ReloadAfterADragShowsOnlyThatFrequency)
{
    Load();
    Record().GetLowPass().SetAlignment(kAlignLR);
    Record().GetLowPass().SetFrequency(4000);
    Record().GetHighPass().SetFrequency(90);
    // Kept so the reloads below can be checked not to touch the high pass.
    const XOverShown high = logic.Shown(kXOverHighPass);

    // Reloading the low-pass index picks up the new frequency only; the alignment written to the
    // record is not shown.
    logic.ReloadCrossover(CChannelRecord::LowPassIndex());
    EXPECT_EQ(logic.Shown(kXOverLowPass).Frequency, 4000);
    EXPECT_EQ(logic.Shown(kXOverLowPass).Alignment, kAlignButterworth) << "alignment is not reloaded";
    EXPECT_EQ(logic.Shown(kXOverHighPass), high);
    // 3 is neither crossover index, so nothing shown changes.
    logic.ReloadCrossover(3);
    EXPECT_EQ(logic.Shown(kXOverHighPass), high);
    logic.ReloadCrossover(CChannelRecord::HighPassIndex());
    EXPECT_EQ(logic.Shown(kXOverHighPass).Frequency, 90);
}

TEST_F(XOverPageLogicTest, InputRecordAndTheRecordOfTheLastRefresh)
{
    selection = SelectionFor(true, 0, kInputTabXOver);
    Load();
    // The selection moves to output 0 after the refresh, yet the edit still goes to input 0's high
    // pass; output 0 stays at kMinFrequency.
    selection = SelectionFor(false, 0, kOutputTabXOver);
    EXPECT_TRUE(logic.OnFrequency(kXOverHighPass, 150));
    EXPECT_EQ(data.GetInput(0).GetHighPass().GetFreq(), 150);
    EXPECT_EQ(data.GetOutput(0).GetHighPass().GetFreq(), kMinFrequency);
}

}  // namespace
}  // namespace brevik
