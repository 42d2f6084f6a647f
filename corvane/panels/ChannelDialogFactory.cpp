/*
 * Keeps one opener per dialog kind, filled in the constructor with the equaliser, input-delay and
 * signal dialog classes. A dialog is opened by calling its kind's opener with the parent window,
 * document, model, curve display and host. SetDocument must run before any dialog can open; until
 * then OpenChannelDialog gives nullptr. SetOpener can replace or clear one kind's class.
 */
#include "corvane/panels/ChannelDialogFactory.h"

#include <utility>

#include "corvane/controls/DrawMapData.h"
#include "corvane/dialogs/EQDialog.h"
#include "corvane/dialogs/InDelDialog.h"
#include "corvane/dialogs/SignalDialog.h"

namespace corvane {

CChannelDialogFactory::CChannelDialogFactory(QWidget* parent, const ModelDescriptor& model)
    : parent_(parent), model_(model)
{
    SetOpener(ChannelDialogKind::Eq, &CChannelDialog::OpenNew<CEQDialog>);
    SetOpener(ChannelDialogKind::Delay, &CChannelDialog::OpenNew<CInDelDialog>);
    SetOpener(ChannelDialogKind::Signal, &CChannelDialog::OpenNew<CSignalDialog>);
}

void CChannelDialogFactory::SetDocument(CAudioData* settings, CDrawMap* curves)
{
    settings_ = settings;
    curves_ = curves;
}

void CChannelDialogFactory::SetOpener(ChannelDialogKind kind, Opener opener)
{
    openers_[static_cast<std::size_t>(kind)] = std::move(opener);
}

IChannelDialog* CChannelDialogFactory::OpenChannelDialog(ChannelDialogKind kind, int channel,
                                                         IChannelDialogHost& host)
{
    const Opener& opener = openers_[static_cast<std::size_t>(kind)];
    // A null curve display is passed on as it is; only a missing opener or document stops the
    // open.
    if (!opener || !settings_)
        return nullptr;
    // A signal dialog is told its output.
    const int own = kind == ChannelDialogKind::Signal ? channel - kFirstOutputChannel : channel;
    return opener(parent_, settings_, own, model_, curves_, &host);
}

}  // namespace corvane
