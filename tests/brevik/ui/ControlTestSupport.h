#pragma once
// A window that holds Brevik's controls in tests and keeps what they tell it,
// and the mouse, key and focus events a user would cause.
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "platform/ui/UiMessages.h"
#include "platform/wm/RecordingTarget.h"

namespace brevikuitests {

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

inline void Mouse(QWidget& w, QEvent::Type type, QPoint p, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(p), w.mapToGlobal(QPointF(p)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &event);
}

inline void Key(QWidget& w, QEvent::Type type, int key, bool autoRepeat = false)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(&w, &event);
}

inline void FocusOut(QWidget& w)
{
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&w, &event);
}

}  // namespace brevikuitests
