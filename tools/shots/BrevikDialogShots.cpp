/*
 * Takes pictures of five small Brevik dialogs one after another through one lambda: it creates
 * each dialog unless that was done already, shows it without activating it, lets events run, grabs
 * and saves the picture, then hides the dialog. The connection dialog is shot twice over the same
 * two ports. The second time, the port access check refuses the USB adapter. Afterwards the check
 * is put back to refuse nothing. The device-id and program dialogs are created before `shoot` so
 * that a control can be set first.
 */
#include "tools/shots/BrevikDialogShots.h"

#include <QAbstractButton>
#include <QComboBox>
#include <optional>
#include <string>
#include <vector>

#include "brevik/ui/ConnectDlg.h"
#include "brevik/ui/MessageDlg.h"
#include "brevik/ui/ModifyDeviceidDlg.h"
#include "brevik/ui/ProgramDlg.h"
#include "brevik/ui/UpFileSuccessFul.h"
#include "platform/serial/PortAccess.h"

namespace shots {

namespace {

// A built-in port and a USB adapter, the adapter preselected.
void TwoPorts(std::vector<platform::ComPortInfo>& ports, bool)
{
    ports = {{"/dev/ttyS0", "ttyS0", "ttyS0", false, "ttyS0"},
             {"/dev/ttyUSB0", "ttyUSB0", "ttyUSB0", true, "USB Serial Port"}};
}

}  // namespace

bool ShootBrevikSmallDialogs(QWidget* parent, const SaveShot& save)
{
    bool ok = true;
    // The IsCreated test lets a caller create a dialog early to set a control in it; `shoot` then
    // only shows it.
    const auto shoot = [&](platform::CDialog& dlg, const char* file) {
        if (!dlg.IsCreated())
            dlg.Create();
        dlg.ShowWindow(platform::SW_SHOWNA);
        Settle();
        // `&=` keeps going after a failed save, so every picture is still tried, and the result is
        // false if any one failed.
        ok &= save(dlg.grab().toImage(), QString::fromLatin1(file));
        dlg.hide();
    };

    brevik::CConnectDlg connect(parent);
    connect.SetPortLister(TwoPorts);
    shoot(connect, "brevik-connect.png");

    // For a user outside the adapter's group: still listed, and named under
    // the lists.
    platform::SetPortAccessCheck([](const std::string& name) -> std::optional<platform::PortDenial> {
        // Only the node path /dev/ttyUSB0 is refused, with the group "dialout" named; ttyS0 gets
        // nullopt and stays usable.
        if (platform::PortNodePath(name) != "/dev/ttyUSB0")
            return std::nullopt;
        return platform::PortDenial{"/dev/ttyUSB0", "dialout"};
    });
    brevik::CConnectDlg denied(parent);
    denied.SetPortLister(TwoPorts);
    shoot(denied, "brevik-connect-denied.png");
    // Puts back a check that refuses nothing, so the shots after this one see every port allowed.
    platform::SetPortAccessCheck([](const std::string&) { return std::optional<platform::PortDenial>(); });

    brevik::CModifyDeviceidDlg deviceId(parent);
    deviceId.SetPortLister(TwoPorts);
    // Created here rather than in `shoot`, so the id list exists when its index is set.
    deviceId.Create();
    if (QComboBox* ids = deviceId.IdList())
        ids->setCurrentIndex(16);
    shoot(deviceId, "brevik-device-id.png");

    brevik::CProgramDlg program(parent);
    program.Create();
    // qobject_cast gives null when the item is missing or is not a button; the picture is then
    // taken with the default choice.
    if (auto* store = qobject_cast<QAbstractButton*>(program.GetDlgItem(brevik::CProgramDlg::IDC_STORE_TO_PC)))
        store->setChecked(true);
    shoot(program, "brevik-program.png");

    brevik::CMessageDlg warning(parent);
    warning.SetMessage(QStringLiteral("WARNING!!! DEVICE(1) Has Protection!! Please Check It!!"));
    shoot(warning, "brevik-warning.png");

    brevik::CUpFileSuccessFul notice(parent);
    shoot(notice, "brevik-notice.png");
    return ok;
}

}  // namespace shots
