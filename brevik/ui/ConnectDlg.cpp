/*
 * Builds the connection dialog from the shared port-and-id form and runs it through
 * ConnectDialogHook, whose Run receives the real modal run as a lambda.
 */
#include "brevik/ui/ConnectDlg.h"

namespace brevik {

platform::FormTemplate CConnectDlg::Form()
{
    return PortIdForm(IDD, QStringLiteral("Connect"), QSize(140, 76), {IDC_PORT_LIST, IDC_ID_LIST}, true);
}

CConnectDlg::CConnectDlg(QWidget* parent)
    : CPortIdDialog(Form(), {IDC_PORT_LIST, IDC_ID_LIST}, QString::fromLatin1(kTextCannotOpenCom), parent)
{
}

ConnectDialogHookType& ConnectDialogHook()
{
    // One hook for the whole program, made on first use.
    static ConnectDialogHookType hook;
    return hook;
}

std::optional<ConnectChoice> RunConnectDialog(QWidget* parent, const QString& rememberedPort)
{
    return ConnectDialogHook().Run(
        [](QWidget* owner, const QString& remembered) -> std::optional<ConnectChoice> {
            CConnectDlg dlg(owner);
            dlg.SetPortName(remembered);
            // Any result but IDOK, Cancel included, yields no choice.
            if (dlg.DoModal() != platform::IDOK)
                return std::nullopt;
            return dlg.Choice();
        },
        parent, rememberedPort);
}

}  // namespace brevik
