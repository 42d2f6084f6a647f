/*
 * Builds and runs the model chooser form: a picture and four buttons, painted with a title read
 * from an ini file, a horizontal rule and a logo bitmap. Every paint reads the title again, places
 * it by its byte length, and loads the logo again only when the file's time or size has changed. A
 * button click posts an open command to the main frame instead of acting itself. One process-wide
 * hook, set with SetFirstPaintHook, fires once after the first paint of any chooser.
 */
#include "corvane/app/CorvaneView.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include "corvane/model/CommandIds.h"
#include "corvane/app/IniFile.h"
#include "corvane/controls/ShellLook.h"
#include "platform/CodePage.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/WinApp.h"

namespace corvane {

namespace {

const QColor kRule(0, 180, 225);

// A function-local static, so every chooser shares one hook. OnPaint takes it out with
// std::exchange, so it runs at most once per setting.
std::function<void()>& FirstPaintHook()
{
    static std::function<void()> hook;
    return hook;
}

// The switch runs after the button's handler has returned: the chooser is
// destroyed by it.
void PostToMainFrame(int command)
{
    // Without a main window, the click does nothing.
    if (platform::CMdiFrameWnd* frame = platform::AfxGetMainWnd())
        frame->PostCommand(command);
}

}  // namespace

CCorvaneView::CCorvaneView() : CFormView(Form()) {}

CCorvaneView::~CCorvaneView() = default;

platform::FormTemplate CCorvaneView::Form()
{
    using platform::ControlKind;
    platform::FormTemplate form;
    form.id = IDD_CORVANE_FORM;
    form.units = QSize(677, 444);
    form.font = platform::FormFont::MsSansSerif8();
    form.controls = {
        {IDC_LOGO, ControlKind::Picture, {}, QRect(280, 39, 20, 20)},
        {IDC_ENTER_TARVO, ControlKind::KitButton, QStringLiteral("Enter Tarvo"), QRect(22, 189, 77, 24)},
        {IDC_ENTER_SELKA, ControlKind::KitButton, QStringLiteral("Enter Selka"), QRect(22, 218, 77, 24)},
        {IDC_ENTER_WENRO, ControlKind::KitButton, QStringLiteral("Enter Wenro"), QRect(22, 247, 77, 24)},
        {IDC_ENTER_ULMO, ControlKind::KitButton, QStringLiteral("Enter Ulmo"), QRect(22, 278, 77, 24)},
    };
    return form;
}

void CCorvaneView::OnInitialUpdate()
{
    ResizeParentToFit(true);
}

QColor CCorvaneView::BackgroundColor() const
{
    return kShellBackground;
}

QPoint CCorvaneView::TitlePosition(const QRect& client, std::size_t titleBytes)
{
    // The start moves one pixel left per title byte. A 7-byte title in a client at (0,0) starts at
    // x = 313, y = 200.
    return {client.left() + 320 - static_cast<int>(titleBytes), client.top() + 200};
}

platform::ByteString CCorvaneView::ReadTitle()
{
    // Reads the Name key of section StudentInfo from Corvane.ini one directory above the current
    // one, with "Corvane" as the default and 260 as the size limit.
    return ReadProfileStringFile(QDir::current().filePath(QStringLiteral("../Corvane.ini")), "StudentInfo",
                                 "Name", "Corvane", 260);
}

void CCorvaneView::SetFirstPaintHook(std::function<void()> hook)
{
    FirstPaintHook() = std::move(hook);
}

void CCorvaneView::OnPaint(QPainter& painter)
{
    // The chooser draws in the client area: the visible part of the form.
    clientRect_ = ClientRect();
    DrawTitle(painter, clientRect_);
    DrawRule(painter, clientRect_);
    ShowLogo();

    // exchange empties the hook before it runs, so later paints find nothing. The zero-delay timer
    // runs it after this paint has returned.
    if (std::function<void()> hook = std::exchange(FirstPaintHook(), nullptr))
        QTimer::singleShot(0, std::move(hook));
}

void CCorvaneView::DrawTitle(QPainter& painter, const QRect& client)
{
    const platform::ByteString title = ReadTitle();
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(26);  // a 29-pixel character cell
    font.setWeight(QFont::Normal);
    painter.save();
    painter.setFont(font);
    painter.setPen(kShellText);
    const QPoint at = TitlePosition(client, title.size());
    // drawText places text by its baseline, so adding the ascent puts the text's top at the
    // computed y. The bytes are converted from the device code page.
    painter.drawText(at.x(), at.y() + painter.fontMetrics().ascent(), platform::FromDevice(title));
    painter.restore();
}

void CCorvaneView::DrawRule(QPainter& painter, const QRect& client)
{
    painter.save();
    painter.setPen(QPen(kRule, 1));
    const int y = client.top() + 252;
    // From left + 10 up to, not including, right - 10.
    painter.drawLine(client.left() + 10, y, client.left() + client.width() - 11, y);
    painter.restore();
}

void CCorvaneView::ShowLogo()
{
    auto* logo = Item<QLabel>(IDC_LOGO);
    if (!logo)
        return;
    const QFileInfo file(QDir::current().filePath(QStringLiteral("Logo.bmp")));
    if (!file.exists())
        return;  // the control stays as it is
    // An unchanged file keeps the current picture. The time and size are recorded only after the
    // image loads, so a bad file is tried again at the next paint.
    if (file.lastModified() == logoModified_ && file.size() == logoSize_)
        return;  // shown already
    const QImage picture(file.filePath(), "BMP");
    if (picture.isNull())
        return;
    logoModified_ = file.lastModified();
    logoSize_ = file.size();
    logo->resize(picture.size());
    logo->setPixmap(QPixmap::fromImage(picture));
}

bool CCorvaneView::OnCommand(int id, unsigned code)
{
    // Only clicks are handled. Any other notification returns false.
    if (code != platform::BN_CLICKED)
        return false;
    switch (id) {
    case IDC_ENTER_TARVO: PostToMainFrame(ID_OPEN_TARVO); return true;
    case IDC_ENTER_SELKA: PostToMainFrame(ID_OPEN_SELKA); return true;
    case IDC_ENTER_WENRO: PostToMainFrame(ID_OPEN_WENRO); return true;
    case IDC_ENTER_ULMO: PostToMainFrame(ID_OPEN_ULMO); return true;
    default: return false;
    }
}

}  // namespace corvane
