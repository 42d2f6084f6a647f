#pragma once
// Helpers of Brevik's link tests: reply frames as a device sends them,
// written from the protocol's byte tables (not with the program's builders),
// and an engine fixture with a recording owner window and recorded boxes.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "brevik/link/Command.h"
#include "brevik/model/BrevikMessages.h"
#include "platform/wm/RecordingTarget.h"
#include "support/EventLoop.h"
#include "support/FrameSeal.h"

namespace brevtest {

using testsupport::PumpUntil;

using Bytes = std::vector<std::uint8_t>;

// A frame: A5, type, status/id, b3, block, code, parameter, 0, N, payload,
// XOR of [1] .. last payload byte, AA.
inline Bytes Frame(int type, int block, int code, const Bytes& payload, int b3 = 0, int id = 1,
                   int parameter = 0)
{
    return testsupport::SealedFrame(platform::kBrevikFrameLayout,
                                    {static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(id),
                                     static_cast<std::uint8_t>(b3), static_cast<std::uint8_t>(block),
                                     static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(parameter), 0},
                                    payload);
}

// The frame with a 0xFF in front, as the receiver needs it.
inline Bytes Wire(const Bytes& frame)
{
    return testsupport::AfterFF(frame);
}

using testsupport::Cat;

inline Bytes Ack() { return Wire(Frame(0x52, 2, 0, {})); }

// Requests as the program sends them: a write (answered by a status or an
// acknowledgement) and a read of one block and channel or system code
// (answered by a data reply of the same block and code).
inline Bytes WriteRequest(int block = 2, int code = 0, int parameter = 8)
{
    return Frame(0xA1, block, code, Bytes(8, 0), 0, 1, parameter);
}
inline Bytes ReadRequest(int block, int code) { return Frame(0xA2, block, code, Bytes(8, 0)); }
// The request that the reply on `wire` (0xFF, then the frame) answers.
inline Bytes RequestAnsweredBy(const Bytes& wire)
{
    if (wire.size() > 6 && wire[2] == 0x53)
        return ReadRequest(wire[5], wire[6]);
    return WriteRequest();
}
inline Bytes Levels(const Bytes& values) { return Wire(Frame(0x53, 3, 3, values)); }

// One channel dump as the device sends it; fields are written as given
// (one-byte fields take the low byte), 72 bytes.
struct DumpBand {
    unsigned frequency = 1000, gain = 300, bandwidth = 95, slope = 0, type = 0;
};
struct Dump {
    std::array<DumpBand, 6> bands{};
    unsigned hpFrequency = 20, hpAlignment = 2, hpSlope = 0;
    unsigned lpFrequency = 20000, lpAlignment = 2, lpSlope = 0;
    unsigned gateThreshold = 0, gateAttack = 0, gateRelease = 0;       // inputs
    unsigned limThreshold = 40, limAttack = 0, limRelease = 0;         // outputs
    unsigned on = 1, polarity = 0, delay = 0, gain = 400, levelAux = 1, tail = 0;
};

inline Bytes DumpPayload(const Dump& d, bool input)
{
    Bytes b;
    const auto u8 = [&](unsigned v) { b.push_back(static_cast<std::uint8_t>(v & 0xFF)); };
    const auto u16 = [&](unsigned v) {
        u8(v);
        u8(v >> 8);
    };
    for (const DumpBand& band : d.bands) {
        u16(band.frequency);
        u16(band.gain);
        u16(band.bandwidth);
        u8(band.slope);
        u8(band.type);
    }
    u16(d.hpFrequency);
    u8(d.hpAlignment);
    u8(d.hpSlope);
    u16(d.lpFrequency);
    u8(d.lpAlignment);
    u8(d.lpSlope);
    if (input) {
        u8(d.gateThreshold);
        u8(d.gateAttack);
        u8(d.gateRelease);
        b.insert(b.end(), 5, 0);
    } else {
        u16(d.limThreshold);
        u8(d.limAttack);
        u8(d.limRelease);
        b.insert(b.end(), 4, 0);
    }
    u8(d.on);
    u8(d.polarity);
    u16(d.delay);
    u16(d.gain);
    u8(d.levelAux);
    u8(input ? d.tail : 0);
    return b;
}

inline void DrainEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// An engine without a port, its owner window and the boxes it showed.
struct EngineFixture {
    EngineFixture()
    {
        engine.SetWindow(&owner);
        engine.SetMessageHook([this](const QString& text, unsigned) { boxes.push_back(text); });
    }

    void Feed(const Bytes& bytes) { engine.OnBytes(bytes.data(), bytes.size()); }

    // Queues `n` requests (writes unless told) and writes the first, so that
    // a reply that answers it removes it.
    void QueueWritten(int n, const Bytes& request = WriteRequest())
    {
        for (int i = 0; i < n; ++i)
            engine.Enqueue(std::make_unique<platform::CSendData>(request));
        WriteHead();
    }
    // What the view's queue step does on a head that is due.
    void WriteHead()
    {
        engine.SendHead();
        if (engine.QueueHead())
            engine.QueueHead()->SetToSend(false);
    }

    std::size_t Count(platform::UINT msg) const { return owner.Received(msg).size(); }

    brevik::CCommand engine;
    platform::RecordingTarget owner;
    std::vector<QString> boxes;
};

}  // namespace brevtest
