/*
 * Checks the equaliser page of CEQDlg through PageRig. The page is refreshed onto an input or
 * output channel, then driven by committing edits, choosing combo items, clicking band switches,
 * setting spins or dragging on the rig's graph. Each band's controls sit at a base id plus the
 * band number, which the fixture helpers rely on. The tests check the filter records in rig.data
 * alongside the page texts, covering bypass state, shelf layout, values shown limited, a commit
 * reaching its own channel after the selection moved, and a graph drag reloading a hidden page.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>

#include "tests/brevik/ui/PageRig.h"
#include "brevik/ui/EQDlg.h"
#include "support/WidgetEvents.h"
#include "support/EventLoop.h"

namespace pagetests {
namespace {

class EQDlgTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(page.Create()); }

    void ShowOutput(int channel) { rig.Refresh(page, false, channel, kOutputTabEq, GRAPH_OUTPUT_EQ); }
    // Reads the output filter of whichever channel rig.selection holds, so it follows the last
    // ShowOutput.
    CFilter& Band(int band) { return rig.data.GetOutput(rig.selection.Channel).GetFilter(band); }
    CNumEdit* Edit(int id) const { return page.Item<CNumEdit>(id); }
    QComboBox* Combo(int id) const { return page.Item<QComboBox>(id); }
    // Band b's switch is IDC_SWITCH + b, and the type, slope, gain, bandwidth, spin and label ids
    // are laid out the same way.
    QCheckBox* Switch(int band) const { return page.Item<QCheckBox>(CEQDlg::IDC_SWITCH + band); }
    // isHidden is read because it ignores whether the page itself is on screen, which isVisible
    // would not.
    bool Shown(int id) const { return !page.GetDlgItem(id)->isHidden(); }
    QString Label(int band) const { return page.Item<QLabel>(CEQDlg::IDC_BW_LABEL + band)->text(); }

    PageRig rig;
    CEQDlg page;
};

TEST_F(EQDlgTest, InputTypeListsHoldOnlyPeakingOutputListsAllThree)
{
    // An input's type lists offer only PEQ on every band; an output's offer peaking, Lo and Hi
    // shelves, and start on peaking.
    rig.Refresh(page, true, 0, kInputTabEq, GRAPH_INPUT_EQ);
    for (int band = 0; band < kBandsPerChannel; ++band)
        EXPECT_EQ(Combo(CEQDlg::IDC_TYPE + band)->count(), 1) << band;
    EXPECT_EQ(Combo(CEQDlg::IDC_TYPE)->itemText(0), "PEQ");

    ShowOutput(0);
    QComboBox* type = Combo(CEQDlg::IDC_TYPE + 5);
    ASSERT_EQ(type->count(), 3);
    EXPECT_EQ(type->itemText(1), "Lo");
    EXPECT_EQ(type->itemText(2), "Hi");
    EXPECT_EQ(type->currentIndex(), 0);
}

TEST_F(EQDlgTest, ShelfTypesShowTheSlopeListInPlaceOfTheBandwidth)
{
    ShowOutput(1);
    const int band = 2;
    EXPECT_EQ(Label(band), "Oct");
    EXPECT_FALSE(Shown(CEQDlg::IDC_SLOPE + band));

    // A shelf type hides the bandwidth edit and spin, shows the slope list and relabels Oct as dB;
    // slope item 1, "12", stores slope 1.
    PageRig::Choose(Combo(CEQDlg::IDC_TYPE + band), kFilterLowShelf);
    EXPECT_EQ(Band(band).GetType(), kFilterLowShelf);
    EXPECT_TRUE(Shown(CEQDlg::IDC_SLOPE + band));
    EXPECT_FALSE(Shown(CEQDlg::IDC_BW + band));
    EXPECT_FALSE(Shown(CEQDlg::IDC_BW_SPIN + band));
    EXPECT_EQ(Label(band), "dB");
    QComboBox* slope = Combo(CEQDlg::IDC_SLOPE + band);
    ASSERT_EQ(slope->count(), 2);
    EXPECT_EQ(slope->itemText(0), "6");
    EXPECT_EQ(slope->itemText(1), "12");
    PageRig::Choose(slope, 1);
    EXPECT_EQ(Band(band).GetSlope(), 1);

    PageRig::Choose(Combo(CEQDlg::IDC_TYPE + band), kFilterHighShelf);
    EXPECT_TRUE(Shown(CEQDlg::IDC_SLOPE + band));
    EXPECT_EQ(Label(band), "dB");

    // Going back to peaking restores the bandwidth controls and the Oct label.
    PageRig::Choose(Combo(CEQDlg::IDC_TYPE + band), kFilterPeaking);
    EXPECT_FALSE(Shown(CEQDlg::IDC_SLOPE + band));
    EXPECT_TRUE(Shown(CEQDlg::IDC_BW + band));
    EXPECT_EQ(Label(band), "Oct");
    EXPECT_EQ(Band(band).GetType(), kFilterPeaking);
}

TEST_F(EQDlgTest, TypedGainAndTheSwitchCarryTheBypassState)
{
    ShowOutput(0);
    CNumEdit* gain = Edit(CEQDlg::IDC_GAIN + 1);
    // 6.0 dB is 60 tenths above the flat index 300, so the stored gain index is 360.
    PageRig::Commit(gain, "6.0");
    EXPECT_EQ(Band(1).GetGainIndex(), 360);
    EXPECT_EQ(Switch(1)->text(), "On");

    // Bypassing makes the record flat and the edit read 0.0, yet the 6.0 dB gain is kept and shown
    // again when switched back on.
    Switch(1)->click();
    EXPECT_EQ(Switch(1)->text(), "ByPass");
    EXPECT_TRUE(Switch(1)->isChecked());
    EXPECT_EQ(gain->text(), "0.0");
    EXPECT_TRUE(Band(1).IsFlat());
    Switch(1)->click();
    EXPECT_EQ(Switch(1)->text(), "On");
    EXPECT_EQ(gain->text(), "6.0");
    EXPECT_FALSE(Band(1).IsFlat());

    // Committing 0.0 dB bypasses the band without the switch.
    PageRig::Commit(gain, "0.0");
    EXPECT_EQ(Switch(1)->text(), "ByPass");
    EXPECT_TRUE(Band(1).IsFlat());
    // With flags cleared, a click on a 0.0 dB band neither switches it on nor marks it pending.
    rig.data.SetAllDirty(0);
    Switch(1)->click();
    EXPECT_EQ(Switch(1)->text(), "ByPass") << "a 0.0 dB band stays bypassed";
    EXPECT_FALSE(Band(1).IsPending());

    // 0.1 dB is index 301, and any nonzero gain switches the band on.
    PageRig::Commit(gain, "0.1");
    EXPECT_EQ(Switch(1)->text(), "On");
    EXPECT_EQ(Band(1).GetGainIndex(), 301);
}

TEST_F(EQDlgTest, RefreshShowsNothingOfThePreviousChannelAndRaisesNoBox)
{
    // These values show limited: 5 Hz reads 20, index -40 reads -30.0 dB, and the flat band at 380
    // reads 0.0 with ByPass.
    rig.data.GetOutput(0).GetFilter(0).SetFrequency(5);
    rig.data.GetOutput(0).GetFilter(1).SetGainIndex(-40);
    rig.data.GetOutput(0).GetFilter(2).SetGainIndex(380);
    rig.data.GetOutput(0).GetFilter(2).SetFlat(true);
    rig.data.GetOutput(1).GetFilter(0).SetFrequency(9000);
    // Channel 1 is shown first, so channel 0's texts must come from the refresh and not from what
    // the page still held.
    ShowOutput(1);
    EXPECT_EQ(Edit(CEQDlg::IDC_FREQ)->text(), "9000");

    ShowOutput(0);
    EXPECT_EQ(Edit(CEQDlg::IDC_FREQ)->text(), "20");
    EXPECT_EQ(Edit(CEQDlg::IDC_GAIN + 1)->text(), "-30.0");
    EXPECT_EQ(Edit(CEQDlg::IDC_GAIN + 2)->text(), "0.0");
    EXPECT_EQ(Switch(2)->text(), "ByPass");
    EXPECT_TRUE(rig.boxes.shown.empty());
    EXPECT_EQ(Band(0).GetFreq(), 5) << "the record keeps its value";

    // A spin steps from what it shows; typing the stored gain of the
    // bypassed band switches it on with that gain.
    page.Item<CNumSpin>(CEQDlg::IDC_GAIN_SPIN + 2)->SetPos(301);
    // The spin steps from its own position, not from the stored 380: position 301 reads 0.1 dB.
    EXPECT_EQ(Edit(CEQDlg::IDC_GAIN + 2)->text(), "0.1");
    // Typing 8.0 dB, index 380, switches the bypassed band on at that gain.
    PageRig::Commit(Edit(CEQDlg::IDC_GAIN + 2), "8.0");
    EXPECT_FALSE(Band(2).IsFlat());
    EXPECT_EQ(Band(2).GetGainIndex(), 380);
    EXPECT_EQ(Switch(2)->text(), "On");
}

TEST_F(EQDlgTest, ACommitAfterTheViewMovedOnLandsOnTheChannelItWasTypedFor)
{
    ShowOutput(2);
    CNumEdit* freq = Edit(CEQDlg::IDC_FREQ + 4);
    freq->selectAll();
    testsupport::Type(freq, "750");
    // The selection moves to input 0 between typing and commit, yet the frequency lands on output
    // 2 band 4.
    rig.selection = SelectionFor(true, 0, kInputTabEq);  // another host opens
    freq->Commit();
    EXPECT_EQ(rig.data.GetOutput(2).GetFilter(4).GetFreq(), 750);
    EXPECT_NE(rig.data.GetInput(0).GetFilter(4).GetFreq(), 750);
}

TEST_F(EQDlgTest, ADragOnTheGraphReloadsTheBandOfAHiddenPage)
{
    CFilter& band = rig.data.GetOutput(0).GetFilter(2);
    band.SetFrequency(1000);
    band.SetGainIndex(360);
    ShowOutput(0);
    page.hide();  // the user went to another tab
    // The callback reloads band code even while the page is hidden; codes outside 0 to
    // kBandsPerChannel - 1 are ignored.
    rig.onGraphNotify = [this](int code) {
        if (code >= 0 && code < kBandsPerChannel)
            page.RefreshOutputBand(code);
    };
    const QString otherBand = Edit(CEQDlg::IDC_FREQ + 3)->text();

    const Rect handle = band.GetBandHandle();
    const QPoint start(handle.Center().x, handle.Center().y);
    testsupport::Hover(rig.graph, start);
    testsupport::Press(rig.graph, start);
    // Dragging 90 right and 40 down from the band's handle moves its frequency off 1000.
    testsupport::Move(rig.graph, start + QPoint(90, 40));
    testsupport::Release(rig.graph, start + QPoint(90, 40));
    ASSERT_NE(band.GetFreq(), 1000);

    const QString moved = QString::number(band.GetFreq());
    // The reload comes through the graph's notify, so the event loop is pumped, with a limit of
    // 10000, until the edit shows the dragged frequency.
    EXPECT_TRUE(testsupport::PumpUntil([&] { return Edit(CEQDlg::IDC_FREQ + 2)->text() == moved; }, 10000));
    EXPECT_EQ(page.Logic().Band(2).Gain, band.GetGainIndex());
    EXPECT_EQ(Switch(2)->text(), band.IsFlat() ? "ByPass" : "On");
    // Only the dragged band is reloaded; band 3's frequency text stays as it was.
    EXPECT_EQ(Edit(CEQDlg::IDC_FREQ + 3)->text(), otherBand);
}

}  // namespace
}  // namespace pagetests
