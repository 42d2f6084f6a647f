#pragma once
// Pictures with a key colour, as the kits draw them: every pixel of that
// colour is left out, so what lies behind the picture shows through.
#include <QColor>
#include <QImage>

namespace platform {

// The picture as ARGB32 with every pixel of colour `key` (its alpha not
// compared) made fully transparent; an invalid key leaves out nothing. A
// null picture stays null.
QImage WithoutColour(const QImage& picture, QColor key);

}  // namespace platform
