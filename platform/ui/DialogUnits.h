#pragma once
// Dialog units: forms and dialogs are laid out in units of their template
// font; one fixed conversion per template font turns them into pixels, so
// that the pixel drawings of panels and dialogs line up with their controls
// on every machine. A horizontal unit is a quarter of the font's base width
// and a vertical unit an eighth of its base height.
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace platform {

struct FormFont {
    QString face;
    int pointSize = 9;
    int baseX = 7;        // pixels per 4 horizontal units
    int baseY = 15;       // pixels per 8 vertical units
    int pixelSize = 12;   // em height of the font the controls use

    // The fonts the templates of both programs use.
    static FormFont Arial9() { return {QStringLiteral("Arial"), 9, 7, 15, 12}; }
    static FormFont Arial10() { return {QStringLiteral("Arial"), 10, 7, 16, 13}; }
    static FormFont MsSansSerif8() { return {QStringLiteral("MS Sans Serif"), 8, 6, 13, 11}; }
    static FormFont System10() { return {QStringLiteral("System"), 10, 8, 16, 13}; }
    static FormFont SongTi9() { return {QStringLiteral("宋体"), 9, 6, 12, 12}; }

    // The font the controls of such a form are drawn with.
    QFont ControlFont() const;

    int ToPixelsX(int units) const;
    int ToPixelsY(int units) const;
    QPoint ToPixels(QPoint units) const { return {ToPixelsX(units.x()), ToPixelsY(units.y())}; }
    QSize ToPixels(QSize units) const { return {ToPixelsX(units.width()), ToPixelsY(units.height())}; }
    // A rectangle given as (x, y, width, height) in dialog units.
    QRect ToPixels(const QRect& units) const;
};

}  // namespace platform
