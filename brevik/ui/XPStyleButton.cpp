/*
 * Paints a custom button. A rounded outline is filled with the holder's window colour, and a face
 * inset by kEdge shows the active colour or grey. The caption's colour depends on how bright the
 * face is. The hover flag only triggers repaints, and pressing shifts the caption one pixel right
 * and down.
 */
#include "brevik/ui/XPStyleButton.h"

#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>

namespace brevik {

CXPStyleButton::CXPStyleButton(QWidget* parent) : QAbstractButton(parent)
{
    QFont caption(QStringLiteral("Verdana"));
    caption.setStyleHint(QFont::SansSerif);
    caption.setPixelSize(14);
    caption.setWeight(QFont::Black);
    setFont(caption);
}

void CXPStyleButton::SetActive(bool active)
{
    isActive_ = active;
    update();
}

void CXPStyleButton::enterEvent(QEnterEvent* event)
{
    hover_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void CXPStyleButton::leaveEvent(QEvent* event)
{
    hover_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

QColor CXPStyleButton::CaptionColour() const
{
    const QColor face = FaceColour();
    // Perceived brightness, 0..255.
    const int brightness = (face.red() * 299 + face.green() * 587 + face.blue() * 114) / 1000;
    return brightness > 186 ? kDarkCaption : kCaption;
}

void CXPStyleButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    // The outline, its corners rounded by 5 x 5 ellipses, filled with the
    // holder's background.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kOutline, 1));
    painter.setBrush(palette().window());
    // The half-pixel inset keeps the 1-pixel outline on the widget's outermost pixels instead of
    // straddling them.
    painter.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
    const QRect face = r.adjusted(kEdge, kEdge, -kEdge, -kEdge);
    painter.fillRect(face, FaceColour());

    const bool pressed = isDown();
    const QRect caption = face.translated(pressed ? 1 : 0, pressed ? 1 : 0);
    painter.setFont(font());
    QColor text = CaptionColour();
    if (!isEnabled())
        text = text == kCaption ? kCaption.darker(160) : text.lighter(160);
    painter.setPen(text);
    painter.drawText(caption, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextDontClip, this->text());
}

}  // namespace brevik
