// The input and output dialogs with their real pages, on a program and its
// graph: the graph mode each tab sets, the keys, the close, the routing of
// the graph's drag reports and the output dialog's lifetime.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <array>

#include "brevik/model/BrevikMessages.h"
#include "brevik/ui/DelayDlg.h"
#include "brevik/ui/EQDlg.h"
#include "brevik/ui/GainDlg.h"
#include "brevik/ui/NumEdit.h"
#include "brevik/ui/XOverDlg.h"
#include "platform/ui/TabSheet.h"
#include "support/DialogScript.h"
#include "support/WidgetEvents.h"
#include "tests/brevik/ui/HostRig.h"

namespace brevik {
namespace {

using brevtest::HostRig;
using testsupport::PumpUntil;

// A click on a tab of the host's tab control, as the user makes it.
void ClickTab(CChannelHost& host, int tab)
{
    platform::CTabSheet* sheet = host.TabControl();
    testsupport::Press(*sheet, sheet->TabRect(tab).center());
    testsupport::Release(*sheet, sheet->TabRect(tab).center());
}

constexpr int kStays = -1;  // the graph keeps the mode it had

struct ModeCase {
    HostKind host;
    int tab;
    bool onRefresh;
    int mode;         // the graph's mode afterwards, or kStays
    bool selects;     // the host selects the channel in the graph
};

std::ostream& operator<<(std::ostream& os, const ModeCase& c)
{
    return os << (c.host == HostKind::Input ? "input" : "output") << " tab " << c.tab
              << (c.onRefresh ? " refresh" : " click");
}

class HostModeTable : public testing::TestWithParam<ModeCase> {};

TEST_P(HostModeTable, EachTabPutsTheGraphInItsMode)
{
    const ModeCase& c = GetParam();
    const bool input = c.host == HostKind::Input;
    const int channel = input ? 0 : 2;
    HostRig rig;
    CChannelHost* host = nullptr;
    // The dialog shows another tab first.
    const int before = c.tab == 0 ? 1 : 0;
    host = input ? static_cast<CChannelHost*>(&rig.OpenInput(before))
                 : static_cast<CChannelHost*>(&rig.OpenOutput(channel, before));
    // Another channel and a mode no tab of this case sets.
    rig.graph.SelectInput(1);
    rig.graph.SelectOutput(3);
    const int sentinel = input ? GRAPH_INPUT_EQ : GRAPH_OVERVIEW;
    rig.graph.SetDisplayMode(sentinel);

    if (c.onRefresh) {
        if (input)
            rig.Show(*rig.input, true, channel, c.tab);
        else
            rig.Show(*rig.output, false, channel, c.tab);
    } else {
        ClickTab(*host, c.tab);
        EXPECT_EQ(rig.selection.Tab, c.tab) << "a click keeps its tab in the selection";
    }
    EXPECT_EQ(host->CurrentTab(), c.tab);
    EXPECT_EQ(host->TabControl()->GetCurSel(), c.tab);
    for (int tab = 0; tab < kTabCount; ++tab)
        EXPECT_EQ(host->Page(tab)->isVisible(), tab == c.tab) << "page " << tab;
    EXPECT_EQ(rig.graph.GetDisplayMode(), c.mode == kStays ? sentinel : c.mode);
    if (c.selects) {
        const GraphDrag& state = rig.graph.State();
        EXPECT_EQ(input ? state.SelectedInput() : state.SelectedOutput(), channel);
    }
}

constexpr HostKind In = HostKind::Input;
constexpr HostKind Out = HostKind::Output;

INSTANTIATE_TEST_SUITE_P(
    Table, HostModeTable,
    testing::Values(ModeCase{In, 0, false, GRAPH_INPUT, true},  // the gain page selects itself
                    ModeCase{In, 1, false, GRAPH_INPUT_EQ, false},
                    ModeCase{In, 2, false, GRAPH_INPUT_XOVER, true},
                    ModeCase{In, 3, false, kStays, false},
                    ModeCase{In, 4, false, GRAPH_OUTPUT, false},
                    ModeCase{In, 0, true, GRAPH_INPUT, true},
                    ModeCase{In, 1, true, GRAPH_INPUT_EQ, false},
                    ModeCase{In, 2, true, GRAPH_INPUT_XOVER, true},
                    ModeCase{In, 3, true, kStays, false},
                    ModeCase{In, 4, true, GRAPH_OUTPUT, false},
                    ModeCase{Out, 0, false, GRAPH_OUTPUT, true},
                    ModeCase{Out, 1, false, GRAPH_OUTPUT, false},
                    ModeCase{Out, 2, false, GRAPH_OUTPUT_XOVER, false},
                    ModeCase{Out, 3, false, GRAPH_OUTPUT, false},
                    ModeCase{Out, 4, false, GRAPH_OUTPUT_EQ, false},
                    ModeCase{Out, 0, true, GRAPH_OUTPUT, true},
                    ModeCase{Out, 1, true, GRAPH_OUTPUT, true},
                    ModeCase{Out, 2, true, GRAPH_OUTPUT_XOVER, true},
                    ModeCase{Out, 3, true, GRAPH_OUTPUT, true},
                    ModeCase{Out, 4, true, GRAPH_OUTPUT_EQ, false}));

TEST(ChannelHost, OpensOnTheButtonsTabWithoutTakingTheFocus)
{
    HostRig rig;
    QWidget mainView;
    mainView.show();
    HostRig::Activate(mainView);
    COutPutDlg& out = rig.OpenOutput(2, kOutputTabEq);
    EXPECT_EQ(out.windowTitle(), "CH3");
    EXPECT_EQ(out.CurrentTab(), kOutputTabEq);
    EXPECT_EQ(rig.graph.GetDisplayMode(), GRAPH_OUTPUT_EQ);
    EXPECT_TRUE(out.isVisible());
    EXPECT_TRUE(mainView.isActiveWindow());
    EXPECT_EQ(out.TabControl()->TabText(3), "Limit");

    // The Delay button while the EQ tab shows.
    rig.OpenOutput(2, kOutputTabDelay);
    EXPECT_FALSE(out.EqPage()->isVisible());
    EXPECT_TRUE(out.DelayPage()->isVisible());
    EXPECT_EQ(rig.graph.GetDisplayMode(), GRAPH_OUTPUT);

    CInPutDlg& in = rig.OpenInput(kInputTabNoiseGain);
    EXPECT_EQ(in.windowTitle(), "CHA");
    EXPECT_EQ(in.TabControl()->TabText(3), "NoiseGain");
}

// Enter and Esc typed in a page's edit commit it; the dialog stays open on
// the same tab.
class HostKeys : public testing::TestWithParam<int> {};

TEST_P(HostKeys, CommitTheEditWithoutClosing)
{
    HostRig rig;
    COutPutDlg& out = rig.OpenOutput(1, kOutputTabDelay);
    HostRig::Activate(out);
    CNumEdit* ms = out.DelayPage()->Edit(CDelayDlg::IDC_DELAY_MS);
    ms->setFocus();
    ASSERT_TRUE(PumpUntil([&] { return ms->hasFocus(); }));
    ms->selectAll();
    testsupport::Type(ms, QStringLiteral("5"));
    testsupport::Press(ms, GetParam());

    EXPECT_EQ(rig.data.GetOutput(1).GetDelay(), 500);
    EXPECT_EQ(out.DelayPage()->Edit(CDelayDlg::IDC_DELAY_CM)->GetValue(), 500);
    EXPECT_FALSE(ms->hasFocus());
    EXPECT_TRUE(out.isVisible());
    EXPECT_EQ(out.CurrentTab(), kOutputTabDelay);
    EXPECT_TRUE(rig.view.messages.empty());

    // The same keys on the dialog itself close nothing either.
    testsupport::Press(out.TabControl(), GetParam());
    EXPECT_TRUE(out.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Keys, HostKeys, testing::Values(Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape));

TEST(ChannelHost, CloseHidesReturnsTheGraphToItsOverviewAndTellsTheView)
{
    HostRig rig;
    COutPutDlg& out = rig.OpenOutput(0, kOutputTabXOver);
    out.close();
    EXPECT_FALSE(out.isVisible());
    EXPECT_EQ(rig.graph.GetDisplayMode(), GRAPH_OVERVIEW);
    ASSERT_EQ(rig.view.messages.size(), 1u);
    EXPECT_EQ(rig.view.messages[0].msg, WM_OUTPUT_CLOSED);
    EXPECT_EQ(rig.view.messages[0].wParam, 0u);

    // The input dialog only hides.
    CInPutDlg& in = rig.OpenInput(kInputTabXOver);
    in.close();
    EXPECT_FALSE(in.isVisible());
    EXPECT_EQ(rig.graph.GetDisplayMode(), GRAPH_OVERVIEW);
    EXPECT_EQ(rig.view.messages.size(), 1u);
    // Shown again, it picks its channel and mode up again.
    rig.OpenInput(kInputTabXOver);
    EXPECT_EQ(rig.graph.GetDisplayMode(), GRAPH_INPUT_XOVER);

    // The view connects.
    rig.OpenOutput(0, kOutputTabEq);
    rig.output->ClosePanel();
    EXPECT_FALSE(rig.output->isVisible());
    EXPECT_EQ(rig.graph.GetDisplayMode(), GRAPH_OVERVIEW);
}

TEST(ChannelHost, TheOutputGainPageShowsTheDeratingOfEveryRefresh)
{
    HostRig rig;
    rig.derating = QStringLiteral("-3");
    COutPutDlg& out = rig.OpenOutput(0, kOutputTabDelay);
    // Brought up by a tab click, the page has the text too.
    ClickTab(out, kOutputTabGain);
    EXPECT_EQ(out.GainPage()->DeratingBox()->text(), "-3");
    rig.derating = QStringLiteral("-6");
    rig.OpenOutput(0, kOutputTabGain);
    EXPECT_EQ(out.GainPage()->DeratingBox()->text(), "-6");

    CInPutDlg& in = rig.OpenInput(kInputTabGain);
    EXPECT_TRUE(in.GainPage()->DeratingBox()->text().isEmpty());
}

// Band `band` of output 0 as a 1 kHz peak of +6 dB, so it has a marker.
void PeakBand(HostRig& rig, int band)
{
    CFilter& filter = rig.data.GetOutput(0).GetFilter(band);
    filter.SetType(kFilterPeaking);
    filter.SetFrequency(1000);
    filter.SetGainIndex(kFlatGainIndex + 60);
    filter.SetFlat(false);
}

// A band of output 0 dragged on the graph by its marker; false when the
// drag changed nothing.
bool DragBand(HostRig& rig, int band, QPoint by)
{
    const int before = rig.data.GetOutput(0).GetFilter(band).GetFrequency();
    const Rect handle = rig.data.GetOutput(0).GetFilter(band).GetBandHandle();
    const QPoint from(handle.Center().x, handle.Center().y);
    testsupport::Hover(rig.graph, from);
    testsupport::Press(rig.graph, from);
    testsupport::Move(rig.graph, from + by);
    testsupport::Release(rig.graph, from + by);
    return rig.data.GetOutput(0).GetFilter(band).GetFrequency() != before;
}

TEST(ChannelHost, ADragReloadsTheEqualiserPageEvenWhenAnotherTabShows)
{
    HostRig rig;
    PeakBand(rig, 3);
    rig.OpenOutput(0, kOutputTabXOver);
    COutPutDlg& out = rig.OpenOutput(0, kOutputTabEq);
    ASSERT_TRUE(DragBand(rig, 3, QPoint(60, 0)));
    const int after = rig.data.GetOutput(0).GetFilter(3).GetFrequency();
    // The user switches tabs before the graph's timer reports the drag.
    ClickTab(out, kOutputTabDelay);
    rig.graph.OnTimer(ID_TIMER_GRAPH);
    auto* freq = out.EqPage()->Item<CNumEdit>(CEQDlg::IDC_FREQ + 3);
    EXPECT_EQ(freq->GetValue(), after);

    // The crossover page, shown before, hears of its filters.
    rig.data.GetOutput(0).GetFilter(CChannelRecord::HighPassIndex()).SetFrequency(150);
    platform::SendMessage(&out, WM_GRAPH_NOTIFY, 6, 0);
    EXPECT_EQ(out.XOverPage()->Item<CNumEdit>(CXOverDlg::IDC_HP_FREQ)->GetValue(), 150);
}

// Each page fills the tab control's page area and no more, whatever size
// its own form has, so the control's frame shows all round it.
TEST(ChannelHost, EveryPageLiesWithinTheTabControlsFrame)
{
    HostRig rig;
    std::array<CChannelHost*, 2> hosts{&rig.OpenInput(kGainTab), &rig.OpenOutput(0, kGainTab)};
    for (CChannelHost* host : hosts) {
        const QRect area = host->TabControl()->PageRect();
        for (int tab = 0; tab < kTabCount; ++tab) {
            rig.Show(*host, host == hosts[0], 0, tab);
            EXPECT_EQ(host->Page(tab)->geometry(), area) << host->windowTitle().toStdString() << " tab " << tab;
        }
    }
}

TEST(ChannelHost, AForgottenOutputDialogLeavesTheGraphNothingToCall)
{
    HostRig rig;
    PeakBand(rig, 2);
    rig.OpenOutput(0, kOutputTabEq);
    // The view opens the input dialog: the output one hides and is
    // forgotten, then deleted later, after a drag nobody has heard of yet.
    rig.output->hide();
    ASSERT_TRUE(DragBand(rig, 2, QPoint(40, 0)));
    rig.output.release()->deleteLater();
    ASSERT_TRUE(PumpUntil([] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return true;
    }));
    rig.graph.OnTimer(ID_TIMER_GRAPH);
    // A new output dialog takes the reports over.
    COutPutDlg& out = rig.OpenOutput(0, kOutputTabEq);
    ASSERT_TRUE(DragBand(rig, 2, QPoint(-40, 0)));
    rig.graph.OnTimer(ID_TIMER_GRAPH);
    EXPECT_EQ(out.EqPage()->Item<CNumEdit>(CEQDlg::IDC_FREQ + 2)->GetValue(),
              rig.data.GetOutput(0).GetFilter(2).GetFrequency());
}

}  // namespace
}  // namespace brevik
