/*
 * Ties one model's panel together: it builds the link, panel logic, link logic, files, program
 * transfer, channel copy and dialog objects and wires them with hooks. Completed link reads and
 * program recalls come back through those hooks to ShowReadBack and ShowRecalledSettings. These
 * refresh every strip, reload the curves and dialogs and repaint, while the edit being typed in
 * keeps its text. Window messages, ticks and the user's dialog choices are routed to the owning
 * object. Program, change-id and interface actions go ahead only when ActionsReady() is true.
 */
#include "corvane/panels/PanelSession.h"

#include "corvane/controls/DrawMapData.h"
#include "corvane/dialogs/CopyDlg.h"
#include "corvane/dialogs/DeviceDlg.h"
#include "corvane/dialogs/InterfaceDlg.h"
#include "corvane/dialogs/ProgramDlg.h"
#include "corvane/model/CorvaneDoc.h"
#include "corvane/model/CorvaneMessages.h"
#include "corvane/panels/CurveReload.h"
#include "platform/ui/TypedText.h"

namespace corvane {

CPanelSession::CPanelSession(const ModelDescriptor& model, CCorvaneDoc& document, CDrawMapData& curves,
                             const PanelSessionViews& views)
    : model_(model),
      document_(document),
      curves_(curves),
      view_(views.panel),
      buttons_(views.dialogButtons),
      link_(model),
      logic_(model, document, curves, views.panel),
      linkLogic_(model, link_, document.GetSettings(), views.window, views.link),
      files_(document, views.dialogParent),
      transfer_(link_, document, model, linkLogic_, files_, views.programs),
      copy_(model, document.GetSettings(), curves, logic_, views.panel),
      dialogFactory_(views.dialogParent, model),
      dialogs_(model, *this, dialogFactory_)
{
    // The link is given the live settings after construction, as is the dialog factory below.
    link_.SetSettings(&document.GetSettings());
    files_.OnFirstUpdate();
    // The hooks capture `this`, so they call into this session's transfer and views.
    linkLogic_.SetLinkChangedHook([this](bool linked) { transfer_.OnLinkChanged(linked); });
    linkLogic_.SetReadBackHook([this] { ShowReadBack(); });
    transfer_.SetRecalledHook([this](bool bandsOn) { ShowRecalledSettings(bandsOn); });
    dialogFactory_.SetDocument(&document.GetSettings(), views.curveDisplay);
}

CPanelSession::~CPanelSession()
{
    // Open channel dialogs close quietly while the curve display and the
    // document are still there; then a panel that goes while linked (Esc,
    // another model) closes its port. The link's deferred boxes and the
    // program actions' deferred calls go with their objects.
    dialogs_.CloseAll();
    linkLogic_.CloseLink();
}

void CPanelSession::OnFirstUpdate()
{
    const bool loaded = document_.WasLoaded();
    logic_.OnFirstUpdate(!loaded);
    // A loaded document's curves are rebuilt from its records with bands passed as off. A new one
    // keeps the flat curves OnFirstUpdate set up.
    if (loaded)
        ReloadCurves(curves_, document_.GetSettings(), {model_.inputCount, model_.outputCount}, false);
}

void CPanelSession::Tick()
{
    // Each tick steps the program transfer before the link logic.
    transfer_.OnTick();
    linkLogic_.Tick();
}

bool CPanelSession::OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM)
{
    switch (msg) {
    case platform::WM_DEFAULT_COM_MSG:
        // The receive step never waits on the user: the link shows its
        // boxes after it.
        linkLogic_.OnSerialEvent(wParam);
        return true;
    case WM_LINK_DATA_COMPLETE: linkLogic_.OnLinkDataComplete(); return true;
    case WM_PROGRAM_NAMES_RECEIVED:
        // Both objects need the names: link logic first, then the transfer.
        linkLogic_.OnProgramNamesReceived();
        transfer_.OnProgramNamesReceived();
        return true;
    case WM_PROGRAM_RECALLED: transfer_.OnProgramRecalled(static_cast<int>(wParam)); return true;
    case WM_PROGRAM_RECEIVED: transfer_.OnProgramReceived(static_cast<int>(wParam)); return true;
    case WM_CHANGE_ID_ANSWERED: linkLogic_.OnChangeIdAnswered(static_cast<int>(wParam)); return true;
    case WM_INTERFACE_RECEIVED: linkLogic_.OnInterfaceReceived(); return true;
    // False leaves unhandled messages to the caller.
    default: return false;
    }
}

bool CPanelSession::LinkTo(const QString& port, int id)
{
    return linkLogic_.OpenLink(port, id);
}

bool CPanelSession::Unlink()
{
    return linkLogic_.CloseLink();
}

bool CPanelSession::PerformProgram(const ProgramChoice& choice)
{
    // Short-circuits: the transfer is never asked while actions are not ready, and the call
    // returns false.
    return ActionsReady() && transfer_.Perform(choice.action, choice.deviceRow, choice.pcRow, choice.name);
}

bool CPanelSession::CopyChannel(const CopyChoice& choice)
{
    if (!copy_.CopyChannel(choice.source, choice.target, choice.outputs))
        return false;
    // The copy's target is an output index when copying outputs, so it is turned into a channel
    // number before its open dialog is reloaded.
    dialogs_.ReloadChannel(choice.outputs ? kFirstOutputChannel + choice.target : choice.target);
    return true;
}

void CPanelSession::ApplyDeviceChoice(const DeviceChoice& choice)
{
    // A reconnect is not gated by ActionsReady; only the change-id action is, and any other action
    // is ignored.
    if (choice.action == DEVICE_RECONNECT) {
        // A reconnect it cannot do says why.
        linkLogic_.ReconnectTo(choice.foundId);
        return;
    }
    if (choice.action == DEVICE_CHANGE_ID && ActionsReady())
        linkLogic_.ChangeDeviceId(choice.newId);
}

void CPanelSession::WriteInterface(const InterfaceTexts& texts)
{
    if (!texts.Changed() || !ActionsReady())
        return;
    const auto edited = [](bool edited, const platform::ByteString& text) {
        // Only edited lines are passed as text; an unedited one goes as nullopt.
        return edited ? std::optional<QString>(QString::fromLatin1(text)) : std::nullopt;
    };
    linkLogic_.WriteInterface(edited(texts.edited1, texts.text1), edited(texts.edited2, texts.text2));
}

bool CPanelSession::OnBandDragged(int band)
{
    const int channel = logic_.OnBandDragged(band);
    // Nothing was written, so no dialog is told.
    if (channel < 0)
        return false;
    dialogs_.OnBandDragged(channel, band);
    return true;
}

void CPanelSession::OnCrossoverDragged(int output, int marker)
{
    const int dragged = logic_.OnCrossoverDragged(output, marker);
    if (dragged >= 0)
        dialogs_.OnCrossoverDragged(dragged);
}

void CPanelSession::OpenChannelDialog(ChannelDialogKind kind, int channel)
{
    dialogs_.Open(kind, channel);
}

void CPanelSession::ShowReadBack()
{
    // The edit the user is typing in keeps its text.
    const platform::CTextRefresh refresh;
    logic_.RefreshAllChannels();
    // Passes true for bands on, unlike the reload after a file load in OnFirstUpdate.
    ReloadCurves(curves_, document_.GetSettings(), {model_.inputCount, model_.outputCount}, true);
    view_.RedrawCurves();
    dialogs_.OnLinkReadComplete();
    view_.RepaintPanel();
}

void CPanelSession::ShowRecalledSettings(bool bandsOn)
{
    // A recall from the device ends while the user may be typing: that edit
    // keeps its text, as at the end of the read-back.
    const platform::CTextRefresh refresh;
    logic_.RefreshAllChannels();
    // The curves take their channel counts from the transfer's plan rather than from the model.
    ReloadCurves(curves_, document_.GetSettings(), transfer_.Plan().curves, bandsOn);
    view_.RedrawCurves();
    dialogs_.ReloadAll();
    view_.RepaintPanel();
}

void CPanelSession::ShowDialogButtonOpen(ChannelDialogKind kind, int channel)
{
    buttons_.ShowDialogButtonOpen(kind, channel);
}

void CPanelSession::ShowDialogButtonClosed(ChannelDialogKind kind, int channel)
{
    // A closing delay dialog restores the input's delay caption through the panel logic instead of
    // the buttons view.
    if (kind == ChannelDialogKind::Delay)
        logic_.RefreshDelayButton(channel);
    else
        buttons_.ShowDialogButtonClosed(kind, channel);
}

}  // namespace corvane
