/*
 * Tests the release text and the limiter and gate page logic. ReleaseText turns an attack index
 * and a release index into a multiple and a time. The fixture wires one logic of each kind to the
 * same program and selection. The tests check which record each page edits, that commits mark it
 * pending, and that out-of-range stored values show limited while the record keeps them.
 */
#include <gtest/gtest.h>

#include "brevik/ui/core/DynamicsPageLogic.h"

namespace brevik {
namespace {

TEST(ReleaseText, MultipleOfTheAttackTime)
{
    struct Case {
        int attack;
        int release;
        const char* text;
    };
    // Release indices 0 to 5 give 2X, 4X, 6X, 8X, 16X and 32X. Attack 6 with 4X giving 3.6ms means
    // that attack is 0.9ms. A whole time loses its decimal (4ms), but 3.0ms keeps it.
    for (const Case& c : {Case{0, 0, "2X (0.6ms)"}, Case{6, 1, "4X (3.6ms)"}, Case{7, 1, "4X (4ms)"},
                          Case{16, 4, "16X (160ms)"}, Case{106, 5, "32X (3200ms)"}, Case{3, 3, "8X (4.8ms)"},
                          Case{2, 2, "6X (3.0ms)"}})
        EXPECT_EQ(ReleaseText(c.attack, c.release), QString::fromLatin1(c.text)) << c.attack << " " << c.release;
}

class DynamicsPageLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both pages share one program and one selection, so a selection change reaches both at
        // their next Refresh.
        for (CDynamicsPageLogic* logic : {&limiter, &gate}) {
            logic->SetProgram(&data);
            logic->SetSelection(&selection);
        }
    }

    CAudio_Data data;
    ChannelSelection selection = SelectionFor(false, 1, kOutputTabLimit);
    CDynamicsPageLogic limiter{DynamicsKind::Limiter};
    CDynamicsPageLogic gate{DynamicsKind::Gate};
};

TEST_F(DynamicsPageLogicTest, LimiterShowsItsValuesAndEveryCommitIsSent)
{
    CAudio_OutData& out = data.GetOutput(1);
    out.SetLimiterThreshold(200);
    // Cleared so the next check sees only what OnAttack marks.
    out.SetLimiterPending(0);
    limiter.Refresh();
    EXPECT_EQ(limiter.Threshold(), 200);
    EXPECT_EQ(limiter.Attack(), 0);
    EXPECT_EQ(limiter.ReleaseShown(), "2X (0.6ms)");

    limiter.OnAttack(0);
    EXPECT_TRUE(out.IsLimiterPending()) << "an unchanged attack is sent again";
    out.SetLimiterPending(0);
    limiter.OnThreshold(120);
    EXPECT_EQ(out.GetLimiterThreshold(), 120);
    EXPECT_TRUE(out.IsLimiterPending());
    // A threshold commit leaves the release text as it was.
    EXPECT_EQ(limiter.ReleaseShown(), "2X (0.6ms)");

    limiter.OnAttack(16);
    limiter.OnRelease(4);
    EXPECT_EQ(out.GetLimiterAttack(), 16);
    EXPECT_EQ(out.GetLimiterRelease(), 4);
    EXPECT_EQ(limiter.ReleaseShown(), "16X (160ms)");
}

TEST_F(DynamicsPageLogicTest, EachPageTakesItsOwnKindOfRecordAndKeepsIt)
{
    // With output 1 selected, the gate still edits input 1, and the limiter refreshed on input 0
    // edits output 0.
    gate.Refresh();  // an output selection: the gate page still edits the input
    selection = SelectionFor(true, 0, kInputTabGain);
    limiter.Refresh();
    // Moving to input 2 after both refreshes does not redirect either page.
    selection = SelectionFor(true, 2, kInputTabGain);

    gate.OnThreshold(80);
    limiter.OnRelease(3);
    EXPECT_EQ(data.GetInput(1).GetGateThreshold(), 80);
    EXPECT_TRUE(data.GetInput(1).IsGatePending());
    EXPECT_FALSE(data.GetInput(2).IsGatePending());
    EXPECT_EQ(data.GetOutput(0).GetLimiterRelease(), 3);
    // The two kinds differ in their threshold range: gate up to 80, limiter up to 400.
    EXPECT_EQ(gate.MaxThreshold(), 80);
    EXPECT_EQ(limiter.MaxThreshold(), 400);
}

TEST_F(DynamicsPageLogicTest, StoredValuesOutsideTheControlsShowLimited)
{
    CAudio_InData& in = data.GetInput(1);
    in.SetGateThreshold(200);
    in.SetGateAttack(250);
    in.SetGateRelease(9);
    in.SetGatePending(0);
    gate.Refresh();
    // Stored 200, 250 and 9 show as the control limits 80, 106 and 5. The record keeps 250 and is
    // not marked pending.
    EXPECT_EQ(gate.Threshold(), 80);
    EXPECT_EQ(gate.Attack(), 106);
    EXPECT_EQ(gate.Release(), 5);
    EXPECT_EQ(gate.ReleaseShown(), "32X (3200ms)");
    EXPECT_EQ(in.GetGateAttack(), 250);
    EXPECT_FALSE(in.IsGatePending());
}

}  // namespace
}  // namespace brevik
