#include "brevik/link/Command.h"

#include <QDebug>

#include <utility>

#include "brevik/model/BrevikFrames.h"
#include "platform/FrameCheck.h"

namespace brevik {

namespace {

CCommand::MessageHook& DefaultMessageHook()
{
    static CCommand::MessageHook hook;
    return hook;
}

}  // namespace

CCommand::CCommand() : boxes_("Brevik link", DefaultMessageHook()) {}

CCommand::~CCommand()
{
    ClearQueue();
    port_.Close();
}

void CCommand::SetDefaultMessageHook(MessageHook hook)
{
    DefaultMessageHook() = std::move(hook);
}

// ---- Port ----

bool CCommand::OpenPort(const std::string& portName, platform::CWndTarget* owner)
{
    if (port_.IsOpen())
        port_.Close();
    receiver_.Reset();

    if (port_.Open(portName, owner, 0, 0, 0, 0) != platform::kComOk) {
        const QString text = QString::fromUtf8(kTextUnableToOpenPort);
        if (dispatching_ > 0)
            DeferBox(text, kCommandBoxIconError);
        else
            ShowBox(text, kCommandBoxIconError);
        return false;
    }
    if (port_.Setup(platform::CComPort::kBaudRate, 8, platform::ComParity::None,
                    platform::ComStopBits::One) != platform::kComOk)
        return false;
    if (port_.SetupHandshaking(platform::ComHandshake::Off) != platform::kComOk)
        return false;
    if (port_.SetMask(platform::EV_ALL_EVENTS) != platform::kComOk)
        return false;
    owner_ = owner;
    return true;
}

bool CCommand::ClosePort()
{
    receiver_.Reset();
    // A port that closed itself when its device went away still counts as
    // closed here, so the caller's own close goes through.
    const bool closed = port_.Close() == platform::kComOk;
    if (closed)
        owner_ = nullptr;
    return closed;
}

bool CCommand::IsPortOpen() const
{
    return port_.IsOpen();
}

bool CCommand::SendHead()
{
    const platform::CSendData* head = QueueHead();
    if (!head)
        return false;
    writtenHead_ = head;
    for (std::uint8_t b : kSendPreamble)
        port_.Write(&b, 1, nullptr, platform::CComPort::kWriteTimeoutMs);
    std::size_t written = 0;
    port_.Write(head->GetData(), static_cast<std::size_t>(head->GetLength()), &written,
                platform::CComPort::kWriteTimeoutMs);
    return written == static_cast<std::size_t>(head->GetLength());
}

// ---- Queue ----

void CCommand::DequeueHead()
{
    if (QueueHead() == writtenHead_)
        writtenHead_ = nullptr;
    queue_.DequeueHead();
}

void CCommand::ClearQueue()
{
    writtenHead_ = nullptr;
    queue_.ClearQueue();
}

bool CCommand::IsHeadWritten() const
{
    const platform::CSendData* head = QueueHead();
    return head && head == writtenHead_;
}

void CCommand::RemoveAnsweredHead()
{
    if (IsHeadWritten())
        DequeueHead();
}

// ---- Receiver ----

bool CCommand::OnReceive()
{
    readLoop_.Run(port_, [this](std::span<const std::uint8_t> bytes) { OnBytes(bytes); });
    return true;
}

void CCommand::OnBytes(const std::uint8_t* data, std::size_t size)
{
    if (data)
        receiver_.Feed(std::span<const std::uint8_t>(data, size));
}

void CCommand::ProcessFrame(std::span<const std::uint8_t> frame)
{
    if (platform::CheckFrame(frame, platform::kBrevikFrameLayout) != platform::FrameStatus::Good)
        return;  // bad end byte or checksum: dropped without a word
    Header h;
    h.type = frame[1];
    h.status = frame[2];
    h.b3 = frame[3];
    h.block = frame[4];
    h.code = frame[5];
    h.parameter = frame[6];
    h.payloadLength = frame[kBrevikLengthIndex];
    ++dispatching_;
    ParseReply(h, frame.subspan(kBrevikPayloadIndex, h.payloadLength));
    --dispatching_;
}

// ---- Boxes ----

void CCommand::DeferBox(const QString& text, unsigned flags)
{
    boxes_.Defer(text, flags);
}

void CCommand::ShowBox(const QString& text, unsigned flags)
{
    boxes_.Show(text, flags);
}

void CCommand::Notify(platform::UINT msg)
{
    if (owner_)
        platform::SendMessage(owner_, msg, 0, 0);
}

// ---- Values ----

int CCommand::GetMeter(int i) const
{
    return i >= 0 && i < kLevelCount ? levels_[static_cast<std::size_t>(i)] : 0;
}

int CCommand::GetDeviceValue(int i) const
{
    return i >= 0 && i < kDeviceValueCount ? deviceValues_[static_cast<std::size_t>(i)] : 0;
}

platform::ByteString CCommand::GetProgramName(int slot) const
{
    return slot >= 0 && slot < kProgramNameSlots ? programNames_[static_cast<std::size_t>(slot)]
                                                 : platform::ByteString();
}

}  // namespace brevik
