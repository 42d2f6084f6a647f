/*
 * Lays out the warning dialog and keeps its message. SetMessage stores the text and pushes it into
 * the colour edit when that edit exists. OnInitDialog runs once the controls exist: it places the
 * dialog, fixes the edit's behaviour and colours, and shows the stored text again. A message set
 * before the window is created therefore still appears.
 */
#include "brevik/ui/MessageDlg.h"

#include "brevik/ui/ControlClasses.h"
#include "brevik/ui/EditTrans.h"

namespace brevik {

using platform::ControlKind;

const QColor CMessageDlg::kMessageBack(255, 255, 0);
const QColor CMessageDlg::kMessageText(255, 0, 0);

platform::FormTemplate CMessageDlg::Form()
{
    return {.id = IDD,
            .caption = QStringLiteral("Warning"),
            .units = QSize(299, 62),
            .font = platform::FormFont::Arial10(),
            .controls = {
                {IDC_MESSAGE, ControlKind::Custom, {}, QRect(10, 9, 279, 20),
                 platform::StyleReadOnly | platform::StyleCenter, QStringLiteral("brevik::CEditTrans")},
                {platform::IDOK, ControlKind::DefPushButton, QStringLiteral("OK"), QRect(92, 39, 50, 14)},
                {platform::IDCANCEL, ControlKind::PushButton, QStringLiteral("Cancel"), QRect(157, 39, 50, 14)},
            }};
}

CMessageDlg::CMessageDlg(QWidget* parent) : CDialog(Form(), parent)
{
    RegisterControlClasses();
}

void CMessageDlg::SetMessage(const QString& message)
{
    message_ = message;
    ShowMessage();
}

void CMessageDlg::ShowMessage()
{
    // The box keeps its text in capitals, whatever it is given.
    if (auto* edit = Item<CEditTrans>(IDC_MESSAGE))
        edit->setText(message_.toUpper());
}

bool CMessageDlg::OnInitDialog()
{
    // The coordinates are screen coordinates. The dialog opens at the same place wherever its
    // owner is.
    move(kSmallDialogX, kSmallDialogY);
    // Item can return nothing, and the colours are then simply not applied.
    if (auto* edit = Item<CEditTrans>(IDC_MESSAGE)) {
        // A fixed text in fixed colours: a click or the focus leaving
        // changes nothing.
        edit->SetFollowsFocus(false);
        edit->SetBkColor(kMessageBack);
        edit->SetTextColor(kMessageText);
    }
    // Item may find no edit before initialisation, so a SetMessage call made earlier only stored
    // the text. This call puts it on screen.
    ShowMessage();
    return true;
}

}  // namespace brevik
