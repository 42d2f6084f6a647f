#pragma once
// Level lamp: a column of six segments, red at the top, then yellow, then
// four green, each lit or dark by one bit of the channel's level byte
// (bit 6 the top segment down to bit 1 the bottom one; a set bit is dark).
#include <array>

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

namespace corvane {

class CSLamp : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSegments = 6;
    static inline const QColor kBackground{76, 85, 118};

    explicit CSLamp(QWidget* parent = nullptr);

    // Takes the client rectangle: segments as wide as it and a seventh of
    // its height high. Until it has run the lamp draws nothing.
    void InitLayout();
    // Segment 6 - i is dark when bit i (1..6) of the level is set. Draws at
    // once when a segment changed; a level that changes no segment draws
    // nothing.
    void SetLevel(int level);
    // Nothing lit, as after construction: no level is known. Draws only when
    // a segment was lit.
    void SetDark();

    bool IsDark(int segment) const;
    static QColor SegmentColour(int segment);
    QSize SegmentSize() const { return segmentSize_; }
    // The look last drawn.
    const QImage& Face() const { return face_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Draw();

    QRect client_;
    QSize segmentSize_;
    std::array<bool, kSegments> dark_{true, true, true, true, true, true};
    QImage face_;
};

}  // namespace corvane
