#include "platform/ui/DialogUnits.h"

namespace platform {

namespace {

// value * numerator / denominator rounded half away from zero, as the
// system's own dialog-unit mapping does.
int MulDivRound(int value, int numerator, int denominator)
{
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    const long long q = product >= 0 ? (product + half) / denominator : -((-product + half) / denominator);
    return static_cast<int>(q);
}

}  // namespace

QFont FormFont::ControlFont() const
{
    QFont font(face);
    font.setPixelSize(pixelSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

int FormFont::ToPixelsX(int units) const
{
    return MulDivRound(units, baseX, 4);
}

int FormFont::ToPixelsY(int units) const
{
    return MulDivRound(units, baseY, 8);
}

QRect FormFont::ToPixels(const QRect& units) const
{
    // Position and size are mapped each on its own, as the system's dialog
    // manager does when it creates a template's controls.
    return QRect(ToPixelsX(units.x()), ToPixelsY(units.y()), ToPixelsX(units.width()),
                 ToPixelsY(units.height()));
}

}  // namespace platform
