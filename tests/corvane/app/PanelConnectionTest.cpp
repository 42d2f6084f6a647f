// The front panels' Connection button: the connection dialog over the
// panel's own link, the port and id the header shows after OK, the port
// events the panel passes on during a search, the port left behind by a
// panel switch, and the link boxes the started program shows. The dialog runs modally, driven
// from a zero timer inside its loop; a simulated processor on a
// pseudo-terminal is offered in its port list through SERIAL_EXTRA_PORTS.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QThread>
#include <QTimer>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/corvane/app/ShellFixture.h"
#include "corvane/dialogs/ConnectDlg.h"
#include "corvane/dialogs/DeviceDlg.h"
#include "support/DialogScript.h"
#include "support/EventLoop.h"
#include "corvane/panels/FacePanel.h"
#include "corvane/panels/PanelDescription.h"
#include "corvane/panels/PanelText.h"
#include "platform/ui/BitmapSlider.h"
#include "corvane/controls/ShellDocument.h"
#include "corvane/controls/StateButton.h"
#include "corvane/link/Connect.h"
#include "corvane/model/ModelKind.h"
#include "corvane/model/DeviceIds.h"
#include "corvane/model/Frames.h"
#include "platform/serial/EnumComPorts.h"
#include "platform/ui/ButtonST.h"
#include "platform/ui/MessageBoxes.h"
#include "support/LineWatch.h"
#include "tools/simproc/CorvaneDevice.h"
#include "tools/simproc/Line.h"
#include "tests/corvane/link/SimDeviceState.h"

using namespace corvane;

using testsupport::PumpUntil;

namespace {

using Bytes = std::vector<std::uint8_t>;

using testsupport::Type;

QComboBox* Ids(const CConnectDlg& dlg)
{
    return dlg.Item<QComboBox>(CConnectDlg::IDC_ID_LIST);
}

void Click(const CConnectDlg& dlg, int id)
{
    dlg.Item<platform::CButtonST>(id)->click();
}

// Chooses a port of the dialog's list as the user would.
void ChoosePort(const CConnectDlg& dlg, const QString& name)
{
    auto* list = dlg.Item<QComboBox>(CConnectDlg::IDC_COM_LIST);
    const int index = list->findText(name);
    ASSERT_GE(index, 0) << name.toStdString();
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// How many of this process's descriptors are open on `path`.
int DescriptorsOn(const std::string& path)
{
    namespace fs = std::filesystem;
    int count = 0;
    std::error_code error;
    for (const fs::directory_entry& fd : fs::directory_iterator("/proc/self/fd", error)) {
        std::error_code ignored;
        if (fs::read_symlink(fd.path(), ignored) == path)
            ++count;
    }
    return count;
}

// A reply frame of device 1 with the device's preamble: FF FF FF, then the
// frame (parameter byte 0).
Bytes Wire(int command, int program, int channel, const Bytes& payload)
{
    Bytes f{0xFF, 0xFF, 0xFF};
    const Bytes frame = MakeFrame(command, 1, program, channel, 0, payload);
    f.insert(f.end(), frame.begin(), frame.end());
    return f;
}

class PanelConnection : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        ResetDeviceIds();
    }
    void TearDown() override
    {
        ShellFixture::TearDown();
        line.reset();
        qunsetenv(platform::kExtraPortsVariable);
        ResetDeviceIds();
    }

    void StartLine(std::vector<std::uint8_t> ids, simproc::Model model = simproc::Model::Tarvo)
    {
        std::string error;
        line = simproc::Line::Start(std::make_unique<simproc::CorvaneDevice>(model, std::move(ids)), &error);
        ASSERT_TRUE(line) << error;
        qputenv(platform::kExtraPortsVariable, QByteArray::fromStdString(line->LinePath()));
    }
    QString LinePath() const { return QString::fromStdString(line->LinePath()); }
    // Descriptors on the line besides the one the simulator holds itself.
    int OurDescriptorsOnLine() const { return DescriptorsOn(line->LinePath()) - 1; }

    CFacePanel* Enter(ModelId model)
    {
        platform::PostMessage(Frame(), platform::WM_COMMAND, platform::CommandWParam(Describe(model).openCommand, 0),
                              0);
        Settle();
        return dynamic_cast<CFacePanel*>(View());
    }

    // Clicks the panel's Connection button; `inDialog` runs once the dialog is up,
    // which is cancelled afterwards if it is still open. True when a
    // connection dialog ran modally.
    static bool ClickLink(CFacePanel& view, const std::function<void(CConnectDlg&)>& inDialog)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<CConnectDlg*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            ran = true;
            inDialog(*dlg);
            if (dlg->isVisible())
                Click(*dlg, platform::IDCANCEL);
        });
        view.Item<QAbstractButton>(view.Panel().commands[CmdConnection])->click();
        QCoreApplication::processEvents();  // the timer, had no dialog run
        return ran;
    }

    // Searches the line from the view's dialog and accepts the first id
    // found; `beforeOk` runs once the search has ended. The test is the
    // search's timer: each tick comes once the device has had its say on the
    // ping written before it, however busy the machine.
    void SearchAndAccept(CFacePanel& view, const QString& path, const std::function<void()>& beforeOk = {})
    {
        ASSERT_TRUE(ClickLink(view, [&](CConnectDlg& dlg) {
            ChoosePort(dlg, path);
            Click(dlg, CConnectDlg::IDC_SEARCH_ID);
            dlg.KillTimer(CConnectDlg::kSearchTimer);
            ASSERT_TRUE(view.Session()->Link().IsPortOpen());
            // Opened for the view: the port's events go to the view, and the
            // dialog leaves them to it.
            EXPECT_EQ(view.Session()->Link().GetWindow(), &view);
            testsupport::LineWatch watch(view.Session()->Link(), line.get());
            // At most three ticks per id: written, one of waiting, dropped.
            ASSERT_TRUE(watch.TickWhile([&] { return dlg.IsSearching(); },
                                        [&] { dlg.OnTimer(CConnectDlg::kSearchTimer); }, 3 * kMaxDeviceId + 1));
            if (beforeOk)
                beforeOk();
            Click(dlg, platform::IDOK);
        }));
    }

    // Runs timer 1's handler by hand in its stead, each tick once the device
    // has had its say on the frame the tick before wrote, until `done`
    // holds or the panel is unlinked.
    bool TickUntil(CFacePanel& view, const std::function<bool()>& done, int maxTicks = 2000)
    {
        view.KillTimer(CFacePanel::kTickTimer);
        testsupport::LineWatch watch(view.Session()->Link(), line.get());
        watch.TickWhile([&] { return view.Session()->IsLinked() && !done(); },
                        [&] { view.OnTimer(CFacePanel::kTickTimer); }, maxTicks);
        return done();
    }
    // The device's read has been shown: "Link" in the header.
    static bool ReadDone(const CFacePanel& view)
    {
        return !view.Session()->LinkLogic().ReadPending() &&
               view.Item<platform::CButtonST>(view.Panel().header.linkText)->DisplayText() == QStringLiteral("Link");
    }

    // Clicks the panel's DeviceID button; once its dialog is up, chooses
    // the radio `radio` and in its list the entry `entry`, and presses OK.
    // The found list's entries as the dialog offered them.
    static QStringList ChooseInDeviceDialog(CFacePanel& view, int radio, const QString& entry)
    {
        QStringList found;
        testsupport::RunModal(
            [&] {
                view.Item<QAbstractButton>(view.Panel().commands[CmdDeviceId])->click();
                return 0;
            },
            [&](platform::CDialog& d) {
                auto* dlg = qobject_cast<CDeviceDlg*>(&d);
                ASSERT_NE(dlg, nullptr);
                found = testsupport::Entries(dlg->Item<QComboBox>(CDeviceDlg::IDC_FOUND_LIST));
                dlg->Item<QRadioButton>(radio)->click();
                auto* list = dlg->Item<QComboBox>(radio == CDeviceDlg::IDC_RECONNECT ? CDeviceDlg::IDC_FOUND_LIST
                                                                                      : CDeviceDlg::IDC_NEW_ID_LIST);
                const int index = list->findText(entry);
                EXPECT_GE(index, 0) << entry.toStdString();
                if (index >= 0)
                    testsupport::Choose(list, index);
                dlg->Item<platform::CButtonST>(platform::IDOK)->click();
            });
        return found;
    }

    // The header's device id and port texts.
    static QString State(const CFacePanel& view)
    {
        const HeaderControls& h = view.Panel().header;
        return view.Item<platform::CButtonST>(h.deviceText)->DisplayText() + QLatin1Char(' ') +
               view.Item<platform::CButtonST>(h.portText)->DisplayText();
    }

    platform::ScopedRecordingMessageBoxes boxes;
    std::unique_ptr<simproc::Line> line;
};

// Each model's Connection button runs the dialog over the panel's link,
// which carries the model's code and the document's live settings. OK links to
// the chosen port and id, which the header shows; the button then unlinks
// without a dialog; Cancel changes nothing, and the next run offers the
// chosen port again.
TEST_F(PanelConnection, EveryModelsConnectionButtonRunsTheDialogAndShowsWhatOkChose)
{
    struct Case {
        ModelId model;
        int kind;
    };
    const Case cases[] = {
        {ModelId::Tarvo, MODEL_TARVO},
        {ModelId::Selka, MODEL_SELKA},
        {ModelId::Wenro, MODEL_WENRO},
        {ModelId::Ulmo, MODEL_ULMO},
    };
    StartLine({});
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.model).title);
        ResetDeviceIds();
        CFacePanel* view = Enter(c.model);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Session()->Link().Model().kind, c.kind);
        EXPECT_EQ(view->Session()->Link().GetSettings(), &GetCorvaneDoc(view->GetDocument())->GetSettings());

        auto* connection = view->Item<CStateButton>(view->Panel().commands[CmdConnection]);
        ASSERT_NE(connection, nullptr);
        EXPECT_EQ(connection->GetText(), QStringLiteral("Connection"));
        EXPECT_TRUE(connection->isVisible());
        EXPECT_EQ(State(*view), QStringLiteral("***** *****"));

        ASSERT_TRUE(ClickLink(*view, [&](CConnectDlg& dlg) {
            EXPECT_EQ(dlg.parentWidget(), view);
            ChoosePort(dlg, LinePath());
            Type(Ids(dlg)->lineEdit(), QStringLiteral("17"));
            Click(dlg, platform::IDOK);
        }));
        const QString shown = QStringLiteral("17# %1").arg(LinePath());
        EXPECT_EQ(State(*view), shown);
        EXPECT_EQ(view->Session()->LinkLogic().PortName().toStdString(), line->LinePath());
        EXPECT_EQ(view->Session()->LinkLogic().DeviceId(), 17);
        EXPECT_TRUE(view->Session()->IsLinked());
        EXPECT_EQ(connection->GetText(), QStringLiteral("UnConnect"));
        EXPECT_FALSE(ClickLink(*view, [](CConnectDlg&) {}));
        EXPECT_FALSE(view->Session()->IsLinked());
        EXPECT_FALSE(view->Session()->Link().IsPortOpen());
        EXPECT_EQ(connection->GetText(), QStringLiteral("Connection"));

        ASSERT_TRUE(ClickLink(*view, [&](CConnectDlg& dlg) {
            EXPECT_EQ(dlg.GetPortName(), line->LinePath());
            Type(Ids(dlg)->lineEdit(), QStringLiteral("5"));
            Click(dlg, platform::IDCANCEL);
        }));
        EXPECT_EQ(State(*view), shown);
        EXPECT_EQ(view->Session()->LinkLogic().DeviceId(), 17);
        EXPECT_FALSE(view->Session()->Link().IsPortOpen());
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// The panel runs the dialog as one function over its window, its link and
// the port it last linked to, which a test answers through the dialog's
// hook: the answer links the panel; linked, the button unlinks without
// asking; the next run is offered the port linked to.
TEST_F(PanelConnection, TheDialogsAnswerThroughItsHookLinksThePanel)
{
    StartLine({});
    Start();
    CFacePanel* view = Enter(ModelId::Selka);
    ASSERT_NE(view, nullptr);
    std::vector<ConnectDlgInput> asked;
    auto hook = ConnectDialogHook().Install([&](QWidget* parent, const ConnectDlgInput& input) {
        EXPECT_EQ(parent, view);
        asked.push_back(input);
        return std::optional<ConnectChoice>(ConnectChoice{line->LinePath(), 9});
    });
    auto* connection = view->Item<QAbstractButton>(view->Panel().commands[CmdConnection]);
    connection->click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].panel, static_cast<platform::CWndTarget*>(view));
    EXPECT_EQ(asked[0].link, &view->Session()->Link());
    EXPECT_EQ(asked[0].rememberedPort, "");
    EXPECT_TRUE(view->Session()->IsLinked());
    EXPECT_EQ(State(*view), QStringLiteral("9# %1").arg(LinePath()));

    connection->click();
    EXPECT_FALSE(view->Session()->IsLinked());
    connection->click();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].rememberedPort, line->LinePath());
    EXPECT_TRUE(view->Session()->Unlink());
    EXPECT_TRUE(boxes.shown.empty());
}

// The dialog's search finds the simulated device through the panel: only the
// panel hands the port's events to the link while the dialog runs.
TEST_F(PanelConnection, SearchFromTheViewFindsTheSimulatedDevice)
{
    StartLine({17});
    Start();
    CFacePanel* view = Enter(ModelId::Tarvo);
    ASSERT_NE(view, nullptr);
    SearchAndAccept(*view, LinePath(), [&] {
        EXPECT_TRUE(PumpUntil([&] { return line->Stats().goodFrames >= 250u; }, 30000));
        EXPECT_EQ(line->Stats().goodFrames, 250u);  // the pings, nothing else
    });
    EXPECT_EQ(FoundIdTable::Found(), std::vector<int>{17});
    EXPECT_EQ(State(*view), QStringLiteral("17# %1").arg(LinePath()));
    // OK linked the panel to the found device; unlinking closes the port.
    EXPECT_TRUE(view->Session()->IsLinked());
    EXPECT_TRUE(view->Session()->Unlink());
    EXPECT_FALSE(view->Session()->Link().IsPortOpen());
    EXPECT_EQ(view->Session()->Link().QueueSize(), 0);
    EXPECT_EQ(OurDescriptorsOnLine(), 0);
    EXPECT_TRUE(boxes.shown.empty());
}

// Going back to the chooser, with no dialog open, leaves no descriptor on the
// line, whatever the view's link did before.
TEST_F(PanelConnection, SwitchingAwayLeavesNoOpenPort)
{
    enum class Before { Nothing, Search, PortLeftOpen };
    StartLine({3});
    Start();
    for (Before before : {Before::Nothing, Before::Search, Before::PortLeftOpen}) {
        SCOPED_TRACE(static_cast<int>(before));
        CFacePanel* view = Enter(ModelId::Tarvo);
        ASSERT_NE(view, nullptr);
        switch (before) {
        case Before::Nothing: break;
        case Before::Search: SearchAndAccept(*view, LinePath()); break;
        case Before::PortLeftOpen:
            // As a panel's link would hold it.
            ASSERT_TRUE(view->Session()->Link().OpenPort(line->LinePath(), view));
            EXPECT_EQ(OurDescriptorsOnLine(), 1);
            break;
        }
        view->Item<QAbstractButton>(Describe(ModelId::Tarvo).escId)->click();
        Settle();
        ASSERT_EQ(ViewClass(), QStringLiteral("CCorvaneView"));
        EXPECT_EQ(OurDescriptorsOnLine(), 0);
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// ESC, then the Connection click before the program has handled it: the
// switch waits for the dialog, whose OK links the panel, and for the handler
// that acts on it; then it ends the panel with its new link, and no
// descriptor is left on the line.
TEST_F(PanelConnection, ASwitchAskedJustBeforeTheDialogEndsTheLinkItsOkOpened)
{
    StartLine({});
    Start();
    CFacePanel* view = Enter(ModelId::Wenro);
    ASSERT_NE(view, nullptr);
    view->Item<QAbstractButton>(view->Panel().commands[CmdEsc])->click();
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<CConnectDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        ran = true;
        // Whatever was posted before the click comes due inside the dialog.
        for (int i = 0; i < 6; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(View(), view);
        ChoosePort(*dlg, LinePath());
        Type(Ids(*dlg)->lineEdit(), QStringLiteral("3"));
        Click(*dlg, platform::IDOK);
        EXPECT_FALSE(dlg->isVisible());
    });
    view->Item<QAbstractButton>(view->Panel().commands[CmdConnection])->click();
    ASSERT_TRUE(ran);
    EXPECT_EQ(View(), view);
    EXPECT_TRUE(view->Session()->IsLinked());
    EXPECT_EQ(OurDescriptorsOnLine(), 1);
    Settle();
    ASSERT_EQ(Frame()->Children().size(), 1u);
    EXPECT_EQ(ViewClass(), QStringLiteral("CCorvaneView"));
    EXPECT_EQ(OurDescriptorsOnLine(), 0);
    EXPECT_TRUE(boxes.shown.empty());
}

// Once the program has started, a link without a hook of its own shows its
// boxes as message boxes: at once when the port will not open, after the
// receive step for a reply of the wrong length. The program's end takes the
// hook away again.
// Two processors on one line, A with id 1 and B with id 2, found by the
// connection dialog's search: the panel links to A, DeviceID reconnects to
// B, gives B the id 5, reconnects to A, then reconnects to 5, the found
// list's entry the change renamed. The panel is on B then: it shows B's
// settings and a fader move reaches B, A keeps its own. A reconnect that
// cannot be done (the panel unlinked) says so in a box.
TEST_F(PanelConnection, DeviceIdReconnectsToAnIdChangedOnTheLine)
{
    Start();
    for (ModelId model : {ModelId::Tarvo, ModelId::Wenro}) {
        SCOPED_TRACE(Describe(model).title);
        ResetDeviceIds();
        boxes.shown.clear();
        StartLine({1}, simstate::SimModel(model));
        line->AddDevice(std::make_unique<simproc::CorvaneDevice>(simstate::SimModel(model), std::vector<std::uint8_t>{2}));
        const auto withA = [&](auto f) { return line->With<simproc::CorvaneDevice>(f); };
        const auto withB = [&](auto f) { return line->WithDevice<simproc::CorvaneDevice>(1, f); };
        withA([](simproc::CorvaneDevice& d) {
            simstate::Randomize(d, 31);
            d.live[0].gain = 130;
        });
        withB([](simproc::CorvaneDevice& d) {
            simstate::Randomize(d, 32);
            d.live[0].gain = 90;
        });
        CFacePanel* view = Enter(model);
        ASSERT_NE(view, nullptr);
        CPanelSession& session = *view->Session();
        const CAudioData& audio = GetCorvaneDoc(view->GetDocument())->GetSettings();

        SearchAndAccept(*view, LinePath());
        ASSERT_EQ(FoundIdTable::Found(), (std::vector<int>{1, 2}));
        ASSERT_TRUE(TickUntil(*view, [&] { return ReadDone(*view); }));
        ASSERT_EQ(session.LinkLogic().DeviceId(), 1);
        ASSERT_EQ(audio.GetInput(0)->gain, 130);

        const auto reconnect = [&](const QString& entry) {
            return ChooseInDeviceDialog(*view, CDeviceDlg::IDC_RECONNECT, entry);
        };
        EXPECT_EQ(reconnect(QStringLiteral("2")), QStringList({"1", "2"}));
        ASSERT_TRUE(TickUntil(*view, [&] { return ReadDone(*view); }));
        ASSERT_EQ(session.LinkLogic().DeviceId(), 2);
        ASSERT_EQ(audio.GetInput(0)->gain, 90);

        ChooseInDeviceDialog(*view, CDeviceDlg::IDC_CHANGE_ID, QStringLiteral("5"));
        ASSERT_TRUE(TickUntil(*view, [&] { return !session.LinkLogic().ActionsWait() && CurrentDeviceId() == 5; }));
        ASSERT_EQ(withB([](simproc::CorvaneDevice& d) { return d.ids; }), std::vector<std::uint8_t>{5});

        EXPECT_EQ(reconnect(QStringLiteral("1")), QStringList({"1", "5"}));
        ASSERT_TRUE(TickUntil(*view, [&] { return ReadDone(*view); }));
        ASSERT_EQ(session.LinkLogic().DeviceId(), 1);
        ASSERT_EQ(audio.GetInput(0)->gain, 130);

        EXPECT_EQ(reconnect(QStringLiteral("5")), QStringList({"1", "5"}));
        EXPECT_EQ(session.LinkLogic().DeviceId(), 5);
        EXPECT_EQ(view->Item<platform::CButtonST>(view->Panel().header.deviceText)->DisplayText(), QStringLiteral("5#"));
        ASSERT_TRUE(TickUntil(*view, [&] { return ReadDone(*view); }));
        EXPECT_EQ(audio.GetInput(0)->gain, 90);
        withB([&](simproc::CorvaneDevice& d) { simstate::ExpectLiveEqual(audio, d); });

        const auto aLeft = withA([](simproc::CorvaneDevice& d) { return d.live; });
        const StripControls& strip = view->Panel().strips.front();
        auto* fader = view->Item<platform::CBitmapSlider>(strip.fader);
        ASSERT_NE(fader, nullptr);
        const int position = FaderPosition(view->Model(), 60);
        fader->SetPos(position);
        emit fader->moved(strip.fader, position);
        const int gain = strip.channel < 4 ? audio.GetInput(strip.channel)->gain
                                           : audio.GetOutput(strip.channel - 4)->gain;
        EXPECT_TRUE(TickUntil(*view, [&] {
            return withB([&](simproc::CorvaneDevice& d) { return d.live[static_cast<std::size_t>(strip.channel)].gain; }) ==
                   gain;
        }));
        EXPECT_TRUE(withA([](simproc::CorvaneDevice& d) { return d.live; }) == aLeft) << "A kept its own";
        EXPECT_TRUE(boxes.shown.empty());

        // Unlinked, the reconnect is refused, and the box says so.
        ASSERT_TRUE(session.Unlink());
        reconnect(QStringLiteral("1"));
        EXPECT_FALSE(session.IsLinked());
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, ReconnectRefusedText(ReconnectRefusal::NotLinked, 1));
        Settle();
    }
}

TEST_F(PanelConnection, LinkBoxesAreMessageBoxesOfTheStartedProgram)
{
    Start();
    CFacePanel* view = Enter(ModelId::Tarvo);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->Session()->Link().OpenPort("/dev/corvane-no-such-port", view));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Unable to open COM-port"));
    EXPECT_EQ(boxes.shown[0].flags, unsigned{platform::MB_ICONERROR});

    view->Session()->Link().OnBytes(Wire('S', 0, 0, Bytes(62, 0)));  // an input's reply has 50 bytes
    EXPECT_EQ(boxes.shown.size(), 1u);
    Settle();
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text, QString::fromUtf8("输入数据长度错误"));
    EXPECT_EQ(boxes.shown[1].flags, unsigned{platform::MB_OK});

    app_.reset();
    CConnect link(Describe(ModelId::Tarvo));
    EXPECT_FALSE(link.OpenPort("/dev/corvane-no-such-port", nullptr));
    EXPECT_EQ(boxes.shown.size(), 2u);
}

}  // namespace
