#pragma once
// The mouse, key and focus events a user causes, played straight into a
// widget, the delivery of what its controls posted meanwhile, and a holder
// window that records what its controls tell it.
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <vector>

#include "platform/ui/UiMessages.h"
#include "platform/wm/RecordingTarget.h"

namespace testsupport {

// A window for controls under test: what they send or post lands in its
// record.
class Holder : public QWidget, public platform::RecordingTarget {
public:
    Holder() { resize(400, 300); }

    // The ids of the WM_COMMAND notifications with code 0, in order.
    std::vector<int> Commands() const
    {
        std::vector<int> ids;
        for (const Message& m : Received(platform::WM_COMMAND))
            if (platform::HiWord(m.wParam) == 0)
                ids.push_back(static_cast<int>(platform::LoWord(m.wParam)));
        return ids;
    }
};

// Delivers everything posted so far.
inline void Deliver()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// A press, move or release at `p`. A move holds `button` (NoButton: a hover)
// and, as the window system reports moves, names no button of its own.
inline void Mouse(QWidget& w, QEvent::Type type, QPoint p, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton
        : type == QEvent::MouseMove        ? (button == Qt::NoButton ? Qt::NoButton : Qt::MouseButtons(button))
                                           : Qt::MouseButtons(button);
    const Qt::MouseButton which = type == QEvent::MouseMove ? Qt::NoButton : button;
    QMouseEvent event(type, QPointF(p), QPointF(w.mapToGlobal(p)), which, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &event);
}

inline void Press(QWidget& w, QPoint p) { Mouse(w, QEvent::MouseButtonPress, p); }
inline void Move(QWidget& w, QPoint p) { Mouse(w, QEvent::MouseMove, p); }
inline void Hover(QWidget& w, QPoint p) { Mouse(w, QEvent::MouseMove, p, Qt::NoButton); }
inline void Release(QWidget& w, QPoint p) { Mouse(w, QEvent::MouseButtonRelease, p); }

// A key press (or, with `type`, a release), possibly an auto-repeat.
inline void Key(QWidget& w, QEvent::Type type, int key, bool autoRepeat = false)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(&w, &event);
}
inline void Key(QWidget& w, int key) { Key(w, QEvent::KeyPress, key); }

// Ctrl+A as the user presses it: an edit selects all its text.
inline void SelectAllKeys(QWidget& w)
{
    QKeyEvent event(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    QCoreApplication::sendEvent(&w, &event);
}

inline void FocusOut(QWidget& w)
{
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&w, &event);
}

inline void FocusIn(QWidget& w)
{
    QFocusEvent event(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&w, &event);
}

}  // namespace testsupport
