#include "platform/ui/DynamicLED.h"

#include <QPainter>

#include <cmath>

namespace platform {

CDynamicLED::CDynamicLED(QWidget* parent) : QWidget(parent) {}

QColor CDynamicLED::BrightColour(int colourId)
{
    return colourId == LED_COLOR_GREEN ? QColor(0, 250, 0) : QColor(250, 0, 0);
}

QColor CDynamicLED::DarkColour(int colourId)
{
    return colourId == LED_COLOR_GREEN ? QColor(0, 150, 0) : QColor(150, 0, 0);
}

bool CDynamicLED::SetLED(QWidget*, int colourId, int shapeId, int intervalMs)
{
    colourId_ = colourId;
    shapeId_ = shapeId;
    interval_ = intervalMs > 0 ? intervalMs : 0;
    // A zero period would spin the event loop for ticks that draw nothing.
    if (interval_ == 0) {
        KillTimer(kLedTimerId);
        return false;
    }
    return SetTimer(kLedTimerId, static_cast<unsigned>(interval_));
}

void CDynamicLED::OnTimer(UINT)
{
    Tick();
}

void CDynamicLED::Tick()
{
    if (interval_ == 0)
        return;
    if (!continuous_) {
        // This tick still draws; the following ones do nothing.
        interval_ = 0;
        continuous_ = true;
    }
    const QColor colour = phase_ ? BrightColour(colourId_) : DarkColour(colourId_);
    phase_ = !phase_;
    Draw(colour);
}

void CDynamicLED::Draw(const QColor& colour)
{
    const int w = width();
    const int h = height();
    QImage image(QSize(w, h).expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        const QRect lamp(0, 0, w - 1, h - 1);
        painter.setPen(QPen(colour, 1));
        painter.setBrush(colour);
        painter.drawEllipse(lamp);
        painter.setPen(QPen(QColor(128, 128, 128), 2));
        painter.drawEllipse(lamp);
        painter.setPen(QPen(QColor(192, 192, 192), 1));
        painter.drawEllipse(lamp);
        // White rim from the bottom round the right side to the upper right.
        const double upperRight =
            std::atan2(h / 2.0, w - w / 2.0) * 180.0 / 3.14159265358979323846;
        const int start = -90 * 16;
        const int span = static_cast<int>((upperRight + 90.0) * 16.0);
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(lamp, start, span);
        // Highlight dot at the upper left.
        painter.fillRect(QRect(4, 4, 2, 2), Qt::white);
    }
    face_ = std::move(image);
    update();
}

void CDynamicLED::paintEvent(QPaintEvent*)
{
    if (face_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, face_);
}

}  // namespace platform
