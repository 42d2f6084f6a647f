/*
 * Paints a double-line frame with a gap in its top edge, where the caption with one blank on each
 * side sits. The caption's left and right edges come from its alignment and its width in the
 * caption font. The top line's y comes from the widget's own font instead. The outer line uses the
 * first colour and the inner line the second, so two different colours give an etched look. The
 * widget passes mouse events to what lies beneath it.
 */
#include "brevik/ui/SxGroupBox.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace brevik {

CSxGroupBox::CSxGroupBox(const QString& caption, Align align, QWidget* parent)
    : QWidget(parent), caption_(caption), align_(align), font_(QStringLiteral("Arial"))
{
    font_.setPointSize(10);
    font_.setBold(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CSxGroupBox::SetLineColours(const QColor& first, const QColor& second)
{
    first_ = first;
    second_ = second;
    update();
}

int CSxGroupBox::CaptionWidth() const
{
    return QFontMetrics(font_).horizontalAdvance(PaddedCaption());
}

int CSxGroupBox::CaptionLeft() const
{
    switch (align_) {
    case Align::Right: return width() - kMargin - CaptionWidth();
    // Centred: a box 200 wide with a caption 60 wide gives a left of 70 and a right of 130.
    case Align::Centre: return (width() - CaptionWidth()) / 2;
    case Align::Left: break;
    }
    return kMargin;
}

int CSxGroupBox::CaptionRight() const
{
    return CaptionLeft() + CaptionWidth();
}

int CSxGroupBox::TopLineY() const
{
    // Half the height of the holder's own font, as the frame's text sits.
    return QFontMetrics(font()).height() / 2 - 1;
}

void CSxGroupBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = lineWidth_;
    const int L = 0;
    const int R = width();
    const int B = height();
    const int y = TopLineY();
    const int x1 = CaptionLeft();
    const int x2 = CaptionRight();

    QPen pen(first_, w, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin);
    // A pen of width 1 covers the pixels right and below its points, as
    // the system's lines do.
    const QPointF half = w == 1 ? QPointF(0.5, 0.5) : QPointF(0.0, 0.0);
    // Each path starts at its first point with moveTo and joins the rest with lineTo, offset by
    // half a pixel only for width 1.
    auto line = [&](std::initializer_list<QPoint> points) {
        QPainterPath path;
        bool first = true;
        for (const QPoint& p : points) {
            if (first)
                path.moveTo(QPointF(p) + half);
            else
                path.lineTo(QPointF(p) + half);
            first = false;
        }
        painter.drawPath(path);
    };
    painter.setPen(pen);
    // First pen: from the gap's left edge out to the left side, down, along the bottom inside the
    // last w pixels, up the right side and back to the gap's right edge.
    line({{x1, y}, {L, y}, {L, B - w}, {R - w, B - w}, {R - w, y}, {x2, y}});
    pen.setColor(second_);
    painter.setPen(pen);
    // Second pen: the inner top-left line, one width inside the first, then the outermost bottom
    // and right edges, then the inner top line from the right back to the gap.
    line({{x1, y + w}, {L + w, y + w}, {L + w, B - 2 * w}});
    line({{L + w, B}, {R, B}, {R, y + w}});
    line({{R - 2 * w, y + w}, {x2, y + w}});

    painter.setFont(font_);
    painter.setPen(kCaptionColour);
    // Centred on the top line, in the gap between x1 and x2, not clipped.
    const QRect box(x1, y - 20, x2 - x1, 40);
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, PaddedCaption());
}

}  // namespace brevik
