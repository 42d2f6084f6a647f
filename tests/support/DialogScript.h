#pragma once
// Acting on a dialog as the user would, from a test: typing into a field key
// by key, pressing a key, reading and choosing combo entries, and running a
// function that shows a modal dialog while a script acts on the dialog.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "platform/ui/Dialog.h"
#include "support/WidgetEvents.h"

namespace testsupport {

inline void Type(QWidget* field, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
    }
}

inline void Press(QWidget* target, int key)
{
    Key(*target, key);
}

// The texts a combo box offers, in its order.
inline QStringList Entries(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

inline void Choose(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Runs `run` (which shows a modal dialog) and, once the dialog is up,
// `script` on it; the script must end the dialog.
template <class Run>
auto RunModal(Run run, std::function<void(platform::CDialog&)> script)
{
    bool scripted = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dlg = qobject_cast<platform::CDialog*>(QApplication::activeModalWidget());
        if (!dlg || scripted || !dlg->isVisible())
            return;
        scripted = true;
        script(*dlg);
    });
    poll.start();
    return run();
}

}  // namespace testsupport
