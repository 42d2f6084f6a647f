#pragma once
// Fader kit: a thumb picture that slides over a channel picture, vertical or
// horizontal, between margins. The lowest position is at the top (left).
// A click on the channel puts the thumb's middle there and drags it on;
// Up/Left and Down/Right step by one, PgUp and PgDn by a page, Home and End
// go to the ends. The fader tells what happened through its signals, with
// its control id (the form builder's, or SetControlId's):
//   moving  while the thumb is dragged, each time the position changes;
//   moved   when the drag ends, and after each key step.
// Either picture may be null: the kit then draws a groove or a plain thumb.
#include <QColor>
#include <QImage>
#include <QWidget>

namespace platform {

class CBitmapSlider : public QWidget {
    Q_OBJECT
public:
    explicit CBitmapSlider(QWidget* parent = nullptr);
    ~CBitmapSlider() override;

    // The channel, drawn at the top-left corner at its own size.
    void SetBitmapChannel(const QImage& channel);
    // The thumb; pixels of the transparent colour are left out (an invalid
    // colour keeps every pixel).
    void SetBitmapThumb(const QImage& thumb, QColor transparent = QColor());
    // Room the thumb keeps from each edge.
    void SetMargin(int left, int top, int right, int bottom);
    void SetVertical(bool vertical);
    bool IsVertical() const { return vertical_; }

    // The position is kept within the new range.
    void SetRange(int min, int max, bool redraw = false);
    int GetRangeMin() const { return min_; }
    int GetRangeMax() const { return max_; }
    // Kept within the range; tells nobody.
    void SetPos(int pos);
    int GetPos() const { return pos_; }
    // The step of PgUp and PgDn; 0 (the default) is a fifth of the range.
    void SetPageSize(int page);
    int GetPageSize() const;

    // Where the thumb is drawn, in the fader's coordinates.
    QRect ThumbRect() const;
    bool IsDragging() const { return dragging_; }

    QSize sizeHint() const override;

signals:
    void moving(int controlId, int pos);
    void moved(int controlId, int pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QSize ThumbSize() const;
    // Pixels the thumb's leading edge can travel.
    int Travel() const;
    // The position whose thumb starts at that leading-edge coordinate.
    int PosAt(int edge) const;
    int Along(QPoint p) const { return vertical_ ? p.y() : p.x(); }
    void DragTo(QPoint p);

    QImage channel_;
    QImage thumb_;
    int left_ = 0;
    int top_ = 0;
    int right_ = 0;
    int bottom_ = 0;
    bool vertical_ = false;
    int min_ = 0;
    int max_ = 100;
    int pos_ = 0;
    int page_ = 0;
    bool dragging_ = false;
    int grab_ = 0;  // where in the thumb the mouse holds it, along the travel
};

}  // namespace platform
