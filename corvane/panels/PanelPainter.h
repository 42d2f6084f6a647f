#pragma once
// What a front panel draws itself beneath its controls: the frame bands, the
// row labels and, where the panel has them, the sunken strip frames. A free
// function over the model's panel description, so the drawing needs no
// panel widget.
#include <QColor>
#include <QFont>

class QPainter;
class QRect;

namespace corvane {

struct PanelDescription;

// The frame bands' fill (pen and fill of one colour).
inline constexpr QColor kPanelBandColour{151, 163, 175};
// The row labels' text, and the panel's group boxes and header labels.
inline constexpr QColor kPanelLabelColour{255, 255, 255};
// The row labels' font: Arial, 12 pixels, normal weight.
QFont PanelLabelFont();

// Draws `panel`'s bands, labels and strip frames. `client` is the visible
// part of the form in form pixels: its top left is the scroll position, and
// the drawing lands at client pixels (the painter's origin is the client's
// top left).
void DrawFacePanel(QPainter& painter, const PanelDescription& panel, const QRect& client);

}  // namespace corvane
