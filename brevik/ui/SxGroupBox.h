#pragma once
// Brevik's group-box frame: a double line in red, drawn with two pens, and
// the caption with one blank on each side set into the gap of its top line
// in dark red bold Arial, left, right or centred. The caption is taken once,
// when the box is made; the box lets the mouse through to the controls it
// frames.
#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

namespace brevik {

class CSxGroupBox : public QWidget {
    Q_OBJECT
public:
    enum class Align { Left, Right, Centre };

    static inline const QColor kLineColour{255, 0, 0};
    static inline const QColor kCaptionColour{128, 0, 0};
    static constexpr int kMargin = 8;

    CSxGroupBox(const QString& caption, Align align, QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    // The horizontal span the padded caption takes in the top line (x1, x2),
    // and the top line's y.
    int CaptionLeft() const;
    int CaptionRight() const;
    int TopLineY() const;
    const QFont& CaptionFont() const { return font_; }

    void SetLineColours(const QColor& first, const QColor& second);
    void SetLineWidth(int width) { lineWidth_ = std::max(1, width); update(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString PaddedCaption() const { return QStringLiteral(" %1 ").arg(caption_); }
    int CaptionWidth() const;

    QString caption_;
    Align align_;
    QFont font_;
    QColor first_ = kLineColour;
    QColor second_ = kLineColour;
    int lineWidth_ = 1;
};

}  // namespace brevik
