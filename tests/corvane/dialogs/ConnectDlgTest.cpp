// The connection dialog: the port list and its preselection, the id list and
// the id field, OK's range test, and the device search through a real
// pseudo-terminal against the simulated processor. The dialog runs
// modelessly (Create) so that nothing blocks; one test runs it modally.
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "corvane/dialogs/ConnectDlg.h"
#include "platform/serial/PortAccess.h"
#include "support/DeniedLines.h"
#include "support/DialogScript.h"
#include "support/EventLoop.h"
#include "corvane/link/Connect.h"
#include "corvane/model/DeviceIds.h"
#include "platform/ui/ButtonST.h"
#include "platform/ui/GradientProgressCtrl.h"
#include "platform/ui/MessageBoxes.h"
#include "corvane/model/CorvaneMessages.h"
#include "support/LineWatch.h"
#include "tools/simproc/CorvaneDevice.h"
#include "tools/simproc/Line.h"

using namespace corvane;
using platform::ComPortInfo;

using testsupport::PumpUntil;

namespace {

void Pump(int ms)
{
    PumpUntil([] { return false; }, ms);
}

QStringList Entries(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

using testsupport::Type;

ComPortInfo Port(const std::string& name, bool usb = false)
{
    ComPortInfo info;
    info.devicePath = "/dev/" + name;
    info.portName = name;
    info.displayName = name;
    info.usb = usb;
    return info;
}

// Stands in for a front panel: hands the port events to its link.
class Panel : public platform::CWndTarget {
public:
    explicit Panel(CConnect& link) : link_(link) {}
    platform::LRESULT OnMessage(platform::UINT msg, platform::WPARAM w, platform::LPARAM) override
    {
        if (msg == platform::WM_DEFAULT_COM_MSG && (platform::LoWord(w) & platform::EV_RXCHAR))
            link_.OnReceive();
        return 0;
    }

private:
    CConnect& link_;
};

// Notes what the dialog looked like when the link told it the search was done.
class WatchedDialog : public CConnectDlg {
public:
    platform::LRESULT OnMessage(platform::UINT msg, platform::WPARAM w, platform::LPARAM l) override
    {
        if (msg != WM_SEARCH_DONE)
            return CConnectDlg::OnMessage(msg, w, l);
        searchingAtDone = IsSearching();
        const platform::LRESULT result = CConnectDlg::OnMessage(msg, w, l);
        searchingAfterDone = IsSearching();
        return result;
    }
    std::optional<bool> searchingAtDone;
    std::optional<bool> searchingAfterDone;
};

class ConnectDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetDeviceIds();
        link.SetMessageHook([this](const QString& text, unsigned) { linkBoxes.push_back(text); });
    }
    void TearDown() override
    {
        link.ClosePort();
        ResetDeviceIds();
        qunsetenv(platform::kExtraPortsVariable);
    }

    // Opens the dialog modelessly over a fixed port list.
    void Open(CConnectDlg& dlg, std::vector<ComPortInfo> ports, const std::string& remembered = {})
    {
        dlg.SetLink(&link);
        dlg.SetPortLister([ports, this](std::vector<ComPortInfo>& out, bool ignoreBusy) {
            busyIgnored = ignoreBusy;
            out = ports;
        });
        if (!remembered.empty())
            dlg.SetPortName(remembered);
        ASSERT_TRUE(dlg.Create());
        dlg.show();
    }

    static QComboBox* Ports(const CConnectDlg& dlg) { return dlg.Item<QComboBox>(CConnectDlg::IDC_COM_LIST); }
    static QComboBox* Ids(const CConnectDlg& dlg) { return dlg.Item<QComboBox>(CConnectDlg::IDC_ID_LIST); }
    static platform::CGradientProgressCtrl* Bar(const CConnectDlg& dlg)
    {
        return dlg.Item<platform::CGradientProgressCtrl>(CConnectDlg::IDC_SEARCH_PROGRESS);
    }
    static void Click(const CConnectDlg& dlg, int id) { dlg.Item<platform::CButtonST>(id)->click(); }

    // Chooses a port of the list as the user would.
    static void ChoosePort(const CConnectDlg& dlg, const QString& name)
    {
        QComboBox* list = Ports(dlg);
        const int index = list->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    platform::ScopedRecordingMessageBoxes boxes;
    CConnect link{corvane::Describe(corvane::ModelId::Tarvo)};
    std::vector<QString> linkBoxes;
    bool busyIgnored = false;
};

// ---- Port list ----

struct PortCase {
    const char* what;
    std::vector<ComPortInfo> ports;
    std::string remembered;
    QStringList entries;
    QString selected;
};

TEST_F(ConnectDlgTest, PortListAndItsPreselection)
{
    ComPortInfo unnamed = Port("ttyS9");
    unnamed.displayName.clear();
    const PortCase cases[] = {
        {"no ports", {}, "", {"NULL"}, "NULL"},
        {"a USB adapter beside built-in ports", {Port("ttyS1"), Port("ttyS0"), Port("ttyUSB0", true)}, "",
         {"ttyS0", "ttyS1", "ttyUSB0"}, "ttyUSB0"},
        {"the first USB adapter in listing order", {Port("ttyUSB1", true), Port("ttyUSB0", true)}, "",
         {"ttyUSB0", "ttyUSB1"}, "ttyUSB1"},
        {"built-in ports only: the first entry", {Port("ttyS1"), Port("ttyS0")}, "", {"ttyS0", "ttyS1"}, "ttyS0"},
        {"the remembered port wins over USB", {Port("ttyS1"), Port("ttyUSB0", true)}, "ttyS1",
         {"ttyS1", "ttyUSB0"}, "ttyS1"},
        {"a remembered prefix is not a match", {Port("ttyS10"), Port("ttyUSB0", true)}, "ttyS1",
         {"ttyS10", "ttyUSB0"}, "ttyUSB0"},
        {"a remembered port that is gone", {Port("ttyS0"), Port("ttyS2")}, "ttyUSB3", {"ttyS0", "ttyS2"}, "ttyS0"},
        {"entries without a display name are left out", {unnamed, Port("ttyS0")}, "", {"ttyS0"}, "ttyS0"},
        {"no entry has a display name", {unnamed}, "", {"NULL"}, "NULL"},
    };
    for (const PortCase& c : cases) {
        SCOPED_TRACE(c.what);
        CConnectDlg dlg;
        Open(dlg, c.ports, c.remembered);
        EXPECT_TRUE(busyIgnored);
        EXPECT_EQ(Entries(Ports(dlg)), c.entries);
        EXPECT_EQ(Ports(dlg)->currentText(), c.selected);
        EXPECT_EQ(dlg.GetPortName(), c.selected.toStdString());
    }
    EXPECT_TRUE(boxes.shown.empty());

    // Picking another port makes it the chosen one.
    CConnectDlg dlg;
    Open(dlg, {Port("ttyS0"), Port("ttyUSB0", true)});
    ChoosePort(dlg, QStringLiteral("ttyS0"));
    EXPECT_EQ(dlg.GetPortName(), "ttyS0");
}

TEST_F(ConnectDlgTest, EnumerationErrorIsShownAndTheListFallsBackToNull)
{
    CConnectDlg dlg;
    dlg.SetPortLister([](std::vector<ComPortInfo>& out, bool) {
        out.push_back(Port("ttyS0"));
        throw platform::ComPortEnumError("Could not list the serial ports.");
    });
    ASSERT_TRUE(dlg.Create());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Could not list the serial ports."));
    EXPECT_EQ(Entries(Ports(dlg)), QStringList{"NULL"});
    EXPECT_EQ(dlg.GetPortName(), "NULL");
}

// ---- Id list and id field ----

TEST_F(ConnectDlgTest, IdListShowsFoundIdsAsTextAndTheFirstBecomesCurrent)
{
    FoundIdTable::Set(2, 2);
    FoundIdTable::Set(10, 10);
    SetCurrentDeviceId(99);
    {
        CConnectDlg dlg;
        Open(dlg, {Port("ttyS0")});
        EXPECT_EQ(Entries(Ids(dlg)), (QStringList{"10", "2"}));
        EXPECT_EQ(Ids(dlg)->currentText(), QStringLiteral("10"));
        EXPECT_EQ(dlg.GetDeviceId(), 10);

        // Picking an entry makes it current.
        Ids(dlg)->setCurrentIndex(1);
        emit Ids(dlg)->activated(1);
        EXPECT_EQ(CurrentDeviceId(), 2);
    }
    // Nothing found: no id is known.
    FoundIdTable::Clear();
    SetCurrentDeviceId(7);
    CConnectDlg dlg;
    Open(dlg, {Port("ttyS0")});
    EXPECT_EQ(Ids(dlg)->count(), 0);
    EXPECT_EQ(dlg.GetDeviceId(), 0);
}

TEST_F(ConnectDlgTest, TypedIdCountsAtOnceAndTheFieldTakesFourCharacters)
{
    CConnectDlg dlg;
    Open(dlg, {Port("ttyS0")});
    QLineEdit* field = Ids(dlg)->lineEdit();
    ASSERT_NE(field, nullptr);
    Type(field, QStringLiteral("1"));
    EXPECT_EQ(CurrentDeviceId(), 1);
    Type(field, QStringLiteral("2"));
    EXPECT_EQ(CurrentDeviceId(), 12);
    Type(field, QStringLiteral("345"));
    EXPECT_EQ(field->text(), QStringLiteral("1234"));
    EXPECT_EQ(CurrentDeviceId(), 1234);  // no range test while typing
    field->clear();
    Type(field, QStringLiteral("7x"));
    EXPECT_EQ(CurrentDeviceId(), 7);
    EXPECT_EQ(Ids(dlg)->count(), 0);  // typing adds no entry
}

TEST_F(ConnectDlgTest, OkHoldsTheIdToItsRange)
{
    struct Case {
        const char* typed;
        bool accepted;
    };
    const Case cases[] = {{"0", false},  {"251", false}, {"", false},   {"abc", false}, {"-3", false},
                          {"1", true},   {"250", true},  {"017", true}, {" 42", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes.shown.clear();
        CConnectDlg dlg;
        Open(dlg, {Port("ttyS0")});
        Type(Ids(dlg)->lineEdit(), QString::fromLatin1(c.typed));
        Click(dlg, platform::IDOK);
        if (c.accepted) {
            EXPECT_TRUE(boxes.shown.empty());
            EXPECT_FALSE(dlg.isVisible());
            EXPECT_TRUE(IsValidDeviceId(dlg.GetDeviceId()));
        } else {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Out of Range"));
            EXPECT_TRUE(dlg.isVisible());
        }
    }
}

TEST_F(ConnectDlgTest, ModalRunGivesTheCallerPortAndId)
{
    FoundIdTable::Set(5, 5);
    CConnectDlg dlg;
    dlg.SetLink(&link);
    dlg.SetPortLister([](std::vector<ComPortInfo>& out, bool) { out = {Port("ttyS0"), Port("ttyUSB0", true)}; });
    QTimer::singleShot(0, &dlg, [&] {
        ChoosePort(dlg, QStringLiteral("ttyS0"));
        Click(dlg, platform::IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), platform::IDOK);
    EXPECT_EQ(dlg.GetPortName(), "ttyS0");
    EXPECT_EQ(dlg.GetDeviceId(), 5);
    EXPECT_EQ(dlg.pos(), QPoint(300, 220));

    CConnectDlg cancelled;
    cancelled.SetLink(&link);
    cancelled.SetPortLister([](std::vector<ComPortInfo>& out, bool) { out.clear(); });
    QTimer::singleShot(0, &cancelled, [&] { Click(cancelled, platform::IDCANCEL); });
    EXPECT_EQ(cancelled.DoModal(), platform::IDCANCEL);
}

// ---- Device search ----

// A search on a port that cannot be opened: the link's box, no pings, and the
// first tick ends the search with the list refilled from the table as it was.
TEST_F(ConnectDlgTest, SearchOnAPortThatWillNotOpen)
{
    FoundIdTable::Set(5, 5);
    WatchedDialog dlg;
    Open(dlg, {Port("does-not-exist-corvane")});
    dlg.SetSearchInterval(5);
    Click(dlg, CConnectDlg::IDC_SEARCH_ID);
    EXPECT_EQ(linkBoxes, std::vector<QString>{QStringLiteral("Unable to open COM-port")});
    EXPECT_EQ(link.QueueSize(), 0);
    EXPECT_TRUE(Bar(dlg)->isVisible());
    ASSERT_TRUE(PumpUntil([&] { return !dlg.IsSearching(); }, 5000));
    EXPECT_EQ(Entries(Ids(dlg)), QStringList{"5"});
    EXPECT_EQ(CurrentDeviceId(), 5);
    EXPECT_FALSE(Bar(dlg)->isVisible());
    EXPECT_FALSE(dlg.searchingAtDone.has_value());  // ended by the empty queue
}

// A simulated processor on a pseudo-terminal, offered in the port list
// through SERIAL_EXTRA_PORTS, and the real port listing.
class ConnectDlgPty : public ConnectDlgTest {
protected:
    void Start(std::vector<std::uint8_t> ids)
    {
        std::string error;
        line = simproc::Line::Start(std::make_unique<simproc::CorvaneDevice>(simproc::Model::Tarvo, std::move(ids)),
                                    &error);
        ASSERT_TRUE(line) << error;
        qputenv(platform::kExtraPortsVariable, QByteArray::fromStdString(line->LinePath()));
    }

    void OpenOnLine(CConnectDlg& dlg, platform::CWndTarget* panel)
    {
        dlg.SetLink(&link);
        dlg.SetPanelWindow(panel);
        dlg.SetSearchInterval(5);
        ASSERT_TRUE(dlg.Create());
        dlg.show();
        ChoosePort(dlg, QString::fromStdString(line->LinePath()));
        ASSERT_EQ(dlg.GetPortName(), line->LinePath());
    }

    // Frames the device has received (only pings in these tests).
    std::size_t Pings() const { return line->Stats().goodFrames; }

    // The test becomes the running search's timer and ticks while `running`
    // holds: each tick comes once the device has had its say on the ping
    // written before it, so that only a ping no answer is coming for is
    // dropped, however busy the machine. True when `running` ended.
    bool TickSearch(CConnectDlg& dlg, const std::function<bool()>& running)
    {
        dlg.KillTimer(CConnectDlg::kSearchTimer);
        testsupport::LineWatch watch(link, line.get());
        // At most three ticks per id: written, one of waiting, dropped.
        return watch.TickWhile(running, [&] { dlg.OnTimer(CConnectDlg::kSearchTimer); }, 3 * kMaxDeviceId + 1);
    }
    bool TickSearchToItsEnd(CConnectDlg& dlg)
    {
        return TickSearch(dlg, [&] { return dlg.IsSearching(); });
    }

    std::unique_ptr<simproc::Line> line;
};

// A line this user may not open is left out of the list, as the system's
// listing leaves out every port that cannot be opened; the dialog names it
// under its form, with its group and what to do, grown so the whole note
// shows. Once the user may open it (joined the group, logged in again) the
// line is listed and nothing is said.
TEST_F(ConnectDlgPty, ALineThisUserMayNotOpenIsNamedUnderTheList)
{
    Start({1});
    const std::string path = line->LinePath();
    {
        testsupport::DeniedLines check({path});
        CConnectDlg dlg;
        dlg.SetLink(&link);
        ASSERT_TRUE(dlg.Create());
        dlg.show();
        EXPECT_FALSE(Entries(Ports(dlg)).contains(QString::fromStdString(path)));
        EXPECT_EQ(dlg.PortNote(), platform::PortDenialNote({{path, "dialout"}}));

        const QLabel* note = dlg.Item<QLabel>(CConnectDlg::IDC_PORT_NOTE);
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->isVisible());
        EXPECT_EQ(note->text(), dlg.PortNote());
        EXPECT_GE(note->height(), note->heightForWidth(note->width())) << "every line of the note shows";
        EXPECT_TRUE(dlg.rect().contains(note->geometry())) << "the dialog holds the whole note";
        EXPECT_GT(dlg.height(), dlg.Template().PixelSize().height());
        for (int id : {int(platform::IDOK), int(platform::IDCANCEL), int(CConnectDlg::IDC_SEARCH_ID)})
            EXPECT_FALSE(dlg.GetDlgItem(id)->geometry().intersects(note->geometry())) << id;
        EXPECT_TRUE(boxes.shown.empty()) << "the note is no box";
    }
    testsupport::DeniedLines none({});
    CConnectDlg dlg;
    dlg.SetLink(&link);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    EXPECT_TRUE(Entries(Ports(dlg)).contains(QString::fromStdString(path)));
    EXPECT_TRUE(dlg.PortNote().isEmpty());
    EXPECT_FALSE(dlg.Item<QLabel>(CConnectDlg::IDC_PORT_NOTE)->isVisible());
    EXPECT_EQ(dlg.size(), dlg.Template().PixelSize());
}

// Devices 3 and 17 answer: the list shows 17 before 3 (text order) and 17
// becomes the current id; the port is closed again afterwards.
TEST_F(ConnectDlgPty, SearchFillsTheIdListWithTheDevicesThatAnswer)
{
    Start({3, 17});
    Panel panel(link);
    WatchedDialog dlg;
    OpenOnLine(dlg, &panel);
    FoundIdTable::Set(99, 99);  // from an earlier search: cleared by this one
    Click(dlg, CConnectDlg::IDC_SEARCH_ID);
    ASSERT_TRUE(link.IsPortOpen());
    EXPECT_EQ(link.QueueSize(), 250);
    EXPECT_EQ(link.GetNotifyWindow(), &dlg);
    EXPECT_TRUE(Bar(dlg)->isVisible());
    EXPECT_EQ(Bar(dlg)->GetLower(), 1);
    EXPECT_EQ(Bar(dlg)->GetUpper(), 250);

    ASSERT_TRUE(TickSearchToItsEnd(dlg));
    EXPECT_EQ(Entries(Ids(dlg)), (QStringList{"17", "3"}));
    EXPECT_EQ(Ids(dlg)->currentText(), QStringLiteral("17"));
    EXPECT_EQ(CurrentDeviceId(), 17);
    EXPECT_EQ(FoundIdTable::Found(), (std::vector<int>{3, 17}));
    EXPECT_FALSE(link.IsPortOpen());
    EXPECT_EQ(link.GetNotifyWindow(), nullptr);
    EXPECT_EQ(link.QueueSize(), 0);
    EXPECT_FALSE(Bar(dlg)->isVisible());
    EXPECT_FALSE(dlg.searchingAtDone.has_value());
    EXPECT_EQ(Pings(), 250u);  // each id asked once
    EXPECT_TRUE(linkBoxes.empty());

    Click(dlg, platform::IDOK);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.GetDeviceId(), 17);
}

// The answer of device 250 ends the search at once, inside the receive step.
// No panel window here: the dialog takes the port events itself.
TEST_F(ConnectDlgPty, AnswerOfDevice250EndsTheSearchAtItsReply)
{
    Start({250});
    WatchedDialog dlg;
    OpenOnLine(dlg, nullptr);
    Click(dlg, CConnectDlg::IDC_SEARCH_ID);
    ASSERT_TRUE(TickSearchToItsEnd(dlg));
    ASSERT_TRUE(dlg.searchingAtDone.has_value());
    EXPECT_TRUE(*dlg.searchingAtDone);
    EXPECT_FALSE(*dlg.searchingAfterDone);
    EXPECT_EQ(Entries(Ids(dlg)), QStringList{"250"});
    EXPECT_EQ(CurrentDeviceId(), 250);
    EXPECT_FALSE(link.IsPortOpen());
    EXPECT_EQ(link.GetNotifyWindow(), nullptr);
    EXPECT_EQ(link.QueueSize(), 0);
}

// Closing the dialog while a search runs stops it: no timer, no notify
// window, no pings left, no open port, and nothing more goes out.
TEST_F(ConnectDlgPty, ClosingMidSearchLeavesNoOpenPort)
{
    enum class How { Cancel, Ok, CloseBox, Destroy };
    Start({3});
    for (How how : {How::Cancel, How::Ok, How::CloseBox, How::Destroy}) {
        SCOPED_TRACE(static_cast<int>(how));
        auto dlg = std::make_unique<CConnectDlg>();
        OpenOnLine(*dlg, nullptr);
        Type(Ids(*dlg)->lineEdit(), QStringLiteral("3"));
        const std::size_t before = Pings();
        Click(*dlg, CConnectDlg::IDC_SEARCH_ID);
        ASSERT_TRUE(PumpUntil([&] { return Pings() >= before + 5; }, 10000));
        ASSERT_TRUE(dlg->IsSearching());
        ASSERT_TRUE(link.IsPortOpen());
        switch (how) {
        case How::Cancel: Click(*dlg, platform::IDCANCEL); break;
        case How::Ok: Click(*dlg, platform::IDOK); break;
        case How::CloseBox: dlg->close(); break;
        case How::Destroy: dlg.reset(); break;
        }
        if (dlg) {
            EXPECT_FALSE(dlg->isVisible());
            EXPECT_FALSE(dlg->IsSearching());
            EXPECT_FALSE(dlg->IsTimerRunning(CConnectDlg::kSearchTimer));
        }
        EXPECT_FALSE(link.IsPortOpen());
        EXPECT_EQ(link.GetNotifyWindow(), nullptr);
        EXPECT_EQ(link.QueueSize(), 0);
        const std::size_t stopped = Pings();
        Pump(100);
        EXPECT_EQ(Pings(), stopped);
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// The line goes away under a search (cable pulled): the next tick ends the
// search with the link's box, shown after the tick, and the ids found until
// then stay in the list. The port's events go to the panel, as in use.
TEST_F(ConnectDlgPty, LineThatGoesAwayEndsTheSearchWithTheLinksBox)
{
    Start({3, 200});
    Panel panel(link);
    CConnectDlg dlg;
    OpenOnLine(dlg, &panel);
    Click(dlg, CConnectDlg::IDC_SEARCH_ID);
    ASSERT_TRUE(TickSearch(dlg, [] { return FoundIdTable::Get(3) != 3; }));
    ASSERT_TRUE(dlg.IsSearching());
    line->HangUp();
    ASSERT_TRUE(PumpUntil([&] { return !link.IsPortOpen(); }, 10000));
    ASSERT_TRUE(dlg.IsSearching());
    ASSERT_GT(link.QueueSize(), 0);

    dlg.OnTimer(CConnectDlg::kSearchTimer);
    EXPECT_FALSE(dlg.IsSearching());
    EXPECT_FALSE(dlg.IsTimerRunning(CConnectDlg::kSearchTimer));
    EXPECT_EQ(link.QueueSize(), 0);
    EXPECT_EQ(link.GetNotifyWindow(), nullptr);
    EXPECT_FALSE(Bar(dlg)->isVisible());
    EXPECT_EQ(Entries(Ids(dlg)), QStringList{"3"});
    EXPECT_EQ(CurrentDeviceId(), 3);
    EXPECT_TRUE(linkBoxes.empty());  // not from inside the tick
    ASSERT_TRUE(PumpUntil([&] { return !linkBoxes.empty(); }, 10000));
    EXPECT_EQ(linkBoxes, std::vector<QString>{QStringLiteral("Unable to open COM-port")});
    EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
