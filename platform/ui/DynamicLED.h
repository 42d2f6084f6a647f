#pragma once
// Blinking LED: a round lamp drawn from its own window timer (id 1001),
// alternately bright and dark while blinking, or once more and then left as
// drawn; the timer runs only while there is a tick to come. Holds nothing of
// either program, so both can use it: it lives in the platform namespace.
//
// A blink repaints the LED alone. Its faces are drawn once per colour and
// size; once shown, the LED takes a copy of what lies behind it and paints
// its faces over that copy as an opaque widget, so the window under it is
// not painted again at every blink. The copy is taken again after a move or
// resize, and whenever the parent, or a sibling under the LED, paints over
// the LED's place (what lies behind may have changed).
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <map>
#include <vector>

#include "platform/wm/WndTarget.h"

namespace platform {

inline constexpr int LED_COLOR_RED = 2001;    // bright RGB(250,0,0), dark RGB(150,0,0)
inline constexpr int LED_COLOR_GREEN = 2002;  // bright RGB(0,250,0), dark RGB(0,150,0)
inline constexpr int LED_SHAPE_ROUND = 3001;
inline constexpr UINT kLedTimerId = 1001;

class CDynamicLED : public QWidget, public CWndTarget {
    Q_OBJECT
public:
    explicit CDynamicLED(QWidget* parent = nullptr);

    // Stores colour, shape and interval and (re)starts timer 1001 with that
    // interval; an interval of 0 stops the LED. The LED always draws into
    // itself, whatever window is passed. Phase and continuous flag stay.
    // Returns whether the timer runs.
    bool SetLED(QWidget* window, int colourId, int shapeId, int intervalMs);
    // true keeps blinking; false lets the next tick draw once more and stop.
    void SetContinuous(bool on) { continuous_ = on; }

    // One tick of the timer (also run by OnTimer).
    void Tick();

    int ColourId() const { return colourId_; }
    int ShapeId() const { return shapeId_; }
    // true: the next tick draws bright.
    bool Phase() const { return phase_; }
    int Interval() const { return interval_; }
    bool IsContinuous() const { return continuous_; }
    // The lamp last drawn, with transparent corners; null before the first
    // drawing tick.
    const QImage& Face() const { return face_; }
    // Whether the LED paints itself opaque over its copy of the background.
    bool PaintsOpaque() const { return backgroundValid_; }

    static QColor BrightColour(int colourId);
    static QColor DarkColour(int colourId);

    void OnTimer(UINT id) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Draw(const QColor& colour);
    // The lamp in `colour` at the current size, drawn at its first use.
    const QImage& LampOf(const QColor& colour);
    // The lamp over the copy of the background.
    const QImage& ShownOf(const QColor& colour);
    QImage MakeLamp(const QColor& colour) const;
    // Copies what lies behind the LED, once it is shown; false when it is not.
    bool TakeBackground();
    void ForgetBackground();
    // Watches the parent and the siblings under the LED for their paints.
    void WatchWhatLiesBehind();

    int colourId_ = LED_COLOR_RED;
    int shapeId_ = LED_SHAPE_ROUND;
    bool phase_ = false;
    int interval_ = 0;
    bool continuous_ = true;
    QImage face_;
    QColor drawn_;
    QSize facesSize_;
    std::map<QRgb, QImage> lamps_;
    std::map<QRgb, QImage> shown_;
    QImage background_;
    bool backgroundValid_ = false;
    bool takingBackground_ = false;
    bool retakePosted_ = false;
    std::vector<QPointer<QWidget>> watched_;
};

}  // namespace platform
