#pragma once
// Spin kit: an up arrow over a down arrow, drawn by us, with a range and a
// position and an optional buddy window beside it. The spin never writes the
// buddy; the Up and Down keys in the buddy (and in the spin) step it.
//
// Pressing an arrow steps once at once and then repeats while the button is
// held over that arrow: the first repeat after an initial delay, then one
// every interval. Each step's size comes from the acceleration table, by how
// long the arrow has been held. Signals:
//   pressed()        an arrow was pressed with the mouse, before its step;
//   stepped(delta)   one step: +size up, -size down, also at the range ends
//                    where the position stays; the position has moved when
//                    it is emitted;
//   released()       the mouse let go of the arrow it pressed.
// Key steps give stepped only. Repeat().Tick() does one repeat as the timer
// does, for callers and tests that drive the pace themselves.
#include <QPointer>
#include <QWidget>
#include <vector>

#include "platform/ui/AutoRepeat.h"

namespace platform {

class CSpinButton : public QWidget {
    Q_OBJECT
public:
    // From `seconds` of holding on, each step is `increment`.
    struct Accel {
        int seconds;
        int increment;
    };
    enum class Arrow { None, Up, Down };

    explicit CSpinButton(QWidget* parent = nullptr);
    ~CSpinButton() override;

    // Not owned; forgotten when it is destroyed.
    void SetBuddy(QWidget* buddy);
    QWidget* GetBuddy() const { return buddy_; }

    // The up arrow raises the position towards `upper`.
    void SetRange(int lower, int upper);
    int GetLower() const { return lower_; }
    int GetUpper() const { return upper_; }
    // Kept within the range; tells nobody. Returns the previous position.
    int SetPos(int pos);
    int GetPos() const { return pos_; }

    // In any order; empty (the default) means steps of one.
    void SetAccel(std::vector<Accel> accel);

    // The auto-repeat: its timing, and Tick to do one repeat as its timer
    // does (nothing while nothing is held or the mouse is off the held part).
    CAutoRepeat& Repeat() { return repeat_; }
    Arrow HeldArrow() const { return held_; }

    QRect ArrowRect(Arrow arrow) const;
    QSize sizeHint() const override;

signals:
    void pressed();
    void stepped(int delta);
    void released();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnRepeat();
    void Step(int delta);
    int Increment() const;
    // Lets go of a held arrow and tells so.
    void Release();
    bool StepByKey(int key);

    QPointer<QWidget> buddy_;
    int lower_ = 0;
    int upper_ = 100;
    int pos_ = 0;
    std::vector<Accel> accel_;
    Arrow held_ = Arrow::None;
    bool overHeld_ = false;  // the mouse is over the held arrow
    CAutoRepeat repeat_;
};

}  // namespace platform
