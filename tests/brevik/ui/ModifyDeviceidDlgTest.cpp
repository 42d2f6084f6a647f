// The device-id dialog run modally as the view runs it, over the machine's
// ports plus one extra line.
#include <QAbstractButton>
#include <QComboBox>
#include <gtest/gtest.h>

#include "brevik/ui/ModifyDeviceidDlg.h"
#include "support/DialogScript.h"
#include "tests/brevik/ui/PortLines.h"

namespace brevik {
namespace {

TEST(ModifyDeviceidDlg, ReturnsThePortAndNewIdOnOkAndNothingWhenClosed)
{
    // The extra line stays in the port list for the whole test, so its name can be picked in the
    // dialog.
    const ExtraPortLine line;

    bool cancelShown = true;
    // RunModal runs the dialog and plays the script on it while it is open; the result is whatever
    // the dialog returns.
    const std::optional<DeviceIdChoice> choice = testsupport::RunModal(
        [] { return RunModifyDeviceidDialog(nullptr); },
        [&](platform::CDialog& dlg) {
            cancelShown = dlg.GetDlgItem(platform::IDCANCEL) != nullptr;
            auto* ports = qobject_cast<QComboBox*>(dlg.GetDlgItem(CModifyDeviceidDlg::IDC_PORT_LIST));
            testsupport::Choose(ports, ports->findText(line.Name()));
            // Entry 16 of the id list returns as id 17 in the choice.
            testsupport::Choose(qobject_cast<QComboBox*>(dlg.GetDlgItem(CModifyDeviceidDlg::IDC_ID_LIST)), 16);
            qobject_cast<QAbstractButton*>(dlg.GetDlgItem(platform::IDOK))->click();
        });
    // The dialog has no Cancel button.
    EXPECT_FALSE(cancelShown) << "the close box is the only way out without a change";
    ASSERT_TRUE(choice);
    EXPECT_EQ(*choice, (DeviceIdChoice{line.Name(), 17}));

    const std::optional<DeviceIdChoice> closed =
        testsupport::RunModal([] { return RunModifyDeviceidDialog(nullptr); }, [](platform::CDialog& dlg) {
            testsupport::Choose(qobject_cast<QComboBox*>(dlg.GetDlgItem(CModifyDeviceidDlg::IDC_ID_LIST)), 16);
            // Closing without OK returns no choice, even after an id was picked.
            dlg.close();
        });
    EXPECT_FALSE(closed);
}

}  // namespace
}  // namespace brevik
