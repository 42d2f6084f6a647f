// The gain page in its hosts, on a program and its graph, and once on the
// line: a gain typed on the page reaches the simulated processor.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "brevik/link/Command.h"
#include "brevik/ui/GainDlg.h"
#include "brevik/ui/NumEdit.h"
#include "brevik/ui/core/ViewLinkLogic.h"
#include "platform/ui/ScrollBarCtrl.h"
#include "support/DialogScript.h"
#include "support/WidgetEvents.h"
#include "tests/brevik/ui/HostRig.h"
#include "tests/brevik/ui/ViewLinkRig.h"
#include "tools/simproc/BrevikDevice.h"

namespace brevik {
namespace {

using brevtest::HostRig;
using platform::CScrollBarCtrl;
using testsupport::PumpUntil;

// A gain page of output 1 with its level block sent.
struct GainRig : HostRig {
    // The default 400 is the gain shown as "0.0" (0.1 dB per step). The bar's position is 520
    // minus the gain, so 520 is the top (position 0) and 400 is position 120.
    explicit GainRig(int gain = 400)
    {
        // The level flag starts cleared, so a test sees IsLevelPending turn true only from a
        // change made on the page.
        data.SetAllDirty(0);
        record().SetGain(gain);
        record().SetLevelPending(0);
        // Makes the output dialog on first use, selects output 1's gain tab, refreshes it and
        // shows it without activating, then keeps its gain page.
        page = OpenOutput(1, kOutputTabGain).GainPage();
    }
    CChannelRecord& record() { return data.GetOutput(1); }
    // One press and release at the centre of the part, so each call is a single click on it.
    void Click(CScrollBarCtrl::Part part)
    {
        const QPoint at = page->Bar()->PartRect(part).center();
        testsupport::Press(*page->Bar(), at);
        testsupport::Release(*page->Bar(), at);
    }
    // Types into the gain edit and ends with Enter, which commits it.
    void TypeGain(const QString& text)
    {
        CNumEdit* edit = page->Edit();
        edit->setFocus();
        // Key events go to the focused widget, and the focus change is only done once the event
        // loop has run, so typing waits for it.
        ASSERT_TRUE(PumpUntil([&] { return edit->hasFocus(); }));
        // Selecting everything makes the typed text replace the old value instead of being
        // inserted into it.
        edit->selectAll();
        testsupport::Type(edit, text);
    }
    CGainDlg* page = nullptr;
};

TEST(GainDlg, ATypedGainIsStoredAndTheBarFollows)
{
    GainRig rig(100);
    // The dialog must be active before the edit can hold the keyboard focus.
    HostRig::Activate(*rig.output);
    rig.TypeGain(QStringLiteral("0.0"));
    testsupport::Press(rig.page->Edit(), Qt::Key_Return);
    // "0.0" is stored as 400 even though the rig started at 100, and the bar moves to 520 - 400 =
    // 120.
    EXPECT_EQ(rig.record().GetGain(), 400);
    EXPECT_TRUE(rig.record().IsLevelPending());
    EXPECT_EQ(rig.page->Bar()->GetScrollPos(), 120);
    EXPECT_EQ(rig.graph.GetDisplayMode(), GRAPH_OUTPUT);
}

TEST(GainDlg, ArrowsAtTheEndsDoNothingAndLineStepsArePaced)
{
    GainRig rig(520);
    // Gain 520 puts the thumb at the top, so a LineUp click has nowhere to go.
    ASSERT_EQ(rig.page->Bar()->GetScrollPos(), 0);
    rig.Click(CScrollBarCtrl::Part::LineUp);
    EXPECT_FALSE(rig.record().IsLevelPending()) << "press and release at the top";
    EXPECT_EQ(rig.record().GetGain(), 520);

    // One step down: 519, position 1 and "11.9", i.e. (519 - 400) / 10.
    rig.Click(CScrollBarCtrl::Part::LineDown);
    EXPECT_EQ(rig.record().GetGain(), 519);
    EXPECT_EQ(rig.page->Bar()->GetScrollPos(), 1);
    EXPECT_EQ(rig.page->Edit()->text(), "11.9");
    // The next step waits for the pace, then is taken.
    rig.Click(CScrollBarCtrl::Part::LineDown);
    // The second click comes inside the pace, so it is held rather than dropped and is taken when
    // the pace allows.
    EXPECT_EQ(rig.record().GetGain(), 519);
    ASSERT_TRUE(PumpUntil([&] { return rig.record().GetGain() == 518; }));
    EXPECT_EQ(rig.page->Bar()->GetScrollPos(), 2);
    EXPECT_EQ(rig.page->Edit()->text(), "11.8");
    // Waits until the pace is over, so the next click steps at once.
    ASSERT_TRUE(PumpUntil([&] { return !rig.page->Logic().LinesPaced(); }));
    rig.Click(CScrollBarCtrl::Part::LineUp);
    EXPECT_EQ(rig.record().GetGain(), 519);
}

// The pace is the page's own timer; the test runs its shots itself.
TEST(GainDlg, ThreeQuickClicksAreThreeStepsOnePerPace)
{
    GainRig rig(400);
    for (int i = 0; i < 3; ++i)
        rig.Click(CScrollBarCtrl::Part::LineUp);
    // Three clicks in a row give one step at once; the other two are queued behind the pace timer.
    EXPECT_EQ(rig.record().GetGain(), 401);
    for (int expected : {402, 403}) {
        ASSERT_TRUE(rig.page->IsTimerRunning(CGainDlg::ID_TIMER_LINE_PACE));
        // The timer is fired by hand, and each shot takes exactly one queued step.
        rig.page->OnTimer(CGainDlg::ID_TIMER_LINE_PACE);
        EXPECT_EQ(rig.record().GetGain(), expected);
        EXPECT_EQ(rig.page->Bar()->GetScrollPos(), 520 - expected);
    }
    // The last step still paces; then the bar is free.
    ASSERT_TRUE(rig.page->IsTimerRunning(CGainDlg::ID_TIMER_LINE_PACE));
    rig.page->OnTimer(CGainDlg::ID_TIMER_LINE_PACE);
    EXPECT_FALSE(rig.page->IsTimerRunning(CGainDlg::ID_TIMER_LINE_PACE));
    EXPECT_EQ(rig.record().GetGain(), 403);
    // 403 reads "0.3": three steps of 0.1 dB above 400.
    EXPECT_EQ(rig.page->Edit()->text(), "0.3");
}

TEST(GainDlg, AThumbSlippedFromTheTopToTheBottomIsIgnored)
{
    GainRig rig(520);
    CScrollBarCtrl* bar = rig.page->Bar();
    const QPoint top = bar->PartRect(CScrollBarCtrl::Part::Thumb).center();
    const QPoint bottom(top.x(), bar->height() - 1);
    testsupport::Press(*bar, top);
    testsupport::Move(*bar, bottom);
    // Checks that the drag really reached the bottom end (track position 520, gain 0) before the
    // release that the page must ignore.
    ASSERT_EQ(bar->GetTrackPos(), 520);
    testsupport::Release(*bar, bottom);
    EXPECT_EQ(rig.record().GetGain(), 520);
    EXPECT_EQ(bar->GetScrollPos(), 0);
    EXPECT_EQ(rig.page->Edit()->text(), "12.0");
}

TEST(GainDlg, EachRefreshShowsItsChannelWithinTheControlsRange)
{
    // 600 lies above the control's range: the page shows the top, "12.0" at position 0, but the
    // record keeps 600.
    GainRig rig(600);
    EXPECT_EQ(rig.page->Edit()->text(), "12.0");
    EXPECT_EQ(rig.page->Bar()->GetScrollPos(), 0);
    EXPECT_EQ(rig.record().GetGain(), 600);

    rig.data.GetOutput(2).SetGain(100);
    rig.OpenOutput(2, kOutputTabGain);
    // Output 2 at gain 100 reads "-30.0", and its position is 520 - 100 = 420.
    EXPECT_EQ(rig.page->Edit()->text(), "-30.0");
    EXPECT_EQ(rig.page->Bar()->GetScrollPos(), 420);
    EXPECT_EQ(rig.graph.State().SelectedOutput(), 2);

    // The temperature handler's refresh of the same beyond-range gain.
    rig.record().SetGain(-5);
    // Show passes this text to the output dialog through SetDeratingText before the refresh.
    rig.derating = QStringLiteral("-9");
    rig.OpenOutput(1, kOutputTabGain);
    // A gain of -5 is below the range and is shown as the bottom, "-40.0", which is gain 0.
    EXPECT_EQ(rig.page->Edit()->text(), "-40.0");
    // Such a refresh raises no message box; the rig records any box instead of showing it.
    EXPECT_TRUE(rig.boxes.shown.empty());
}

TEST(GainDlg, ACommitAfterTheViewChoseAnotherChannelLandsWhereItWasTyped)
{
    GainRig rig;
    HostRig::Activate(*rig.output);
    // No Enter here: the value stays uncommitted in output 1's edit while the focus moves to
    // another dialog.
    rig.TypeGain(QStringLiteral("-10"));
    // The view opens the input dialog, which the user clicks into.
    rig.output->hide();
    rig.OpenInput(kInputTabGain);
    // Focus leaving the output page commits "-10" to output 1 (400 - 100 = 300); input 0 keeps its
    // 400.
    HostRig::Activate(*rig.input);
    ASSERT_TRUE(PumpUntil([&] { return rig.record().GetGain() == 300; }));
    EXPECT_EQ(rig.data.GetInput(0).GetGain(), 400);
}

// The view's link logic with nothing to show, for the line test.
class QuietView : public IViewLinkView {
public:
    // Each view call does nothing; the test checks only the gain on the simulated device.
    void RunTimers(bool) override {}
    void ShowConnectionCaption(const QString&) override {}
    void ShowLinkText(const QString&) override {}
    void ShowDeviceId(const QString&) override {}
    void ShowTemperature(const QString&) override {}
    void ShowLed(bool) override {}
    void ShowLevel(int, int) override {}
    void ShowMute(int, bool) override {}
    void ShowWaiting(bool) override {}
    void ShowReadBack() override {}
    void ShowDerating(const QString&) override {}
    void ShowProtectionWarning(int) override {}
    void ShowReadbackNotice() override {}
};

TEST(GainDlg, ATypedGainReachesTheDevice)
{
    std::string error;
    // A simulated device with id 1; on failure Start fills `error`, which the assertion prints.
    auto line = simproc::Line::Start(std::make_unique<simproc::BrevikDevice>(1), &error);
    ASSERT_TRUE(line) << error;
    HostRig rig;
    platform::RecordingTarget window;
    CCommand link;
    QuietView view;
    CViewLinkLogic linkLogic(link, rig.data, window, view);
    // The link posts its events to this window, and forwarding them to OnMessage is what lets the
    // logic see the device's replies.
    window.onMessage = [&](platform::UINT msg, platform::WPARAM w, platform::LPARAM) -> platform::LRESULT {
        linkLogic.OnMessage(msg, w);
        return 0;
    };
    // The view's timers, ticked by the test; after a tick that wrote a
    // frame, the device's answer is waited for.
    const auto tick = [&](platform::UINT id) {
        linkLogic.OnTimer(id);
        // After a tick that wrote the head frame, waits up to 5000 ms for the device's answer
        // before the next tick.
        if (link.QueueHead() && link.IsHeadWritten())
            PumpUntil([&] { return !link.IsHeadWritten(); }, 5000);
    };
    const auto runUntil = [&](const std::function<bool()>& done) {
        // Alternates send and poll ticks, at most 400 of them, until the condition holds.
        for (int i = 0; i < 400 && !done(); ++i)
            tick(i % 2 ? ID_TIMER_POLL : ID_TIMER_SEND);
        return done();
    };
    // Reads output 1's gain inside the simulator through With.
    const auto deviceGain = [&] { return line->With<simproc::BrevikDevice>([](auto& d) { return int{d.outputs[1].gain}; }); };

    ASSERT_TRUE(linkLogic.Connect(QString::fromStdString(line->LinePath()), 1));
    // The gain is typed only after the read-back from the device has ended.
    ASSERT_TRUE(runUntil([&] { return !linkLogic.IsReadingBack(); }));
    COutPutDlg& out = rig.OpenOutput(1, kOutputTabGain);
    HostRig::Activate(out);
    CNumEdit* edit = out.GainPage()->Edit();
    edit->setFocus();
    ASSERT_TRUE(PumpUntil([&] { return edit->hasFocus(); }));
    edit->selectAll();
    testsupport::Type(edit, QStringLiteral("-6.5"));
    // "-6.5" is 400 - 65 = 335, and it is already stored in the program once Escape has been
    // handled.
    testsupport::Press(edit, Qt::Key_Escape);
    ASSERT_EQ(rig.data.GetOutput(1).GetGain(), 335);
    // The send and poll ticks carry the stored 335 to the device's output 1.
    EXPECT_TRUE(runUntil([&] { return deviceGain() == 335; }));

    linkLogic.Disconnect();
    // The logic disconnects first, then the port is closed.
    link.ClosePort();
}

}  // namespace
}  // namespace brevik
