#pragma once
// One run of Brevik's receiver and reply parsers over bytes from outside:
// shared by the libFuzzer program and by the seeded stream test of the
// normal suite.
//
// Input layout: byte 0 says how the owner window reacts to the engine's
// messages (emptying the queue, closing the port, queueing more, feeding
// bytes from inside a handler) and, in its top three bits, the read-back
// output count (1..8); byte 1 seeds the sizes of the reads the rest is cut
// into (1..150 bytes each, as the port hands them over). Everything after
// byte 1 is the line, as it is when bit 0 of byte 1 is clear. When that bit
// is set, it is a list of frames that the driver seals itself, so that a
// fuzzer gets past the checksum at once: type, b3, block, code, payload
// length (taken modulo 140), a damage byte (bit 0 spoils the XOR, bit 1
// sends two 0xFF before the frame instead of one, bit 2 puts a stray byte
// after it), then the payload.
#include <QCoreApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "brevik/link/Command.h"
#include "brevik/model/BrevikFrames.h"
#include "fuzz/DriverSupport.h"
#include "brevik/model/BrevikMessages.h"
#include "platform/wm/RecordingTarget.h"

namespace brevikfuzz {

struct RunResult {
    std::string violation;  // empty when every stored value kept its limits
    int boxes = 0;          // message boxes shown
    int messages = 0;       // messages the owner window got
    std::string state;      // what the replies stored (not the queue), for comparisons
};

namespace detail {

inline std::string CheckText(const platform::ByteString& text, std::size_t maxLength, const char* what)
{
    return fuzzsupport::CheckText(text, maxLength, what, fuzzsupport::Trimmed::End);
}

inline std::string CheckChannel(const brevik::CChannelRecord& r, bool input)
{
    for (int k = 0; k < r.GetFilterCount(); ++k) {
        const brevik::CFilter& f = r.GetFilter(k);
        if (f.GetFrequency() < brevik::kMinFrequency || f.GetFrequency() > brevik::kMaxFrequency)
            return "filter frequency out of range";
        if (f.IsEqBand()) {
            if (f.GetGainIndex() < 0 || f.GetGainIndex() > brevik::kMaxEqGainIndex ||
                f.GetBandwidthIndex() < 0 || f.GetBandwidthIndex() > brevik::kMaxBandwidthIndex ||
                f.GetSlope() > brevik::kMaxShelfSlope || f.GetType() > brevik::kMaxBandType)
                return "band out of range";
        } else if (f.GetAlignment() > brevik::kMaxAlignment || f.GetSlope() > brevik::kMaxCrossoverSlope) {
            return "crossover out of range";
        }
    }
    if (r.GetOn() > 1 || r.GetPolarity() > 1 || r.GetDelay() < 0 || r.GetDelay() > brevik::kMaxDelayIndex)
        return "level block out of range";
    if (input && r.GetLevelAux() > 1)
        return "input level aux out of range";
    if (!input && (r.GetGain() < 0 || r.GetGain() > brevik::kMaxChannelGainIndex))
        return "output gain out of range";
    return {};
}

}  // namespace detail

// Limits every reply keeps, whatever the bytes were.
inline std::string CheckStores(const brevik::CCommand& engine)
{
    for (int i = 0; i < brevik::CCommand::kLevelCount; ++i)
        if (engine.GetMeter(i) < 0 || engine.GetMeter(i) > 15)
            return "level out of range";
    if (engine.GetTemperature() < 0 || engine.GetTemperature() > 255 || engine.GetProtection() < 0 ||
        engine.GetProtection() > 255)
        return "temperature or protection out of range";
    for (int i = 0; i < brevik::CCommand::kDeviceValueCount; ++i)
        if (engine.GetDeviceValue(i) < 0 || engine.GetDeviceValue(i) > 23)
            return "device value out of range";
    for (int i = 0; i < brevik::CCommand::kProgramNameSlots; ++i)
        if (auto e = detail::CheckText(engine.GetProgramName(i), 14, "program name"); !e.empty())
            return e;
    const brevik::CAudio_Data& rx = *engine.GetReceivedData();
    if (rx.GetProgramName() != "NewProgram")
        if (auto e = detail::CheckText(rx.GetProgramName(), 14, "received program name"); !e.empty())
            return e;
    for (int n = 1; n <= 8; ++n)
        if (auto e = detail::CheckText(rx.GetDeviceText(n), 26, "device text"); !e.empty())
            return e;
    if (auto e = detail::CheckText(rx.GetDeviceText(9), 6, "device text 9"); !e.empty())
        return e;
    if (engine.GetPairText1().size() > 9 || engine.GetPairText2().size() > 4)
        return "text pair too long";
    for (int i = 0; i < rx.GetInRoute().GetCount(); ++i)
        if (auto e = detail::CheckChannel(rx.GetInput(i), true); !e.empty())
            return "input " + std::to_string(i) + ": " + e;
    for (int i = 0; i < rx.GetOutRoute().GetCount(); ++i) {
        const brevik::CAudio_OutData& out = rx.GetOutput(i);
        if (auto e = detail::CheckChannel(out, false); !e.empty())
            return "output " + std::to_string(i) + ": " + e;
        if (out.GetLimiterThreshold() < 0 || out.GetLimiterThreshold() > brevik::kMaxLimiterThreshold ||
            out.GetLimiterAttack() > brevik::kMaxLimiterAttack ||
            out.GetLimiterRelease() > brevik::kMaxLimiterRelease)
            return "output " + std::to_string(i) + ": limiter out of range";
    }
    return {};
}

// What the replies left behind, as text.
inline std::string StateOf(const brevik::CCommand& engine)
{
    std::string s;
    const auto add = [&s](long v) {
        s += std::to_string(v);
        s += ',';
    };
    for (int i = 0; i < brevik::CCommand::kLevelCount; ++i)
        add(engine.GetMeter(i));
    add(engine.GetTemperature());
    add(engine.GetProtection());
    const brevik::CAudio_Data& rx = *engine.GetReceivedData();
    add(rx.GetSource());
    s += rx.GetProgramName() + ',';
    for (int i = 0; i < 12; ++i) {
        const brevik::CChannelRecord& r =
            i < 4 ? static_cast<const brevik::CChannelRecord&>(rx.GetInput(i)) : rx.GetOutput(i - 4);
        add(r.GetGain());
        add(r.GetDelay());
        add(r.GetOn());
        for (int k = 0; k < r.GetFilterCount(); ++k) {
            add(r.GetFilter(k).GetFrequency());
            add(r.GetFilter(k).GetGainIndex());
        }
    }
    return s;
}

// The frames of a framed input, sealed and preceded by their 0xFF.
inline std::vector<std::uint8_t> SealFrames(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> line;
    std::size_t at = 0;
    while (at + 6 <= size) {
        const std::uint8_t type = data[at];
        const std::uint8_t b3 = data[at + 1];
        const std::uint8_t block = data[at + 2];
        const std::uint8_t code = data[at + 3];
        const std::size_t n = std::min<std::size_t>(data[at + 4] % 140u, size - (at + 6));
        const std::uint8_t damage = data[at + 5];
        at += 6;
        line.push_back(0xFF);
        if (damage & 2)
            line.push_back(0xFF);
        const std::size_t start = line.size();
        line.insert(line.end(), {brevik::kBrevikFrameStart, type, 1, b3, block, code, 0, 0,
                                 static_cast<std::uint8_t>(n)});
        line.insert(line.end(), data + at, data + at + n);
        at += n;
        fuzzsupport::EndFrame(line, start, damage, 0x5A);
    }
    return line;
}

inline RunResult RunBrevikReceiver(const std::uint8_t* data, std::size_t size)
{
    RunResult result;
    if (size < 2)
        return result;
    const unsigned reactions = data[0];
    const bool framed = (data[1] & 1u) != 0;
    const unsigned seed = data[1] | 1u;
    data += 2;
    size -= 2;
    std::vector<std::uint8_t> sealed;
    if (framed) {
        sealed = SealFrames(data, size);
        data = sealed.data();
        size = sealed.size();
    }

    brevik::CCommand engine;
    engine.SetLastOutputCount(static_cast<int>(reactions >> 5) + 1);
    engine.SetMessageHook([&result](const QString&, unsigned) { ++result.boxes; });

    brevik::CAudio_Data program;
    program.SetDeviceId(1);
    // Queues a poll; a written one is what a reply removes.
    const auto queueOne = [&engine, &program](bool written) {
        engine.Enqueue(program.BuildLevelPoll());
        if (written && !engine.IsHeadWritten())
            engine.SendHead();
    };

    // The main view, reacting as a view might from inside the messages.
    platform::RecordingTarget view;
    int depth = 0;
    view.onMessage = [&](platform::UINT msg, platform::WPARAM, platform::LPARAM) -> platform::LRESULT {
        ++result.messages;
        view.messages.clear();
        if (msg == brevik::WM_DEVICE_ID_CHANGED && (reactions & 1))
            engine.ClearQueue();
        if (msg == brevik::WM_LEVELS_UPDATED && (reactions & 2))
            engine.ClosePort();
        if (msg == brevik::WM_READBACK_COMPLETE && (reactions & 4))
            queueOne(false);  // an unwritten head that late replies must leave alone
        if (msg == brevik::WM_TEMPERATURE_RECEIVED && (reactions & 8) && depth == 0) {
            // A handler that feeds more bytes of its own.
            ++depth;
            static const std::uint8_t kAck[] = {0xFF, 0xA5, 0x52, 0x01, 0x00, 0x02, 0x00, 0x00,
                                                0x00, 0x00, 0x51, 0xAA};
            engine.OnBytes(kAck, sizeof kAck);
            --depth;
        }
        return 0;
    };
    engine.SetWindow(&view);
    for (int i = 0; i < 3; ++i)
        queueOne(i == 0);

    fuzzsupport::FeedInReads(data, size, seed, [&](const std::uint8_t* bytes, std::size_t n, unsigned drawn) {
        engine.OnBytes(bytes, n);
        // The queue step: the next head is written before more bytes come.
        if (engine.QueueSize() == 0)
            queueOne((drawn >> 8) & 1);
        else if ((drawn >> 9) & 1)
            engine.SendHead();
        if (engine.GetWindow() == nullptr && (reactions & 16))
            engine.SetWindow(&view);  // "reopened"
    });
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();  // deferred boxes
    result.violation = CheckStores(engine);
    result.state = StateOf(engine);
    return result;
}

}  // namespace brevikfuzz
