#pragma once
// Rotary knob: an integer value in a range shown as a red dot on a circular
// track that sweeps 230 degrees clockwise from 245 degrees (about eight
// o'clock) through the top to 115 degrees (about four o'clock). Dragging the
// dot in the outer ring of the track or pressing keys turns it; the knob
// then posts its value to the window that holds it.
#include <QImage>
#include <QPoint>
#include <QWidget>

#include "platform/ui/ControlLink.h"
#include "platform/ui/ScrollCodes.h"

namespace corvane {

class CKbutsliderCtrl : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSweep = 230;       // degrees of the track
    static constexpr int kStartAngle = 245;  // angle of the minimum
    static constexpr int kDotRadius = 3;

    explicit CKbutsliderCtrl(QWidget* parent = nullptr);

    platform::CControlLink& Link() { return link_; }
    void SetDlgCtrlID(int id) { link_.SetDlgCtrlID(id); }
    int GetDlgCtrlID() const { return link_.GetDlgCtrlID(this); }

    // The maximum should exceed the minimum; the value is not changed.
    void SetRange(int min, int max, bool redraw = false);
    int GetRangeMin() const { return min_; }
    int GetRangeMax() const { return max_; }

    // Stores v limited to the range and moves the dot to its angle. Posts
    // nothing.
    void SetValue(int v);
    int GetValue() const { return value_; }

    // State, for the holders' and the tests' eyes.
    int KnobAngle() const { return angle_; }
    bool IsDragging() const { return dragging_; }
    int HoverState() const { return hover_; }
    QPoint Centre() const { return centre_; }
    int TrackRadius() const { return radius_; }

    // Geometry of the track (client coordinates, angles 0 = up, clockwise).
    int AngleOfPoint(QPoint p) const;
    QPoint PointOfAngle(int angle) const;
    int ValueOfAngle(int angle) const;
    bool InDeadZone(QPoint p) const;

    // The knob's last drawn look.
    const QImage& Face() const { return face_; }

protected:
    // Posts the trackbar's scroll notification to the holder.
    virtual void PostScroll(int code);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void EnsureLayout();
    void Redraw();
    void Render(QImage& image) const;
    double Distance(QPoint p) const;
    bool InInnerHalf(QPoint p) const;
    bool InInnerThreeQuarters(QPoint p) const;

    platform::CControlLink link_;
    QSize layoutSize_{-1, -1};
    QPoint centre_;
    int radius_ = 0;
    int angle_ = kStartAngle;
    bool dragging_ = false;
    int hover_ = 0;
    bool pressedInCentre_ = false;
    int max_ = 100;
    int min_ = 0;
    int value_ = 0;
    QImage face_;
};

}  // namespace corvane
