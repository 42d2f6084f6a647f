#include "corvane/panels/PanelPainter.h"

#include <QPainter>
#include <QPen>
#include <QRect>

#include "corvane/panels/PanelDescription.h"

namespace corvane {

namespace {

const QColor kFrameDark(20, 20, 20);
const QColor kFrameLight(250, 250, 250);

// The bands at their places in the client area `area` (0, 0 at the top left).
void DrawBands(QPainter& painter, const PanelDescription& panel, const QRect& area, QPoint scroll)
{
    const platform::Point at{scroll.x(), scroll.y()};
    for (const PanelBand& band : panel.bands) {
        // Pen and fill are of one colour; right and bottom edges lie outside.
        const platform::Rect r = band.Place(area.height(), at);
        painter.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), kPanelBandColour);
    }
}

void DrawLabels(QPainter& painter, const PanelDescription& panel, QPoint scroll)
{
    painter.save();
    painter.setFont(PanelLabelFont());
    painter.setPen(kPanelLabelColour);
    const int ascent = painter.fontMetrics().ascent();
    for (const PanelLabel& label : panel.labels)
        painter.drawText(label.at.x - scroll.x(), label.at.y - scroll.y() + ascent, QString::fromLatin1(label.text));
    painter.restore();
}

// A sunken frame: dark outer and inner lines, light lines between them and
// along the bottom and right edges.
void DrawSunkenFrame(QPainter& painter, int left, int top, int right, int bottom)
{
    painter.setPen(QPen(kFrameDark, 1));
    painter.drawLine(left, top, right - 2, top);
    painter.drawLine(left, top, left, bottom - 2);
    painter.drawLine(left, bottom - 1, right - 2, bottom - 1);
    painter.drawLine(right - 1, top, right - 1, bottom - 2);
    painter.drawLine(left + 2, top + 2, right - 2, top + 2);
    painter.drawLine(left + 2, top + 2, left + 2, bottom - 2);
    painter.setPen(QPen(kFrameLight, 1));
    painter.drawLine(left + 1, top + 1, right - 3, top + 1);
    painter.drawLine(left + 1, top + 1, left + 1, bottom - 3);
    painter.drawLine(left, bottom, right, bottom);
    painter.drawLine(right, top, right, bottom - 1);
}

// Each strip's frame, then one round the whole client area.
void DrawStripFrames(QPainter& painter, const PanelDescription& panel, const QRect& area, QPoint scroll)
{
    painter.save();
    for (const platform::Rect& f : panel.stripFrames)
        DrawSunkenFrame(painter, f.left - scroll.x(), f.top - scroll.y(), f.right - scroll.x(), f.bottom - scroll.y());
    DrawSunkenFrame(painter, area.left(), area.top(), area.right() + 1, area.bottom() + 1);
    painter.restore();
}

}  // namespace

QFont PanelLabelFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    return font;
}

void DrawFacePanel(QPainter& painter, const PanelDescription& panel, const QRect& client)
{
    // The drawing is given in client pixels that move with the scroll
    // position; the painter's device is the whole form.
    const QPoint scroll = client.topLeft();
    painter.save();
    painter.translate(scroll);
    const QRect area(QPoint(0, 0), client.size());
    if (panel.drawsStripFrames) {
        DrawStripFrames(painter, panel, area, scroll);
        DrawLabels(painter, panel, scroll);
        DrawBands(painter, panel, area, scroll);
    } else {
        DrawBands(painter, panel, area, scroll);
        DrawLabels(painter, panel, scroll);
    }
    painter.restore();
}

}  // namespace corvane
