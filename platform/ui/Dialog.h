#pragma once
// Dialogs built from a form template: modal (DoModal) or modeless (Create,
// then ShowWindow). Controls are reachable by id; their notifications arrive
// as WM_COMMAND and go to OnCommand; the buttons with ids IDOK and IDCANCEL,
// Enter on the default button and Esc end a modal dialog through OnOK and
// OnCancel. The form, its controls and the holder's hooks are CFormHolder's.
// CBkDialog adds a background picture.
#include <QDialog>
#include <QImage>

#include "platform/ui/FormHolder.h"
#include "platform/wm/WndTarget.h"

class QKeyEvent;
class QPainter;

namespace platform {

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_SHOWNA = 8;

class CDialog : public QDialog, public CWndTarget, public CFormHolder {
    Q_OBJECT
public:
    explicit CDialog(FormTemplate form, QWidget* parent = nullptr);
    ~CDialog() override;

    // Builds the window if needed, runs OnInitDialog and then a modal loop;
    // returns the value given to EndDialog (IDOK, IDCANCEL, ...).
    int DoModal();
    // Builds the window hidden and runs OnInitDialog (modeless use).
    bool Create();
    bool IsCreated() const { return created_; }
    void EndDialog(int result);
    // SW_SHOWNA shows the window without taking the activation.
    void ShowWindow(int command);

    void SetWindowText(const QString& text) { setWindowTitle(text); }

    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    virtual bool OnInitDialog() { return true; }
    // A control notification or a menu command; true when handled.
    virtual bool OnCommand(int id, unsigned code);
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    // The close box of a modeless dialog; the default hides it.
    virtual void OnClose();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Build();

    bool created_ = false;
    bool modal_ = false;
    int result_ = IDCANCEL;
};

// A dialog drawn over a background picture.
class CBkDialog : public CDialog {
    Q_OBJECT
public:
    enum Mode { BKDLGST_MODE_TILE = 0, BKDLGST_MODE_CENTER, BKDLGST_MODE_STRETCH };

    explicit CBkDialog(FormTemplate form, QWidget* parent = nullptr);

    // The picture; pixels of `transparent` (if valid) show the dialog colour.
    void SetBitmap(const QImage& picture, QColor transparent = {});
    void SetMode(Mode mode);
    const QImage& Bitmap() const { return picture_; }

protected:
    void OnPaint(QPainter& painter) override;

private:
    QImage picture_;
    Mode mode_ = BKDLGST_MODE_TILE;
};

}  // namespace platform
