// The connection and device-id dialogs driven as the user drives them, over
// a fixed port list: what they open on, what choosing an item gives, and OK
// without a port.
#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brevik/ui/ConnectDlg.h"
#include "brevik/ui/ModifyDeviceidDlg.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/serial/PortAccess.h"
#include "support/DeniedLines.h"
#include "support/DialogScript.h"
#include "tests/brevik/ui/PortLines.h"

namespace brevik {
namespace {

using testsupport::Entries;

// Typed fixture: each test runs once for each dialog in Dialogs and uses only what both offer.
template <class Dlg>
class PortIdDialogTest : public ::testing::Test {
protected:
    // Opens the dialog modelessly over `ports`.
    Dlg& Open(std::vector<platform::ComPortInfo> ports, const QString& remembered = {})
    {
        // Assigning a new dialog destroys any earlier one, so a test can call Open twice.
        dlg = std::make_unique<Dlg>();
        dlg->SetPortName(remembered);
        // The lister is replaced by one that hands back `ports` and records whether the dialog
        // asked to skip busy ports.
        dlg->SetPortLister([this, ports](std::vector<platform::ComPortInfo>& out, bool ignoreBusy) {
            busyIgnored = ignoreBusy;
            out = ports;
        });
        dlg->Create();
        dlg->show();
        return *dlg;
    }
    // What OK ends the dialog with: its port and id.
    static QString PortOf(const Dlg& d) { return d.Choice().port; }
    // Specialised for each dialog, since Choice() names the id deviceId in one and newId in the
    // other.
    static int Id(const Dlg& d);

    std::unique_ptr<Dlg> dlg;
    // Starts true, so a lister call made with false shows up.
    bool busyIgnored = true;
    platform::ScopedRecordingMessageBoxes boxes;
};

template <>
int PortIdDialogTest<CConnectDlg>::Id(const CConnectDlg& d)
{
    return d.Choice().deviceId;
}
template <>
int PortIdDialogTest<CModifyDeviceidDlg>::Id(const CModifyDeviceidDlg& d)
{
    return d.Choice().newId;
}

// The box text each dialog shows when OK is pressed without a port.
QString NoPortText(const CConnectDlg&)
{
    return "can't Open the Com";
}
QString NoPortText(const CModifyDeviceidDlg&)
{
    return "ComPort error";
}

using Dialogs = ::testing::Types<CConnectDlg, CModifyDeviceidDlg>;
TYPED_TEST_SUITE(PortIdDialogTest, Dialogs);

TYPED_TEST(PortIdDialogTest, OpensOnUsbPortAndIdOneOkTakesThemAsTheyAre)
{
    auto& d = this->Open({FakePort("COM1"), FakePort("COM3"), FakePort("COM7", true)});
    EXPECT_FALSE(this->busyIgnored) << "ports other programs hold stay listed";
    EXPECT_EQ(Entries(d.PortList()), QStringList({"COM1", "COM3", "COM7"}));
    // With nothing remembered, COM7, the only USB port, is chosen even though it is last.
    EXPECT_EQ(d.PortList()->currentText(), "COM7");
    // Ids 1 to 250; item i holds i + 1.
    ASSERT_EQ(d.IdList()->count(), 250);
    EXPECT_EQ(d.IdList()->itemText(0), "1");
    EXPECT_EQ(d.IdList()->itemText(249), "250");
    EXPECT_EQ(d.IdList()->currentText(), "1");

    // OK sent as a button-click command; it hides the dialog and fixes the choice.
    platform::SendMessage(&d, platform::WM_COMMAND, platform::CommandWParam(platform::IDOK, platform::BN_CLICKED), 0);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(this->PortOf(d), "COM7");
    EXPECT_EQ(this->Id(d), 1);
    EXPECT_TRUE(this->boxes.shown.empty());
}

TYPED_TEST(PortIdDialogTest, RememberedPortWinsOnlyUnderItsOwnName)
{
    auto& exact = this->Open({FakePort("COM1"), FakePort("COM3"), FakePort("COM7", true)}, "COM3");
    EXPECT_EQ(exact.PortList()->currentText(), "COM3");
    EXPECT_EQ(this->PortOf(exact), "COM3");

    auto& prefix = this->Open({FakePort("COM10"), FakePort("COM2"), FakePort("COM1")}, "COM1");
    // COM1 matches at index 2, not COM10 at index 0, whose name merely begins with COM1.
    EXPECT_EQ(prefix.PortList()->currentIndex(), 2);
    EXPECT_EQ(this->PortOf(prefix), "COM1");
}

TYPED_TEST(PortIdDialogTest, ChoosingItemsTakesThem)
{
    auto& d = this->Open({FakePort("COM1"), FakePort("COM3", true)});
    EXPECT_EQ(this->PortOf(d), "COM3");
    // Index 24 is id 25.
    testsupport::Choose(d.IdList(), 24);
    testsupport::Choose(d.PortList(), 0);
    EXPECT_EQ(this->Id(d), 25);
    EXPECT_EQ(this->PortOf(d), "COM1");
    testsupport::Choose(d.IdList(), 16);
    EXPECT_EQ(this->Id(d), 17);
}

TYPED_TEST(PortIdDialogTest, WithoutAPortOkSaysSoAndTheDialogStaysOpen)
{
    auto& d = this->Open({});
    // With no port the list holds a single NULL entry, and the choice reports that entry.
    EXPECT_EQ(Entries(d.PortList()), QStringList({"NULL"}));
    EXPECT_EQ(this->PortOf(d), "NULL");

    platform::SendMessage(&d, platform::WM_COMMAND, platform::CommandWParam(platform::IDOK, platform::BN_CLICKED), 0);
    ASSERT_EQ(this->boxes.shown.size(), 1u);
    EXPECT_EQ(this->boxes.shown[0].text, NoPortText(d));
    EXPECT_TRUE(d.isVisible());
}

TYPED_TEST(PortIdDialogTest, AFailedPortListingIsShownAndListsNoPort)
{
    this->dlg = std::make_unique<TypeParam>();
    // The lister fills `out` before it throws; the dialog shows the error's text and lists none of
    // those ports.
    this->dlg->SetPortLister([](std::vector<platform::ComPortInfo>& out, bool) {
        out = {FakePort("COM1")};
        throw platform::ComPortEnumError("Could not list the ports");
    });
    this->dlg->Create();
    ASSERT_EQ(this->boxes.shown.size(), 1u);
    EXPECT_EQ(this->boxes.shown[0].text, "Could not list the ports");
    EXPECT_EQ(Entries(this->dlg->PortList()), QStringList({"NULL"}));
}

// A listed line this user may not open stays listed (these dialogs list the
// ports other programs hold too) and is named under the form with its group
// and what to do, the dialog grown so the whole note shows; a line the user
// may open says nothing.
TYPED_TEST(PortIdDialogTest, ALineThisUserMayNotOpenIsNamedUnderTheLists)
{
    // Adds a scratch file to the machine's listing for the rest of the test.
    const ExtraPortLine extra;
    const std::string path = extra.Name().toStdString();
    {
        // Counts `path` as a line this user may not open, with group uucp, only within this block.
        testsupport::DeniedLines check({path}, "uucp");
        this->dlg = std::make_unique<TypeParam>();
        this->dlg->Create();
        this->dlg->show();
        TypeParam& d = *this->dlg;
        EXPECT_TRUE(Entries(d.PortList()).contains(extra.Name()));
        EXPECT_EQ(d.PortNote(), platform::PortDenialNote({{path, "uucp"}}));
        // `template` is required here because the type of d depends on TypeParam.
        const QLabel* note = d.template Item<QLabel>(CPortIdDialog::kPortNoteId);
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->isVisible());
        EXPECT_EQ(note->text(), d.PortNote());
        // heightForWidth gives the height the wrapped text needs at the label's current width.
        EXPECT_GE(note->height(), note->heightForWidth(note->width())) << "every line of the note shows";
        EXPECT_TRUE(d.rect().contains(note->geometry())) << "the dialog holds the whole note";
        EXPECT_FALSE(d.GetDlgItem(platform::IDOK)->geometry().intersects(note->geometry()));
        EXPECT_TRUE(this->boxes.shown.empty()) << "the note is no box";
    }
    testsupport::DeniedLines none({});
    this->dlg = std::make_unique<TypeParam>();
    this->dlg->Create();
    EXPECT_TRUE(this->dlg->PortNote().isEmpty());
    EXPECT_TRUE(this->dlg->template Item<QLabel>(CPortIdDialog::kPortNoteId)->isHidden());
    // With no line denied, the same listing gives no note, a hidden label and a dialog left at its
    // template's size.
    EXPECT_EQ(this->dlg->size(), this->dlg->Template().PixelSize());
}

}  // namespace
}  // namespace brevik
