/*
 * Drives one serial link in the frame layout and preamble its traits give. It opens and sets up
 * the port, writes the head of the send queue behind the preamble, feeds what the port reads into
 * the frame receiver, and hands each frame that passes CheckFrame to OnReply. A reply that the
 * traits' answers test matches with the written head removes that head and records it in owed_
 * with its write count. writtenHead_ and headWrites_ track which queued frame went out and how
 * often. reply_ holds the frame being handled, and replying_ counts nested handling, during which
 * boxes are deferred.
 */
#include "platform/LinkCore.h"

#include <utility>

namespace platform {

CLinkCore::CLinkCore(const LinkTraits& traits)
    : traits_(traits),
      owed_(traits.answers),
      receiver_(traits.layout, [this](std::span<const std::uint8_t> frame) { ProcessFrame(frame); }),
      boxes_(traits.logName, DefaultMessageHook())
{
}

CLinkCore::~CLinkCore()
{
    ClearQueue();
    port_.Close();
}

// ---- Port ----

bool CLinkCore::OpenPort(const std::string& portName, CWndTarget* window)
{
    // window_ stays null unless both the open and the line setup succeed.
    window_ = nullptr;
    if (port_.IsOpen())
        port_.Close();
    // The receiver, what is owed and the link state are dropped before opening, so nothing from an
    // earlier port is matched against the new one.
    receiver_.Reset();
    owed_.Clear();
    ForgetLink();

    const QString unable = QString::fromUtf8(kLinkTextUnableToOpenPort);
    if (port_.Open(portName, window) != kComOk) {
        RaiseBox(unable, kLinkBoxIconError);
        if (const std::optional<PortDenial>& denial = port_.Denial())
            RaiseBox(PortDenialNote({*denial}), kLinkBoxIconWarning);
        return false;
    }
    if (SetUpLine(port_) != kComOk) {
        // A line that will not take our settings is of no use: let it go.
        port_.Close();
        RaiseBox(unable, kLinkBoxIconError);
        return false;
    }
    // Bytes waiting before the open are discarded, so the receiver hunts on fresh bytes only.
    port_.DiscardInput();
    window_ = window;
    return true;
}

long CLinkCore::SetUpLine(CComPort& port)
{
    if (const long r = port.Setup(CComPort::kBaudRate, 8, ComParity::None, ComStopBits::One); r != kComOk)
        return r;
    if (const long r = port.SetupHandshaking(ComHandshake::Off); r != kComOk)
        return r;
    return port.SetMask(EV_ALL_EVENTS);
}

bool CLinkCore::ClosePort()
{
    receiver_.Reset();
    owed_.Clear();
    window_ = nullptr;
    ForgetLink();
    return port_.Close() == kComOk;
}

bool CLinkCore::IsPortOpen() const
{
    return port_.IsOpen();
}

bool CLinkCore::SendHead()
{
    const CSendData* head = QueueHead();
    if (!head)
        return false;
    // A resend of the same head adds one, and a new head starts at 1: writing A twice gives 2,
    // then B after A gives 1.
    headWrites_ = head == writtenHead_ ? headWrites_ + 1 : 1;
    writtenHead_ = head;
    // Preamble and frame in one write: one wait for the line instead of one
    // per byte. The frame is the tail, so it went out whole when all did.
    const Bytes& frame = head->GetBytes();
    Bytes line;
    line.reserve(traits_.preamble.size() + frame.size());
    line.insert(line.end(), traits_.preamble.begin(), traits_.preamble.end());
    line.insert(line.end(), frame.begin(), frame.end());
    std::size_t written = 0;
    port_.Write(line.data(), line.size(), &written, CComPort::kWriteTimeoutMs);
    // Only a write of every byte counts; a short write returns false with the write already
    // counted.
    return written == line.size();
}

// ---- Queue ----

void CLinkCore::DequeueHead()
{
    // The marks are cleared only when the written head leaves, so writtenHead_ never names a frame
    // no longer queued.
    if (QueueHead() == writtenHead_) {
        writtenHead_ = nullptr;
        headWrites_ = 0;
    }
    queue_.DequeueHead();
}

void CLinkCore::ClearQueue()
{
    writtenHead_ = nullptr;
    headWrites_ = 0;
    owed_.Clear();
    queue_.ClearQueue();
}

bool CLinkCore::IsHeadWritten() const
{
    const CSendData* head = QueueHead();
    return head && head == writtenHead_;
}

int CLinkCore::ReaddressWaiting(std::uint8_t from, std::uint8_t to)
{
    constexpr std::size_t kIdIndex = 2;
    int changed = 0;
    for (int i = 0; i < queue_.QueueSize(); ++i) {
        CSendData* frame = queue_.At(i);
        // The frame already written stays as it went out, so a reply to it still matches, and
        // frames too short for the id byte are skipped. Each changed frame is resealed, because
        // the XOR covers the id byte.
        if (frame == writtenHead_ || frame->GetBytes().size() < 3 || frame->GetBytes()[kIdIndex] != from)
            continue;
        Bytes bytes = frame->GetBytes();
        bytes[kIdIndex] = to;
        SealFrame(bytes);
        frame->SetData(std::move(bytes));
        ++changed;
    }
    return changed;
}

const CSendData* CLinkCore::AnsweredHead() const
{
    // A head counts as answered only when it was written, a reply is being handled and the traits'
    // answers test accepts the pair. Without that test, nothing is ever answered.
    if (reply_.empty() || !IsHeadWritten())
        return nullptr;
    const CSendData* head = QueueHead();
    if (!traits_.answers || !traits_.answers(head->GetBytes(), reply_))
        return nullptr;
    return head;
}

bool CLinkCore::RemoveAnsweredHead()
{
    const CSendData* head = AnsweredHead();
    if (!head)
        return false;
    // owed_ and answered_ see the head before it is dequeued, while it is still queued.
    owed_.Owe(*head, reply_, headWrites_);
    if (answered_)
        answered_(*head);
    DequeueHead();
    return true;
}

// ---- Receiver ----

bool CLinkCore::OnReceive()
{
    readLoop_.Run(port_, [this](std::span<const std::uint8_t> bytes) {
        bytesRead_ += bytes.size();
        OnBytes(bytes);
    });
    return true;
}

void CLinkCore::OnBytes(const std::uint8_t* data, std::size_t size)
{
    // A null data pointer is ignored, whatever the size.
    if (data)
        receiver_.Feed(std::span<const std::uint8_t>(data, size));
}

void CLinkCore::ProcessFrame(std::span<const std::uint8_t> frame)
{
    if (CheckFrame(frame, traits_.layout) != FrameStatus::Good)
        return;  // bad end byte or checksum: dropped without a word
    // A handler may feed bytes of its own, so replies nest.
    const std::span<const std::uint8_t> outer = std::exchange(reply_, frame);
    const std::size_t header = traits_.layout.lengthIndex + 1;
    ++repliesHandled_;
    // A late answer owed for a head that is gone is struck off what is
    // owed; the handling below finds that it answers nothing.
    if (!AnsweredHead())
        owed_.TakeLateAnswer(frame);
    ++replying_;
    // The payload follows the header and is as long as the length byte says; CheckFrame already
    // proved the frame holds it. For a Corvane frame with N = 3, the header is 7 bytes, so the
    // payload is bytes 7..9 of 12.
    OnReply(frame, frame.subspan(header, frame[traits_.layout.lengthIndex]));
    --replying_;
    // Restoring reply_ lets the outer handler see its own frame again after a nested reply.
    reply_ = outer;
}

// ---- Boxes and messages ----

CLinkCore::MessageHook& CLinkCore::DefaultMessageHook()
{
    // A function-local static, so the hook exists before any link is built and
    // SetDefaultMessageHook can replace it.
    static MessageHook hook;
    return hook;
}

void CLinkCore::SetDefaultMessageHook(MessageHook hook)
{
    DefaultMessageHook() = std::move(hook);
}

void CLinkCore::RaiseBox(const QString& text, unsigned flags)
{
    // Boxes raised while a reply is handled are deferred, so none is shown in the middle of reply
    // handling.
    if (replying_ > 0)
        DeferBox(text, flags);
    else
        ShowBox(text, flags);
}

void CLinkCore::Notify(CWndTarget* target, UINT msg, WPARAM wParam)
{
    // A null target is skipped, so callers may pass window_ while no port is open.
    if (target)
        SendMessage(target, msg, wParam, 0);
}

}  // namespace platform
