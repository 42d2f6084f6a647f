#include "corvane/controls/StateButton.h"

#include <QFontMetrics>
#include <QPainter>

namespace corvane {

namespace {

// A one-pixel line from (x0, y0) up to but not including (x1, y1),
// horizontal or vertical.
void Line(QPainter& painter, const QColor& colour, int x0, int y0, int x1, int y1)
{
    if (x0 == x1 && y0 == y1)
        return;
    painter.setPen(QPen(colour, 1));
    const int ex = x1 > x0 ? x1 - 1 : x1 < x0 ? x1 + 1 : x1;
    const int ey = y1 > y0 ? y1 - 1 : y1 < y0 ? y1 + 1 : y1;
    painter.drawLine(x0, y0, ex, ey);
}

}  // namespace

CStateButton::CStateButton(QWidget* parent) : QAbstractButton(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CStateButton::SetColors(const QColor& state1, const QColor& state0)
{
    fill1_ = state1;
    fill0_ = state0;
}

void CStateButton::SetState(int state)
{
    state_ = state;
    update();
}

void CStateButton::SetTextOffset(int pixels)
{
    textOffset_ = pixels;
    update();
}

QImage CStateButton::RenderLook() const
{
    const int w = std::max(width(), 1);
    const int h = std::max(height(), 1);
    QImage image(w, h, QImage::Format_RGB32);
    QPainter painter(&image);
    const int l = 0, t = 0, r = w, b = h;
    // State 1 is raised, state 0 sunk: the same edge in other colours.
    const bool raised = state_ != 0;
    const QColor topLeft = raised ? QColor(200, 200, 200) : QColor(60, 60, 60);
    const QColor innerTopLeft = raised ? QColor(240, 240, 240) : QColor(80, 80, 80);
    const QColor bottomRight = raised ? QColor(60, 60, 60) : QColor(220, 220, 220);
    painter.fillRect(image.rect(), raised ? fill1_ : fill0_);
    Line(painter, topLeft, l, t, r, t);
    Line(painter, topLeft, l, t, l, b);
    Line(painter, innerTopLeft, l + 1, t + 1, r, t + 1);
    Line(painter, innerTopLeft, l + 1, t + 1, l + 1, b);
    Line(painter, bottomRight, r - 1, t, r - 1, b);
    Line(painter, bottomRight, l, b - 1, r, b - 1);
    // The caption is placed as a one-digit text would be centred, then moved
    // left by the offset; a longer caption runs on to the right.
    painter.setFont(font());
    const QFontMetrics fm(font());
    const int cx = fm.horizontalAdvance(QStringLiteral("4"));
    const int cy = fm.height();
    const int x = (w - cx) / 2 - textOffset_;
    const int y = (h - cy) / 2;
    painter.setPen(textColour_);
    painter.drawText(QPoint(x, y + fm.ascent()), caption_);
    return image;
}

void CStateButton::paintEvent(QPaintEvent*)
{
    face_ = RenderLook();
    QPainter painter(this);
    painter.drawImage(0, 0, face_);
}

}  // namespace corvane
