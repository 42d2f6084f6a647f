/*
 * Checks the crossover page of an output against a PageRig's program data, graph and recorded
 * message boxes. No device is involved. Each test creates the page in SetUp and shows an output
 * with ShowOutput, which refreshes the page for the crossover tab and graph. The test then acts
 * through the page's edits, alignment buttons, slope list or the graph's marker, and checks the
 * selected channel's filters and their pending flags. Settle clears the pending changes first, so
 * the next action's pending state is seen alone.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "tests/brevik/ui/PageRig.h"
#include "brevik/ui/XOverDlg.h"
#include "support/WidgetEvents.h"
#include "support/EventLoop.h"

namespace pagetests {
namespace {

class XOverDlgTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(page.Create()); }

    void ShowOutput(int channel) { rig.Refresh(page, false, channel, kOutputTabXOver, GRAPH_OUTPUT_XOVER); }
    // Follows the rig's selected channel, so it names the output the last ShowOutput chose.
    CChannelRecord& Record() { return rig.data.GetOutput(rig.selection.Channel); }
    CNumEdit* Edit(int id) const { return page.Item<CNumEdit>(id); }
    QPushButton* Button(int id) const { return page.Item<QPushButton>(id); }
    void Settle() { pagetests::SettleChanges(rig.data, Record()); }

    PageRig rig;
    CXOverDlg page;
};

TEST_F(XOverDlgTest, AHighPassAboveTheLowPassIsRefusedAndShownBack)
{
    rig.data.GetOutput(0).GetHighPass().SetFrequency(120);
    rig.data.GetOutput(0).GetLowPass().SetFrequency(5000);
    ShowOutput(0);
    Settle();

    // 6000 lies above the 5000 low-pass, so the edit shows 120 again, the record keeps 120 with
    // nothing pending, and no box appears.
    PageRig::Commit(Edit(CXOverDlg::IDC_HP_FREQ), "6000");
    EXPECT_EQ(Edit(CXOverDlg::IDC_HP_FREQ)->text(), "120");
    EXPECT_EQ(Record().GetHighPass().GetFreq(), 120);
    EXPECT_FALSE(Record().GetHighPass().IsPending());
    EXPECT_TRUE(rig.boxes.shown.empty());

    // A high pass equal to the low pass is taken and marked pending.
    PageRig::Commit(Edit(CXOverDlg::IDC_HP_FREQ), "5000");
    EXPECT_EQ(Record().GetHighPass().GetFreq(), 5000);
    EXPECT_TRUE(Record().GetHighPass().IsPending());
}

TEST_F(XOverDlgTest, AlignmentButtonsFormARadioGroupKeptByThePage)
{
    Record().GetHighPass().SetAlignment(kAlignLR);
    ShowOutput(0);
    const auto checked = [this](int filter) {
        QList<int> ids;
        for (int alignment = kAlignLR; alignment <= kMaxAlignment; ++alignment)
            if (Button(CXOverDlg::AlignmentButtonId(filter, alignment))->isChecked())
                ids << alignment;
        return ids;
    };
    EXPECT_EQ(checked(kXOverHighPass), QList<int>{kAlignLR});
    // The low pass was not set, and it shows Butterworth checked.
    EXPECT_EQ(checked(kXOverLowPass), QList<int>{kAlignButterworth});

    Button(CXOverDlg::IDC_HP_BESSEL)->click();
    EXPECT_EQ(Record().GetHighPass().GetAlignment(), kAlignBessel);
    EXPECT_EQ(checked(kXOverHighPass), QList<int>{kAlignBessel});
    Settle();
    // After Settle, clicking the checked button again leaves it checked and does not mark the
    // filter pending.
    Button(CXOverDlg::IDC_HP_BESSEL)->click();
    EXPECT_EQ(checked(kXOverHighPass), QList<int>{kAlignBessel}) << "a second click unchecks nothing";
    EXPECT_FALSE(Record().GetHighPass().IsPending());

    // A value outside the codes (set through the record's setter) checks none.
    Record().GetLowPass().SetAlignment(5);
    ShowOutput(0);
    EXPECT_TRUE(checked(kXOverLowPass).isEmpty());
    Button(CXOverDlg::IDC_LP_LR)->click();
    EXPECT_EQ(Record().GetLowPass().GetAlignment(), kAlignLR);
    EXPECT_EQ(checked(kXOverLowPass), QList<int>{kAlignLR});
}

TEST_F(XOverDlgTest, SlopeListsAndTheOffEnds)
{
    ShowOutput(3);
    QComboBox* slope = page.Item<QComboBox>(CXOverDlg::IDC_LP_SLOPE);
    ASSERT_EQ(slope->count(), 4);
    EXPECT_EQ(slope->itemText(2), "24dB");
    PageRig::Choose(slope, 2);
    EXPECT_EQ(Record().GetLowPass().GetSlope(), 2);
    Settle();
    // After Settle, choosing the same index again still marks the low pass pending.
    PageRig::Choose(slope, 2);
    EXPECT_TRUE(Record().GetLowPass().IsPending()) << "the same slope is sent again";

    // Output 3 was never set, so its edits show 20 and 20000.
    EXPECT_EQ(Edit(CXOverDlg::IDC_HP_FREQ)->text(), "20");
    EXPECT_EQ(Edit(CXOverDlg::IDC_LP_FREQ)->text(), "20000");

    // A frequency below the range (only a file can hold one) shows at the
    // end, without a box; the filter keeps it until the user changes it.
    Record().GetHighPass().SetFrequency(12);
    ShowOutput(3);
    EXPECT_EQ(Edit(CXOverDlg::IDC_HP_FREQ)->text(), "20");
    EXPECT_EQ(Record().GetHighPass().GetFreq(), 12);
    EXPECT_TRUE(rig.boxes.shown.empty());
}

TEST_F(XOverDlgTest, DraggingTheLowPassMarkerReloadsOnlyItsFrequency)
{
    rig.data.GetOutput(1).GetHighPass().SetFrequency(100);
    rig.data.GetOutput(1).GetLowPass().SetFrequency(2000);
    ShowOutput(1);
    // The page is hidden, so its edits change only through the graph's notifications routed to
    // RefreshCrossover.
    page.hide();
    rig.onGraphNotify = [this](int code) { page.RefreshCrossover(code); };
    const QString highPass = Edit(CXOverDlg::IDC_HP_FREQ)->text();
    const int slope = page.Item<QComboBox>(CXOverDlg::IDC_LP_SLOPE)->currentIndex();

    CFilter& low = Record().GetLowPass();
    const Rect marker = low.GetBandHandle();
    const QPoint start(marker.Center().x, marker.Center().y);
    testsupport::Hover(rig.graph, start);
    testsupport::Press(rig.graph, start);
    // Dragging the marker 60 pixels right raises the low-pass frequency above 2000 and below the
    // maximum.
    testsupport::Move(rig.graph, start + QPoint(60, 0));
    testsupport::Release(rig.graph, start + QPoint(60, 0));
    ASSERT_GT(low.GetFreq(), 2000);
    ASSERT_LT(low.GetFreq(), kMaxFrequency);

    const QString moved = QString::number(low.GetFreq());
    // The reload arrives through the event loop, so the test pumps for up to 10 s until the edit
    // shows the moved frequency.
    EXPECT_TRUE(testsupport::PumpUntil([&] { return Edit(CXOverDlg::IDC_LP_FREQ)->text() == moved; }, 10000));
    // The high-pass text and the slope stay as they were, so only the low-pass frequency was
    // reloaded.
    EXPECT_EQ(Edit(CXOverDlg::IDC_HP_FREQ)->text(), highPass);
    EXPECT_EQ(page.Item<QComboBox>(CXOverDlg::IDC_LP_SLOPE)->currentIndex(), slope);
}

}  // namespace
}  // namespace pagetests
