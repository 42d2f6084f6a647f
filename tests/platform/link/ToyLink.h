#pragma once
// A toy program on the links' shared core, for either frame layout: request
// kind k on channel c is answered by kind k + 1 on channel c. It keeps every
// reply it handles and the boxes it shows.
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/LinkCore.h"
#include "support/FrameSeal.h"

namespace toylink {

using testsupport::Bytes;

// A toy frame: A5, kind, 1, 0, channel, zeros up to the length byte, N,
// payload, XOR, AA.
inline Bytes Frame(platform::FrameLayout layout, int kind, int channel, const Bytes& payload = {})
{
    Bytes header(layout.lengthIndex - 1, 0);
    header[0] = static_cast<std::uint8_t>(kind);
    header[1] = 1;
    header[3] = static_cast<std::uint8_t>(channel);
    return testsupport::SealedFrame(layout, header, payload);
}

// The frame with one 0xFF in front, as the receiver needs it.
inline Bytes Wire(const Bytes& frame)
{
    return testsupport::AfterFF(frame);
}

using testsupport::Cat;

inline bool ToyAnswers(std::span<const std::uint8_t> request, std::span<const std::uint8_t> reply)
{
    return reply[1] == request[1] + 1 && reply[4] == request[4];
}

inline constexpr std::array<std::uint8_t, 2> kToyPreamble{0xFF, 0x5A};

class ToyLink : public platform::CLinkCore {
public:
    explicit ToyLink(platform::FrameLayout layout = platform::kCorvaneFrameLayout)
        : CLinkCore({layout, kToyPreamble, &ToyAnswers, "Toy link"}), layout_(layout)
    {
        SetMessageHook([this](const QString& text, unsigned flags) { boxes.push_back({text, flags}); });
    }

    void Feed(const Bytes& bytes) { OnBytes(bytes.data(), bytes.size()); }
    void Queue(int kind, int channel)
    {
        Enqueue(std::make_unique<platform::CSendData>(Frame(layout_, kind, channel)));
    }
    // Queues `n` requests of kind `kind` on channel 0 and writes the first,
    // so that a reply of kind `kind` + 1 takes it off.
    void QueueWritten(int n, int kind = 0x10)
    {
        for (int i = 0; i < n; ++i)
            Queue(kind, 0);
        SendHead();
    }

    struct Box {
        QString text;
        unsigned flags;
    };
    std::vector<Box> boxes;
    std::vector<Bytes> replies;  // every reply handled, answering or not
    std::function<void()> inReply;
    int linksForgotten = 0;  // opens and closes of the port

protected:
    void ForgetLink() override { ++linksForgotten; }
    void OnReply(std::span<const std::uint8_t> frame, std::span<const std::uint8_t>) override
    {
        replies.emplace_back(frame.begin(), frame.end());
        if (inReply)
            inReply();
        RemoveAnsweredHead();
    }

private:
    platform::FrameLayout layout_;
};

}  // namespace toylink
