/*
 * The about box is built from a FormTemplate whose caption and version label carry the application
 * name. At OnInitDialog the icon label receives an image that DrawIcon paints at the label's size,
 * so the icon needs no resource file. DrawIcon is static, so other code can draw the same icon at
 * any size.
 */
#include "platform/ui/AboutDlg.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace platform {

namespace {

FormTemplate AboutTemplate(const QString& appName)
{
    FormTemplate form;
    form.id = CAboutDlg::IDD;
    form.caption = QStringLiteral("关于 %1").arg(appName);
    // Control rectangles below are given in the same units as this size, not in pixels.
    form.units = QSize(235, 55);
    form.font = FormFont::SongTi9();
    form.controls = {
        {CAboutDlg::IDC_ICON, ControlKind::Picture, {}, QRect(11, 17, 20, 20)},
        {CAboutDlg::IDC_VERSION, ControlKind::Label, QStringLiteral("%1 1.0 版").arg(appName), QRect(40, 10, 119, 8)},
        {CAboutDlg::IDC_COPYRIGHT, ControlKind::Label, QStringLiteral("版权所有 (C) 2008"), QRect(40, 25, 119, 8)},
        {IDOK, ControlKind::DefPushButton, QStringLiteral("确定"), QRect(178, 7, 50, 14), StyleGroup},
    };
    return form;
}

}  // namespace

CAboutDlg::CAboutDlg(const QString& appName, QWidget* parent) : CDialog(AboutTemplate(appName), parent) {}

QImage CAboutDlg::DrawIcon(int size)
{
    // A transparent premultiplied image, so only the rounded box and curve are opaque.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel so the one-pixel outline is not clipped at the image edge.
    const QRectF box(1, 1, size - 2, size - 2);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, QColor(70, 80, 100));
    fill.setColorAt(1, QColor(48, 54, 68));
    p.setPen(QPen(QColor(0, 180, 225), 1));
    p.setBrush(fill);
    // The corner radius scales with the image; at size 32 it is about 5.3 pixels.
    p.drawRoundedRect(box, size / 6.0, size / 6.0);
    // A response curve across the face.
    QPainterPath curve;
    // Every point is a fraction of `size`, so the curve keeps its shape at any icon size.
    curve.moveTo(size * 0.15, size * 0.65);
    curve.cubicTo(size * 0.35, size * 0.65, size * 0.40, size * 0.25, size * 0.55, size * 0.30);
    curve.cubicTo(size * 0.70, size * 0.35, size * 0.70, size * 0.60, size * 0.85, size * 0.55);
    // The stroke is size/16 wide but never under one pixel: 2 at size 32, 1 at size 12.
    p.setPen(QPen(QColor(255, 255, 255), qMax(1.0, size / 16.0)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    return image;
}

bool CAboutDlg::OnInitDialog()
{
    // Skipped when no QLabel exists under IDC_ICON; the smaller side is used so the square icon
    // fits the label.
    if (auto* icon = Item<QLabel>(IDC_ICON))
        icon->setPixmap(QPixmap::fromImage(DrawIcon(qMin(icon->width(), icon->height()))));
    return true;
}

}  // namespace platform
