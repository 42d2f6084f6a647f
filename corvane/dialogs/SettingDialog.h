#pragma once
// What the modal setting dialogs of a front panel (device id, interface
// texts, programs, copy, box names) have in common: the slate face with its
// background picture, blue kit buttons for OK and Cancel, white captions on
// labels, radios and group boxes, and keys that never end the dialog: Enter
// and Esc do not press OK or Cancel, which must be clicked.
#include <QString>

#include "platform/ui/Dialog.h"

class QLineEdit;

namespace corvane {

class CSettingDialog : public platform::CBkDialog {
    Q_OBJECT
public:
    explicit CSettingDialog(platform::FormTemplate form, QWidget* parent = nullptr);

protected:
    // The face, the button looks; subclasses call it first.
    bool OnInitDialog() override;
    QColor BackgroundColor() const override;
    // Labels, radios and check boxes: white, transparent; group boxes: white
    // on the face colour; kit buttons: white on blue.
    bool OnCtlColor(int id, QWidget* control, platform::CtlColor& colours) override;
    bool PreTranslateKey(QKeyEvent* event) override;
};

// Keeps what a name or text edit holds to printable ASCII, at most `limit`
// characters: longer input is cut, other characters are dropped, whether
// typed, pasted or put in by the program.
void LimitTextEdit(QLineEdit* edit, int limit);

// Keeps what a channel-name edit holds to what FilterChannelName keeps
// within `maxBytes` device bytes, whether typed, pasted or put in by the
// program: a name the device holds shows whole.
void LimitChannelNameEdit(QLineEdit* edit, int maxBytes);

}  // namespace corvane
