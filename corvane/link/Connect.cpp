#include "corvane/link/Connect.h"

#include <QDebug>

#include <utility>

#include "corvane/model/DeviceIds.h"
#include "corvane/model/Frames.h"
#include "corvane/model/LinkFrames.h"
#include "platform/FrameCheck.h"

namespace corvane {

namespace {

CConnect::MessageHook& DefaultMessageHook()
{
    static CConnect::MessageHook hook;
    return hook;
}

}  // namespace

CConnect::CConnect() : boxes_("Corvane link", DefaultMessageHook())
{
    // The received program starts from the link's own defaults, which are
    // not the document's: inputs and outputs muted and inverted, no delay,
    // band gain 300, a high-pass at 20 and a low-pass at 240 of type 2.
    for (InputProgramPart& in : program_.inputs) {
        in.mute = 1;
        in.polarity = 1;
        in.delay = 0;
        in.gain = 400;
        in.firstFlag = 0;
        in.secondFlag = 0;
        in.name.clear();
        for (ProgramBand& band : in.bands)
            band = ProgramBand{300, 136, 0, 0, 0};
    }
    for (OutputProgramPart& out : program_.outputs) {
        out.mute = 1;
        out.polarity = 1;
        out.delay = 0;
        out.gain = 240;
        out.sourceMask = 1;
        out.spareByte = 0;
        for (ProgramBand& band : out.bands)
            band = ProgramBand{300, 136, 0, 0, 0};
        out.highPassFrequency = 20;
        out.highPassType = 2;
        out.highPassSlope = 0;
        out.lowPassFrequency = 240;
        out.lowPassType = 2;
        out.lowPassSlope = 0;
        out.limiterThreshold = 80;
        out.limiterAttack = 0;
        out.limiterRelease = 0;
        out.name.clear();
    }
    program_.programName.clear();
    FoundIdTable::Clear();
}

CConnect::~CConnect()
{
    ClearQueue();
    port_.Close();
}

void CConnect::SetDefaultMessageHook(MessageHook hook)
{
    DefaultMessageHook() = std::move(hook);
}

// ---- Port ----

int CConnect::OpenPort(const std::string& portName, platform::CWndTarget* window)
{
    if (port_.IsOpen())
        port_.Close();
    receiver_.Reset();
    window_ = nullptr;

    if (port_.Open(portName, window, 0, 0, 0, 0) != platform::kComOk) {
        ShowBox(QString::fromUtf8(kTextUnableToOpenPort), kLinkBoxIconError);
        return 0;
    }
    if (port_.Setup(platform::CComPort::kBaudRate, 8, platform::ComParity::None,
                    platform::ComStopBits::One) != platform::kComOk ||
        port_.SetupHandshaking(platform::ComHandshake::Off) != platform::kComOk ||
        port_.SetMask(platform::EV_ALL_EVENTS) != platform::kComOk) {
        // A line that will not take our settings is of no use: let it go.
        port_.Close();
        return 0;
    }
    window_ = window;
    return 1;
}

int CConnect::ClosePort()
{
    receiver_.Reset();
    const bool closed = port_.Close() == platform::kComOk;
    window_ = nullptr;
    return closed ? 1 : 0;
}

bool CConnect::IsPortOpen() const
{
    return port_.IsOpen();
}

bool CConnect::SendHead()
{
    const platform::CSendData* head = QueueHead();
    if (!head)
        return false;
    static constexpr std::uint8_t kPreamble = 0xFF;
    for (int i = 0; i < 3; ++i)
        port_.Write(&kPreamble, 1, nullptr, platform::CComPort::kWriteTimeoutMs);
    std::size_t written = 0;
    port_.Write(head->GetData(), static_cast<std::size_t>(head->GetLength()), &written,
                platform::CComPort::kWriteTimeoutMs);
    return written == static_cast<std::size_t>(head->GetLength());
}

// ---- Receiver ----

int CConnect::OnReceive()
{
    readLoop_.Run(port_, [this](std::span<const std::uint8_t> bytes) { OnBytes(bytes); });
    return 1;
}

void CConnect::OnBytes(const std::uint8_t* data, std::size_t size)
{
    if (data)
        receiver_.Feed(std::span<const std::uint8_t>(data, size));
}

void CConnect::ProcessFrame(std::span<const std::uint8_t> frame)
{
    if (platform::CheckFrame(frame, platform::kCorvaneFrameLayout) != platform::FrameStatus::Good)
        return;  // bad end byte or checksum: dropped without a word
    Header h;
    h.command = frame[1];
    h.deviceId = frame[2];
    h.program = frame[3];
    h.channel = frame[4];
    h.byte5 = frame[5];
    h.payloadLength = frame[kLengthIndex];
    Dispatch(h, frame.subspan(kPayloadIndex, h.payloadLength));
}

// ---- Boxes ----

void CConnect::DeferBox(const QString& text, unsigned flags)
{
    boxes_.Defer(text, flags);
}

void CConnect::ShowBox(const QString& text, unsigned flags)
{
    boxes_.Show(text, flags);
}

// ---- Requests ----

std::unique_ptr<platform::CSendData> CConnect::BuildSearchPing(int id)
{
    return corvane::BuildSearchPing(id);
}

std::unique_ptr<platform::CSendData> CConnect::BuildChangeId(int oldId, int newId)
{
    return corvane::BuildChangeId(oldId, newId);
}

std::unique_ptr<platform::CSendData> CConnect::BuildReadInterface(int id)
{
    return corvane::BuildReadInterface(id);
}

std::unique_ptr<platform::CSendData> CConnect::BuildInterfaceFrameCompact(int id) const
{
    return corvane::BuildInterfaceFrameCompact(id, interface1_, interface2_);
}

std::unique_ptr<platform::CSendData> CConnect::BuildInterfaceFrameWide(int id) const
{
    return corvane::BuildInterfaceFrameWide(id, interface1_, interface2_);
}

int CConnect::GetMeter(int i) const
{
    return i >= 0 && i < kLevelCount ? levels_[static_cast<std::size_t>(i)] : 0;
}

}  // namespace corvane
