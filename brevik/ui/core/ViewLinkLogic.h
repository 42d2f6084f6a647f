#pragma once
// The main view's link to its processor, without widgets: connecting and
// disconnecting, the send timer that writes pending changes and the poll
// timer that asks for levels and temperature, the read-back of the device's
// settings after connecting, the temperature with its derating stages and
// the overheat mute, the protection alarm and the change of the device id.
// The view runs the dialogs, owns the two timers and hands the link logic the
// port's events and the link engine's messages; the link logic tells the view
// what to show through IViewLinkView.
//
// What the view calls when:
//   Connection button, not connected: close/forget the output dialog, run the
//       connection dialog; on OK Connect(port, id).   Connected: Disconnect().
//   WM_TIMER 1 and 2:                    OnTimer(id).
//   WM_DEFAULT_COM_MSG, the engine's messages (WM_READBACK_COMPLETE,
//       WM_LEVELS_UPDATED, WM_TEMPERATURE_RECEIVED, WM_DEVICE_ID_CHANGED,
//       WM_DEVICE_ID_KEPT) and
//       WM_PROTECTION_ALARM:             OnMessage(msg, wParam) (or the named
//       handlers one by one).
//   device-id button:                    MayChangeDeviceId() before running
//       the device-id dialog; on its OK ChangeDeviceId(port, new id).
//   source list changed:                 QueueSourceChange() after storing the
//       new source in the program.
//
// Everything runs on the user-interface thread. The engine's messages arrive
// nested inside its receive step; nothing here runs a modal loop there (the
// give-up box is deferred by the engine).
#include <QString>

#include <array>
#include <memory>
#include <optional>

#include "brevik/model/Audio_Data.h"
#include "brevik/ui/core/HeatHold.h"
#include "platform/QueueStepper.h"
#include "platform/wm/WindowMessages.h"

namespace platform {
class CSendData;
class CWndTarget;
}  // namespace platform

namespace brevik {

class CCommand;

inline constexpr platform::UINT ID_TIMER_SEND = 1;
inline constexpr platform::UINT ID_TIMER_POLL = 2;
inline constexpr unsigned kSendTimerMs = 200;
inline constexpr unsigned kPollTimerMs = 300;

// Texts of the view's buttons and boxes.
inline constexpr const char* kTextUnableToOpenComPort = "Unable to Open COM-Port";
inline constexpr const char* kCaptionConnecting = "Connecting";
inline constexpr const char* kCaptionUnConnected = "UnConnected";
inline constexpr const char* kLinkTextLink = "Link";
inline constexpr const char* kLinkTextUnLink = "UnLink";
// Button 1119 before a processor has reported its temperature.
inline constexpr const char* kTemperatureUnreadText = "21C(70F)";

// "7#": the device id as button 1121 shows it.
QString DeviceIdText(int id);
// "76℃(169F)": the temperature as button 1119 shows it.
QString TemperatureText(int celsius);
// The box shown when the device answered an id change with the id `id` it
// kept.
QString DeviceKeptIdText(int id);
// The box shown when the user asks for an id change while one still waits
// for the device's answer.
QString IdChangeWaitingText();
// The box shown when the user asks for an id change while the device's
// settings are being read back.
QString DeviceBeingReadText();
// The warning dialog's text for the device `id`; formatted each time it is
// shown, so it names the current id.
QString ProtectionWarningText(int id);

class IViewLinkView {
public:
    virtual ~IViewLinkView() = default;
    // ID_TIMER_SEND at 200 ms and ID_TIMER_POLL at 300 ms: both run or neither.
    virtual void RunTimers(bool run) = 0;
    // Button 1093.
    virtual void ShowConnectionCaption(const QString& caption) = 0;
    // Button 1118 ("Link" / "UnLink").
    virtual void ShowLinkText(const QString& text) = 0;
    // Button 1121 ("7#").
    virtual void ShowDeviceId(const QString& text) = 0;
    // Button 1119 ("76℃(169F)").
    virtual void ShowTemperature(const QString& text) = 0;
    // The LED: green and blinking, or red and steady.
    virtual void ShowLed(bool green) = 0;
    // Lamp 1042 + output (0..3).
    virtual void ShowLevel(int output, int level) = 0;
    // The MUTE button of output 0..3: "On" when on, "Mute" when muted.
    virtual void ShowMute(int output, bool on) = 0;
    // The read-back runs (true) or has ended: the source list waits while
    // it runs (the read gives the device's source).
    virtual void ShowWaiting(bool wait) = 0;
    // The device's settings have landed in the program: the panel, the
    // title, the graph and any open input or output dialog show it again.
    virtual void ShowReadBack() = 0;
    // A derating stage changed: the graph is redrawn and an existing output
    // dialog gets the text, is refreshed and shown without activating.
    virtual void ShowDerating(const QString& text) = 0;
    // The "Warning" dialog, shown without activating; its text is
    // ProtectionWarningText(deviceId).
    virtual void ShowProtectionWarning(int deviceId) = 0;
    // The "UpSuccessFul" notice, shown without activating.
    virtual void ShowReadbackNotice() = 0;
};

class CViewLinkLogic {
public:
    // `window` (the view) gets the port's events and the engine's messages;
    // `view` is told while the read-back runs (ShowWaiting) and when the
    // device's settings have landed in `program` (ShowReadBack).
    CViewLinkLogic(CCommand& link, CAudio_Data& program, platform::CWndTarget& window, IViewLinkView& view);
    ~CViewLinkLogic();
    CViewLinkLogic(const CViewLinkLogic&) = delete;
    CViewLinkLogic& operator=(const CViewLinkLogic&) = delete;

    // ---- link ----
    // Opens `port` for device `deviceId` after the connection dialog's OK:
    // ends an id change made while not connected, queues the source and
    // channel read requests behind whatever waits and starts the timers. A
    // port that will not open is reported by the engine; false then.
    bool Connect(const QString& port, int deviceId);
    // Closes the link: queue emptied, timers stopped, not-connected look.
    // False when not connected.
    bool Disconnect();
    // One tick of ID_TIMER_SEND or ID_TIMER_POLL; another id is ignored.
    void OnTimer(platform::UINT id);
    // A port event: received characters go to the engine.
    void OnSerialEvent(platform::WPARAM wParam);
    // The view's message handler hands everything on: true when the message
    // was one of the link logic's (the port's event, the engine's messages and
    // WM_PROTECTION_ALARM).
    bool OnMessage(platform::UINT msg, platform::WPARAM wParam);

    // ---- the engine's messages ----
    void OnReadbackComplete();
    void OnLevelsUpdated();
    void OnTemperature();
    void OnProtectionAlarm();
    void OnDeviceIdChanged();
    // The device answered the id frame with a status reply naming `keptId`
    // (anything but 0): the change did not take. The program's id returns to
    // the one before the change, frames already built for the new id go to
    // that one, a box naming `keptId` says so (once the receive step has
    // returned) and an id-change state ends as at a confirmation.
    void OnDeviceIdKept(int keptId);

    // ---- commands ----
    // After the device-id dialog's OK. Connected: the id frame is queued and
    // the program's id switches at once. Not connected: `port` is opened for
    // the change alone (the id-change state) and the timers run. The button
    // shows the new id once the device confirms it. False when nothing was
    // queued: the port will not open (the engine says so), or
    // MayChangeDeviceId refuses (its box says why).
    // A device that answers with another id keeps it: OnDeviceIdKept.
    bool ChangeDeviceId(const QString& port, int newId);
    // True when an id change may start; the view asks before it runs the
    // device-id dialog. Otherwise a box says why and the answer is false:
    // - the read-back runs: the device is read at the id the link opened
    //   with, and the program's id would switch under the read; the user
    //   asks again once the device has been read;
    // - another change still waits for the device's answer (at most until
    //   the queue step gives it up): the user asks again knowing how the
    //   first one ended, instead of a second change going out later on its
    //   own, from an id that depends on that ending.
    bool MayChangeDeviceId();
    // Connected and not reading back: queues the source frame of the
    // program's current source. True when queued.
    bool QueueSourceChange();

    // ---- state ----
    bool IsConnected() const { return connected_; }
    bool IsReadingBack() const { return readingBack_; }
    // The port is open for a device-id change made while not connected.
    bool IsIdChangeState() const { return idChangeState_; }
    bool IsIdChangePending() const { return pendingId_.has_value(); }
    int DeviceId() const { return deviceId_; }
    const QString& PortName() const { return port_; }
    int Temperature() const { return temperature_; }
    int Protection() const { return protection_; }
    // " " until the first derating stage changes.
    const QString& DeratingText() const { return deratingText_; }
    bool IsOverheated() const { return hold_.IsHot(); }

private:
    void Queue(std::unique_ptr<platform::CSendData> frame);
    // What a link to a processor starts from, once its port is open: what
    // the program knows of that processor (port and id) and nothing of
    // another's (CHeatHold::LinkStarts); a processor other than the last
    // link's shows no levels, temperature or derating stage until it reports
    // its own.
    void StartLink(const QString& port, int deviceId);
    // The device id the program's frames carry and the engine's reports
    // come from.
    void Address(int deviceId);
    void ReadAllFromDevice(int b3);
    void QueuePoll();
    void QueueNextDirty();
    void AfterStep(platform::LinkStep step);
    void GiveUp();
    // Port closed, queue emptied, timers stopped; the connected look goes.
    void CloseLink();
    void ShowClosed();
    // The read-back ends once output 3's request has left the queue: the
    // device answered it whole, or the link closed.
    void CheckReadBackEnd();
    void EndReadBack();
    // A pending id change is dropped: the program's id returns.
    void DropIdChange();
    // The id change made without a connection has been answered: the port
    // closes and the timers stop.
    void EndIdChangeState();
    void SetDerating(const char* text);
    // The temperature, protection byte and derating stages as before any
    // processor reported them.
    void ForgetTemperature();

    CCommand& link_;
    CAudio_Data& program_;
    platform::CWndTarget& window_;
    IViewLinkView& view_;
    platform::CQueueStepper stepper_;

    bool connected_ = false;
    bool idChangeState_ = false;
    bool readingBack_ = false;
    // Output 3's read request has been written at least once.
    bool lastReadbackWritten_ = false;
    QString port_;
    int deviceId_ = 0;
    // The port of the last device-id change.
    QString idChangePort_;
    std::optional<int> pendingId_;
    int previousId_ = 0;
    // 0: the next poll asks for the levels, 1: for the temperature.
    int pollToggle_ = 0;

    int temperature_ = 0;
    int protection_ = 0;
    bool stage3_ = false;
    bool stage6_ = false;
    bool stage9_ = false;
    // The heat's hold on the outputs, for the processor it belongs to.
    CHeatHold hold_;
    QString deratingText_ = QStringLiteral(" ");
};

}  // namespace brevik
