#pragma once
// The device side of Brevik's protocol: a processor of the Brevik family
// with one input and four outputs, their stored settings, level values, a
// temperature and a protection byte. It acknowledges every write it accepts
// (a status reply with byte 2 = 0 for a device-id change; one with its own id
// there when another processor on the line has the new id and it keeps its
// own), answers read
// requests with the channel dumps, the source, the levels and the
// temperature, and logs as rejected, without an answer, any request whose
// payload length is not the protocol's or that reads what it does not have.
// Frames addressed to another device id are not answered either, except a
// device-id write addressed to device 0 (what a program that never connected
// sends), which a device takes as its own unless told not to.
//
// The frame layouts here are written from the protocol description on their
// own, apart from the program's builders and parsers, so that the two check
// each other.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/simproc/Line.h"

namespace simproc {

namespace brevik_wire {
inline constexpr std::uint8_t kWrite = 0xA1;
inline constexpr std::uint8_t kRead = 0xA2;
inline constexpr std::uint8_t kStatus = 0x51;
inline constexpr std::uint8_t kAck = 0x52;
inline constexpr std::uint8_t kData = 0x53;
inline constexpr std::uint8_t kInputBlock = 1;
inline constexpr std::uint8_t kOutputBlock = 2;
inline constexpr std::uint8_t kSystemBlock = 3;
inline constexpr std::uint8_t kCrossover = 6;
inline constexpr std::uint8_t kDynamics = 7;
inline constexpr std::uint8_t kLevel = 8;
inline constexpr std::uint8_t kName = 9;
inline constexpr std::uint8_t kSysProgramName = 0;
inline constexpr std::uint8_t kSysSource = 1;
inline constexpr std::uint8_t kSysLevels = 3;
inline constexpr std::uint8_t kSysTemperature = 5;
inline constexpr std::uint8_t kSysDeviceId = 0x16;
inline constexpr std::size_t kDumpLength = 72;
}  // namespace brevik_wire

struct BrevikBand {
    std::uint16_t frequency = 1000;  // Hz
    std::uint16_t gain = 300;        // index, 300 = 0 dB
    std::uint16_t bandwidth = 95;    // index, octaves x 100 - 5
    std::uint8_t slope = 0;
    std::uint8_t type = 0;           // 0 peaking, 1 low shelf, 2 high shelf
    bool operator==(const BrevikBand&) const = default;
};

struct BrevikCrossover {
    std::uint16_t frequency = 20;
    std::uint8_t alignment = 2;
    std::uint8_t slope = 0;
    bool operator==(const BrevikCrossover&) const = default;
};

// One channel as the device keeps it; inputs use the gate, outputs the
// limiter.
struct BrevikChannel {
    std::array<BrevikBand, 6> bands{};
    BrevikCrossover highPass{20, 2, 0};
    BrevikCrossover lowPass{20000, 2, 0};
    std::uint8_t gateThreshold = 0;
    std::uint8_t gateAttack = 0;
    std::uint8_t gateRelease = 0;
    std::uint16_t limiterThreshold = 40;
    std::uint8_t limiterAttack = 0;
    std::uint8_t limiterRelease = 0;
    std::uint8_t on = 1;
    std::uint8_t polarity = 0;
    std::uint16_t delay = 0;
    std::uint16_t gain = 400;
    std::uint8_t levelAux = 1;
    std::uint8_t tail = 0;
    std::array<std::uint8_t, 8> name{};
    bool operator==(const BrevikChannel&) const = default;
};

// What the last accepted write carried.
struct BrevikWriteRecord {
    std::uint8_t block = 0;
    std::uint8_t channel = 0;  // or the system code
    std::uint8_t parameter = 0;
    Bytes payload;
};

class BrevikDevice : public Dialect {
public:
    static constexpr int kInputs = 1;
    static constexpr int kOutputs = 4;

    // A device with the given id and a stored set-up of its own (not the
    // program's defaults), so that a read-back shows.
    explicit BrevikDevice(std::uint8_t id = 1);

    FrameShape Shape() const override { return {8, 11}; }
    Bytes ReplyPreamble() const override { return {0xFF, 0xFF}; }
    std::vector<Bytes> OnFrame(const Bytes& frame) override;
    void OnBadFrame(const Bytes& frame) override { badFrames.push_back(frame); }
    std::vector<std::uint8_t> Ids() const override { return {id}; }
    void SetIdsInUse(std::vector<std::uint8_t> inUse) override { idsInUse = std::move(inUse); }

    // A whole frame: 0xA5, type, id, b3, block, code, parameter, 0, N,
    // payload, XOR, 0xAA.
    static Bytes MakeFrame(std::uint8_t type, std::uint8_t id, std::uint8_t b3, std::uint8_t block,
                           std::uint8_t code, std::uint8_t parameter, const Bytes& payload);
    // The 72-byte dumps of a channel.
    static Bytes InputDump(const BrevikChannel& ch);
    static Bytes OutputDump(const BrevikChannel& ch);
    // The level reply and the temperature reply the device would send now
    // (unsolicited or late frames).
    Bytes LevelReply() const;
    Bytes TemperatureReply(std::uint8_t b3 = 0) const;
    static std::array<std::uint8_t, 8> NameField(const std::string& name);

    // State, free for tests to read and change (under Line::With).
    std::uint8_t id = 1;
    // Ids another processor on the line has: a change to one of them is
    // refused with a status reply that carries the id kept in byte 2.
    std::vector<std::uint8_t> idsInUse;
    // Takes a device-id write addressed to device 0 as its own. Of two
    // processors on one line only one should, or both would answer it.
    bool takesUnsetId = true;
    std::array<BrevikChannel, kInputs> inputs{};
    std::array<BrevikChannel, kOutputs> outputs{};
    std::uint8_t source = 0;
    std::array<std::uint8_t, 12> levels{};
    std::uint8_t temperature = 35;  // degrees Celsius
    std::uint8_t protection = 0;

    // What came in.
    std::optional<BrevikWriteRecord> lastWrite;
    std::map<std::uint8_t, int> typeCounts;  // accepted requests by type byte
    std::vector<Bytes> ignoredWrites;        // acknowledged, for channels it lacks
    std::vector<Bytes> rejected;             // good frames not answered
    std::vector<Bytes> badFrames;            // bad end byte or checksum

private:
    std::optional<Bytes> Handle(const Bytes& f);
    std::optional<Bytes> HandleWrite(const Bytes& f);
    std::optional<Bytes> HandleRead(const Bytes& f);
    BrevikChannel* Channel(std::uint8_t block, std::uint8_t channel);
};

}  // namespace simproc
