/*
 * Holds stateless painting helpers. DrawButtonFace and DrawGroove fill a rectangle and frame it
 * with DrawEdgeLines, swapping the light and dark edges between raised and sunk looks. DrawArrow
 * fills a centred triangle, and LampFace paints lit rectangles onto a new image with its own
 * painter. DrawButtonFace, DrawArrow and DrawGroove save and restore the caller's painter around
 * their changes.
 */
#include "platform/ui/KitDrawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>

namespace platform {

// Leaves the pen set to the second colour. The bottom and right lines are drawn last, so they
// cover the bottom-left and top-right corner pixels.
void DrawEdgeLines(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight)
{
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

void DrawButtonFace(QPainter& painter, const QRect& rect, const QPalette& palette, bool pressed)
{
    // Below 2 pixels there is no room for both edges, so nothing is drawn.
    if (rect.width() < 2 || rect.height() < 2)
        return;
    const QColor face = palette.color(QPalette::Button);
    const QColor light = face.lighter(150);
    const QColor dark = face.darker(190);
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0, pressed ? face.darker(120) : face.lighter(112));
    fill.setColorAt(1, pressed ? face.darker(105) : face.darker(110));
    painter.save();
    // Antialiasing is off so the fill and the one-pixel lines land exactly on pixel rows and
    // columns.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(rect, fill);
    DrawEdgeLines(painter, rect, pressed ? dark : light, pressed ? light : dark);
    painter.restore();
}

void DrawArrow(QPainter& painter, const QRect& rect, Qt::ArrowType direction, const QPalette& palette,
               bool enabled)
{
    // The base is half the shorter side plus one, but never under 4. A 16x12 rectangle gives
    // 12/2+1 = 7, so h = 3.5 and d = 1.75.
    const int size = std::max(4, std::min(rect.width(), rect.height()) / 2 + 1);
    const QPointF c = QRectF(rect).center();
    const double h = size / 2.0;
    const double d = size / 4.0;  // the triangle's depth is half its base
    QPolygonF tri;
    switch (direction) {
    case Qt::UpArrow: tri << QPointF(c.x() - h, c.y() + d) << QPointF(c.x() + h, c.y() + d) << QPointF(c.x(), c.y() - d); break;
    case Qt::DownArrow: tri << QPointF(c.x() - h, c.y() - d) << QPointF(c.x() + h, c.y() - d) << QPointF(c.x(), c.y() + d); break;
    case Qt::LeftArrow: tri << QPointF(c.x() + d, c.y() - h) << QPointF(c.x() + d, c.y() + h) << QPointF(c.x() - d, c.y()); break;
    // Any direction other than up, down or left draws a right-pointing arrow.
    default: tri << QPointF(c.x() - d, c.y() - h) << QPointF(c.x() - d, c.y() + h) << QPointF(c.x() + d, c.y()); break;
    }
    QColor colour = palette.color(QPalette::ButtonText);
    if (!enabled) {
        // Half way to the face.
        const QColor face = palette.color(QPalette::Button);
        // Each channel is averaged. Black arrows on a (212,208,200) face become (106,104,100).
        colour = QColor((colour.red() + face.red()) / 2, (colour.green() + face.green()) / 2,
                        (colour.blue() + face.blue()) / 2);
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(tri);
    painter.restore();
}

void DrawGroove(QPainter& painter, const QRect& rect, const QPalette& palette)
{
    if (rect.width() < 2 || rect.height() < 2)
        return;
    const QColor window = palette.color(QPalette::Window);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(rect, window.darker(140));
    DrawEdgeLines(painter, rect, window.darker(220), window.lighter(140));
    painter.restore();
}

QImage LampFace(QSize size, const QColor& background, const std::vector<LitRect>& lit)
{
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    // Rectangles are filled in list order, so a later one covers an earlier one where they
    // overlap; any part outside the image is clipped.
    for (const LitRect& r : lit)
        painter.fillRect(r.rect, r.colour);
    return image;
}

}  // namespace platform
