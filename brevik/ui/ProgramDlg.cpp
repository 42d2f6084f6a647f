/*
 * Asks, with two radio buttons, whether to store the program to the PC or recall it from there.
 * OnOK reads which button is checked into selection_ before the dialog ends. RunProgramDialog runs
 * the dialog modally through a replaceable hook and returns that selection on OK, and nothing
 * otherwise.
 */
#include "brevik/ui/ProgramDlg.h"

#include <QRadioButton>

namespace brevik {

using platform::ControlKind;

platform::FormTemplate CProgramDlg::Form()
{
    return {.id = IDD,
            .caption = QStringLiteral("ProgramDlg"),
            .units = QSize(187, 94),
            .font = platform::FormFont::Arial10(),
            .controls = {
                {IDC_STORE_TO_PC, ControlKind::RadioButton, QStringLiteral("Store Program to PC"),
                 QRect(44, 16, 110, 12), platform::StyleGroup},
                {IDC_RECALL_FROM_PC, ControlKind::RadioButton, QStringLiteral("Recall Program From PC"),
                 QRect(44, 36, 110, 12)},
                {platform::IDOK, ControlKind::DefPushButton, QStringLiteral("OK"), QRect(35, 66, 50, 14),
                 platform::StyleGroup},
                {platform::IDCANCEL, ControlKind::PushButton, QStringLiteral("Cancel"), QRect(102, 66, 50, 14)},
            }};
}

CProgramDlg::CProgramDlg(QWidget* parent) : CDialog(Form(), parent) {}

void CProgramDlg::OnOK()
{
    const auto checked = [this](int id) {
        const auto* radio = Item<QRadioButton>(id);
        return radio && radio->isChecked();
    };
    // If both buttons report checked, store wins. If neither is checked, the result is
    // PROGRAM_NONE, and OK still ends the dialog.
    selection_ = checked(IDC_STORE_TO_PC)      ? PROGRAM_STORE_TO_PC
                 : checked(IDC_RECALL_FROM_PC) ? PROGRAM_RECALL_FROM_PC
                                               : PROGRAM_NONE;
    // The selection is stored before the base OnOK ends the dialog, so GetSelection can read it
    // after DoModal returns.
    CDialog::OnOK();
}

ProgramDialogHookType& ProgramDialogHook()
{
    // A function-local static: one hook, created on first use, shared by every call of
    // RunProgramDialog.
    static ProgramDialogHookType hook;
    return hook;
}

std::optional<int> RunProgramDialog(QWidget* parent)
{
    return ProgramDialogHook().Run(
        [](QWidget* owner) -> std::optional<int> {
            CProgramDlg dlg(owner);
            if (dlg.DoModal() != platform::IDOK)
                return std::nullopt;
            // OK with no button checked still gives a value here, PROGRAM_NONE, rather than
            // nothing.
            return dlg.GetSelection();
        },
        parent);
}

}  // namespace brevik
