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

using TextFilter = QString (*)(const QString&, int);

// Rewrites every text the edit is given to what a name may hold, before the
// edit takes it: its holder's change notification sees the kept text only.
class NameTextValidator : public QValidator {
public:
    NameTextValidator(TextFilter filter, int limit, QObject* parent)
        : QValidator(parent), filter_(filter), limit_(limit)
    {
    }
    State validate(QString& input, int& pos) const override
    {
        const QString kept = filter_(input, limit_);
        if (kept != input) {
            pos = static_cast<int>(filter_(input.left(pos), limit_).size());
            input = kept;
        }
        return Acceptable;
    }

private:
    TextFilter filter_;
    int limit_;
};

// No character takes less than a byte, so `limit` also bounds the length.
void LimitEdit(QLineEdit* edit, TextFilter filter, int limit)
{
    if (!edit)
        return;
    edit->setMaxLength(limit);
    edit->setValidator(new NameTextValidator(filter, limit, edit));
}

}  // namespace

void LimitTextEdit(QLineEdit* edit, int limit)
{
    LimitEdit(edit, &FilterName, limit);
}

void LimitChannelNameEdit(QLineEdit* edit, int maxBytes)
{
    LimitEdit(edit, &FilterChannelName, maxBytes);
}

}  // namespace corvane
