#include "corvane/dialogs/SettingDialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QValidator>

#include "corvane/controls/ControlClasses.h"
#include "corvane/controls/ShellLook.h"
#include "corvane/dialogs/ConnectDlg.h"
#include "corvane/model/ChannelNames.h"
#include "platform/ui/ButtonST.h"

namespace corvane {

CSettingDialog::CSettingDialog(platform::FormTemplate form, QWidget* parent) : CBkDialog(std::move(form), parent)
{
    // The forms name the drawn edits and labels by class.
    RegisterControlClasses();
}

bool CSettingDialog::OnInitDialog()
{
    // The same background picture as the connection dialog.
    SetBitmap(CConnectDlg::DrawBackground(Template().PixelSize()));
    SetMode(BKDLGST_MODE_TILE);
    for (QWidget* control : Controls().All())
        if (auto* button = qobject_cast<platform::CButtonST*>(control))
            StyleBlueButton(button);
    return true;
}

QColor CSettingDialog::BackgroundColor() const
{
    return kShellBackground;
}

bool CSettingDialog::OnCtlColor(int, QWidget* control, platform::CtlColor& colours)
{
    if (qobject_cast<QGroupBox*>(control)) {
        colours.text = kShellText;
        colours.background = kShellBackground;
        colours.transparent = true;
        return true;
    }
    if (qobject_cast<QLabel*>(control) || qobject_cast<QRadioButton*>(control) ||
        qobject_cast<QCheckBox*>(control)) {
        colours.text = kShellText;
        colours.transparent = true;
        return true;
    }
    if (qobject_cast<platform::CButtonST*>(control)) {
        colours.text = kShellText;
        colours.background = kBlueButtonFace;
        colours.transparent = true;
        return true;
    }
    return false;
}

bool CSettingDialog::PreTranslateKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

namespace {

// Rewrites every text the edit is given to what a name may hold, before the
// edit takes it: its holder's change notification sees the kept text only.
class NameTextValidator : public QValidator {
public:
    NameTextValidator(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}
    State validate(QString& input, int& pos) const override
    {
        const QString kept = FilterName(input, limit_);
        if (kept != input) {
            pos = static_cast<int>(FilterName(input.left(pos), limit_).size());
            input = kept;
        }
        return Acceptable;
    }

private:
    int limit_;
};

}  // namespace

void LimitTextEdit(QLineEdit* edit, int limit)
{
    if (!edit)
        return;
    edit->setMaxLength(limit);
    edit->setValidator(new NameTextValidator(limit, edit));
}

}  // namespace corvane
