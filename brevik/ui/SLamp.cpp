/*
 * Turns a level number into which of the five lamps are lit, draws the lit ones as coloured
 * rectangles into a cached image, and has paintEvent copy that image to the widget. InitLayout
 * must run before SetLevel so the lamp sizes and positions come from the client rectangle.
 * SetLevel compares the new lamp states with the ones last drawn and redraws only when they
 * differ, or on the first call, because redraw_ starts true.
 */
#include "brevik/ui/SLamp.h"

#include <QPainter>
#include <algorithm>

#include "platform/ui/KitDrawing.h"

namespace brevik {

namespace {

constexpr int kYellowLamp = 3;

}  // namespace

CSLamp::CSLamp(QWidget* parent) : QWidget(parent) {}

void CSLamp::InitLayout()
{
    client_ = rect();
    // A client 120 wide and 20 high (top at 0) gives lamps 20 x 20; bottom() + 1 is the height
    // only while the top is 0.
    lampSize_ = QSize(client_.width() / 6, client_.bottom() + 1);
}

void CSLamp::SetLevel(int level)
{
    // Never more lamps than there are.
    const int lit = std::clamp(level >= 10 ? level - 10 : level, 0, kLamps);
    for (int i = 0; i < kLamps; ++i)
        on_[static_cast<std::size_t>(i)] = i < lit;
    if (level >= 10)
        on_[kYellowLamp] = true;
    // on_ is built afresh on each call, and shown_ keeps the last drawn state for the comparison
    // and for IsLit.
    if (on_ != shown_ || redraw_) {
        shown_ = on_;
        redraw_ = false;
        DrawLamps();
    }
}

bool CSLamp::IsLit(int lamp) const
{
    return lamp >= 0 && lamp < kLamps && shown_[static_cast<std::size_t>(lamp)];
}

QColor CSLamp::LampColour(int lamp)
{
    if (lamp == kYellowLamp)
        return QColor(255, 255, 0);
    if (lamp == kLamps - 1)
        return QColor(255, 0, 0);
    return QColor(0, 255, 0);
}

void CSLamp::DrawLamps()
{
    ++draws_;
    std::vector<platform::LitRect> lit;
    for (int i = 0; i < kLamps; ++i) {
        // One pixel in at the left, the top and the right.
        if (shown_[static_cast<std::size_t>(i)])
            lit.push_back({QRect(LampLeft(i) + 1, client_.top() + 1, lampSize_.width() - 2, lampSize_.height() - 1),
                           LampColour(i)});
    }
    face_ = platform::LampFace(client_.size(), kBackground, lit);
    update();
}

void CSLamp::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // face_ stays null until the first DrawLamps, so a paint before any SetLevel shows only the
    // background.
    if (face_.isNull())
        painter.fillRect(rect(), kBackground);
    else
        painter.drawImage(0, 0, face_);
}

}  // namespace brevik
