#pragma once
// A front panel's link to its processor, without widgets: opening and
// closing the link, the live read at link start, the 100 ms send cycle with
// its progress bar and level lamps, link loss, the end of the read, the
// device id actions and the interface texts. The panel widget runs the
// dialogs and owns timer 1; its session (PanelSession.h) hands the link logic the
// ticks, the port's events and the link's messages; the link logic tells the
// widgets what to show through IPanelLinkView.
//
// What the panel and its session call when:
//   Connection button, unlinked: run the connection dialog; on OK
//       OpenLink(dialog's port, dialog's id).       Linked: CloseLink().
//   timer 1 (started and stopped through IPanelLinkView::RunTickTimer): Tick().
//   WM_DEFAULT_COM_MSG:         OnSerialEvent(wParam).
//   WM_LINK_DATA_COMPLETE:      OnLinkDataComplete().
//   WM_PROGRAM_NAMES_RECEIVED:  OnProgramNamesReceived() (besides the program actions).
//   WM_CHANGE_ID_ANSWERED:      OnChangeIdAnswered(wParam).
//   WM_INTERFACE_RECEIVED:      OnInterfaceReceived().
//   device dialog OK:           ChangeDeviceId(new id) or ReconnectTo(selected found id).
//   interface dialog OK with a change: WriteInterface(the edited texts).
// While ActionsWait() holds, the Program, Copy, DeviceID and Interface
// buttons do nothing.
//
// Everything runs on the user-interface thread. OnLinkDataComplete,
// OnProgramNamesReceived and OnChangeIdAnswered run nested inside the
// link's receive step; nothing here runs a modal loop there, nor in a tick
// (the box of a link given up is deferred by the link).
#include <QString>

#include <functional>
#include <optional>

#include "corvane/panels/PanelLinkState.h"
#include "platform/Archive.h"
#include "platform/QueueStepper.h"
#include "platform/wm/WindowMessages.h"

namespace platform {
class CWndTarget;
}

namespace corvane {

class CAudioData;
class CConnect;
class CFrameFamily;
struct ModelDescriptor;
struct PanelDescription;

// The panel's own box on link loss and on a port that will not open.
inline constexpr const char* kTextUnableToOpenComPort = "Unable to Open COM-Port";
// Captions of the Connection button and of the link text.
inline constexpr const char* kCaptionConnection = "Connection";
inline constexpr const char* kCaptionUnconnect = "UnConnect";
inline constexpr const char* kLinkTextLink = "Link";
inline constexpr const char* kLinkTextUnlink = "UnLink";

// The box shown when the device answered a change-id request with its old
// id `id`.
QString DeviceKeptIdText(int id);

// Why a reconnect did not move the link, and the box that says so.
enum class ReconnectRefusal {
    None,         // done
    NotLinked,    // the panel is not linked
    Waiting,      // a change-id request waits for the device
    NoneChosen,   // no found id was selected
    NotFound,     // the id is not one the search found
};
QString ReconnectRefusedText(ReconnectRefusal why, int id);

// An interface text as the device takes it: printable ASCII only (other
// characters are left out), at most `limit` characters, blanks at either
// end kept as typed.
platform::ByteString InterfaceTextFor(const QString& text, int limit);

class IPanelLinkView {
public:
    virtual ~IPanelLinkView() = default;
    // Timer 1 at 100 ms: running while linked.
    virtual void RunTickTimer(bool run) = 0;
    // The Connection button's caption.
    virtual void ShowConnectionCaption(const QString& caption) = 0;
    // The LED: green and blinking, or red and still.
    virtual void ShowLed(bool green) = 0;
    // The header's link text ("Link" / "UnLink").
    virtual void ShowLinkText(const QString& text) = 0;
    // The header's id ("7#"), COM-port and model texts.
    virtual void ShowDeviceId(const QString& text) = 0;
    virtual void ShowPort(const QString& text) = 0;
    virtual void ShowModelText(const QString& text) = 0;
    // The send-progress bar, 0..the model's progressMax.
    virtual void ShowProgress(int position) = 0;
    // The level lamp of a channel (only channels with a lamp are given):
    // the level the device reported, or none: nothing lit.
    virtual void ShowLevel(int channel, std::optional<int> level) = 0;
    // The device's interface texts have arrived: an open interface dialog
    // shows them where the user has not typed.
    virtual void InterfaceTextsArrived() = 0;
};

class CPanelLinkLogic : public IPanelLinkState {
public:
    // `window` gets the port's events and the link's messages (the panel).
    CPanelLinkLogic(const ModelDescriptor& model, CConnect& link, CAudioData& settings,
                    platform::CWndTarget& window, IPanelLinkView& view);
    CPanelLinkLogic(const CPanelLinkLogic&) = delete;
    CPanelLinkLogic& operator=(const CPanelLinkLogic&) = delete;

    // ---- IPanelLinkState ----
    bool IsLinked() const override { return linked_; }
    // True while a change-id request waits for the device.
    bool ActionsWait() const override { return changeIdWaiting_; }
    void HoldChangesUntilDrained() override;

    // Told on link open and on a reconnect (true), on close and loss
    // (false): the program actions clear what depends on the link.
    void SetLinkChangedHook(std::function<void(bool linked)> hook) { linkChanged_ = std::move(hook); }
    // Told when the live read has ended: every strip, curve, name and input
    // delay button is to show its record again.
    void SetReadBackHook(std::function<void()> hook) { readBack_ = std::move(hook); }

    // ---- link ----
    // Opens the port for device `id`. On success the header shows the id
    // and the port, and the interface and program-name reads and the live
    // read are queued and the timer started. A port that will not open
    // shows "Unable to Open COM-Port", stays unlinked and leaves the header
    // and the device id as they were.
    bool OpenLink(const QString& port, int id);
    // Closes an open link: queue emptied, timer stopped, unlinked look. True
    // when a link was open.
    bool CloseLink();
    // One tick of timer 1. A link given up here shows its box from the event
    // loop, after the tick has returned.
    void Tick();
    // A port event: received characters go to the link; a vanished line
    // ends the link at once.
    void OnSerialEvent(platform::WPARAM wParam);
    void OnLinkDataComplete();
    void OnProgramNamesReceived();
    // The device answered the change-id request with the id it has now.
    // The old id: it kept that one, so the model's id and the header return
    // to it and a box says so (deferred: this runs inside the receive
    // step). Any other: the panel's id and CurrentDeviceId follow the
    // model's new id.
    void OnChangeIdAnswered(int idNow);

    // The panel's device id (CurrentDeviceId follows it).
    int DeviceId() const { return deviceId_; }
    const QString& PortName() const { return port_; }
    // Frames of a read (the link start, a reconnect or a program recall)
    // are still waiting before the next changed frame may go.
    bool ReadPending() const { return !drained_; }

    // ---- device id ----
    // Linked, not waiting and a different valid id: queues the change-id
    // request; the model's id and the header follow at once. True when
    // queued.
    bool ChangeDeviceId(int newId);
    // Moves the link to a device found by the search: `foundId` is the
    // selected entry of the found list (none, or 0: nothing was selected)
    // and must be an id the found-id table holds, one a change of id renamed
    // included. It starts as a link does
    // at OpenLink: the device's texts, program names and live settings are
    // read, the lamps are dark until it reports its levels and the program
    // actions are told of a new link. A reconnect that cannot be done shows
    // a box saying why and leaves the link where it was; the answer is why
    // (None when done).
    ReconnectRefusal ReconnectTo(std::optional<int> foundId);

    // ---- interface texts ----
    // The texts as the device last sent or was last given them; empty
    // until the device has sent them (InterfaceKnown).
    platform::ByteString Interface1() const;
    platform::ByteString Interface2() const;
    bool InterfaceKnown() const;
    // The longest text the model's device takes (24 or 15).
    int InterfaceTextLimit() const;
    // Linked and not waiting: asks the device for its texts again.
    bool ReadInterface();
    // Not waiting: the texts the user edited (a text not given is kept)
    // become the link's, held to the limit, and while linked both are
    // written to the device. Until the device has sent its texts, the
    // edits wait for them: a text the user did not edit is written only as
    // the device holds it. Wide panels show text 2 as the model text as
    // soon as it is known. False while actions wait.
    bool WriteInterface(const std::optional<QString>& text1, const std::optional<QString>& text2);
    // The device's texts have arrived: edits that waited for them are
    // written, and an open dialog shows them.
    void OnInterfaceReceived();

private:
    void Queue(std::unique_ptr<platform::CSendData> frame);
    // What a link to device `id` starts from, at OpenLink and at a
    // reconnect alike: the id shown and used, an empty queue, the link's
    // stores of the device forgotten, the lamps dark and the model text
    // the model's own until the device's comes, the interface,
    // program-name and live reads queued, the program actions told.
    void StartDeviceLink(int id);
    void RequestAllChannels();
    // Flags and marks of edits made while unlinked or before a reconnect are
    // dropped.
    void ClearChangedFlags();
    void StartRead();
    void ShowProgressFor(int waiting);
    void ShowLamps();
    void ShowUnlinked();
    void LoseLink();
    void QueuePoll();
    void QueueNextChanged();
    // The waiting interface edits into the link's texts and to the device.
    void WriteWaitingInterface();

    const ModelDescriptor& model_;
    const PanelDescription& panel_;
    const CFrameFamily& family_;
    CConnect& link_;
    CAudioData& settings_;
    platform::CWndTarget& window_;
    IPanelLinkView& view_;
    platform::CQueueStepper stepper_;
    std::function<void(bool)> linkChanged_;
    std::function<void()> readBack_;

    bool linked_ = false;
    QString port_;
    int deviceId_ = 1;
    // The read of the link start, a reconnect or a program recall has
    // drained the queue.
    bool drained_ = true;
    bool changeIdWaiting_ = false;
    // The id the last change-id request was addressed to.
    int changeFromId_ = 1;
    // Interface edits made before the device's texts arrived.
    std::optional<platform::ByteString> waitingText1_;
    std::optional<platform::ByteString> waitingText2_;
    // The send burst the progress bar shows: queue size at its start (0: no
    // burst runs) and bar units per frame.
    int burstStart_ = 0;
    double burstStep_ = 0.0;
};

}  // namespace corvane
