#pragma once
// Helpers the dialog tests share: the user's actions on a dialog
// (support/DialogScript.h), and a channel dialog opened over a device model
// and a curve display as a panel opens it.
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
#include "corvane/model/ModelTable.h"
#include "platform/ui/Dialog.h"
#include "support/DialogScript.h"
#include "support/EventLoop.h"

namespace dialogtest {

using testsupport::Choose;
using testsupport::Press;
using testsupport::RunModal;
using testsupport::Type;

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
        const corvane::ModelDescriptor& model = *corvane::ModelByKind(kind);
        curves.SetModel(model);
        dlg = corvane::CChannelDialog::OpenNew<T>(nullptr, &audio, channel, model, &curves, &host);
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
