// Brevik as the user starts it: the application object, its frame, the
// document and the main view, with the simulated processor on a real
// pseudo-terminal behind the connection dialog. While the view's timers run,
// the tests run their handler by hand in their stead, each tick once the
// device has had its say on the frame the tick before wrote, so that a busy
// machine never costs the link (the send timer counts an unanswered frame
// towards its loss); they wait for what they expect within generous bounds.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brevik/app/BrevikApp.h"
#include "brevik/app/MainFrm.h"
#include "brevik/link/DeviceCompare.h"
#include "brevik/model/Audio_Data.h"
#include "brevik/model/ProgramFile.h"
#include "brevik/ui/BrevikDoc.h"
#include "brevik/ui/BrevikView.h"
#include "brevik/ui/ConnectDlg.h"
#include "brevik/ui/DelayDlg.h"
#include "brevik/ui/EQDlg.h"
#include "brevik/ui/FStatic.h"
#include "brevik/ui/GainDlg.h"
#include "brevik/ui/InPutDlg.h"
#include "brevik/ui/LimtDlg.h"
#include "brevik/ui/MessageDlg.h"
#include "brevik/ui/ModifyDeviceidDlg.h"
#include "brevik/ui/NoiseGainDlg.h"
#include "brevik/ui/NumEdit.h"
#include "brevik/ui/OutPutDlg.h"
#include "brevik/ui/ProgramDlg.h"
#include "brevik/ui/SLamp.h"
#include "brevik/ui/UpFileSuccessFul.h"
#include "brevik/ui/XOverDlg.h"
#include "platform/CodePage.h"
#include "platform/serial/EnumComPorts.h"
#include "platform/serial/PortAccess.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "support/DeniedLines.h"
#include "support/DialogScript.h"
#include "support/EventLoop.h"
#include "support/LineWatch.h"
#include "support/WidgetEvents.h"
#include "tools/simproc/BrevikDevice.h"

namespace brevik {
namespace {

using simproc::BrevikDevice;
using testsupport::PumpUntil;

// Waits for the device and the view; a busy machine gets ample room.
constexpr int kWaitMs = 60000;

void Drain()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The program started in a folder of its own (where "MusicFile" is made),
// with recorded boxes and scripted file dialogs.
class BrevikStart {
public:
    explicit BrevikStart(QStringList arguments = {QStringLiteral("brevik")}) : previousFolder_(QDir::currentPath())
    {
        QDir::setCurrent(folder.path());
        app = std::make_unique<CBrevikApp>(std::move(arguments));
        started = app->InitInstance();
    }

    ~BrevikStart()
    {
        app.reset();
        Drain();
        QDir::setCurrent(previousFolder_);
    }

    CMainFrame* Frame() const { return app->MainFrame(); }
    CBrevikView* View() const { return Frame() ? dynamic_cast<CBrevikView*>(Frame()->GetActiveView()) : nullptr; }

    QString Text(int id) const
    {
        auto* button = View()->Item<QAbstractButton>(id);
        return button ? button->text() : QString();
    }
    void Click(int id) const { View()->Item<QAbstractButton>(id)->click(); }

    QTemporaryDir folder;
    platform::ScopedRecordingMessageBoxes boxes;
    platform::ScriptedFileDialogs files;
    std::unique_ptr<CBrevikApp> app;
    bool started = false;

private:
    QString previousFolder_;
};

TEST(BrevikStartUp, ShowsTheFrameWithTheViewDisconnected)
{
    BrevikStart start;
    ASSERT_TRUE(start.started);
    CMainFrame* frame = start.Frame();
    ASSERT_TRUE(frame && start.View());
    EXPECT_EQ(frame->geometry().topLeft(), QPoint(60, 80));
    EXPECT_EQ(frame->PaneCount(), 4);
    EXPECT_EQ(frame->PaneId(1), platform::ID_INDICATOR_CAPS);
    EXPECT_EQ(frame->windowTitle(), "NewProgram - Brevik");

    EXPECT_EQ(start.Text(IDC_CONNECTION), "UnConnect");
    EXPECT_EQ(start.Text(IDC_DEVICE_ID), "0#");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(start.Text(IDC_MUTE_1 + i), "On");
        EXPECT_EQ(start.Text(IDC_POL_1 + i), "POL+");
    }
    for (int id : {IDC_IN_GAIN_B, IDC_IN_EQ_B, IDC_IN_XOVER_B, IDC_IN_GATE_B, IDC_CURVE_B})
        EXPECT_TRUE(start.View()->GetDlgItem(id)->isHidden()) << id;
    EXPECT_EQ(start.View()->Item<QComboBox>(IDC_SOURCE)->currentText(), "Analog");
    auto* note = start.View()->Item<QLineEdit>(IDC_LABEL_EDIT_1);
    note->setText(QStringLiteral("a text of twenty letters"));
    EXPECT_EQ(note->text().size(), 12);
}

TEST(BrevikStartUp, OpensTheProgramFileNamedOnTheCommandLineBeforeTheFirstUpdate)
{
    QTemporaryDir dir;
    CAudio_Data stored;
    stored.SetProgramName(platform::ToDevice(QStringLiteral("Hall")));
    stored.GetOutput(2).SetOn(0);
    stored.GetOutput(1).SetPolarity(1);
    const QString path = dir.filePath(QStringLiteral("hall.dia"));
    ASSERT_TRUE(SaveProgramFile(stored, path));

    BrevikStart start({QStringLiteral("brevik"), path});
    ASSERT_TRUE(start.started);
    EXPECT_EQ(start.Frame()->windowTitle(), "Hall - Brevik");
    EXPECT_EQ(start.Text(IDC_MUTE_1 + 2), "Mute");
    EXPECT_EQ(start.Text(IDC_POL_1 + 1), "POL-");
}

TEST(BrevikStartUp, AFileThatCannotBeReadEndsTheStart)
{
    BrevikStart start({QStringLiteral("brevik"), QStringLiteral("/nonexistent/none.dia")});
    EXPECT_FALSE(start.started);
    EXPECT_EQ(start.boxes.shown.size(), 1u);
}

TEST(BrevikProgramFiles, StoringWritesTheProgramIntoMusicFile)
{
    BrevikStart start;
    CBrevikView* view = start.View();
    ASSERT_TRUE(view);
    view->Program().GetOutput(0).SetGain(333);
    const QString chosen = start.folder.filePath(QStringLiteral("MusicFile/live"));
    start.files.answers = {chosen};
    auto choice = ProgramDialogHook().Install([](QWidget*) { return std::optional<int>(PROGRAM_STORE_TO_PC); });
    start.Click(IDC_PROGRAM);

    ASSERT_EQ(start.files.requests.size(), 1u);
    EXPECT_TRUE(start.files.requests[0].save);
    EXPECT_EQ(start.files.requests[0].filter, "*.dia");
    EXPECT_TRUE(start.files.requests[0].startPath.endsWith(QStringLiteral("MusicFile/*.dia")));
    CAudio_Data read;
    ASSERT_TRUE(LoadProgramFile(read, chosen + QStringLiteral(".dia")));
    EXPECT_EQ(read.GetOutput(0).GetGain(), 333);
}

// The program with the simulated processor on its line, connected through
// the view's connection button.
class BrevikOnTheLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        line = simproc::Line::Start(std::make_unique<BrevikDevice>(1), &error);
        ASSERT_TRUE(line) << error;
        ASSERT_TRUE(start.started);
        view = start.View();
        ASSERT_TRUE(view);
    }


    QString Port() const { return QString::fromStdString(line->LinePath()); }

    template <class F>
    auto Device(F&& f)
    {
        return line->With<BrevikDevice>(std::forward<F>(f));
    }

    // Connects through the connection button; the read-back has begun.
    void Connect()
    {
        auto answer = ConnectDialogHook().Install(
            [this](QWidget*, const QString&) { return std::optional<ConnectChoice>(ConnectChoice{Port(), 1}); });
        start.Click(IDC_CONNECTION);
    }

    bool ConnectAndReadBack()
    {
        Connect();
        return TickUntil([&] { return view->LinkLogic()->IsConnected() && !view->LinkLogic()->IsReadingBack(); });
    }

    // Runs events until `done` holds; false after kWaitMs. While the view's
    // timers run, the test runs their handler in their stead on a clock of
    // its own (the send timer every 200 ms of it, the poll timer every
    // 300 ms), each tick once the device has had its say on the frame the
    // tick before wrote; the view's own are set far out, so that they still
    // tell whether the view wants them.
    bool TickUntil(const std::function<bool()>& done)
    {
        constexpr unsigned kFarOutMs = 3600 * 1000;
        testsupport::LineWatch watch(view->Link(), line.get());
        QDeadlineTimer deadline(kWaitMs);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            if (!view->IsTimerRunning(ID_TIMER_SEND)) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                QThread::usleep(300);
                continue;
            }
            view->SetTimer(ID_TIMER_SEND, kFarOutMs);
            view->SetTimer(ID_TIMER_POLL, kFarOutMs);
            clockMs += 100;
            if (clockMs % kSendTimerMs == 0)
                watch.Tick([&] { view->OnTimer(ID_TIMER_SEND); });
            if (clockMs % kPollTimerMs == 0)
                watch.Tick([&] { view->OnTimer(ID_TIMER_POLL); });
        }
        return true;
    }

    // The input dialog open on its gain page after a first link has come and
    // gone (it shows the read-back notice, which stays up from then on): the
    // input's gain edit; null when that failed.
    CNumEdit* InputGainAfterAFirstLink()
    {
        start.Click(IDC_IN_GAIN_A);
        CInPutDlg* input = view->InputDlg();
        if (!input || !input->isVisible() || !ConnectAndReadBack())
            return nullptr;
        start.Click(IDC_CONNECTION);
        return view->LinkLogic()->IsConnected() ? nullptr : input->GainPage()->Edit();
    }

    // Activates `window` and gives `edit` the focus, as a click does.
    static void FocusOn(QWidget& window, QWidget& edit)
    {
        window.activateWindow();
        ASSERT_TRUE(PumpUntil([&] { return window.isActiveWindow(); }, kWaitMs));
        edit.setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(PumpUntil([&] { return edit.hasFocus(); }, kWaitMs));
    }

    // The device's replies wait from now on, until LetRepliesGo: what the
    // program does meanwhile happens inside the read-back.
    void HoldReplies()
    {
        simproc::FaultPlan hold;
        hold.holdReplies = true;
        line->SetFaults(hold);
    }
    void LetRepliesGo()
    {
        line->SetFaults({});
        line->ReleaseHeld(line->HeldReplies());
    }

    // Waits until nothing is queued or pending; then the device must hold
    // what the window shows.
    void ExpectAllSentAndWindowEqualsDevice()
    {
        CAudio_Data& program = view->Program();
        ASSERT_TRUE(TickUntil(
            [&] { return view->Link().QueueSize() == 0 && brevtest::NothingPending(program, kViewOutputs); }));
        Device([&](BrevikDevice& d) {
            brevtest::ExpectInput(program.GetInput(0), d.inputs[0]);
            for (int i = 0; i < kViewOutputs; ++i) {
                SCOPED_TRACE("output " + std::to_string(i));
                brevtest::ExpectOutput(program.GetOutput(i), d.outputs[static_cast<std::size_t>(i)]);
                EXPECT_EQ(start.Text(IDC_MUTE_1 + i), d.outputs[static_cast<std::size_t>(i)].on ? "On" : "Mute");
            }
            return 0;
        });
    }

    // The program ends (closing its port) before the line.
    std::unique_ptr<simproc::Line> line;
    BrevikStart start;
    CBrevikView* view = nullptr;
    unsigned clockMs = 0;
};

TEST_F(BrevikOnTheLine, ConnectingShowsTheDevicesSettingsInThePanel)
{
    Device([](BrevikDevice& d) {
        d.outputs[1].polarity = 1;
        d.outputs[2].on = 0;
        d.source = 2;
    });
    ASSERT_TRUE(ConnectAndReadBack());

    EXPECT_EQ(start.Text(IDC_POL_1 + 1), "POL-");
    EXPECT_EQ(start.Text(IDC_MUTE_1 + 2), "Mute");
    EXPECT_EQ(start.Text(IDC_MUTE_1 + 0), "On");
    EXPECT_EQ(view->Item<QComboBox>(IDC_SOURCE)->currentText(), "Digital_Right");
    EXPECT_EQ(start.Text(IDC_DEVICE_ID), "1#");
    EXPECT_EQ(start.Text(IDC_LINK), "Link");
    EXPECT_EQ(view->Program().GetOutput(3).GetDelay(), Device([](BrevikDevice& d) { return d.outputs[3].delay; }));
    ASSERT_TRUE(view->NoticeDlg());
    EXPECT_TRUE(view->NoticeDlg()->isVisible());
    for (int id : {IDC_SOURCE, IDC_PROGRAM, IDC_MODIFY_DEVICE_ID})
        EXPECT_TRUE(view->GetDlgItem(id)->isEnabled()) << id;
    EXPECT_TRUE(start.boxes.shown.empty());

    start.Click(IDC_CONNECTION);
    EXPECT_FALSE(view->LinkLogic()->IsConnected());
    EXPECT_EQ(start.Text(IDC_CONNECTION), "UnConnected");
    EXPECT_EQ(start.Text(IDC_LINK), "UnLink");
}

// A user outside the group that owns the line: the Connect dialog keeps it
// listed and names it under its lists, with what to do; OK shows "Unable to
// open COM-port" and beside it the same note. Once the user may open it, the
// same choice links and reads the device back.
TEST_F(BrevikOnTheLine, ALineThisUserMayNotOpenIsNamedAndItsOpenSaysWhatToDo)
{
    qputenv(platform::kExtraPortsVariable, line->LinePath().c_str());
    const struct OfferedWhileTheTestRuns {
        ~OfferedWhileTheTestRuns() { qunsetenv(platform::kExtraPortsVariable); }
    } offered;
    const QString note = platform::PortDenialNote({{line->LinePath(), "dialout"}});
    {
        testsupport::DeniedLines check({line->LinePath()});
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<CConnectDlg*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            ran = true;
            EXPECT_EQ(dlg->PortNote(), note);
            const int index = dlg->PortList()->findText(Port());
            EXPECT_GE(index, 0) << "still listed";
            testsupport::Choose(dlg->PortList(), index);
            platform::SendMessage(dlg, platform::WM_COMMAND,
                                  platform::CommandWParam(platform::IDOK, platform::BN_CLICKED), 0);
            if (dlg->isVisible())
                dlg->EndDialog(platform::IDCANCEL);
        });
        start.Click(IDC_CONNECTION);
        ASSERT_TRUE(ran);
        Drain();
        EXPECT_FALSE(view->LinkLogic()->IsConnected());
        std::vector<QString> shown;
        for (const auto& box : start.boxes.shown)
            shown.push_back(box.text);
        EXPECT_EQ(shown, (std::vector<QString>{QStringLiteral("Unable to open COM-port"), note}));
    }
    start.boxes.shown.clear();
    ASSERT_TRUE(ConnectAndReadBack());
    EXPECT_TRUE(start.boxes.shown.empty());
}

TEST_F(BrevikOnTheLine, PolarityMuteAndSourceChangesReachTheDevice)
{
    ASSERT_TRUE(ConnectAndReadBack());
    start.Click(IDC_POL_1 + 0);
    start.Click(IDC_MUTE_1 + 3);
    auto* combo = view->Item<QComboBox>(IDC_SOURCE);
    const int left = combo->findText(QStringLiteral("Digital_Left"));
    combo->setCurrentIndex(left);
    emit combo->activated(left);

    EXPECT_TRUE(TickUntil(
        [&] {
            return Device([](BrevikDevice& d) {
                return d.outputs[0].polarity == 1 && d.outputs[3].on == 0 && d.source == 1;
            });
        }));
    EXPECT_EQ(start.Text(IDC_POL_1 + 0), "POL-");
    EXPECT_EQ(start.Text(IDC_MUTE_1 + 3), "Mute");
    EXPECT_EQ(view->Program().GetSource(), 1);
}

// The device answers its source read a byte short, and the user presses
// output 2's polarity button before anything has been read: the source is
// asked again, the read-back ends with the device's settings, and the press
// goes out with the device's own values around it; the output the device
// keeps muted stays muted.
TEST_F(BrevikOnTheLine, AShortAnswerIsReadAgainAndAPressMeanwhileGoesOutWithTheDevicesValues)
{
    const int pcPolarity = view->Program().GetOutput(2).GetPolarity();
    Device([&](BrevikDevice& d) {
        d.source = 2;
        d.outputs[2].on = 0;
        d.outputs[2].gain = 123;
        d.outputs[2].delay = 45;
        d.outputs[2].polarity = static_cast<std::uint8_t>(pcPolarity);
        return 0;
    });
    simproc::FaultPlan shortOne;
    shortOne.shortReplies = 1;
    line->SetFaults(shortOne);
    Connect();
    ASSERT_TRUE(view->LinkLogic()->IsReadingBack());
    start.Click(IDC_POL_1 + 2);
    ASSERT_TRUE(TickUntil([&] { return view->LinkLogic()->IsConnected() && !view->LinkLogic()->IsReadingBack(); }));
    ExpectAllSentAndWindowEqualsDevice();
    Device([&](BrevikDevice& d) {
        EXPECT_EQ(d.source, 2);
        EXPECT_EQ(d.outputs[2].on, 0) << "the muted output plays";
        EXPECT_EQ(d.outputs[2].gain, 123);
        EXPECT_EQ(d.outputs[2].delay, 45);
        EXPECT_EQ(d.outputs[2].polarity, pcPolarity != 0 ? 0 : 1);
        return 0;
    });
    EXPECT_EQ(start.Text(IDC_MUTE_1 + 2), "Mute");
    EXPECT_TRUE(view->LinkLogic()->IsConnected());
}

TEST_F(BrevikOnTheLine, ARecallWhileConnectedDownloadsTheProgram)
{
    ASSERT_TRUE(ConnectAndReadBack());
    CAudio_Data file = view->Program();
    file.GetOutput(1).SetGain(350);
    file.GetOutput(1).SetDelay(123);
    file.GetOutput(2).SetOn(0);
    const QString path = start.folder.filePath(QStringLiteral("recall.dia"));
    ASSERT_TRUE(SaveProgramFile(file, path));

    start.files.answers = {path};
    auto choice = ProgramDialogHook().Install([](QWidget*) { return std::optional<int>(PROGRAM_RECALL_FROM_PC); });
    start.Click(IDC_PROGRAM);

    ASSERT_EQ(start.files.requests.size(), 1u);
    EXPECT_FALSE(start.files.requests[0].save);
    EXPECT_EQ(start.files.requests[0].filter, "*.dia");
    EXPECT_TRUE(QFileInfo(start.folder.filePath(QStringLiteral("MusicFile"))).isDir());
    EXPECT_EQ(start.Text(IDC_MUTE_1 + 2), "Mute");

    EXPECT_TRUE(TickUntil(
        [&] {
            return Device([](BrevikDevice& d) {
                const simproc::BrevikChannel& out = d.outputs[1];
                return out.gain == 350 && out.delay == 123 && out.on == 1 && d.outputs[2].on == 0;
            });
        }));
    EXPECT_TRUE(start.boxes.shown.empty());
}

TEST_F(BrevikOnTheLine, TheDeviceIdChangesFromTheView)
{
    ASSERT_TRUE(ConnectAndReadBack());
    auto answer = ModifyDeviceidDialogHook().Install(
        [this](QWidget*) { return std::optional<DeviceIdChoice>(DeviceIdChoice{Port(), 5}); });
    start.Click(IDC_MODIFY_DEVICE_ID);

    EXPECT_TRUE(TickUntil([&] { return start.Text(IDC_DEVICE_ID) == "5#"; }));
    EXPECT_EQ(Device([](BrevikDevice& d) { return d.id; }), 5);
    EXPECT_EQ(view->Program().GetDeviceId(), 5);

    // Frames from now on go to device 5, which answers them.
    start.Click(IDC_POL_1 + 2);
    EXPECT_TRUE(TickUntil([&] { return Device([](BrevikDevice& d) { return d.outputs[2].polarity == 1; }); }));
}

// A program that never connected changes the id of processor 1 to 2, which
// processor 2 on the same line has: one box names the id processor 1 kept,
// the button stays "0#", and a click while the change waits gives a box
// instead of the dialog. A change to a free id then goes through.
TEST_F(BrevikOnTheLine, AFreshProgramsRefusedIdChangeShowsOneBoxAndAFreeIdGoesThrough)
{
    auto other = std::make_unique<BrevikDevice>(2);
    other->takesUnsetId = false;
    line->AddDevice(std::move(other));
    int dialogs = 0;
    int newId = 2;
    auto answer = ModifyDeviceidDialogHook().Install([&](QWidget*) {
        ++dialogs;
        return std::optional<DeviceIdChoice>(DeviceIdChoice{Port(), newId});
    });
    start.Click(IDC_MODIFY_DEVICE_ID);
    start.Click(IDC_MODIFY_DEVICE_ID);
    EXPECT_EQ(dialogs, 1) << "the second click waits for the first change";

    ASSERT_TRUE(TickUntil([&] { return start.boxes.shown.size() == 2 && !view->LinkLogic()->IsIdChangeState(); }));
    EXPECT_EQ(start.boxes.shown[0].text, IdChangeWaitingText());
    EXPECT_EQ(start.boxes.shown[1].text, DeviceKeptIdText(1));
    EXPECT_EQ(start.Text(IDC_DEVICE_ID), "0#");
    EXPECT_EQ(view->Program().GetDeviceId(), 0);
    EXPECT_EQ(Device([](BrevikDevice& d) { return d.id; }), 1);

    newId = 7;
    start.Click(IDC_MODIFY_DEVICE_ID);
    EXPECT_EQ(dialogs, 2);
    EXPECT_TRUE(TickUntil([&] { return start.Text(IDC_DEVICE_ID) == "7#"; }));
    EXPECT_EQ(Device([](BrevikDevice& d) { return d.id; }), 7);
    EXPECT_EQ(view->Program().GetDeviceId(), 7);
    EXPECT_FALSE(view->LinkLogic()->IsIdChangeState());
    EXPECT_EQ(start.boxes.shown.size(), 2u);
}

TEST_F(BrevikOnTheLine, LevelsTemperatureAndProtectionShowInTheView)
{
    ASSERT_TRUE(ConnectAndReadBack());
    start.Click(IDC_OUT_GAIN_1 + 1);
    ASSERT_TRUE(view->OutputDlg());
    QLineEdit* derating = view->OutputDlg()->GainPage()->DeratingBox();

    Device([](BrevikDevice& d) {
        d.levels = {0, 0, 0, 0, 3, 0, 12, 0, 0, 0, 0, 0};
        d.temperature = 76;
        d.protection = 1;
    });
    auto* lamp1 = view->Item<CSLamp>(IDC_LAMP_1);
    auto* lamp3 = view->Item<CSLamp>(IDC_LAMP_1 + 2);
    ASSERT_TRUE(lamp1 && lamp3);
    EXPECT_TRUE(TickUntil(
        [&] {
            return start.Text(IDC_TEMPERATURE) == QString::fromUtf8("76\u2103(169F)") && view->WarningDlg() &&
                   lamp1->IsLit(2) && lamp3->IsLit(3);
        }));
    EXPECT_FALSE(lamp1->IsLit(3));
    EXPECT_FALSE(lamp3->IsLit(2));
    EXPECT_TRUE(view->WarningDlg()->isVisible());
    EXPECT_EQ(view->WarningDlg()->GetMessage(), "WARNING!!! DEVICE(1) Has Protection!! Please Check It!!");
    EXPECT_EQ(derating->text(), "-3");
    EXPECT_TRUE(view->OutputDlg()->isVisible());
}

TEST_F(BrevikOnTheLine, AnOpenChannelDialogShowsTheReadBackAndARecall)
{
    start.Click(IDC_IN_GAIN_A);
    CInPutDlg* input = view->InputDlg();
    ASSERT_TRUE(input && input->isVisible());
    CNumEdit* gain = input->GainPage()->Edit();
    EXPECT_EQ(gain->GetValue(), view->Program().GetInput(0).GetGain());

    Device([](BrevikDevice& d) { d.inputs[0].gain = 350; });
    ASSERT_TRUE(ConnectAndReadBack());
    EXPECT_EQ(view->InputDlg(), input);  // the input dialog is kept
    EXPECT_EQ(gain->GetValue(), 350);

    CAudio_Data file = view->Program();
    file.GetInput(0).SetGain(380);
    const QString path = start.folder.filePath(QStringLiteral("input.dia"));
    ASSERT_TRUE(SaveProgramFile(file, path));
    start.files.answers = {path};
    auto choice = ProgramDialogHook().Install([](QWidget*) { return std::optional<int>(PROGRAM_RECALL_FROM_PC); });
    start.Click(IDC_PROGRAM);
    EXPECT_EQ(gain->GetValue(), 380);
}

// Typing across the end of the read-back and across a derating change: the
// gain edit the user is typing in keeps the typed text, and Enter sends the
// typed gain to the device. An edit that has the focus but was not typed
// into shows the device's gain.
TEST_F(BrevikOnTheLine, TheGainBeingTypedSurvivesTheReadBackAndADeratingChange)
{
    const auto typeInto = [&](QWidget& window, CNumEdit* edit, const QString& text) {
        FocusOn(window, *edit);
        edit->selectAll();
        testsupport::Type(edit, text);
    };
    CNumEdit* inputGain = InputGainAfterAFirstLink();
    ASSERT_NE(inputGain, nullptr);
    CInPutDlg* input = view->InputDlg();

    // The read-back ends while the input's gain is being typed.
    Device([](BrevikDevice& d) { d.inputs[0].gain = 350; });
    typeInto(*input, inputGain, QStringLiteral("3.0"));
    ASSERT_TRUE(ConnectAndReadBack());
    EXPECT_TRUE(inputGain->hasFocus());
    EXPECT_EQ(view->Program().GetInput(0).GetGain(), 350);
    EXPECT_EQ(inputGain->text(), "3.0");
    testsupport::Press(inputGain, Qt::Key_Return);
    EXPECT_EQ(view->Program().GetInput(0).GetGain(), 430);
    EXPECT_TRUE(TickUntil([&] { return Device([](BrevikDevice& d) { return d.inputs[0].gain == 430; }); }));

    // The focus in the edit, nothing typed: the next read-back shows.
    start.Click(IDC_CONNECTION);
    ASSERT_FALSE(view->LinkLogic()->IsConnected());
    Device([](BrevikDevice& d) { d.inputs[0].gain = 360; });
    ASSERT_NO_FATAL_FAILURE(FocusOn(*input, *inputGain));
    ASSERT_TRUE(ConnectAndReadBack());
    EXPECT_TRUE(inputGain->hasFocus());
    EXPECT_EQ(inputGain->text(), "-4.0");
    EXPECT_EQ(inputGain->GetValue(), 360);

    // A derating change refreshes the output dialog while its gain is typed.
    start.Click(IDC_OUT_GAIN_1 + 1);
    COutPutDlg* output = view->OutputDlg();
    ASSERT_TRUE(output && output->isVisible());
    CNumEdit* outputGain = output->GainPage()->Edit();
    typeInto(*output, outputGain, QStringLiteral("-2.5"));
    Device([](BrevikDevice& d) { d.temperature = 76; });
    ASSERT_TRUE(TickUntil([&] { return output->GainPage()->DeratingBox()->text() == "-3"; }));
    EXPECT_EQ(outputGain->text(), "-2.5");
    testsupport::Press(outputGain, Qt::Key_Return);
    EXPECT_TRUE(TickUntil([&] { return Device([](BrevikDevice& d) { return d.outputs[1].gain == 375; }); }));
    EXPECT_EQ(outputGain->text(), "-2.5");
    EXPECT_TRUE(start.boxes.shown.empty());
}

// The read-back ends just after the user selected the text of a page's
// edit: the device's gain shows still all selected, so what is typed next
// replaces it and Enter sends the typed gain to the device.
TEST_F(BrevikOnTheLine, AGainSelectedAsTheReadBackEndsIsReplacedByWhatIsTyped)
{
    CNumEdit* gain = InputGainAfterAFirstLink();
    ASSERT_NE(gain, nullptr);
    Device([](BrevikDevice& d) { d.inputs[0].gain = 477; });
    ASSERT_NO_FATAL_FAILURE(FocusOn(*view->InputDlg(), *gain));
    testsupport::SelectAllKeys(*gain);
    ASSERT_EQ(gain->selectedText(), gain->text());
    ASSERT_TRUE(ConnectAndReadBack());
    ASSERT_TRUE(gain->hasFocus());
    EXPECT_EQ(gain->text(), "7.7");

    testsupport::Type(gain, QStringLiteral("4.5"));
    testsupport::Press(gain, Qt::Key_Return);
    ASSERT_EQ(view->Program().GetInput(0).GetGain(), 445) << gain->text().toStdString();
    EXPECT_TRUE(TickUntil([&] { return Device([](BrevikDevice& d) { return d.inputs[0].gain == 445; }); }));
    EXPECT_EQ(gain->text(), "4.5");
    EXPECT_TRUE(start.boxes.shown.empty());
}

// Forgotten output dialogs go once their handlers have returned. A click
// from the test runs outside any event handler, so its deferred deletes wait
// for an event loop, which the test stands in for here.
bool DeletedLater(const QPointer<COutPutDlg>& dialog)
{
    return PumpUntil(
        [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return dialog.isNull();
        },
        kWaitMs);
}

TEST_F(BrevikOnTheLine, ChannelButtonsOpenTheirDialogsAndForgottenOutputDialogsAreDeletedLater)
{
    start.Click(IDC_OUT_LIMIT_1 + 1);
    QPointer<COutPutDlg> limit = view->OutputDlg();
    ASSERT_TRUE(limit && limit->isVisible());
    EXPECT_EQ(limit->windowTitle(), "CH2");
    EXPECT_EQ(limit->CurrentTab(), kOutputTabLimit);

    // The input dialog forgets the output dialog.
    start.Click(IDC_IN_DELAY_A);
    CInPutDlg* input = view->InputDlg();
    ASSERT_TRUE(input && input->isVisible());
    EXPECT_EQ(input->windowTitle(), "CHA");
    EXPECT_EQ(input->CurrentTab(), kInputTabDelay);
    EXPECT_FALSE(view->OutputDlg());
    EXPECT_TRUE(DeletedLater(limit));

    // An output button hides the input dialog, which is kept.
    start.Click(IDC_OUT_GAIN_1);
    QPointer<COutPutDlg> gain = view->OutputDlg();
    ASSERT_TRUE(gain && gain->isVisible());
    EXPECT_FALSE(input->isVisible());
    EXPECT_EQ(view->InputDlg(), input);

    // Its close box.
    gain->close();
    EXPECT_FALSE(view->OutputDlg());
    EXPECT_TRUE(DeletedLater(gain));

    // Connecting closes a visible one first.
    start.Click(IDC_OUT_EQ_1 + 3);
    QPointer<COutPutDlg> eq = view->OutputDlg();
    ASSERT_TRUE(eq && eq->isVisible());
    EXPECT_EQ(eq->CurrentTab(), kOutputTabEq);
    ASSERT_TRUE(ConnectAndReadBack());
    EXPECT_FALSE(view->OutputDlg());
    EXPECT_TRUE(DeletedLater(eq));
}

// Types over an edit's text as the user does and leaves the box, which
// commits it.
void TypeAndLeave(CNumEdit* edit, const QString& text)
{
    ASSERT_TRUE(edit);
    edit->selectAll();
    testsupport::Type(edit, text);
    testsupport::FocusOut(*edit);
}

TEST_F(BrevikOnTheLine, EveryPageAndADragOnTheGraphReachTheDevice)
{
    Device([](BrevikDevice& d) { d.outputs[1].bands[0] = simproc::BrevikBand{500, 360, 95, 0, 0}; });
    ASSERT_TRUE(ConnectAndReadBack());
    CAudio_Data& program = view->Program();
    CAudio_OutData& out = program.GetOutput(1);

    // The equaliser of output 2: a band dragged to the right and down on the
    // view's graph, another band's frequency typed.
    start.Click(IDC_OUT_EQ_1 + 1);
    COutPutDlg* output = view->OutputDlg();
    ASSERT_TRUE(output);
    CFStatic* graph = view->Graph();
    ASSERT_TRUE(graph);
    const Rect handle = out.GetFilter(0).GetBandHandle();
    const QPoint from(handle.Center().x, handle.Center().y);
    testsupport::Hover(*graph, from);
    testsupport::Press(*graph, from);
    testsupport::Move(*graph, from + QPoint(60, 25));
    testsupport::Release(*graph, from + QPoint(60, 25));
    EXPECT_GT(out.GetFilter(0).GetFrequency(), 500);
    EXPECT_LT(out.GetFilter(0).GetGainIndex(), 360);
    TypeAndLeave(output->EqPage()->Item<CNumEdit>(CEQDlg::IDC_FREQ + 2), QStringLiteral("2500"));
    EXPECT_EQ(out.GetFilter(2).GetFrequency(), 2500);

    // Its crossover, limiter, delay and gain pages.
    start.Click(IDC_OUT_XOVER_1 + 1);
    TypeAndLeave(output->XOverPage()->Item<CNumEdit>(CXOverDlg::IDC_HP_FREQ), QStringLiteral("120"));
    start.Click(IDC_OUT_LIMIT_1 + 1);
    TypeAndLeave(output->LimitPage()->Item<CNumEdit>(CLimtDlg::IDC_THRESHOLD), QStringLiteral("-10"));
    start.Click(IDC_OUT_DELAY_1 + 1);
    TypeAndLeave(output->DelayPage()->Item<CNumEdit>(CDelayDlg::IDC_DELAY_MS), QStringLiteral("12.5"));
    start.Click(IDC_OUT_GAIN_1 + 1);
    TypeAndLeave(output->GainPage()->Edit(), QStringLiteral("-3"));
    // The input's noise gate.
    start.Click(IDC_IN_GATE_A);
    ASSERT_TRUE(view->InputDlg());
    TypeAndLeave(view->InputDlg()->NoiseGainPage()->Item<CNumEdit>(CNoiseGainDlg::IDC_THRESHOLD), QStringLiteral("-60"));

    EXPECT_EQ(out.GetHighPass().GetFrequency(), 120);
    EXPECT_EQ(out.GetLimiterThreshold(), 100);
    EXPECT_EQ(out.GetDelay(), 1025);
    EXPECT_EQ(out.GetGain(), 370);
    EXPECT_EQ(program.GetInput(0).GetGateThreshold(), 20);

    // The send timer carries all of it; then the device holds what the
    // windows show.
    ExpectAllSentAndWindowEqualsDevice();
    EXPECT_TRUE(start.boxes.shown.empty());
}

// While the device is read back, "Modify Device id" says so in a box
// instead of doing nothing, and "Program" runs: a program recalled then is
// the user's, which the read leaves alone, and it reaches the device once
// the read has ended.
TEST_F(BrevikOnTheLine, DuringTheReadBackProgramRunsAndModifyDeviceIdSaysWhyNot)
{
    HoldReplies();
    Connect();
    ASSERT_TRUE(view->LinkLogic()->IsReadingBack());

    int idDialogs = 0;
    auto id = ModifyDeviceidDialogHook().Install([&](QWidget*) {
        ++idDialogs;
        return std::optional<DeviceIdChoice>(DeviceIdChoice{Port(), 5});
    });
    ASSERT_TRUE(view->GetDlgItem(IDC_MODIFY_DEVICE_ID)->isEnabled());
    start.Click(IDC_MODIFY_DEVICE_ID);
    EXPECT_EQ(idDialogs, 0);
    ASSERT_EQ(start.boxes.shown.size(), 1u);
    EXPECT_EQ(start.boxes.shown[0].text, DeviceBeingReadText());
    EXPECT_EQ(DeviceBeingReadText(), "Device Is Being Read!! Please Wait!!");

    CAudio_Data file = view->Program();
    file.GetInput(0).SetDelay(66);
    file.GetOutput(1).SetGain(350);
    file.GetOutput(2).SetOn(0);
    file.GetOutput(3).GetFilter(1).SetFrequency(3000);
    const QString path = start.folder.filePath(QStringLiteral("during.dia"));
    ASSERT_TRUE(SaveProgramFile(file, path));
    start.files.answers = {path};
    auto choice = ProgramDialogHook().Install([](QWidget*) { return std::optional<int>(PROGRAM_RECALL_FROM_PC); });
    ASSERT_TRUE(view->GetDlgItem(IDC_PROGRAM)->isEnabled());
    start.Click(IDC_PROGRAM);
    ASSERT_EQ(start.files.requests.size(), 1u);
    ASSERT_TRUE(view->LinkLogic()->IsReadingBack());
    EXPECT_EQ(start.Text(IDC_MUTE_1 + 2), "Mute");

    LetRepliesGo();
    ASSERT_TRUE(TickUntil([&] { return !view->LinkLogic()->IsReadingBack(); }));
    ExpectAllSentAndWindowEqualsDevice();
    Device([](BrevikDevice& d) {
        EXPECT_EQ(d.inputs[0].delay, 66);
        EXPECT_EQ(d.outputs[1].gain, 350);
        EXPECT_EQ(d.outputs[2].on, 0);
        EXPECT_EQ(d.outputs[3].bands[1].frequency, 3000);
        return 0;
    });
    EXPECT_TRUE(view->LinkLogic()->IsConnected());
    EXPECT_EQ(start.boxes.shown.size(), 1u);
}

// A late reply of 100 degrees lands while the device is read back: the
// outputs go quiet, on the device too; at 95 each comes back as the device
// held it, not as the window showed it before the link.
TEST_F(BrevikOnTheLine, AHeatMuteDuringTheReadBackReturnsToTheDevicesStates)
{
    const std::array<std::uint8_t, 4> device{0, 1, 0, 1};
    Device([&](BrevikDevice& d) {
        for (std::size_t i = 0; i < device.size(); ++i)
            d.outputs[i].on = device[i];
    });
    start.Click(IDC_MUTE_1 + 2);
    start.Click(IDC_MUTE_1 + 3);
    ASSERT_EQ(start.Text(IDC_MUTE_1 + 0), "On");
    ASSERT_EQ(start.Text(IDC_MUTE_1 + 3), "Mute");

    HoldReplies();
    Connect();
    line->SendFrame(Device([](BrevikDevice& d) {
        d.temperature = 100;
        return d.TemperatureReply();
    }));
    ASSERT_TRUE(PumpUntil([&] { return view->LinkLogic()->IsOverheated(); }, kWaitMs));
    ASSERT_TRUE(view->LinkLogic()->IsReadingBack());
    for (int i = 0; i < kViewOutputs; ++i)
        EXPECT_EQ(start.Text(IDC_MUTE_1 + i), "Mute") << i;

    LetRepliesGo();
    ASSERT_TRUE(TickUntil([&] { return !view->LinkLogic()->IsReadingBack(); }));
    ExpectAllSentAndWindowEqualsDevice();
    EXPECT_EQ(Device([](BrevikDevice& d) {
                  return std::array<std::uint8_t, 4>{d.outputs[0].on, d.outputs[1].on, d.outputs[2].on,
                                                     d.outputs[3].on};
              }),
              (std::array<std::uint8_t, 4>{0, 0, 0, 0}))
        << "quiet while hot";

    Device([](BrevikDevice& d) { d.temperature = 95; });
    ASSERT_TRUE(TickUntil([&] { return !view->LinkLogic()->IsOverheated(); }));
    ExpectAllSentAndWindowEqualsDevice();
    EXPECT_EQ(Device([](BrevikDevice& d) {
                  return std::array<std::uint8_t, 4>{d.outputs[0].on, d.outputs[1].on, d.outputs[2].on,
                                                     d.outputs[3].on};
              }),
              device);
    EXPECT_TRUE(start.boxes.shown.empty());
}


// The device plays on, on, off, on when the heat mutes its outputs; the link
// ends (the Disconnect button, or a device that stops answering) while the
// heat lasts, and the program links again. What the new read finds off on
// the device is the heat's own mute, not what the outputs come back to:
// whether the heat passes before the new link, late inside its read-back or
// after it, the outputs come back on, on, off, on, in the window and on the
// device.
TEST_F(BrevikOnTheLine, AHeatThatOutlastsTheLinkBringsBackWhatItMuted)
{
    using OnStates = std::array<std::uint8_t, 4>;
    enum class Passes { BeforeTheLink, LateInsideTheReadBack, AfterTheReadBack };
    struct Case {
        const char* what;
        bool lost;  // else the Disconnect button
        Passes passes;
    };
    const std::vector<Case> cases = {
        {"disconnected, passes before the new link", false, Passes::BeforeTheLink},
        {"disconnected, passes late inside the new read-back", false, Passes::LateInsideTheReadBack},
        {"disconnected, passes after the new read-back", false, Passes::AfterTheReadBack},
        {"lost, passes before the new link", true, Passes::BeforeTheLink},
        {"lost, passes late inside the new read-back", true, Passes::LateInsideTheReadBack},
        {"lost, passes after the new read-back", true, Passes::AfterTheReadBack},
    };
    const OnStates playing{1, 1, 0, 1};
    const OnStates quiet{0, 0, 0, 0};
    const auto deviceOn = [&] {
        return Device([](BrevikDevice& d) {
            return OnStates{d.outputs[0].on, d.outputs[1].on, d.outputs[2].on, d.outputs[3].on};
        });
    };
    const auto setTemperature = [&](std::uint8_t celsius) {
        Device([&](BrevikDevice& d) { d.temperature = celsius; });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Device([&](BrevikDevice& d) {
            for (std::size_t i = 0; i < playing.size(); ++i)
                d.outputs[i].on = playing[i];
            d.temperature = 35;
        });
        ASSERT_TRUE(ConnectAndReadBack());
        setTemperature(100);
        ASSERT_TRUE(TickUntil([&] { return view->LinkLogic()->IsOverheated(); }));
        ExpectAllSentAndWindowEqualsDevice();
        ASSERT_EQ(deviceOn(), quiet);

        if (c.lost) {
            simproc::FaultPlan silent;
            silent.silent = true;
            line->SetFaults(silent);
            ASSERT_TRUE(TickUntil([&] { return !view->LinkLogic()->IsConnected(); }));
            line->SetFaults({});
            ASSERT_TRUE(PumpUntil([&] { return !start.boxes.shown.empty(); }, kWaitMs));
            EXPECT_EQ(start.boxes.shown.back().text, QString::fromUtf8(kTextUnableToOpenComPort));
            start.boxes.shown.clear();
        } else {
            start.Click(IDC_CONNECTION);
        }
        ASSERT_FALSE(view->LinkLogic()->IsConnected());
        ASSERT_TRUE(view->LinkLogic()->IsOverheated());

        switch (c.passes) {
        case Passes::BeforeTheLink:
            setTemperature(95);
            ASSERT_TRUE(ConnectAndReadBack());
            break;
        case Passes::LateInsideTheReadBack:
            HoldReplies();
            Connect();
            // The device answers every read until the last one, whose answer
            // waits behind a late temperature reply of 95 degrees.
            ASSERT_TRUE(TickUntil([&] {
                const platform::CSendData* head = view->Link().QueueHead();
                const bool last = head && head->IsLastReadback() && view->Link().IsHeadWritten();
                if (line->HeldReplies() > 0 && !last)
                    line->ReleaseHeld(line->HeldReplies());
                return last && line->HeldReplies() > 0;
            }));
            setTemperature(95);
            line->SendFrame(Device([](BrevikDevice& d) { return d.TemperatureReply(); }));
            ASSERT_TRUE(PumpUntil([&] { return !view->LinkLogic()->IsOverheated(); }, kWaitMs));
            ASSERT_TRUE(view->LinkLogic()->IsReadingBack());
            LetRepliesGo();
            ASSERT_TRUE(TickUntil([&] { return !view->LinkLogic()->IsReadingBack(); }));
            break;
        case Passes::AfterTheReadBack:
            // 101: a reply of this link says the heat lasts.
            setTemperature(101);
            ASSERT_TRUE(ConnectAndReadBack());
            ASSERT_TRUE(TickUntil([&] { return view->LinkLogic()->Temperature() == 101; }));
            ASSERT_TRUE(view->LinkLogic()->IsOverheated());
            ExpectAllSentAndWindowEqualsDevice();
            EXPECT_EQ(deviceOn(), quiet) << "quiet while hot";
            setTemperature(95);
            break;
        }
        ASSERT_TRUE(TickUntil([&] { return !view->LinkLogic()->IsOverheated(); }));
        ExpectAllSentAndWindowEqualsDevice();
        EXPECT_EQ(deviceOn(), playing);
        for (int i = 0; i < kViewOutputs; ++i)
            EXPECT_EQ(start.Text(IDC_MUTE_1 + i), playing[static_cast<std::size_t>(i)] ? "On" : "Mute") << i;
        EXPECT_TRUE(start.boxes.shown.empty());

        start.Click(IDC_CONNECTION);
        ASSERT_FALSE(view->LinkLogic()->IsConnected());
    }
}

}  // namespace
}  // namespace brevik
