#pragma once
// Helpers the dialog tests share: typing into a field key by key,
// choosing a combo entry and clicking as the user would, running a dialog's
// runner modally while a script acts on the dialog, and a channel dialog
// opened over a device model and a curve display as a panel opens it.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "corvane/controls/DrawMap.h"
#include "corvane/dialogs/ChannelDialog.h"
#include "corvane/model/AudioData.h"
#include "platform/ui/Dialog.h"
#include "support/EventLoop.h"

namespace dialogtest {

inline void Type(QWidget* field, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
    }
}

inline void Press(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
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

// A panel's side of its channel dialogs: counts the closes.
class CountingHost : public corvane::IChannelDialogHost {
public:
    void OnChannelDialogClosed(corvane::IChannelDialog&) override { ++closed; }
    int closed = 0;
};

// A channel dialog of class T on its own model and curve display; set the
// records, then Open. Closed quietly and deleted at the end.
template <class T>
struct ChannelDialogRig {
    corvane::CAudioData audio;
    corvane::CDrawMap curves;
    CountingHost host;
    QPointer<T> dlg;

    void Open(int kind, int channel)
    {
        curves.Data().SetModelKind(kind);
        dlg = corvane::CChannelDialog::OpenNew<T>(nullptr, &audio, channel, kind, &curves, &host);
    }
    ~ChannelDialogRig()
    {
        if (dlg)
            dlg->CloseQuietly();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <class C>
    C* Item(int id) const
    {
        return qobject_cast<C*>(dlg->GetDlgItem(id));
    }
    QString Text(int id) const { return Item<QLineEdit>(id)->text(); }
};

}  // namespace dialogtest
