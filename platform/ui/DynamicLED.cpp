#include "platform/ui/DynamicLED.h"

#include <QEvent>
#include <QPaintEvent>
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
    const bool last = !continuous_;
    if (last) {
        // This tick still draws; nothing follows it.
        interval_ = 0;
        continuous_ = true;
    }
    const QColor colour = phase_ ? BrightColour(colourId_) : DarkColour(colourId_);
    phase_ = !phase_;
    Draw(colour);
    if (last)
        KillTimer(kLedTimerId);
}

void CDynamicLED::Draw(const QColor& colour)
{
    face_ = LampOf(colour);
    drawn_ = colour;
    if (!backgroundValid_)
        TakeBackground();
    update();
}

const QImage& CDynamicLED::LampOf(const QColor& colour)
{
    if (facesSize_ != size()) {
        facesSize_ = size();
        lamps_.clear();
        shown_.clear();
    }
    auto it = lamps_.find(colour.rgb());
    if (it == lamps_.end())
        it = lamps_.emplace(colour.rgb(), MakeLamp(colour)).first;
    return it->second;
}

const QImage& CDynamicLED::ShownOf(const QColor& colour)
{
    auto it = shown_.find(colour.rgb());
    if (it == shown_.end()) {
        QImage image = background_;
        {
            QPainter painter(&image);
            painter.drawImage(0, 0, LampOf(colour));
        }
        it = shown_.emplace(colour.rgb(), std::move(image)).first;
    }
    return it->second;
}

QImage CDynamicLED::MakeLamp(const QColor& colour) const
{
    const int w = width();
    const int h = height();
    QImage image(QSize(w, h).expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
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
    const double upperRight = std::atan2(h / 2.0, w - w / 2.0) * 180.0 / 3.14159265358979323846;
    const int start = -90 * 16;
    const int span = static_cast<int>((upperRight + 90.0) * 16.0);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(lamp, start, span);
    // Highlight dot at the upper left.
    painter.fillRect(QRect(4, 4, 2, 2), Qt::white);
    return image;
}

bool CDynamicLED::TakeBackground()
{
    QWidget* parent = parentWidget();
    if (!parent || !isVisible() || size().isEmpty())
        return false;
    // The parent and the siblings under the LED, drawn as they are; the LED
    // itself draws nothing meanwhile, and counts as transparent (rendering
    // leaves out what lies under an opaque child).
    QImage background(size(), QImage::Format_ARGB32_Premultiplied);
    background.fill(Qt::transparent);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    takingBackground_ = true;
    parent->render(&background, QPoint(), QRegion(geometry()),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren);
    takingBackground_ = false;
    background_ = std::move(background);
    shown_.clear();
    backgroundValid_ = true;
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    WatchWhatLiesBehind();
    return true;
}

void CDynamicLED::WatchWhatLiesBehind()
{
    for (const QPointer<QWidget>& widget : watched_) {
        if (widget)
            widget->removeEventFilter(this);
    }
    watched_.clear();
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    watched_.emplace_back(parent);
    for (QObject* child : parent->children()) {
        auto* sibling = qobject_cast<QWidget*>(child);
        if (sibling && sibling != this && !sibling->isWindow() && sibling->geometry().intersects(geometry()))
            watched_.emplace_back(sibling);
    }
    for (const QPointer<QWidget>& widget : watched_)
        widget->installEventFilter(this);
}

bool CDynamicLED::eventFilter(QObject* watched, QEvent* event)
{
    // A paint of the parent or of a sibling under the LED that reaches the
    // LED's place (an opaque LED is left out of the painted region, so its
    // bounds are what tells) may have changed what lies behind: the copy is
    // taken again once that paint is done. The LED's own copying paints them
    // too, and is not counted.
    if (event->type() == QEvent::Paint && backgroundValid_ && !takingBackground_ && !retakePosted_) {
        auto* widget = static_cast<QWidget*>(watched);
        const QRect place = widget == parentWidget() ? geometry() : geometry().translated(-widget->pos());
        if (static_cast<QPaintEvent*>(event)->region().boundingRect().intersects(place)) {
            retakePosted_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    retakePosted_ = false;
                    if (!backgroundValid_)
                        return;
                    if (TakeBackground())
                        update();
                    else
                        ForgetBackground();
                },
                Qt::QueuedConnection);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CDynamicLED::ForgetBackground()
{
    if (!backgroundValid_)
        return;
    backgroundValid_ = false;
    background_ = QImage();
    shown_.clear();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // Shown transparent again until the next tick takes a new copy.
    update();
}

void CDynamicLED::resizeEvent(QResizeEvent* event)
{
    ForgetBackground();
    QWidget::resizeEvent(event);
}

void CDynamicLED::moveEvent(QMoveEvent* event)
{
    ForgetBackground();
    QWidget::moveEvent(event);
}

void CDynamicLED::hideEvent(QHideEvent* event)
{
    // Shown again, it is drawn transparent until a tick takes a new copy.
    ForgetBackground();
    QWidget::hideEvent(event);
}

void CDynamicLED::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ParentChange)
        ForgetBackground();
    QWidget::changeEvent(event);
}

void CDynamicLED::paintEvent(QPaintEvent*)
{
    if (takingBackground_)
        return;
    QPainter painter(this);
    if (backgroundValid_) {
        painter.drawImage(0, 0, drawn_.isValid() ? ShownOf(drawn_) : background_);
        return;
    }
    if (!face_.isNull())
        painter.drawImage(0, 0, face_);
}

}  // namespace platform
