/*
 * Draws a six-segment level lamp into a cached image. InitLayout must run first, because it sets
 * the client rectangle and segment size. SetLevel and SetDark change dark_ and call Draw only when
 * a segment changes. Draw builds face_, and paintEvent only copies it to the screen.
 */
#include "corvane/controls/SLamp.h"

#include <QPainter>

#include <algorithm>

#include "platform/ui/KitDrawing.h"

namespace corvane {

CSLamp::CSLamp(QWidget* parent) : QWidget(parent) {}

void CSLamp::InitLayout()
{
    client_ = rect();
    // Each segment is a seventh of the height, which leaves room for the 2-pixel gaps between the
    // six segments.
    segmentSize_ = QSize(client_.width(), client_.height() / 7);
    Draw();
}

void CSLamp::SetLevel(int level)
{
    const auto before = dark_;
    dark_.fill(true);
    for (int i = 1; i <= kSegments; ++i)
        dark_[static_cast<std::size_t>(kSegments - i)] = ((level >> i) & 1) != 0;
    // The panels set every lamp at every tick; a lamp whose segments stay as
    // they are is not drawn again.
    if (dark_ != before)
        Draw();
}

void CSLamp::SetDark()
{
    if (std::all_of(dark_.begin(), dark_.end(), [](bool dark) { return dark; }))
        return;
    dark_.fill(true);
    Draw();
}

bool CSLamp::IsDark(int segment) const
{
    // Any index outside 0..5 reports dark.
    return segment < 0 || segment >= kSegments || dark_[static_cast<std::size_t>(segment)];
}

QColor CSLamp::SegmentColour(int segment)
{
    if (segment == 0)
        return QColor(255, 0, 0);
    if (segment == 1)
        return QColor(255, 255, 0);
    return QColor(0, 255, 0);
}

void CSLamp::Draw()
{
    std::vector<platform::LitRect> lit;
    const int s = segmentSize_.height();
    QRect segment(client_.left(), client_.top(), segmentSize_.width(), s);
    for (int i = 0; i < kSegments; ++i) {
        if (!dark_[static_cast<std::size_t>(i)]) {
            // One pixel in at the left, the top and the right.
            lit.push_back({QRect(segment.left() + 1, segment.top() + 1, segment.width() - 2, s - 1), SegmentColour(i)});
        }
        // Each segment starts 2 pixels below the end of the one above it.
        segment.translate(0, s + 2);
    }
    face_ = platform::LampFace(client_.size(), kBackground, lit);
    update();
}

void CSLamp::paintEvent(QPaintEvent*)
{
    // No image is drawn until InitLayout has run Draw.
    if (face_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, face_);
}

}  // namespace corvane
