#pragma once
// The faces the drawn kit controls share (spin arrows, scroll bar buttons
// and thumb, fader thumb, tabs), in the colours of the control's palette:
// Button for faces, ButtonText for arrows, edges derived from the face; and
// the edge lines every drawn frame is made of.
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <Qt>
#include <vector>

class QPainter;

namespace platform {

// A one-pixel frame along the inside of `rect`: the top and left lines in
// one colour, the bottom and right lines (with both far corners) in the
// other.
void DrawEdgeLines(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight);

// A raised button face with a light top-left and a dark bottom-right edge;
// a pressed one is sunk and darker.
void DrawButtonFace(QPainter& painter, const QRect& rect, const QPalette& palette, bool pressed);

// A filled triangle centred in `rect`, pointing in `direction`; greyed when
// not enabled.
void DrawArrow(QPainter& painter, const QRect& rect, Qt::ArrowType direction, const QPalette& palette,
               bool enabled);

// A sunk groove, darker than the window colour, with a dark top-left and a
// light bottom-right edge.
void DrawGroove(QPainter& painter, const QRect& rect, const QPalette& palette);

// A level meter's face: an image of `size` in the background colour with
// each lit rectangle filled in its colour; a null image for an empty size.
struct LitRect {
    QRect rect;
    QColor colour;
};
QImage LampFace(QSize size, const QColor& background, const std::vector<LitRect>& lit);

}  // namespace platform
