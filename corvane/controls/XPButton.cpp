/*
 * Draws a bitmap button's face. XPButtonBitmap makes each picture from its id. RenderLook
 * stretches the picture for the current state across the button and centres the caption over it,
 * shortened by FitCaption to the room between the margins. Most setters store a value and call
 * Redraw, which renders into face_ and asks for a paint; paintEvent renders again and copies the
 * result to the widget. Until the normal, selected and extra ids are all nonzero, Redraw and
 * paintEvent do nothing and RenderLook returns a null image.
 */
#include "corvane/controls/XPButton.h"

#include <algorithm>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

namespace corvane {

namespace {

constexpr int kCaptionMargin = 5;  // pixels kept clear at each end of the caption

QImage Plain(int w, int h, const QColor& colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QImage Label(int w, int h, const QString& text)
{
    QImage image = Plain(w, h, QColor(48, 54, 68));
    QPainter painter(&image);
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(QColor(255, 250, 250));
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

}  // namespace

// An id with no case gives a null image, which RenderLook skips, so the black fill shows.
QImage XPButtonBitmap(unsigned id)
{
    switch (id) {
    case IDB_DELAY_SELECTED: return Plain(63, 20, QColor(207, 207, 215));
    case IDB_DELAY_NORMAL: return Plain(63, 20, QColor(128, 128, 128));
    case IDB_EQ_DB: return Label(28, 18, QStringLiteral("dB:"));
    case IDB_EQ_OCT: return Label(26, 18, QStringLiteral("Oct:"));
    default: return QImage();
    }
}

CXPButton::CXPButton(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::ArrowCursor);
}

void CXPButton::SetNormalBitmap(unsigned id)
{
    normal_ = id;
    Redraw();
}

void CXPButton::SetSelectedBitmap(unsigned id)
{
    selected_ = id;
    Redraw();
}

void CXPButton::SetExtraBitmap(unsigned id)
{
    extra_ = id;
    Redraw();
}

void CXPButton::SetState(int state)
{
    state_ = state;
    Redraw();
}

void CXPButton::SetText(const QString& text)
{
    caption_ = text;
    captionSet_ = true;
}

QString CXPButton::ShownText() const
{
    // captionSet_ decides, not emptiness: after SetText("") the button shows no text even when it
    // has window text.
    return captionSet_ ? caption_ : text();
}

QFont CXPButton::CaptionFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Normal);
    font.setPixelSize(12);  // a 14-pixel cell
    return font;
}

int CXPButton::CaptionRoom() const
{
    // Width is clamped to 1 first; a 20-pixel button leaves 20 - 2*5 = 10, and an 8-pixel one
    // gives -2.
    return std::max(width(), 1) - 2 * kCaptionMargin;
}

void CXPButton::SetCaptionStretch(int stretch)
{
    captionStretch_ = stretch;
    Redraw();
}

QString CXPButton::FitCaption(const QString& text, const QFontMetrics& fm, int width)
{
    // A caption that fits whole is returned as it is, with no ellipsis.
    if (fm.horizontalAdvance(text) <= width)
        return text;
    const QString dots = QStringLiteral("...");
    // Whole words while they fit with the ellipsis.
    const QStringList words = text.split(QLatin1Char(' '));
    QString fitted;
    // Greedy: words are added one at a time, each tested with the dots after it, and the first
    // word that overflows ends the loop, so no later, shorter word is tried. If "Left Delay..."
    // fits but "Left Delay Out..." does not, the result is "Left Delay...".
    for (const QString& word : words) {
        const QString longer = fitted.isEmpty() ? word : fitted + QLatin1Char(' ') + word;
        if (fm.horizontalAdvance(longer + dots) > width)
            break;
        fitted = longer;
    }
    if (!fitted.isEmpty())
        return fitted + dots;
    // Not even the first word fits: it is cut.
    return fm.elidedText(text, Qt::ElideRight, width);
}

QImage CXPButton::RenderLook() const
{
    if (!CanDraw())
        return QImage();
    const int w = std::max(width(), 1);
    const int h = std::max(height(), 1);
    // State 0 takes the normal picture; any other value, negative ones included, takes the
    // selected one.
    const QImage picture = XPButtonBitmap(state_ == 0 ? normal_ : selected_);
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    if (!picture.isNull()) {
        // Stretched by dropping or repeating whole pixels.
        painter.drawImage(image.rect(),
                          picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    const QString shown = ShownText();
    if (!shown.isEmpty()) {
        QFont font = CaptionFont();
        // The metrics come from the same stretched font, so FitCaption measures the caption
        // exactly as it will be drawn.
        font.setStretch(captionStretch_);
        painter.setFont(font);
        painter.setPen(state_ == 0 ? kState0Text : kState1Text);
        // The caption box is the image less kCaptionMargin at each side, the same width
        // CaptionRoom reports.
        const QRect box = image.rect().adjusted(kCaptionMargin, 0, -kCaptionMargin, 0);
        const QFontMetrics fm(font);
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine,
                         FitCaption(shown, fm, box.width()));
    }
    return image;
}

void CXPButton::Redraw()
{
    if (!CanDraw())
        return;
    // Keeps face_ in step with the settings at once, so Face() is current before the paint that
    // update() asks for.
    face_ = RenderLook();
    update();
}

void CXPButton::paintEvent(QPaintEvent*)
{
    if (!CanDraw())
        return;
    // Rendering afresh on each paint picks up size changes, since RenderLook reads width() and
    // height().
    face_ = RenderLook();
    QPainter painter(this);
    painter.drawImage(0, 0, face_);
}

}  // namespace corvane
