/*
 * Draws the progress bar into a cached image. Each setter stores its value and calls Changed,
 * which drops the cache and schedules a repaint. paintEvent then asks RenderLook, which rebuilds
 * the image only when the cache is empty or no longer matches the widget's size; a resize also
 * drops the cache. The image is built in layers: the face, then the background, bar and percentage
 * when the position is in range, then the border.
 */
#include "platform/ui/GradientProgressCtrl.h"

#include <QLinearGradient>
#include <QPainter>

namespace platform {

namespace {
const QColor kFace(212, 208, 200);
const QColor kBorder(128, 128, 128);
}  // namespace

CGradientProgressCtrl::CGradientProgressCtrl(QWidget* parent) : QWidget(parent) {}

void CGradientProgressCtrl::SetRange(int lower, int upper)
{
    lower_ = lower;
    upper_ = upper;
    Changed();
}

// Repaints only when the position really changes, and returns the previous position, so OffsetPos
// and StepIt report it too.
int CGradientProgressCtrl::SetPos(int pos)
{
    const int old = pos_;
    pos_ = pos;
    if (old != pos)
        Changed();
    return old;
}

void CGradientProgressCtrl::SetStartColor(QColor colour)
{
    start_ = colour;
    Changed();
}

void CGradientProgressCtrl::SetEndColor(QColor colour)
{
    end_ = colour;
    Changed();
}

void CGradientProgressCtrl::SetBkColor(QColor colour)
{
    bk_ = colour;
    Changed();
}

void CGradientProgressCtrl::SetTextColor(QColor colour)
{
    text_ = colour;
    Changed();
}

void CGradientProgressCtrl::ShowPercent(bool show)
{
    percent_ = show;
    Changed();
}

void CGradientProgressCtrl::Changed()
{
    cache_ = QImage();
    update();
}

QImage CGradientProgressCtrl::RenderLook() const
{
    // Reuses the image only while it matches the widget's current size.
    if (!cache_.isNull() && cache_.size() == size())
        return cache_;
    // At least 1x1, so a widget of zero size still gets an image to paint into.
    QImage image(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    QPainter p(&image);
    const QRect outer = image.rect();
    p.fillRect(outer, kFace);
    const QRect inner = outer.adjusted(1, 1, -1, -1);

    // Worked in 64 bits so that upper minus lower cannot overflow for bounds near the int limits;
    // an empty or reversed range draws no bar.
    const long long span = static_cast<long long>(upper_) - lower_;
    if (pos_ > lower_ && pos_ <= upper_ && span > 0 && inner.width() > 0) {
        // The filled width is in proportion and truncated: range 0..100, position 25 and an inner
        // width of 198 give 198*25/100 = 49 pixels.
        const int filled = static_cast<int>(inner.width() * (static_cast<long long>(pos_) - lower_) / span);
        p.fillRect(inner, bk_);
        if (filled > 0) {
            const QRect bar(inner.left(), inner.top(), filled, inner.height());
            QLinearGradient gradient(bar.left(), 0, bar.left() + bar.width(), 0);
            gradient.setColorAt(0, start_);
            gradient.setColorAt(1, end_);
            p.fillRect(bar, gradient);
        }
        if (percent_) {
            p.setPen(text_);
            p.setFont(font());
            // The percentage is truncated the same way: position 2 of 0..3 shows "66%".
            p.drawText(inner, Qt::AlignCenter,
                       QStringLiteral("%1%").arg(static_cast<int>(100 * (static_cast<long long>(pos_) - lower_) / span)));
        }
    }
    p.setPen(kBorder);
    p.setBrush(Qt::NoBrush);
    // One pixel in on the right and bottom, because a one-pixel pen's rectangle is one pixel wider
    // and taller than given; drawn last, so it frames the bar.
    p.drawRect(outer.adjusted(0, 0, -1, -1));
    p.end();
    cache_ = image;
    return cache_;
}

void CGradientProgressCtrl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, RenderLook());
}

void CGradientProgressCtrl::resizeEvent(QResizeEvent* event)
{
    cache_ = QImage();
    QWidget::resizeEvent(event);
}

}  // namespace platform
