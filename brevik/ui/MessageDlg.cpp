#include "brevik/ui/MessageDlg.h"

#include <QLineEdit>

namespace brevik {

using platform::ControlKind;

const QColor CMessageDlg::kMessageBack(255, 255, 0);
const QColor CMessageDlg::kMessageText(255, 0, 0);

platform::FormTemplate CMessageDlg::Form()
{
    platform::FormTemplate form;
    form.id = IDD;
    form.caption = QStringLiteral("Warning");
    form.units = QSize(299, 62);
    form.font = platform::FormFont::Arial10();
    form.controls = {
        {IDC_MESSAGE, ControlKind::Edit, {}, QRect(10, 9, 279, 20), platform::StyleReadOnly | platform::StyleCenter},
        {platform::IDOK, ControlKind::DefPushButton, QStringLiteral("OK"), QRect(92, 39, 50, 14)},
        {platform::IDCANCEL, ControlKind::PushButton, QStringLiteral("Cancel"), QRect(157, 39, 50, 14)},
    };
    return form;
}

CMessageDlg::CMessageDlg(QWidget* parent) : CDialog(Form(), parent) {}

void CMessageDlg::SetMessage(const QString& message)
{
    message_ = message;
    ShowMessage();
}

void CMessageDlg::ShowMessage()
{
    // The box keeps its text in capitals, whatever it is given.
    if (auto* edit = Item<QLineEdit>(IDC_MESSAGE))
        edit->setText(message_.toUpper());
}

bool CMessageDlg::OnInitDialog()
{
    move(kSmallDialogX, kSmallDialogY);
    if (auto* edit = Item<QLineEdit>(IDC_MESSAGE)) {
        // Read-only text: no caret, no focus colours.
        edit->setFocusPolicy(Qt::NoFocus);
        edit->setAlignment(Qt::AlignCenter);
    }
    ShowMessage();
    return true;
}

bool CMessageDlg::OnCtlColor(int id, QWidget*, platform::CtlColor& colours)
{
    if (id != IDC_MESSAGE)
        return false;
    colours.background = kMessageBack;
    colours.text = kMessageText;
    return true;
}

}  // namespace brevik
