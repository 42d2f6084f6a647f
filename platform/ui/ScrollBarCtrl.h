#pragma once
// Scroll bar kit, horizontal or vertical, drawn by us: an arrow button at
// each end, the trough between them and a thumb, with a range, a page (the
// thumb's share of the trough; 0 gives a square thumb) and a position.
//
// As the system's scroll bars do, the bar only reports what the user did and
// leaves moving the position to its owner (SetScrollPos), except that the
// thumb follows the mouse while it is dragged. Each report is
// scrolled(code, pos) with a code of platform/ui/ScrollCodes.h:
//   arrows        SB_LINEUP / SB_LINEDOWN, at the press and at each repeat
//                 while the mouse stays on the arrow;
//   trough        SB_PAGEUP / SB_PAGEDOWN, likewise, until the thumb reaches
//                 the mouse;
//   thumb         SB_THUMBTRACK with the dragged position each time it
//                 changes, SB_THUMBPOSITION with it at the release;
//   keys          Up/Left, Down/Right, PgUp, PgDn, Home (SB_TOP), End
//                 (SB_BOTTOM);
//   every gesture ends with SB_ENDSCROLL (mouse release, key release).
// `pos` is the dragged position for the two thumb codes, the bar's position
// for the others. Repeats are paced by a timer (initial delay, then an
// interval); Repeat().Tick() does one as the timer does.
#include <QWidget>

#include "platform/ui/AutoRepeat.h"

namespace platform {

class CScrollBarCtrl : public QWidget {
    Q_OBJECT
public:
    enum class Part { None, LineUp, PageUp, Thumb, PageDown, LineDown };

    explicit CScrollBarCtrl(QWidget* parent = nullptr) : CScrollBarCtrl(Qt::Vertical, parent) {}
    explicit CScrollBarCtrl(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~CScrollBarCtrl() override;

    void SetOrientation(Qt::Orientation orientation);
    Qt::Orientation Orientation() const { return orientation_; }

    // The position is kept within the new range.
    void SetScrollRange(int min, int max, bool redraw = true);
    int GetScrollMin() const { return min_; }
    int GetScrollMax() const { return max_; }
    void SetPageSize(int page, bool redraw = true);
    int GetPageSize() const { return page_; }
    // Kept within min .. max - page + 1 (max without a page); tells nobody.
    // Returns the previous position.
    int SetScrollPos(int pos, bool redraw = true);
    int GetScrollPos() const { return pos_; }
    // The highest position the bar takes.
    int MaxPos() const;
    // The dragged position while the thumb is dragged, else the position.
    int GetTrackPos() const { return tracking_ ? trackPos_ : pos_; }
    bool IsTracking() const { return tracking_; }

    // The auto-repeat: its timing, and Tick to do one repeat as its timer
    // does (nothing while nothing is held or the mouse is off the held part).
    CAutoRepeat& Repeat() { return repeat_; }
    Part HeldPart() const { return held_; }

    // Where a part lies, in the bar's coordinates (the thumb where it is
    // drawn); an empty rectangle for a part there is no room for.
    QRect PartRect(Part part) const;
    Part PartAt(QPoint p) const;

    QSize sizeHint() const override;

signals:
    void scrolled(int code, int pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool Vertical() const { return orientation_ == Qt::Vertical; }
    int Length() const { return Vertical() ? height() : width(); }
    int Thickness() const { return Vertical() ? width() : height(); }
    int ArrowLength() const;
    // The thumb's start and length along the bar (length 0: no thumb).
    std::pair<int, int> ThumbSpan() const;
    // A rectangle across the bar from `start`, `length` long.
    QRect Across(int start, int length) const;
    int TrackPosAt(int along) const;
    void OnRepeat();
    // Ends a mouse gesture: the thumb's last position, then the end.
    void EndGesture();
    static int CodeOf(Part part);

    Qt::Orientation orientation_;
    int min_ = 0;
    int max_ = 100;
    int page_ = 0;
    int pos_ = 0;
    bool tracking_ = false;
    int trackPos_ = 0;
    int grab_ = 0;        // where in the thumb the mouse holds it
    Part held_ = Part::None;
    QPoint mouse_;        // last mouse position during a gesture
    CAutoRepeat repeat_;
};

}  // namespace platform
