/*
 * Builds the notice's form: the fixed text in a centred label above an OK button and a Cancel
 * button, sized in dialog units with a 10-point Arial font. On each initialisation the window is
 * moved to the shared small-dialog position.
 */
#include "brevik/ui/UpFileSuccessFul.h"

#include "brevik/ui/MessageDlg.h"

namespace brevik {

using platform::ControlKind;

platform::FormTemplate CUpFileSuccessFul::Form()
{
    return {.id = IDD,
            .caption = QStringLiteral("UpSuccessFul"),
            .units = QSize(97, 94),
            .font = platform::FormFont::Arial10(),
            .controls = {
                {platform::IDC_STATIC, ControlKind::Label, QString::fromLatin1(kTextUpFileSuccessFul),
                 QRect(8, 18, 81, 12), platform::StyleCenter | platform::StyleVCenter},
                {platform::IDOK, ControlKind::DefPushButton, QStringLiteral("OK"), QRect(23, 44, 50, 14)},
                {platform::IDCANCEL, ControlKind::PushButton, QStringLiteral("Cancel"), QRect(23, 66, 50, 14)},
            }};
}

CUpFileSuccessFul::CUpFileSuccessFul(QWidget* parent) : CDialog(Form(), parent) {}

bool CUpFileSuccessFul::OnInitDialog()
{
    // Places the window at kSmallDialogX, kSmallDialogY on every initialisation, whatever its
    // parent is.
    move(kSmallDialogX, kSmallDialogY);
    return true;
}

}  // namespace brevik
