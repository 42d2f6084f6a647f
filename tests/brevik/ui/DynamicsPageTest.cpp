/*
 * Drives the limiter and noise-gate pages through PageRig. Each test fills a channel record and
 * refreshes a page onto it. It then commits text into an edit, or sends a spin's WM_COMMAND, and
 * checks both the record and the texts the page rewrites. A release edit shows a multiplier and
 * the time that multiplier gives from the stored attack, so several checks read the release text
 * again after only the attack changed. Pending flags are cleared before an action so the check
 * after it sees that action alone.
 */
#include <gtest/gtest.h>

#include "brevik/ui/LimtDlg.h"
#include "brevik/ui/NoiseGainDlg.h"
#include "tests/brevik/ui/PageRig.h"

namespace pagetests {
namespace {

class DynamicsPageTest : public testing::Test {
protected:
    // Both pages are created once per test, and a failed Create stops the test before its body
    // runs.
    void SetUp() override
    {
        ASSERT_TRUE(limiter.Create());
        ASSERT_TRUE(gate.Create());
    }
    CNumEdit* Edit(CDynamicsPage& page, int id) const { return page.Item<CNumEdit>(id); }

    PageRig rig;
    CLimtDlg limiter;
    CNoiseGainDlg gate;
};

TEST_F(DynamicsPageTest, LimiterShowsItsValuesAndTheReleaseFollowsTheAttack)
{
    CAudio_OutData& out = rig.data.GetOutput(2);
    out.SetLimiterThreshold(200);
    out.SetLimiterAttack(6);
    out.SetLimiterRelease(1);
    rig.Refresh(limiter, false, 2, kOutputTabLimit, GRAPH_OUTPUT);
    // Threshold 200 reads 0.0 dB; the later commit of 1.0 stores 210, so one dB is ten steps.
    EXPECT_EQ(Edit(limiter, CLimtDlg::IDC_THRESHOLD)->text(), "0.0");
    // Attack index 6 with release index 1 reads 4X of a 0.9 ms attack, 3.6 ms.
    EXPECT_EQ(Edit(limiter, CLimtDlg::IDC_RELEASE)->text(), "4X (3.6ms)");

    // Typing 1 ms stores attack index 7, and the release text follows to 4X (4ms) although the
    // release itself did not change.
    PageRig::Commit(Edit(limiter, CLimtDlg::IDC_ATTACK), "1");
    EXPECT_EQ(out.GetLimiterAttack(), 7);
    EXPECT_EQ(Edit(limiter, CLimtDlg::IDC_RELEASE)->text(), "4X (4ms)");

    limiter.Item<CNumSpin>(CLimtDlg::IDC_RELEASE_SPIN)->SetPos(5);
    PageRig::Commit(Edit(limiter, CLimtDlg::IDC_ATTACK), "100");
    // Clearing the flag shows that the spin's WM_COMMAND alone stores release 5 and marks the
    // limiter pending; release 5 reads 32X of the 100 ms attack.
    out.SetLimiterPending(0);
    platform::SendMessage(&limiter, platform::WM_COMMAND, platform::CommandWParam(CLimtDlg::IDC_RELEASE_SPIN, 0), 0);
    EXPECT_EQ(out.GetLimiterRelease(), 5);
    EXPECT_TRUE(out.IsLimiterPending());
    EXPECT_EQ(Edit(limiter, CLimtDlg::IDC_RELEASE)->text(), "32X (3200ms)");
}

TEST_F(DynamicsPageTest, GateThresholdInDbuAndEveryCommitIsSentAgain)
{
    rig.Refresh(gate, true, 0, kInputTabNoiseGain, GRAPH_INPUT);
    CAudio_InData& in = rig.data.GetInput(0);
    // The gate threshold index is the dBu value plus 80: -80 stores 0 and 0 stores 80.
    PageRig::Commit(Edit(gate, CNoiseGainDlg::IDC_THRESHOLD), "-80");
    EXPECT_EQ(in.GetGateThreshold(), 0);
    PageRig::Commit(Edit(gate, CNoiseGainDlg::IDC_THRESHOLD), "0");
    EXPECT_EQ(in.GetGateThreshold(), 80);
    EXPECT_EQ(Edit(gate, CNoiseGainDlg::IDC_RELEASE)->text(), "2X (0.6ms)");

    // The build spin keeps its position, yet its WM_COMMAND still marks the gate pending.
    in.SetGatePending(0);
    platform::SendMessage(&gate, platform::WM_COMMAND, platform::CommandWParam(CNoiseGainDlg::IDC_BUILD_SPIN, 0), 0);
    EXPECT_TRUE(in.IsGatePending()) << "an unchanged build time is sent again";
}

TEST_F(DynamicsPageTest, TypingIntoTheReleaseEditChangesNothing)
{
    rig.Refresh(limiter, false, 0, kOutputTabLimit, GRAPH_OUTPUT);
    CAudio_OutData& out = rig.data.GetOutput(0);
    out.SetLimiterPending(0);
    CNumEdit* release = Edit(limiter, CLimtDlg::IDC_RELEASE);
    // The release edit takes no typed value: the record keeps release 0 and nothing goes pending.
    PageRig::Commit(release, "9");
    EXPECT_EQ(out.GetLimiterRelease(), 0);
    EXPECT_FALSE(out.IsLimiterPending());

    // The next rewrite replaces the typed text.
    PageRig::Commit(Edit(limiter, CLimtDlg::IDC_THRESHOLD), "1.0");
    EXPECT_EQ(release->text(), "2X (0.6ms)");
    // 1.0 dB is ten steps above the 200 that reads 0.0.
    EXPECT_EQ(out.GetLimiterThreshold(), 210);
}

TEST_F(DynamicsPageTest, ATypedAttackSurvivesAReleaseStepAndValuesOutsideShowLimited)
{
    CAudio_InData& in = rig.data.GetInput(0);
    // Both values lie past what the edits show: threshold 200 reads 0 and attack 250 reads 100,
    // with no message box and the record unchanged.
    in.SetGateThreshold(200);
    in.SetGateAttack(250);
    rig.Refresh(gate, true, 0, kInputTabNoiseGain, GRAPH_INPUT);
    EXPECT_EQ(Edit(gate, CNoiseGainDlg::IDC_THRESHOLD)->text(), "0");
    EXPECT_EQ(Edit(gate, CNoiseGainDlg::IDC_BUILD_TIME)->text(), "100");
    EXPECT_TRUE(rig.boxes.shown.empty());
    EXPECT_EQ(in.GetGateAttack(), 250) << "the record keeps its value";

    CNumEdit* attack = Edit(gate, CNoiseGainDlg::IDC_BUILD_TIME);
    attack->selectAll();
    // Typed text is not committed yet, so the release step below still computes from the stored
    // 250 and leaves the typed 10 in the edit.
    testsupport::Type(attack, "10");
    gate.Item<CNumSpin>(CNoiseGainDlg::IDC_RELEASE_SPIN)->SetPos(1);
    platform::SendMessage(&gate, platform::WM_COMMAND, platform::CommandWParam(CNoiseGainDlg::IDC_RELEASE_SPIN, 0), 0);
    EXPECT_EQ(Edit(gate, CNoiseGainDlg::IDC_RELEASE)->text(), "4X (400ms)") << "from the stored attack";
    EXPECT_EQ(attack->text(), "10");
    // Committing stores 10 ms as attack index 16, and the 4X release text follows to 40 ms.
    attack->Commit();
    EXPECT_EQ(in.GetGateAttack(), 16);
    EXPECT_EQ(Edit(gate, CNoiseGainDlg::IDC_RELEASE)->text(), "4X (40ms)");
}

}  // namespace
}  // namespace pagetests
