#pragma once
// What a front panel runs once it has its document, without widgets: the
// panel's link and the logic objects over it, made and wired together in one
// place. The panel widget builds one session at its first update, hands it
// timer 1's ticks and the link's messages, and shows what the objects report
// through the views it gave the session.
//
//   link             CConnect over the document's live settings
//   Logic()          CPanelLogic: strips, names, curve drags (IPanelView)
//   LinkLogic()      CPanelLinkLogic: link, read, tick, device id, interface
//                    texts (IPanelLinkView)
//   Files()          CProgramFiles: the program files
//   Transfer()       CProgramTransfer: the program actions (IProgramReport),
//                    and the program dialog's IProgramActions; told of
//                    every link change by the link logic
//   Copy()           CChannelCopy: the Copy command's work
//   DialogFactory()  CChannelDialogFactory and ChannelDialogs()
//                    CChannelDialogSlots: the open channel dialogs
//                    (IChannelDialogButtons; an input's closed delay
//                    button is the panel logic's to show)
//
// What the panel calls when:
//   first update, once the session is its own:   OnFirstUpdate().
//   timer 1:                                       Tick().
//   any window message:                            OnMessage(); true when it
//       was the port's event or one of the link's messages and was handled.
//   Connection button: unlinked, the dialog's choice to LinkTo(port, id);
//       linked, Unlink().
//   the curve display's drags:                     OnBandDragged, OnCrossoverDragged.
//   the command dialogs' OK:                       PerformProgram, CopyChannel,
//       ApplyDeviceChoice, WriteInterface (each waits while ActionsReady() is
//       false; a reconnect refused then says so).
//
// The session itself shows the settings again when the link logic's live
// read has ended and when the program actions have recalled a program.
//
// Going, the session closes the open channel dialogs quietly, then the link.
#include <QString>

#include <memory>

#include "corvane/link/Connect.h"
#include "corvane/panels/ChannelCopy.h"
#include "corvane/panels/ChannelDialogFactory.h"
#include "corvane/panels/ChannelDialogSlots.h"
#include "corvane/panels/PanelLinkLogic.h"
#include "corvane/panels/PanelLogic.h"
#include "corvane/panels/ProgramFiles.h"
#include "corvane/panels/ProgramTransfer.h"
#include "platform/wm/WindowMessages.h"

class QWidget;

namespace platform {
class CWndTarget;
}

namespace corvane {

class CCorvaneDoc;
class CDrawMap;
class CDrawMapData;
struct CopyChoice;
struct DeviceChoice;
struct InterfaceTexts;
struct ProgramChoice;

// Who the session reports to: the window the port's events and the link's
// messages are posted to, and the views of each logic object. The dialog
// parent and the curve display are the panel's widgets (nullptr without
// widgets: no dialogs are made then unless a test gives its own openers).
struct PanelSessionViews {
    platform::CWndTarget& window;
    IPanelView& panel;
    IPanelLinkView& link;
    IProgramReport& programs;
    IChannelDialogButtons& dialogButtons;
    QWidget* dialogParent = nullptr;
    CDrawMap* curveDisplay = nullptr;
};

class CPanelSession : private IChannelDialogButtons {
public:
    // `curves` is the curve display's data, laid out by its owner.
    CPanelSession(const ModelDescriptor& model, CCorvaneDoc& document, CDrawMapData& curves,
                  const PanelSessionViews& views);
    ~CPanelSession() override;
    CPanelSession(const CPanelSession&) = delete;
    CPanelSession& operator=(const CPanelSession&) = delete;

    // The panel's first look: the panel logic's first update (a new document
    // converted, one read from a file shown as read, its curves reloaded).
    void OnFirstUpdate();

    // Timer 1: the program actions' step first (a drained store-all counts
    // before the link logic queues the next poll), then the link logic's.
    void Tick();
    // The port's event (WM_DEFAULT_COM_MSG) and the link's messages, sent
    // from inside its receive step, go to the link logic and the program
    // actions. False for every other message.
    bool OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam);

    // ---- link ----
    // Links to device `id` on `port` (remembered even when it will not
    // open); false when the port would not open.
    bool LinkTo(const QString& port, int id);
    // Unlinks; false when not linked.
    bool Unlink();
    bool IsLinked() const { return linkLogic_.IsLinked(); }

    // ---- commands ----
    // The program, copy, device id and interface commands wait while a
    // change-id request does.
    bool ActionsReady() const { return !linkLogic_.ActionsWait(); }
    // The program dialog's OK. True when the action ran.
    bool PerformProgram(const ProgramChoice& choice);
    // The copy dialog's OK: the copy, then the target's open dialogs show
    // it. True when copied.
    bool CopyChannel(const CopyChoice& choice);
    // The device dialog's OK: change the id or reconnect to a found one;
    // the panel's id follows the model's. A reconnect that cannot be done
    // says why in a box.
    void ApplyDeviceChoice(const DeviceChoice& choice);
    // The interface dialog's OK: the texts the user edited are written, the
    // others as the device holds them.
    void WriteInterface(const InterfaceTexts& texts);

    // ---- curve display ----
    // The current channel's band was dragged: true when a record was written
    // (its open EQ dialog shows the band).
    bool OnBandDragged(int band);
    // An output's crossover marker was dragged.
    void OnCrossoverDragged(int output, int marker);
    // Opens (or brings up) a channel's dialog of that kind.
    void OpenChannelDialog(ChannelDialogKind kind, int channel);

    // ---- showing again ----
    // After the live read: every strip and curve (every band switched on
    // first, so that a band switched off before the link shows the gain the
    // device holds), then the open dialogs; the text being typed stays.
    void ShowReadBack();
    // After a recall: every strip, the plan's curves, the open dialogs.
    void ShowRecalledSettings(bool bandsOn);

    // ---- the objects ----
    CConnect& Link() { return link_; }
    const CConnect& Link() const { return link_; }
    CPanelLogic& Logic() { return logic_; }
    CPanelLinkLogic& LinkLogic() { return linkLogic_; }
    CProgramFiles& Files() { return files_; }
    CProgramTransfer& Transfer() { return transfer_; }
    const CProgramTransfer& Transfer() const { return transfer_; }
    CChannelCopy& Copy() { return copy_; }
    CChannelDialogFactory& DialogFactory() { return dialogFactory_; }
    CChannelDialogSlots& ChannelDialogs() { return dialogs_; }

private:
    // IChannelDialogButtons: the panel's buttons, but an input's closed
    // delay button shows the input's delay again.
    void ShowDialogButtonOpen(ChannelDialogKind kind, int channel) override;
    void ShowDialogButtonClosed(ChannelDialogKind kind, int channel) override;

    const ModelDescriptor& model_;
    CCorvaneDoc& document_;
    CDrawMapData& curves_;
    IPanelView& view_;
    IChannelDialogButtons& buttons_;
    CConnect link_;
    CPanelLogic logic_;
    CPanelLinkLogic linkLogic_;
    CProgramFiles files_;
    CProgramTransfer transfer_;
    CChannelCopy copy_;
    // The dialogs go before what they were made with.
    CChannelDialogFactory dialogFactory_;
    CChannelDialogSlots dialogs_;
};

}  // namespace corvane
