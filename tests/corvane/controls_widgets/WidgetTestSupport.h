#pragma once
// Shared pieces of the drawn controls' tests: a holder window that records
// what its controls post, and helpers that play mouse and focus events.
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "platform/wm/RecordingTarget.h"

namespace controltests {

// A holder window: posts from its controls land in `messages`.
class Holder : public QWidget, public platform::RecordingTarget {
public:
    Holder() { resize(400, 300); }
};

// Delivers everything posted so far.
inline void Deliver()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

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

inline void Key(QWidget& w, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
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

}  // namespace controltests
