/*
 * Builds the dialog window once from its form: a canvas in a zero-margin layout, a fixed size from
 * the template, then the form's controls. DoModal and Create share Build and OnInitDialog.
 * Afterwards modal_ decides whether EndDialog, the close box and reject end the exec loop or only
 * hide the window. WM_COMMAND is unpacked into OnCommand, which turns BN_CLICKED on IDOK and
 * IDCANCEL into OnOK and OnCancel. CBkDialog paints its picture on the canvas, tiled, centred or
 * stretched.
 */
#include "platform/ui/Dialog.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/KeyedPicture.h"
#include "platform/wm/ModalLoops.h"

namespace platform {

CDialog::CDialog(FormTemplate form, QWidget* parent) : QDialog(parent), CFormHolder(std::move(form))
{
    setWindowTitle(Template().caption);
}

CDialog::~CDialog() = default;

void CDialog::Build()
{
    // Building is done once; a later DoModal or Create reuses the same controls.
    if (created_)
        return;
    created_ = true;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MakeCanvas(this));
    setFixedSize(Template().PixelSize());
    BuildFormControls(this, this);
}

int CDialog::DoModal()
{
    Build();
    modal_ = true;
    // Reset so that a dialog closed without EndDialog reports IDCANCEL.
    result_ = IDCANCEL;
    // A false OnInitDialog returns before any loop, and modal_ goes back to false so a later
    // EndDialog hides the window rather than calling done.
    if (!OnInitDialog()) {
        modal_ = false;
        return IDCANCEL;
    }
    ApplyCtlColors();
    {
        // The guard is scoped to exec alone, so it ends before modal_ is cleared.
        const CModalLoop loop;
        exec();
    }
    modal_ = false;
    return result_;
}

bool CDialog::Create()
{
    Build();
    const bool ok = OnInitDialog();
    ApplyCtlColors();
    return ok;
}

void CDialog::EndDialog(int result)
{
    result_ = result;
    // done ends exec with this result; a modeless dialog only hides and keeps the result.
    if (modal_)
        done(result);
    else
        hide();
}

void CDialog::ShowWindow(int command)
{
    switch (command) {
    case SW_HIDE: hide(); break;
    case SW_SHOWNA:
        // The attribute is set for this one show only, so later shows activate the window again.
        setAttribute(Qt::WA_ShowWithoutActivating, true);
        show();
        setAttribute(Qt::WA_ShowWithoutActivating, false);
        break;
    default:
        show();
        raise();
        activateWindow();
        break;
    }
}

LRESULT CDialog::OnMessage(UINT msg, WPARAM wParam, LPARAM)
{
    if (msg == WM_COMMAND)
        return OnCommand(static_cast<int>(LoWord(wParam)), HiWord(wParam)) ? 1 : 0;
    return 0;
}

bool CDialog::OnCommand(int id, unsigned code)
{
    if (code != BN_CLICKED)
        return false;
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

void CDialog::OnClose()
{
    if (modal_)
        OnCancel();
    else
        hide();
}

bool CDialog::eventFilter(QObject* watched, QEvent* event)
{
    return FilterKey(event) || QDialog::eventFilter(watched, event);
}

void CDialog::reject()
{
    // Esc and the close box of a modal dialog come here: the Cancel command.
    if (modal_)
        OnCommand(IDCANCEL, BN_CLICKED);
    else
        OnClose();
}

void CDialog::closeEvent(QCloseEvent* event)
{
    // Ignored so the window is never closed by Qt itself; OnClose decides what happens.
    event->ignore();
    OnClose();
}

void CDialog::keyPressEvent(QKeyEvent* event)
{
    if (PreTranslateKey(event))
        return;
    QDialog::keyPressEvent(event);
}

CBkDialog::CBkDialog(FormTemplate form, QWidget* parent) : CDialog(std::move(form), parent) {}

void CBkDialog::SetBitmap(const QImage& picture, QColor transparent)
{
    picture_ = WithoutColour(picture, transparent);
    update();
}

void CBkDialog::SetMode(Mode mode)
{
    mode_ = mode;
    update();
}

void CBkDialog::OnPaint(QPainter& painter)
{
    if (picture_.isNull() || !Canvas())
        return;
    const QRect area = Canvas()->rect();
    switch (mode_) {
    case BKDLGST_MODE_TILE:
        // Example: a 100x60 canvas and a 40x40 picture draw at x 0, 40, 80 and y 0, 40, with the
        // last ones clipped.
        for (int y = 0; y < area.height(); y += picture_.height())
            for (int x = 0; x < area.width(); x += picture_.width())
                painter.drawImage(x, y, picture_);
        break;
    case BKDLGST_MODE_CENTER:
        // A picture larger than the canvas gets a negative offset and is cut evenly on both sides.
        painter.drawImage((area.width() - picture_.width()) / 2, (area.height() - picture_.height()) / 2,
                          picture_);
        break;
    case BKDLGST_MODE_STRETCH:
        painter.drawImage(area, picture_);
        break;
    }
}

}  // namespace platform
