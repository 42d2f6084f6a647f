#pragma once
// The "Warning" dialog the view shows when the device reports its
// protection: the message in red capitals on yellow in a read-only colour
// edit, whose colours stay whatever the focus does. The
// view creates it once, sets the message and shows it without activating
// it at every alarm; OK, Cancel and the close box hide it for the next time.
// It opens at (300, 220) on the screen.
#include <QString>

#include "platform/ui/Dialog.h"

namespace brevik {

class CMessageDlg : public platform::CDialog {
    Q_OBJECT
public:
    enum { IDD = 144, IDC_MESSAGE = 1023 };
    static const QColor kMessageBack;  // yellow
    static const QColor kMessageText;  // red

    explicit CMessageDlg(QWidget* parent = nullptr);

    static platform::FormTemplate Form();

    // The text shown; before or after Create.
    void SetMessage(const QString& message);
    const QString& GetMessage() const { return message_; }

protected:
    bool OnInitDialog() override;

private:
    void ShowMessage();

    QString message_;
};

// Where both modeless dialogs of the view open, in screen coordinates.
inline constexpr int kSmallDialogX = 300;
inline constexpr int kSmallDialogY = 220;

}  // namespace brevik
