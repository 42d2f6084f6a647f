// The channel-dialog frame: titles, identity, keys, closing through the
// host, a host that went, and the curve display following the dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

#include <memory>
#include <vector>

#include "tests/corvane/dialogs/DialogTestSupport.h"
#include "corvane/controls/DrawMap.h"
#include "corvane/controls/DrawMapData.h"
#include "corvane/dialogs/ChannelDialog.h"
#include "corvane/model/AudioData.h"
#include "corvane/model/ModelTable.h"
#include "corvane/model/ModelKind.h"
#include "support/EventLoop.h"

using namespace corvane;

namespace {

// Ids of the two edits in TestForm; tests reach the edits through these ids with Item<QLineEdit>.
constexpr int kEditId = 1101;
constexpr int kOtherEditId = 1102;

// Each dialog gets its own copy of this form: a static label and two edits. The colour test
// appends further controls to a copy, so tests never share one.
platform::FormTemplate TestForm()
{
    platform::FormTemplate form;
    form.id = 900;
    form.caption = QStringLiteral("Test");
    form.units = QSize(200, 60);
    form.controls = {
        {platform::IDC_STATIC, platform::ControlKind::Label, QStringLiteral("Gain"), QRect(4, 4, 40, 10)},
        {kEditId, platform::ControlKind::Edit, QString(), QRect(50, 4, 40, 12)},
        {kOtherEditId, platform::ControlKind::Edit, QString(), QRect(100, 4, 40, 12)},
    };
    return form;
}

// A dialog of any kind with two edits; counts commits and reloads.
class TestDialog : public CChannelDialog {
public:
    explicit TestDialog(ChannelDialogKind kind) : CChannelDialog(kind, TestForm()) {}
    // Counts calls so that tests can see what the frame asked of its subclass without any real
    // channel logic.
    void Reload() override { ++reloads; }
    QLineEdit* Edit(int id) const { return Item<QLineEdit>(id); }

    int commits = 0;
    int reloads = 0;

protected:
    // Called by the frame on Enter, Return and Escape: four key presses in
    // EnterAndEscCommitAndNeverClose give four commits.
    void CommitTypedValues() override { ++commits; }
};

// An equaliser dialog made from its parent, whose window can be made or not.
class ParentedDialog : public CChannelDialog {
public:
    explicit ParentedDialog(QWidget* parent) : CChannelDialog(ChannelDialogKind::Eq, TestForm(), parent) {}
    void Reload() override {}
    // Shared by every ParentedDialog, not per object, so a test that sets it must reset it to
    // false before making a dialog that has to open.
    static inline bool fail = false;

protected:
    // The base runs its initialisation first, and then `fail` turns the result into a failure.
    // ADialogThatCannotBeMadeIsNoDialog expects OpenNew to give nullptr in that case.
    bool OnInitDialog() override { return CChannelDialog::OnInitDialog() && !fail; }
};

// What the host heard: the kind, and the channel number as the dialog reported it when it closed.
struct Closed {
    ChannelDialogKind kind;
    int channel;
};

class RecordingHost : public IChannelDialogHost {
public:
    void OnChannelDialogClosed(IChannelDialog& dialog) override
    {
        closed.push_back({dialog.Kind(), dialog.ChannelNumber()});
    }
    std::vector<Closed> closed;
};

// Delivers the pending DeferredDelete events, so dialogs that scheduled their own deletion are
// destroyed now and the QPointers to them read null.
void RunDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class ChannelDialogFrame : public testing::Test {
protected:
    // Each test starts with a curve display set to the Tarvo model, laid out at a fixed size and
    // with its curves and channel counts set up before any dialog points at it.
    void SetUp() override
    {
        curves.SetModel(Describe(ModelId::Tarvo));
        curves.setGeometry(0, 0, 908, 328);
        curves.CalcLayout();
        curves.Data().InitCurves();
        curves.Data().SetChannelCount(4, 8);
    }
    // Whatever a failed test left open goes before the curves and model.
    void TearDown() override
    {
        // A QPointer reads null once its dialog is deleted, so only dialogs still alive are
        // closed. A quiet close leaves the host's record untouched.
        for (const QPointer<TestDialog>& dlg : opened)
            if (dlg)
                dlg->CloseQuietly();
        // Deletion must finish here: the members audio, curves and host, which the dialogs hold
        // pointers to, are destroyed only after TearDown returns.
        RunDeferredDeletes();
    }

    // A dialog opened as a panel opens it; it deletes itself once closed.
    TestDialog* Open(ChannelDialogKind kind, int channel)
    {
        // Made on the heap because the dialog deletes itself once it is closed. `opened` tracks it
        // only through a QPointer so that TearDown can find any dialog still alive.
        auto* dlg = new TestDialog(kind);
        opened.emplace_back(dlg);
        // The call passes the audio data, the channel, the model, the curve display and the host.
        // A failed open is recorded but the dialog is still returned.
        EXPECT_TRUE(dlg->Open(&audio, channel, Describe(ModelId::Tarvo), &curves, &host));
        return dlg;
    }

    CAudioData audio;
    CDrawMap curves;
    RecordingHost host;
    std::vector<QPointer<TestDialog>> opened;
};

}  // namespace

TEST(ChannelDialogTitle, NamesTheChannelItEdits)
{
    // Indices 0..3 are inputs In1..In4 and 4..11 are outputs Out1..Out8. For example, Eq 11 gives
    // Out8 because 11-4+1 = 8. Signal takes only outputs and Delay only inputs; any other pairing,
    // or an index out of range, gives an empty title.
    struct Case {
        ChannelDialogKind kind;
        int channel;
        const char* title;
    };
    const Case cases[] = {
        {ChannelDialogKind::Eq, 0, "In1-EQDialog"},       {ChannelDialogKind::Eq, 3, "In4-EQDialog"},
        {ChannelDialogKind::Eq, 4, "Out1-EQDialog"},      {ChannelDialogKind::Eq, 11, "Out8-EQDialog"},
        {ChannelDialogKind::Signal, 4, "Out1-SignalDialog"}, {ChannelDialogKind::Signal, 7, "Out4-SignalDialog"},
        {ChannelDialogKind::Delay, 0, "In1-DelDialog"},   {ChannelDialogKind::Delay, 1, "In2-DelDialog"},
        {ChannelDialogKind::Eq, -1, ""},                  {ChannelDialogKind::Eq, 12, ""},
        {ChannelDialogKind::Signal, 3, ""},               {ChannelDialogKind::Delay, 4, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CChannelDialog::TitleOf(c.kind, c.channel), QString::fromLatin1(c.title))
            << static_cast<int>(c.kind) << " " << c.channel;
}

TEST(ChannelDialogIdentity, StartsDefinedAndCountsSignalChannelsAsOutputs)
{
    TestDialog dlg(ChannelDialogKind::Signal);
    EXPECT_EQ(dlg.Settings(), nullptr);
    EXPECT_EQ(dlg.Channel(), -1);
    EXPECT_EQ(dlg.ChannelNumber(), -1);
    EXPECT_EQ(dlg.ModelKind(), -1);
    EXPECT_EQ(dlg.CurveDisplay(), nullptr);
    EXPECT_FALSE(dlg.IsClosing());
    // A signal dialog counts its channel among the outputs: channel 3 becomes number 3+4 = 7,
    // which is titled Out4.
    dlg.SetChannel(3);
    EXPECT_EQ(dlg.ChannelNumber(), 7);
    EXPECT_EQ(dlg.Title(), QStringLiteral("Out4-SignalDialog"));
    // No model: no record, and keys commit nothing.
    EXPECT_EQ(dlg.OutputRecord(), nullptr);
    // Created but never opened, so no model is set: Return reaches the frame yet commits nothing.
    dlg.Create();
    dialogtest::Press(dlg.Edit(kEditId), Qt::Key_Return);
    EXPECT_EQ(dlg.commits, 0);
}

TEST_F(ChannelDialogFrame, OpensTitledShownWithoutTakingTheActivation)
{
    // Channel 9 is Out6 (9-4+1) and output record 5. Opening an EQ dialog points the curve display
    // at that channel in the EQ view.
    QPointer<TestDialog> dlg = Open(ChannelDialogKind::Eq, 9);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Out6-EQDialog"));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_FALSE(dlg->isActiveWindow());
    EXPECT_EQ(dlg->OutputRecord(), audio.GetOutput(5));
    EXPECT_EQ(curves.Data().GetCurChannel(), 9);
    EXPECT_EQ(curves.Data().GetViewMode(), kViewEq);
    dlg->CloseQuietly();
}

TEST_F(ChannelDialogFrame, EnterAndEscCommitAndNeverClose)
{
    for (const auto kind : {ChannelDialogKind::Eq, ChannelDialogKind::Signal, ChannelDialogKind::Delay}) {
        // Gives each kind a channel it accepts: Delay takes input 0, Signal output 1 (number 5),
        // Eq channel 2.
        const int channel = kind == ChannelDialogKind::Delay ? 0 : kind == ChannelDialogKind::Signal ? 1 : 2;
        QPointer<TestDialog> dlg = Open(kind, channel);
        dialogtest::Type(dlg->Edit(kEditId), QStringLiteral("12"));
        dialogtest::Press(dlg->Edit(kEditId), Qt::Key_Return);
        dialogtest::Press(dlg->Edit(kEditId), Qt::Key_Enter);
        dialogtest::Press(dlg->Edit(kEditId), Qt::Key_Escape);
        dialogtest::Press(dlg, Qt::Key_Escape);
        // Flushing deferred deletes first means a close scheduled by any of the keys would leave
        // dlg null and fail the assertion below.
        RunDeferredDeletes();
        ASSERT_TRUE(dlg);
        EXPECT_EQ(dlg->commits, 4);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(dlg->Edit(kEditId)->text(), QStringLiteral("12"));
        EXPECT_TRUE(host.closed.empty());
        dlg->CloseQuietly();
    }
}

TEST_F(ChannelDialogFrame, TabMovesBetweenControlsOnlyInTheInputDialog)
{
    for (const auto kind : {ChannelDialogKind::Eq, ChannelDialogKind::Signal, ChannelDialogKind::Delay}) {
        QPointer<TestDialog> dlg = Open(kind, kind == ChannelDialogKind::Eq ? 4 : kind == ChannelDialogKind::Signal ? 0 : 1);
        dlg->Focus();
        dlg->Edit(kEditId)->setFocus();
        // Focus follows window activation through the event loop, so the test waits for it instead
        // of reading hasFocus at once.
        ASSERT_TRUE(testsupport::PumpUntil([&] { return dlg->Edit(kEditId)->hasFocus(); }));
        dialogtest::Press(dlg->Edit(kEditId), Qt::Key_Tab);
        QApplication::processEvents();
        // Only in the Delay (input) dialog does Tab move the focus off the edit; the other kinds
        // keep it there.
        EXPECT_EQ(dlg->Edit(kEditId)->hasFocus(), kind != ChannelDialogKind::Delay) << static_cast<int>(kind);
        dlg->CloseQuietly();
    }
}

TEST_F(ChannelDialogFrame, CloseTellsTheHostOnceAndIsDeletedLater)
{
    QPointer<TestDialog> dlg = Open(ChannelDialogKind::Delay, 2);
    dlg->close();
    ASSERT_EQ(host.closed.size(), 1u);
    EXPECT_EQ(host.closed[0].kind, ChannelDialogKind::Delay);
    EXPECT_EQ(host.closed[0].channel, 2);
    // Still there after its own handler, hidden and closing.
    ASSERT_TRUE(dlg);
    EXPECT_TRUE(dlg->IsClosing());
    EXPECT_FALSE(dlg->isVisible());
    // A second close on a dialog already closing must not notify the host again.
    dlg->close();
    EXPECT_EQ(host.closed.size(), 1u);
    RunDeferredDeletes();
    EXPECT_FALSE(dlg);
    EXPECT_EQ(host.closed.size(), 1u);
}

TEST_F(ChannelDialogFrame, NoCallbackWhenTheHostWent)
{
    // Owned separately so it can be destroyed while the dialog still refers to it.
    auto gone = std::make_unique<RecordingHost>();
    auto* dlg = new TestDialog(ChannelDialogKind::Eq);
    ASSERT_TRUE(dlg->Open(&audio, 0, Describe(ModelId::Selka), &curves, gone.get()));
    EXPECT_EQ(dlg->ModelKind(), MODEL_SELKA);
    // From here the dialog's host pointer refers to a destroyed object; the close below must leave
    // it unused.
    gone.reset();
    dlg->close();  // must not reach the host that went
    RunDeferredDeletes();
    EXPECT_TRUE(host.closed.empty());
}

TEST_F(ChannelDialogFrame, ADialogThatCannotBeMadeIsNoDialog)
{
    QWidget panel;
    ParentedDialog::fail = true;
    const ModelDescriptor& tarvo = Describe(ModelId::Tarvo);
    // With `fail` set, the initialisation fails and OpenNew gives nullptr instead of a half-made
    // dialog.
    EXPECT_EQ(CChannelDialog::OpenNew<ParentedDialog>(&panel, &audio, 0, tarvo, &curves, &host), nullptr);
    ParentedDialog::fail = false;
    // Channel 5 is output 2 (5-4+1), hence the Out2 title.
    QPointer<ParentedDialog> made = CChannelDialog::OpenNew<ParentedDialog>(&panel, &audio, 5, tarvo, &curves, &host);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->parentWidget(), &panel);
    EXPECT_EQ(made->windowTitle(), QStringLiteral("Out2-EQDialog"));
    EXPECT_TRUE(host.closed.empty());
    made->close();
    EXPECT_EQ(host.closed.size(), 1u);
    RunDeferredDeletes();
    EXPECT_FALSE(made);
}

TEST_F(ChannelDialogFrame, ClosingQuietlyLeavesHostAndCurvesAlone)
{
    QPointer<TestDialog> dlg = Open(ChannelDialogKind::Signal, 2);
    // Signal channel 2 is number 6 and puts the display in the crossover view; a quiet close keeps
    // both as they are.
    EXPECT_EQ(curves.Data().GetViewMode(), kViewCrossover);
    dlg->CloseQuietly();
    EXPECT_TRUE(host.closed.empty());
    EXPECT_EQ(curves.Data().GetCurChannel(), 6);
    EXPECT_EQ(curves.Data().GetViewMode(), kViewCrossover);
    RunDeferredDeletes();
    EXPECT_FALSE(dlg);
    EXPECT_TRUE(host.closed.empty());
}

TEST_F(ChannelDialogFrame, ActivationRepointsTheCurveDisplayAndCloseReleasesIt)
{
    QPointer<TestDialog> in1 = Open(ChannelDialogKind::Eq, 0);
    QPointer<TestDialog> out3 = Open(ChannelDialogKind::Signal, 2);
    // The dialog opened last owns the display: channel number 6, crossover output index 2.
    EXPECT_EQ(curves.Data().GetCurChannel(), 6);
    EXPECT_EQ(curves.Data().GetViewMode(), kViewCrossover);
    EXPECT_EQ(curves.Data().GetCrossoverOutput(), 2);

    // The input's EQ dialog in front: its channel, band 0, back to the EQ view.
    in1->Focus();
    // Activation reaches the display through the event loop. The EQ dialog's activation sets
    // channel 0, band 0 and the EQ view.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return curves.Data().GetCurChannel() == 0; }));
    EXPECT_EQ(curves.Data().GetCurBand(), 0);
    EXPECT_EQ(curves.Data().GetViewMode(), kViewEq);

    out3->Focus();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return curves.Data().GetCurChannel() == 6; }));
    EXPECT_EQ(curves.Data().GetViewMode(), kViewCrossover);

    // The panel in front: the display stays on the dialog that lost it.
    QWidget panel;
    panel.show();
    panel.activateWindow();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return panel.isActiveWindow(); }));
    EXPECT_EQ(curves.Data().GetCurChannel(), 6);

    // The signal dialog closes: EQ view, no channel, no band, no marker.
    out3->close();
    EXPECT_EQ(curves.Data().GetViewMode(), kViewEq);
    EXPECT_EQ(curves.Data().GetCurChannel(), kNoChannel);
    EXPECT_EQ(curves.Data().GetCurBand(), kNoBand);
    EXPECT_EQ(curves.Data().GetXoverSelection(), kXoverNone);
    RunDeferredDeletes();
    EXPECT_FALSE(out3);
    // Closed quietly so that its close does not reset the display again.
    in1->CloseQuietly();
}

TEST_F(ChannelDialogFrame, TheInputDialogLeavesTheCurveDisplay)
{
    // Channel 5 is set before the input dialog opens. Opening, activating and closing that dialog
    // must leave it at 5.
    curves.SetCurChannel(5);
    QPointer<TestDialog> dlg = Open(ChannelDialogKind::Delay, 1);
    dlg->Focus();
    // The result is not asserted: the check below holds whether or not activation arrives.
    testsupport::PumpUntil([&] { return dlg->isActiveWindow(); });
    dlg->close();
    EXPECT_EQ(curves.Data().GetCurChannel(), 5);
}

TEST(ChannelDialogColours, FollowTheRulesOfEachKind)
{
    platform::FormTemplate form = TestForm();
    // Two group boxes with captions and a label with id 1201, so that each kind's colouring rules
    // can be tried on controls it does or does not colour.
    form.controls.push_back({1195, platform::ControlKind::GroupBox, QStringLiteral("Limiter"), QRect(0, 20, 60, 30)});
    form.controls.push_back({1274, platform::ControlKind::GroupBox, QStringLiteral("Noise_Gate"), QRect(60, 20, 60, 30)});
    form.controls.push_back({1201, platform::ControlKind::Label, QStringLiteral("dB"), QRect(120, 20, 20, 10)});
    struct Case {
        ChannelDialogKind kind;
        int id;
        bool coloured;
    };
    // Eq colours its labels but not edits. Signal colours the Limiter box and the static label but
    // not label 1201. Delay colours the Noise_Gate box but not the Limiter one.
    const Case cases[] = {
        {ChannelDialogKind::Eq, platform::IDC_STATIC, true},  {ChannelDialogKind::Eq, 1201, true},
        {ChannelDialogKind::Eq, kEditId, false},              {ChannelDialogKind::Signal, 1195, true},
        {ChannelDialogKind::Signal, platform::IDC_STATIC, true}, {ChannelDialogKind::Signal, 1201, false},
        {ChannelDialogKind::Delay, 1274, true},               {ChannelDialogKind::Delay, 1195, false},
    };
    for (const Case& c : cases) {
        // A local subclass that reaches the protected OnCtlColor. It looks the control up by id
        // over all controls, the last match winning, and answers false when no control has the id.
        class Probe : public CChannelDialog {
        public:
            Probe(ChannelDialogKind kind, platform::FormTemplate f) : CChannelDialog(kind, std::move(f)) {}
            void Reload() override {}
            bool Colours(int id, platform::CtlColor& colours)
            {
                QWidget* control = nullptr;
                for (QWidget* w : Controls().All())
                    if (platform::ControlIdOf(w) == id)
                        control = w;
                return control && OnCtlColor(id, control, colours);
            }
        } probe(c.kind, form);
        // Create builds the controls from the form; without it Controls().All() has nothing to
        // search.
        probe.Create();
        platform::CtlColor colours;
        EXPECT_EQ(probe.Colours(c.id, colours), c.coloured) << static_cast<int>(c.kind) << " " << c.id;
        if (c.coloured) {
            // Every control that a kind colours is drawn with a transparent background.
            EXPECT_TRUE(colours.transparent);
        }
    }
}
