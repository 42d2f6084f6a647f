#pragma once
// One run of Corvane's receiver and reply handling over bytes from outside:
// shared by the libFuzzer program and by the seeded stream test of the
// normal suite.
//
// Input layout: byte 0 picks the model kind (bits 0-1), the channel-frame
// count (bit 2) and how the rest is read (bit 3); byte 1 how the panel window
// reacts to the link's messages (clearing the queue, closing the port,
// queueing more) and whether each reply finds the request it answers
// written at the head of the queue (bit 5), so that the handlers that store
// only an answer store what they are given; byte 2 seeds the sizes of the reads the line is cut into
// (1..150 bytes each, as the port hands them over).
//
// With bit 3 clear, everything after byte 2 is the line as it is. With bit 3
// set, it is a list of frames that the driver seals itself, so that a fuzzer
// gets past the checksum at once: command, program, channel, payload length
// (taken modulo 142), a damage byte (bit 0 spoils the XOR, bit 1 sends a
// single 0xFF before the frame instead of three, bit 2 puts a stray byte
// after it), then the payload.
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "corvane/link/Connect.h"
#include "corvane/model/AudioData.h"
#include "corvane/model/FrameFamily.h"
#include "corvane/model/Frames.h"
#include "corvane/model/ModelTable.h"
#include "fuzz/DriverSupport.h"
#include "corvane/model/CorvaneMessages.h"
#include "platform/wm/RecordingTarget.h"

namespace fuzzdriver {

struct RunResult {
    std::string violation;  // empty when every stored value kept its limits
    int boxes = 0;          // message boxes shown
    int messages = 0;       // messages the panel and dialog windows got
};

namespace detail {

// The panel's link; when `answerAll` is set, each reply as it arrives finds
// the request it answers alone in the queue and written.
class AnsweredLink : public corvane::CConnect {
public:
    using CConnect::CConnect;
    bool answerAll = false;

protected:
    void OnReply(std::span<const std::uint8_t> frame, std::span<const std::uint8_t> payload) override
    {
        if (answerAll && frame.size() > 4) {
            const int reply = frame[1];
            const int request = reply == corvane::CMD_DATA  ? corvane::CMD_QUERY
                                : reply == corvane::CMD_ACK ? corvane::CMD_SET
                                                            : reply;
            ClearQueue();
            Enqueue(corvane::MakeSendData(request, frame[2], frame[3], frame[4], 0, {}));
            SendHead();  // no port: nothing goes out, but the head counts as written
        }
        CConnect::OnReply(frame, payload);
    }
};

inline std::string CheckText(const platform::ByteString& text, std::size_t maxLength, const char* what)
{
    return fuzzsupport::CheckText(text, maxLength, what, fuzzsupport::Trimmed::BothEnds);
}

inline std::string CheckBand(unsigned gain, unsigned bandwidth, unsigned slope, unsigned type)
{
    if (gain > 400 || bandwidth > 59 || slope > 1 || type > 2)
        return "program band out of range";
    return {};
}

}  // namespace detail

// Limits every reply keeps, whatever the bytes were.
inline std::string CheckStores(const corvane::CConnect& link, const corvane::CAudioData& model)
{
    const corvane::ModelDescriptor* described = &link.Model();
    const corvane::CFrameFamily& family = corvane::FrameFamilyOf(*described);
    const bool wide = family.Variant() == corvane::ProtocolVariant::Wide;
    const int frequencyMax = family.FrequencyMax();
    for (int i = 0; i < 12; ++i)
        if (link.GetMeter(i) < 0 || link.GetMeter(i) > 255)
            return "level out of range";
    if (model.inputSource > 1)
        return "input source out of range";
    for (int i = 0; i < 4; ++i) {
        const corvane::CChInData& in = *model.GetInput(i);
        if (in.mute > 1 || in.polarity > 1 || in.switchByte > 1 || in.name.size() > 8)
            return "live input flag or name out of range";
        if (in.gain > described->gainMax)
            return "live input gain out of range";
        for (const corvane::EqBand& b : in.bands)
            if (b.type > 2 || b.frequency > frequencyMax || (!wide && (b.bandwidth > 59 || b.slope > 2)))
                return "live input band out of range";
    }
    for (int i = 0; i < 8; ++i) {
        const corvane::CChOutData& out = *model.GetOutput(i);
        if (out.mute > 1 || out.polarity > 1 || out.name.size() > 8)
            return "live output flag or name out of range";
        if (wide && (out.gain > described->gainMax || out.limiterThreshold > 400 || out.highPassSlope > 5 ||
                     out.lowPassSlope > 5 || out.highPassFrequency > frequencyMax ||
                     out.lowPassFrequency > frequencyMax))
            return "live Wide output out of range";
        if (!wide && (out.highPassSlope > 4 || out.lowPassSlope > 4 || out.highPassFrequency > frequencyMax ||
                      out.lowPassFrequency > frequencyMax))
            return "live Compact crossover out of range";
        if (out.highPassType > 2 || out.lowPassType > 2)
            return "live crossover type out of range";
        for (const corvane::EqBand& b : out.bands)
            if (b.type > 2 || b.frequency > frequencyMax || (!wide && b.bandwidth > 59))
                return "live output band out of range";
    }
    const corvane::ProgramRecord& p = link.GetProgramRecord();
    for (const corvane::InputProgramPart& in : p.inputs) {
        if (in.mute > 1 || in.polarity > 1 || in.firstFlag > 1 || in.name.size() > 8 ||
            in.gain > 560 || in.delay > 2555)
            return "program input out of range";
        for (const corvane::ProgramBand& b : in.bands)
            if (auto e = detail::CheckBand(b.gain, b.bandwidth, b.slope, b.type); !e.empty())
                return e;
    }
    for (const corvane::OutputProgramPart& out : p.outputs) {
        if (out.mute > 1 || out.polarity > 1 || out.name.size() > 8 || out.gain > 560 ||
            out.delay > 2555 || out.highPassFrequency > 20000 || out.lowPassFrequency > 20000 ||
            out.highPassType > 2 || out.lowPassType > 2 || out.highPassSlope > 3 ||
            out.lowPassSlope > 3 || out.limiterThreshold > 400 || out.limiterAttack > 106 ||
            out.limiterRelease > 5)
            return "program output out of range";
        for (const corvane::ProgramBand& b : out.bands)
            if (auto e = detail::CheckBand(b.gain, b.bandwidth, b.slope, b.type); !e.empty())
                return e;
    }
    for (const platform::ByteString& name : link.GetProgramNames())
        if (auto e = detail::CheckText(name, 12, "program name"); !e.empty())
            return e;
    if (auto e = detail::CheckText(model.GetProgramName(), 12, "live program name"); !e.empty())
        return e;
    if (auto e = detail::CheckText(link.GetInterface1(), 24, "interface text 1"); !e.empty())
        return e;
    if (auto e = detail::CheckText(link.GetInterface2(), 24, "interface text 2"); !e.empty())
        return e;
    return {};
}

// The frames of a framed input, sealed and preceded by their preamble.
inline std::vector<std::uint8_t> SealFrames(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> line;
    std::size_t at = 0;
    while (at + 5 <= size) {
        const std::uint8_t command = data[at];
        const std::uint8_t program = data[at + 1];
        const std::uint8_t channel = data[at + 2];
        const std::size_t n = data[at + 3] % 142u;
        const std::uint8_t damage = data[at + 4];
        at += 5;
        if (damage & 2)
            line.push_back(0xFF);
        else
            line.insert(line.end(), {0xFF, 0xFF, 0xFF});
        const std::size_t start = line.size();
        line.insert(line.end(), {0xA5, command, 1, program, channel, 0, static_cast<std::uint8_t>(n)});
        for (std::size_t i = 0; i < n; ++i)
            line.push_back(at + i < size ? data[at + i] : 0);
        at += n;
        fuzzsupport::EndFrame(line, start, damage, 0x40);
    }
    return line;
}

inline RunResult RunCorvaneReceiver(const std::uint8_t* data, std::size_t size)
{
    using corvane::ModelId;
    static constexpr ModelId kModels[] = {ModelId::Wenro, ModelId::Selka, ModelId::Tarvo, ModelId::Ulmo};
    RunResult result;
    if (size < 3)
        return result;
    const unsigned pick = data[0];
    const unsigned reactions = data[1];
    const unsigned seed = data[2] | 1u;
    data += 3;
    size -= 3;
    std::vector<std::uint8_t> sealed;
    if (pick & 8) {
        sealed = SealFrames(data, size);
        data = sealed.data();
        size = sealed.size();
    }

    corvane::CAudioData model;
    detail::AnsweredLink link(corvane::Describe(kModels[pick & 3]));
    link.answerAll = (reactions & 32) != 0;
    link.SetSettings(&model);
    link.SetChannelFrameCount((pick & 4) ? 10 : 12);
    link.SetMessageHook([&result](const QString&, unsigned) { ++result.boxes; });

    // A written frame has its to-send flag cleared, as the queue step leaves it.
    const auto queueOne = [&link](bool written) {
        auto frame = link.Family().BuildSearchPing(1);
        platform::CSendData* queued = frame.get();
        link.Enqueue(std::move(frame));
        if (written)
            queued->SetToSend(false);
    };

    // The panel window and the connection dialog, reacting as a panel might
    // from inside the link's messages.
    platform::RecordingTarget panel;
    platform::RecordingTarget dialog;
    panel.onMessage = [&](platform::UINT msg, platform::WPARAM, platform::LPARAM) -> platform::LRESULT {
        ++result.messages;
        if (msg == corvane::WM_LINK_DATA_COMPLETE && (reactions & 1))
            link.ClearQueue();
        if (msg == corvane::WM_PROGRAM_NAMES_RECEIVED && (reactions & 2))
            link.ClosePort();
        if (msg == corvane::WM_PROGRAM_RECALLED && (reactions & 4))
            queueOne(true);
        if (msg == corvane::WM_PROGRAM_RECEIVED && (reactions & 8))
            queueOne(false);  // an unwritten head that late replies must leave alone
        return 0;
    };
    dialog.onMessage = [&](platform::UINT, platform::WPARAM, platform::LPARAM) -> platform::LRESULT {
        ++result.messages;
        link.ClosePort();
        link.SetNotifyWindow(nullptr);
        return 0;
    };
    link.SetWindow(&panel);
    link.SetNotifyWindow(&dialog);
    for (int i = 0; i < 3; ++i)
        queueOne(i != 2);

    fuzzsupport::FeedInReads(data, size, seed, [&](const std::uint8_t* bytes, std::size_t n, unsigned drawn) {
        link.OnBytes(bytes, n);
        if (link.QueueSize() == 0)
            queueOne((drawn >> 8) & 1);
        if (link.GetWindow() == nullptr && (reactions & 16))
            link.SetWindow(&panel);  // "reopened"
    });
    QCoreApplication::processEvents();  // deferred boxes
    result.violation = CheckStores(link, model);
    return result;
}

}  // namespace fuzzdriver
