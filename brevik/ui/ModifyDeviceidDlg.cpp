/*
 * Builds the device-id form with a lone OK button. It runs the dialog modally through a
 * replaceable hook and returns the chosen port and id only when the dialog ends with OK.
 */
#include "brevik/ui/ModifyDeviceidDlg.h"

namespace brevik {

platform::FormTemplate CModifyDeviceidDlg::Form()
{
    // The final false gives the form a centred OK and no Cancel button.
    return PortIdForm(IDD, QStringLiteral("Modify Device ID"), QSize(134, 83), {IDC_PORT_LIST, IDC_ID_LIST},
                      false);
}

CModifyDeviceidDlg::CModifyDeviceidDlg(QWidget* parent)
    : CPortIdDialog(Form(), {IDC_PORT_LIST, IDC_ID_LIST}, QString::fromLatin1(kTextComPortError), parent)
{
}

ModifyDeviceidDialogHookType& ModifyDeviceidDialogHook()
{
    // A function-local static: one hook, created on first use, shared by every call of
    // RunModifyDeviceidDialog.
    static ModifyDeviceidDialogHookType hook;
    return hook;
}

std::optional<DeviceIdChoice> RunModifyDeviceidDialog(QWidget* parent)
{
    return ModifyDeviceidDialogHook().Run(
        [](QWidget* owner) -> std::optional<DeviceIdChoice> {
            CModifyDeviceidDlg dlg(owner);
            if (dlg.DoModal() != platform::IDOK)
                return std::nullopt;
            return dlg.Choice();
        },
        parent);
}

}  // namespace brevik
