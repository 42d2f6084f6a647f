#include "corvane/panels/PanelLinkLogic.h"

#include <algorithm>

#include "corvane/link/Connect.h"
#include "corvane/model/AudioData.h"
#include "corvane/model/ChannelLayout.h"
#include "corvane/model/ChannelNames.h"
#include "corvane/model/DeviceIds.h"
#include "corvane/model/FrameFamily.h"
#include "corvane/model/ModelTable.h"
#include "corvane/panels/PanelDescription.h"
#include "platform/wm/WndTarget.h"

namespace corvane {

namespace {

constexpr int kLastProgram = 30;

QString IdText(int id)
{
    return QString::asprintf("%d#", id);
}

}  // namespace

QString DeviceKeptIdText(int id)
{
    return QString::asprintf("The Device Kept Its ID %d#", id);
}

QString ReconnectRefusedText(ReconnectRefusal why, int id)
{
    switch (why) {
    case ReconnectRefusal::None: break;
    case ReconnectRefusal::NotLinked: return QStringLiteral("Not Linked: Press Connection First, Then Re_Connect");
    case ReconnectRefusal::Waiting: return QStringLiteral("Wait For The Device To Answer The ID Change");
    case ReconnectRefusal::NoneChosen: return QStringLiteral("Please Choose A Found Device ID To Re_Connect To");
    case ReconnectRefusal::NotFound:
        return QString::asprintf("Device ID %d Was Not Found: Search ID In The Connection Dialog", id);
    }
    return {};
}

platform::ByteString InterfaceTextFor(const QString& text, int limit)
{
    // Blanks are kept where they were typed: the device centres the text
    // with them.
    return FilterName(text, limit).toLatin1().toStdString();
}

CPanelLinkLogic::CPanelLinkLogic(const ModelDescriptor& model, CConnect& link, CAudioData& settings,
                                 platform::CWndTarget& window, IPanelLinkView& view)
    : model_(model),
      panel_(DescribePanel(model)),
      family_(FrameFamilyOf(model)),
      link_(link),
      settings_(settings),
      window_(window),
      view_(view),
      stepper_(link, platform::kCorvanePanelPolicy)
{
    stepper_.SetPollHook([this] { QueuePoll(); });
    stepper_.SetNextChangedHook([this] { QueueNextChanged(); });
}

void CPanelLinkLogic::Queue(std::unique_ptr<platform::CSendData> frame)
{
    if (!frame)
        return;
    link_.Enqueue(std::move(frame));
}

// ---- link ------------------------------------------------------------------

bool CPanelLinkLogic::OpenLink(const QString& port, int id)
{
    port_ = port;
    if (!link_.OpenPort(port.toStdString(), &window_)) {
        // The header keeps what it showed: an unlinked panel names no device.
        linked_ = false;
        link_.ShowBox(QString::fromUtf8(kTextUnableToOpenComPort), kLinkBoxOk);
        view_.ShowConnectionCaption(QString::fromUtf8(kCaptionConnection));
        return false;
    }
    linked_ = true;
    view_.ShowPort(port);
    view_.ShowConnectionCaption(QString::fromUtf8(kCaptionUnconnect));
    StartDeviceLink(id);
    view_.RunTickTimer(true);
    return true;
}

void CPanelLinkLogic::StartDeviceLink(int id)
{
    // Nothing learnt from the processor linked before is shown or sent as
    // this one's: it is asked for its texts, its program names and its
    // live settings, as at a first link.
    deviceId_ = id;
    SetCurrentDeviceId(id);
    settings_.SetDeviceId(id);
    view_.ShowDeviceId(IdText(id));
    link_.ClearQueue();
    link_.ForgetDevice();
    // Interface edits that waited for the last device's texts were its own.
    waitingText1_.reset();
    waitingText2_.reset();
    ShowLamps();
    // The LED and the link text wait for this device's read, as at a first
    // link.
    view_.ShowLed(false);
    view_.ShowLinkText(QString::fromUtf8(kLinkTextUnlink));
    view_.ShowModelText(QString::fromLatin1(link_.GetInterface2()));
    Queue(family_.BuildReadInterface(id));
    for (int program = 0; program <= kLastProgram; ++program)
        Queue(family_.BuildReadProgramName(program));
    StartRead();
    if (linkChanged_)
        linkChanged_(true);
}

void CPanelLinkLogic::StartRead()
{
    changeIdWaiting_ = false;
    ClearChangedFlags();
    RequestAllChannels();
    stepper_.Reset();
    drained_ = false;
    burstStart_ = 0;
    burstStep_ = 0.0;
}

void CPanelLinkLogic::ClearChangedFlags()
{
    // What the user commits from now on is the user's during the read.
    settings_.ClearUserMarks();
    settings_.SetAllChanged(0);
    settings_.SetSourceChanged(0);
    for (int i = 0; i < CInDataRoute::kCount; ++i) {
        settings_.GetInput(i)->SetWholeChanged(0);
        settings_.GetInput(i)->SetGateChanged(0);
    }
    for (int i = 0; i < COutDataRoute::kCount; ++i)
        settings_.GetOutput(i)->SetWholeChanged(0);
}

void CPanelLinkLogic::RequestAllChannels()
{
    if (!linked_)
        return;
    // Every channel is asked for, whatever the model shows.
    for (int channel = 0; channel < kChannelCount; ++channel)
        Queue(family_.BuildQueryChannel(settings_, channel, 0));
    Queue(family_.BuildReadInputSource(settings_));  // none on Compact
}

bool CPanelLinkLogic::CloseLink()
{
    if (!linked_)
        return false;
    link_.ClosePort();
    linked_ = false;
    if (changeIdWaiting_) {
        // The change was never answered: the old id returns.
        settings_.SetDeviceId(changeFromId_);
        view_.ShowDeviceId(IdText(changeFromId_));
    }
    changeIdWaiting_ = false;
    waitingText1_.reset();
    waitingText2_.reset();
    link_.ClearQueue();
    stepper_.Reset();
    burstStart_ = 0;
    burstStep_ = 0.0;
    view_.RunTickTimer(false);
    view_.ShowProgress(0);
    ShowLamps();  // dark: the closed port reports no level
    ShowUnlinked();
    if (linkChanged_)
        linkChanged_(false);
    return true;
}

void CPanelLinkLogic::ShowUnlinked()
{
    view_.ShowConnectionCaption(QString::fromUtf8(kCaptionConnection));
    view_.ShowLed(false);
    view_.ShowLinkText(QString::fromUtf8(kLinkTextUnlink));
}

void CPanelLinkLogic::LoseLink()
{
    if (!CloseLink())
        return;
    // A tick or a receive step may run inside a nested event loop: the box
    // waits for the step to return.
    link_.DeferBox(QString::fromUtf8(kTextUnableToOpenComPort), kLinkBoxOk);
}

void CPanelLinkLogic::QueuePoll()
{
    // The poll hook is asked only on an empty queue: whatever the link start
    // queued has been answered or given up.
    drained_ = true;
    changeIdWaiting_ = false;
    Queue(family_.BuildMeterPoll(settings_));
}

void CPanelLinkLogic::HoldChangesUntilDrained()
{
    if (linked_)
        drained_ = false;
}

void CPanelLinkLogic::QueueNextChanged()
{
    // Until a read has drained, an edit would go out with the record's
    // values from before the read; behind a change-id request it would be
    // cleared by the request's reply. It waits in its flag.
    if (!drained_ || changeIdWaiting_)
        return;
    Queue(family_.NextChangedFrame(settings_));
}

void CPanelLinkLogic::Tick()
{
    if (!linked_)
        return;
    if (stepper_.PollStep() == platform::LinkStep::Lost) {
        LoseLink();
        return;
    }
    ShowLamps();
    ShowProgressFor(link_.QueueSize());
    if (stepper_.Step() == platform::LinkStep::Lost)
        LoseLink();
}

void CPanelLinkLogic::ShowLamps()
{
    if (!panel_.lamps)
        return;
    for (const StripControls& strip : panel_.strips)
        if (strip.lamp != kNoControl)
            view_.ShowLevel(strip.channel, link_.ReportedMeter(strip.channel));
}

void CPanelLinkLogic::ShowProgressFor(int waiting)
{
    const int full = model_.progressMax;
    if (waiting < 2) {
        burstStart_ = 0;
        view_.ShowProgress(full);
        return;
    }
    if (burstStart_ == 0) {
        burstStart_ = waiting;
        burstStep_ = static_cast<double>(full) / waiting;
    }
    // Frames queued during a burst make the queue longer than at its start.
    const int position = static_cast<int>((burstStart_ - waiting) * burstStep_ + 0.5);
    view_.ShowProgress(std::clamp(position, 0, full));
}

void CPanelLinkLogic::OnSerialEvent(platform::WPARAM wParam)
{
    const unsigned events = platform::LoWord(wParam);
    if (events & platform::EV_RXCHAR)
        link_.OnReceive();
    if ((events & platform::EV_ERR) && (platform::HiWord(wParam) & platform::CE_IOE))
        LoseLink();  // the line went away
}

void CPanelLinkLogic::OnLinkDataComplete()
{
    if (readBack_)
        readBack_();
    view_.ShowModelText(QString::fromLatin1(link_.GetInterface2()));
    if (!linked_)
        return;
    if (!model_.ledOnProgramNames)
        view_.ShowLed(true);
    view_.ShowLinkText(QString::fromUtf8(kLinkTextLink));
}

void CPanelLinkLogic::OnProgramNamesReceived()
{
    if (linked_ && model_.ledOnProgramNames)
        view_.ShowLed(true);
}

void CPanelLinkLogic::OnChangeIdAnswered(int idNow)
{
    changeIdWaiting_ = false;
    if (!linked_)
        return;
    if (idNow == changeFromId_) {
        // The device kept its id (another one on the line may have the new
        // one): nothing more goes to the new id.
        settings_.SetDeviceId(changeFromId_);
        view_.ShowDeviceId(IdText(changeFromId_));
        link_.DeferBox(DeviceKeptIdText(changeFromId_), kLinkBoxOk);
        return;
    }
    deviceId_ = settings_.GetDeviceId();
    SetCurrentDeviceId(deviceId_);
    view_.ShowDeviceId(IdText(deviceId_));
}

// ---- device id -------------------------------------------------------------

bool CPanelLinkLogic::ChangeDeviceId(int newId)
{
    if (!linked_ || changeIdWaiting_ || !IsValidDeviceId(newId))
        return false;
    const int oldId = settings_.GetDeviceId();
    if (newId == oldId)
        return false;
    Queue(family_.BuildChangeId(oldId, newId));
    changeIdWaiting_ = true;
    changeFromId_ = oldId;
    settings_.SetDeviceId(newId);
    view_.ShowDeviceId(IdText(newId));
    return true;
}

ReconnectRefusal CPanelLinkLogic::ReconnectTo(std::optional<int> foundId)
{
    ReconnectRefusal why = ReconnectRefusal::None;
    if (!linked_) {
        why = ReconnectRefusal::NotLinked;
    } else if (changeIdWaiting_) {
        why = ReconnectRefusal::Waiting;
    } else if (!foundId || *foundId == 0) {
        why = ReconnectRefusal::NoneChosen;
    } else {
        // The found list offers the table's entries, and a change of id
        // rewrites an entry to the device's new id under its old index.
        const std::vector<int> found = FoundIdTable::Found();
        if (!IsValidDeviceId(*foundId) || std::find(found.begin(), found.end(), *foundId) == found.end())
            why = ReconnectRefusal::NotFound;
    }
    if (why != ReconnectRefusal::None) {
        // The panel stays on its device, and the user is told so.
        link_.ShowBox(ReconnectRefusedText(why, foundId.value_or(0)), kLinkBoxOk);
        return why;
    }
    StartDeviceLink(*foundId);
    return ReconnectRefusal::None;
}

// ---- interface texts -------------------------------------------------------

platform::ByteString CPanelLinkLogic::Interface1() const
{
    return link_.GetInterface1();
}

platform::ByteString CPanelLinkLogic::Interface2() const
{
    return link_.GetInterface2();
}

int CPanelLinkLogic::InterfaceTextLimit() const
{
    return static_cast<int>(family_.InterfaceTextLength());
}

bool CPanelLinkLogic::ReadInterface()
{
    if (!linked_ || changeIdWaiting_)
        return false;
    Queue(family_.BuildReadInterface(settings_.GetDeviceId()));
    return true;
}

bool CPanelLinkLogic::InterfaceKnown() const
{
    return link_.InterfaceKnown();
}

bool CPanelLinkLogic::WriteInterface(const std::optional<QString>& text1, const std::optional<QString>& text2)
{
    if (changeIdWaiting_)
        return false;
    const int limit = InterfaceTextLimit();
    // A later edit of the same text wins over one still waiting.
    if (text1)
        waitingText1_ = InterfaceTextFor(*text1, limit);
    if (text2)
        waitingText2_ = InterfaceTextFor(*text2, limit);
    // Linked, a text the user left is written as the device holds it: the
    // edits wait until the device has sent its texts. Unlinked, the link
    // keeps them and nothing is queued: the next link start reads the
    // device's.
    if (!linked_ || link_.InterfaceKnown())
        WriteWaitingInterface();
    return true;
}

void CPanelLinkLogic::WriteWaitingInterface()
{
    if (!waitingText1_ && !waitingText2_)
        return;
    if (waitingText1_)
        link_.SetInterface1(*waitingText1_);
    if (waitingText2_)
        link_.SetInterface2(*waitingText2_);
    waitingText1_.reset();
    waitingText2_.reset();
    if (linked_)
        Queue(family_.BuildInterfaceFrame(settings_.GetDeviceId(), link_.GetInterface1(), link_.GetInterface2()));
    if (model_.interfaceShownAtOnce)
        view_.ShowModelText(QString::fromLatin1(link_.GetInterface2()));
}

void CPanelLinkLogic::OnInterfaceReceived()
{
    if (linked_)
        WriteWaitingInterface();
    view_.InterfaceTextsArrived();
}

}  // namespace corvane
