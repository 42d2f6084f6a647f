#include "brevik/ui/core/ViewLinkLogic.h"

#include "brevik/link/Command.h"
#include "brevik/model/Audio_Data.h"
#include "brevik/model/BrevikFrames.h"
#include "brevik/model/BrevikMessages.h"
#include "platform/wm/WndTarget.h"

namespace brevik {

namespace {

// Derating stages: set at or above, cleared at or below (degrees Celsius).
constexpr int kStage3Set = 75;
constexpr int kStage3Clear = 72;
constexpr int kStage6Set = 85;
constexpr int kStage6Clear = 82;
constexpr int kStage9Set = 90;
constexpr int kStage9Clear = 87;

// The level lamps show the meters of the outputs, behind the inputs' four.
constexpr int kFirstOutputMeter = 4;

}  // namespace

QString DeviceIdText(int id)
{
    return QString::asprintf("%d#", id);
}

QString TemperatureText(int celsius)
{
    const int fahrenheit = static_cast<int>(celsius * 1.8 + 32 + 0.5);
    return QString::number(celsius) + QChar(0x2103) + QLatin1Char('(') + QString::number(fahrenheit) +
           QLatin1String("F)");
}

QString DeviceKeptIdText(int id)
{
    return QString::asprintf("DEVICE(%d) Kept Its Id!! Please Check It!!", id);
}

QString IdChangeWaitingText()
{
    return QStringLiteral("Device Id Change Still Waiting!! Please Wait!!");
}

QString DeviceBeingReadText()
{
    return QStringLiteral("Device Is Being Read!! Please Wait!!");
}

QString ProtectionWarningText(int id)
{
    return QString::asprintf("WARNING!!! DEVICE(%d) Has Protection!! Please Check It!!", id);
}

CViewLinkLogic::CViewLinkLogic(CCommand& link, CAudio_Data& program, platform::CWndTarget& window,
                               IViewLinkView& view)
    : link_(link),
      program_(program),
      window_(window),
      view_(view),
      stepper_(link, platform::kBrevikViewPolicy),
      hold_(program)
{
    stepper_.SetPollHook([this] { QueuePoll(); });
    stepper_.SetNextChangedHook([this] { QueueNextDirty(); });
    stepper_.SetWrittenHook([this](const platform::CSendData& frame) {
        if (frame.IsLastReadback())
            lastReadbackWritten_ = true;
        hold_.Written(frame);
    });
    // What the device answered is what it holds: the heat's hold goes by it.
    link_.SetAnsweredHook([this](const platform::CSendData& frame) { hold_.Answered(frame); });
}

CViewLinkLogic::~CViewLinkLogic()
{
    link_.SetAnsweredHook(nullptr);
}

void CViewLinkLogic::Queue(std::unique_ptr<platform::CSendData> frame)
{
    if (frame)
        link_.Enqueue(std::move(frame));
}

// ---- link ------------------------------------------------------------------

bool CViewLinkLogic::Connect(const QString& port, int deviceId)
{
    if (connected_)
        return false;
    if (idChangeState_) {
        // The change made without a connection gives way to the connection.
        link_.ClearQueue();
        DropIdChange();
        idChangeState_ = false;
        view_.RunTimers(false);
    }
    port_ = port;
    if (!link_.OpenPort(port.toStdString(), &window_))
        return false;  // the engine has said so
    StartLink(port, deviceId);
    return true;
}

void CViewLinkLogic::StartLink(const QString& port, int deviceId)
{
    connected_ = true;
    deviceId_ = deviceId;
    Address(deviceId);
    // What the program knows of this processor, the heat's hold among it,
    // and nothing of another's.
    if (!hold_.LinkStarts(port, deviceId, [this](int output, bool on) { view_.ShowMute(output, on); })) {
        for (int i = 0; i < kViewOutputs; ++i)
            view_.ShowLevel(i, 0);
        ForgetTemperature();
    }
    // Connecting does not send the PC's program to the device; from now on
    // the user's commits mark what the read-back must leave alone.
    program_.SetAllDirty(0);
    view_.ShowDeviceId(DeviceIdText(deviceId));
    view_.ShowConnectionCaption(QString::fromUtf8(kCaptionConnecting));
    view_.ShowLinkText(QString::fromUtf8(kLinkTextLink));
    view_.ShowLed(false);

    stepper_.Reset();
    Queue(program_.BuildReadRequest(0, BLOCK_SYSTEM, SYS_SOURCE));
    view_.RunTimers(true);
    ReadAllFromDevice(0);
}

void CViewLinkLogic::Address(int deviceId)
{
    program_.SetDeviceId(deviceId);
    link_.SetDeviceId(deviceId);
}

void CViewLinkLogic::ReadAllFromDevice(int b3)
{
    if (!connected_)
        return;
    Queue(program_.BuildReadRequest(b3, BLOCK_INPUT, program_.GetInput(0).GetChannelNumber()));
    for (int i = 0; i < kViewOutputs; ++i) {
        auto frame = program_.BuildReadRequest(b3, BLOCK_OUTPUT, program_.GetOutput(i).GetChannelNumber());
        frame->SetReadback(true);
        frame->SetLastReadback(i == kViewOutputs - 1);
        Queue(std::move(frame));
    }
    readingBack_ = true;
    lastReadbackWritten_ = false;
    view_.ShowWaiting(true);
}

bool CViewLinkLogic::Disconnect()
{
    if (!connected_)
        return false;
    CloseLink();
    return true;
}

void CViewLinkLogic::CloseLink()
{
    if (connected_)
        hold_.LinkEnds();
    if (link_.IsPortOpen())
        link_.ClosePort();
    connected_ = false;
    idChangeState_ = false;
    link_.ClearQueue();
    stepper_.Reset();
    DropIdChange();
    if (readingBack_)
        EndReadBack();
    view_.RunTimers(false);
    ShowClosed();
}

void CViewLinkLogic::ShowClosed()
{
    view_.ShowConnectionCaption(QString::fromUtf8(kCaptionUnConnected));
    view_.ShowLinkText(QString::fromUtf8(kLinkTextUnLink));
    view_.ShowLed(false);
}

void CViewLinkLogic::GiveUp()
{
    CloseLink();
    // A tick may run from inside a nested event loop: the box waits for the
    // step to return.
    link_.DeferBox(QString::fromUtf8(kTextUnableToOpenComPort), platform::kLinkBoxOk);
}

void CViewLinkLogic::OnTimer(platform::UINT id)
{
    if (!connected_ && !idChangeState_)
        return;
    if (id == ID_TIMER_SEND)
        AfterStep(stepper_.Step());
    else if (id == ID_TIMER_POLL)
        AfterStep(stepper_.PollStep());
}

void CViewLinkLogic::AfterStep(platform::LinkStep step)
{
    if (step == platform::LinkStep::Lost)
        GiveUp();
    else
        CheckReadBackEnd();
}

void CViewLinkLogic::QueuePoll()
{
    // Without a connection the device was never read back: nothing to poll.
    if (!connected_)
        return;
    Queue(pollToggle_ == 0 ? program_.BuildLevelPoll() : program_.BuildTemperaturePoll());
    pollToggle_ ^= 1;
}

void CViewLinkLogic::QueueNextDirty()
{
    // During the read-back an edit would go out with the values from before
    // it; without a connection nothing but the id frame goes.
    if (!connected_ || readingBack_)
        return;
    Queue(program_.SendNextDirty());
}

void CViewLinkLogic::OnSerialEvent(platform::WPARAM wParam)
{
    if (platform::LoWord(wParam) & platform::EV_RXCHAR)
        link_.OnReceive();
    CheckReadBackEnd();
}

bool CViewLinkLogic::OnMessage(platform::UINT msg, platform::WPARAM wParam)
{
    switch (msg) {
    case platform::WM_DEFAULT_COM_MSG: OnSerialEvent(wParam); return true;
    case WM_READBACK_COMPLETE: OnReadbackComplete(); return true;
    case WM_LEVELS_UPDATED: OnLevelsUpdated(); return true;
    case WM_TEMPERATURE_RECEIVED: OnTemperature(); return true;
    case WM_PROTECTION_ALARM: OnProtectionAlarm(); return true;
    case WM_DEVICE_ID_CHANGED: OnDeviceIdChanged(); return true;
    case WM_DEVICE_ID_KEPT: OnDeviceIdKept(static_cast<int>(wParam)); return true;
    default: return false;
    }
}

// ---- read-back -------------------------------------------------------------

void CViewLinkLogic::CheckReadBackEnd()
{
    if (!readingBack_ || !lastReadbackWritten_)
        return;
    // Only a reply or the link's end takes a written head off the queue.
    const platform::CSendData* head = link_.QueueHead();
    if (!head || !head->IsLastReadback())
        EndReadBack();
}

void CViewLinkLogic::EndReadBack()
{
    readingBack_ = false;
    lastReadbackWritten_ = false;
    view_.ShowWaiting(false);
}

void CViewLinkLogic::OnReadbackComplete()
{
    // A late or repeated dump after the read-back would overwrite edits.
    if (!connected_ || !readingBack_)
        return;
    // Each read stays at the head until the device answers it whole (a
    // reply of another length answers nothing), so every block before the
    // last has been read on this link; a block it did not read would hold
    // nothing of this device, and the read takes nothing then.
    bool whole = link_.HasRead(BLOCK_SYSTEM, SYS_SOURCE) && link_.HasRead(BLOCK_INPUT, 0);
    for (int i = 0; i < kViewOutputs; ++i)
        whole = whole && link_.HasRead(BLOCK_OUTPUT, i);
    if (!whole)
        return;
    const CAudio_Data& device = *link_.GetReceivedData();
    program_.SetSource(device.GetSource());
    // A field the user committed since the link started keeps its value and
    // its group stays pending, to go to the device once the read-back has
    // ended. Every other field, the untouched fields of those groups
    // included, takes the device's value.
    program_.GetInput(0).TakeDeviceValues(device.GetInput(0));
    for (int i = 0; i < kViewOutputs; ++i) {
        const CAudio_OutData& read = device.GetOutput(i);
        program_.GetOutput(i).TakeDeviceValues(read, hold_.TakeDeviceOnByte(i, read.GetOn()));
    }
    EndReadBack();
    view_.ShowReadBack();
    view_.ShowReadbackNotice();
    view_.ShowConnectionCaption(QString::fromUtf8(kCaptionConnecting));
    view_.ShowLed(true);
}

// ---- levels and temperature ------------------------------------------------

void CViewLinkLogic::OnLevelsUpdated()
{
    for (int i = 0; i < kViewOutputs; ++i)
        view_.ShowLevel(i, link_.GetMeter(kFirstOutputMeter + i));
}

void CViewLinkLogic::SetDerating(const char* text)
{
    deratingText_ = QString::fromUtf8(text);
    view_.ShowDerating(deratingText_);
}

void CViewLinkLogic::ForgetTemperature()
{
    temperature_ = 0;
    protection_ = 0;
    stage3_ = stage6_ = stage9_ = false;
    view_.ShowTemperature(QString::fromUtf8(kTemperatureUnreadText));
    if (deratingText_ != QLatin1String(" "))
        SetDerating(" ");
}

void CViewLinkLogic::OnTemperature()
{
    const int t = link_.GetTemperature();
    temperature_ = t;
    view_.ShowTemperature(TemperatureText(t));
    protection_ = link_.GetProtection();
    if (protection_ != 0)
        OnProtectionAlarm();

    // A jump of several stages passes through each transition in turn.
    if (!stage3_ && t >= kStage3Set) {
        stage3_ = true;
        SetDerating("-3");
    }
    if (stage3_ && t <= kStage3Clear) {
        stage3_ = stage6_ = stage9_ = false;
        SetDerating("0");
    }
    if (!stage6_ && t >= kStage6Set) {
        stage6_ = true;
        SetDerating("-6");
    }
    if (stage6_ && t <= kStage6Clear) {
        stage6_ = stage9_ = false;
        SetDerating("-3");
    }
    if (!stage9_ && t >= kStage9Set) {
        stage9_ = true;
        SetDerating("-9");
    }
    if (stage9_ && t <= kStage9Clear) {
        stage9_ = false;
        SetDerating("-6");
    }

    // The heat's mute is the program's hold on the outputs, not the user's
    // commit (CHeatHold).
    hold_.Temperature(t, [this](int output, bool on) { view_.ShowMute(output, on); });
}

void CViewLinkLogic::OnProtectionAlarm()
{
    view_.ShowProtectionWarning(program_.GetDeviceId());
}

// ---- device id -------------------------------------------------------------

bool CViewLinkLogic::MayChangeDeviceId()
{
    if (!readingBack_ && !pendingId_)
        return true;
    // The user's click, never a receive step: the box is shown at once.
    link_.ShowBox(readingBack_ ? DeviceBeingReadText() : IdChangeWaitingText(), platform::kLinkBoxOk);
    return false;
}

bool CViewLinkLogic::ChangeDeviceId(const QString& port, int newId)
{
    if (!MayChangeDeviceId())
        return false;
    if (!connected_) {
        if (!link_.OpenPort(port.toStdString(), &window_))
            return false;  // the engine has said so; the change stops here
        idChangeState_ = true;
        stepper_.Reset();
    }
    Queue(program_.BuildDeviceIdFrame(newId));
    previousId_ = program_.GetDeviceId();
    pendingId_ = newId;
    idChangePort_ = connected_ ? port_ : port;
    Address(newId);
    if (idChangeState_)
        view_.RunTimers(true);
    return true;
}

void CViewLinkLogic::OnDeviceIdChanged()
{
    // A confirmation nobody asked for keeps the id.
    if (!pendingId_)
        return;
    deviceId_ = *pendingId_;
    pendingId_.reset();
    Address(deviceId_);
    // The processor the heat's hold belongs to answers to its new id now.
    hold_.IdChanged(idChangePort_, previousId_, deviceId_);
    view_.ShowDeviceId(DeviceIdText(deviceId_));
    EndIdChangeState();
}

void CViewLinkLogic::OnDeviceIdKept(int keptId)
{
    if (!pendingId_)
        return;
    const int newId = *pendingId_;
    DropIdChange();
    // What was built for the new id since the change goes where the frames
    // went before it.
    link_.ReaddressWaiting(static_cast<std::uint8_t>(newId), static_cast<std::uint8_t>(previousId_));
    deviceId_ = previousId_;
    view_.ShowDeviceId(DeviceIdText(deviceId_));
    // The box names the device as it answered: before the first connection
    // the program's id is 0 and the device's own id is the one it kept.
    // Inside the receive step: the box waits for it to return.
    link_.DeferBox(DeviceKeptIdText(keptId), platform::kLinkBoxOk);
    EndIdChangeState();
}

void CViewLinkLogic::EndIdChangeState()
{
    if (!idChangeState_)
        return;
    idChangeState_ = false;
    link_.ClearQueue();
    link_.ClosePort();
    stepper_.Reset();
    view_.RunTimers(false);
}

void CViewLinkLogic::DropIdChange()
{
    if (!pendingId_)
        return;
    pendingId_.reset();
    Address(previousId_);
}

bool CViewLinkLogic::QueueSourceChange()
{
    if (!connected_ || readingBack_)
        return false;
    Queue(program_.BuildSourceFrame());
    return true;
}

}  // namespace brevik
