#pragma once
// Brevik's level meter: five lamps in a row, three green, a yellow and a red
// on a slate background. A level 0..5 lights that many lamps from the left;
// a level 10..15 lights level - 10 lamps and the yellow one besides. A level
// that changes no lamp draws nothing, except the first one, which always
// draws.
#include <array>

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

namespace brevik {

class CSLamp : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLamps = 5;
    static inline const QColor kBackground{76, 85, 118};

    explicit CSLamp(QWidget* parent = nullptr);

    // Takes the client rectangle: lamps a sixth of its width wide and as
    // high as it, the first at the top-left corner.
    void InitLayout();
    void SetLevel(int level);

    bool IsLit(int lamp) const;
    static QColor LampColour(int lamp);
    QSize LampSize() const { return lampSize_; }
    // The left edge of a lamp.
    int LampLeft(int lamp) const { return client_.left() + lamp * (lampSize_.width() + 2); }
    // The look last drawn, and how many times it was drawn.
    const QImage& Face() const { return face_; }
    int Draws() const { return draws_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawLamps();

    QRect client_;
    QSize lampSize_{0, 0};
    std::array<bool, kLamps> on_{};
    std::array<bool, kLamps> shown_{};
    bool redraw_ = true;
    int draws_ = 0;
    QImage face_;
};

}  // namespace brevik
