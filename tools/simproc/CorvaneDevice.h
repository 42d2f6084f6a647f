#pragma once
// The device side of Corvane's two frame families: a processor of one model
// with its live settings of 12 channels, 30 stored programs with names, two
// interface texts, the input source, level values and one or more device
// ids. It answers every request the program sends from this state (a change
// to an id another processor on the line has is answered with the id kept);
// a request
// whose payload does not have the length the family asks for is logged as
// rejected and not answered, as is anything addressed to another id.
//
// The frame layouts here are written from the protocol description on their
// own, apart from the program's builders, so that the two check each other.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/simproc/Line.h"

namespace simproc {

enum class Model { Tarvo, Selka, Wenro, Ulmo };
enum class Family { Compact, Wide };

Family FamilyOf(Model model);
const char* ModelName(Model model);
std::optional<Model> ModelFromName(const std::string& name);  // any case

// Command bytes of the family.
namespace corvane_cmd {
inline constexpr std::uint8_t kSet = 'R';
inline constexpr std::uint8_t kStore = 'X';
inline constexpr std::uint8_t kLevels = 'W';
inline constexpr std::uint8_t kQuery = 'Q';
inline constexpr std::uint8_t kReadProgram = 'w';
inline constexpr std::uint8_t kPing = 's';
inline constexpr std::uint8_t kChangeId = 't';
inline constexpr std::uint8_t kReadInterface = 'u';
inline constexpr std::uint8_t kWriteInterface = 'v';
inline constexpr std::uint8_t kReadSource = 0x80;
inline constexpr std::uint8_t kWriteSource = 0x81;
inline constexpr std::uint8_t kAck = 'T';
inline constexpr std::uint8_t kData = 'S';
inline constexpr std::uint8_t kNameChannel = 0x55;
}  // namespace corvane_cmd

struct SimBand {
    std::uint16_t gain = 200;  // 0..400, 200 = 0 dB
    std::uint16_t freq = 0;    // grid index (Compact) or hertz (Wide)
    std::uint8_t bandwidth = 0;
    std::uint8_t slope = 0;
    std::uint8_t type = 0;
    bool operator==(const SimBand&) const = default;
};

// One channel as the device keeps it. Inputs use the gate fields, outputs
// the source mask, crossover and limiter; both keep every field.
struct SimChannel {
    std::array<SimBand, 6> bands{};
    std::uint8_t mute = 0;
    std::uint8_t polarity = 0;
    std::uint8_t flagByte = 0;  // the input's switch byte
    std::uint16_t gain = 0;
    std::uint16_t delay = 50;
    std::uint8_t sourceMask = 1;
    std::uint16_t hpFreq = 0;
    std::uint8_t hpType = 0;
    std::uint8_t hpSlope = 0;
    std::uint16_t lpFreq = 0;
    std::uint8_t lpType = 0;
    std::uint8_t lpSlope = 0;
    std::uint16_t limThreshold = 0;
    std::uint8_t limAttack = 1;
    std::uint8_t limRelease = 0;
    std::array<std::uint8_t, 3> limExtra{};
    std::uint16_t gateA = 0;
    std::uint8_t gateB = 0;
    std::uint8_t gateC = 0;
    std::uint16_t gateThreshold = 0;
    std::uint8_t gateD = 0;
    std::uint8_t gateE = 0;
    std::array<std::uint8_t, 8> nameField{};  // as on the wire
    bool operator==(const SimChannel&) const = default;
};

struct SimProgram {
    std::array<std::uint8_t, 12> name{};  // as on the wire, space padded
    std::array<SimChannel, 12> channels{};
};

// What the last accepted set frame ('R') carried.
struct SimSetRecord {
    std::uint8_t channel = 0;
    std::uint8_t parameter = 0;
    Bytes payload;
};

class CorvaneDevice : public Dialect {
public:
    explicit CorvaneDevice(Model model, std::vector<std::uint8_t> ids = {1});

    FrameShape Shape() const override { return {6, 9}; }
    Bytes ReplyPreamble() const override { return {0xFF, 0xFF, 0xFF}; }
    std::vector<Bytes> OnFrame(const Bytes& frame) override;
    void OnBadFrame(const Bytes& frame) override { badFrames.push_back(frame); }
    std::vector<std::uint8_t> Ids() const override { return ids; }
    void SetIdsInUse(std::vector<std::uint8_t> inUse) override { idsInUse = std::move(inUse); }

    Model model() const { return model_; }
    Family family() const { return family_; }
    std::size_t InterfaceWidth() const { return family_ == Family::Compact ? 25 : 16; }

    // A whole frame: 0xA5, header, payload, XOR, 0xAA.
    static Bytes MakeFrame(std::uint8_t cmd, std::uint8_t id, std::uint8_t program,
                           std::uint8_t channel, std::uint8_t param, const Bytes& payload);
    // The 8-byte name field of a channel name, as the device stores it.
    static std::array<std::uint8_t, 8> NameField(const std::string& name);
    // A text centred in an interface field of `width` bytes.
    static Bytes InterfaceField(const std::string& text, std::size_t width);
    // A program name field: the first 12 bytes, space padded.
    static std::array<std::uint8_t, 12> ProgramNameField(const std::string& name);

    // The payload of this channel's 'S' or 'w' reply, in this family.
    Bytes ChannelReplyPayload(const SimChannel& ch, int channel, int program,
                              bool readProgram) const;

    // State, free for tests to read and change (under Line::With).
    std::vector<std::uint8_t> ids;        // the ids that answer
    // Ids another processor on the line has: a change to one of them is
    // refused, answered with the id kept.
    std::vector<std::uint8_t> idsInUse;
    std::array<SimChannel, 12> live{};    // channels 0..3 inputs, 4..11 outputs
    std::array<std::uint8_t, 12> liveProgramName{};
    std::array<SimProgram, 31> programs{};  // 1..30 used
    Bytes interface1;                     // field bytes as stored
    Bytes interface2;
    std::uint8_t source = 0;
    std::array<std::uint8_t, 12> levels{};
    bool recallOnQuery = true;  // a query of a stored program makes it live

    // What came in.
    std::optional<SimSetRecord> lastSet;
    std::map<std::uint8_t, int> commandCounts;  // accepted frames by command
    std::vector<Bytes> rejected;                // good frames not answered
    std::vector<Bytes> badFrames;               // bad end byte or checksum

private:
    bool HasId(std::uint8_t id) const;
    std::optional<Bytes> Handle(const Bytes& f);
    bool ApplySet(SimChannel& ch, bool input, std::uint8_t param, const std::uint8_t* p);
    bool ApplyStore(SimChannel& ch, bool input, const std::uint8_t* p, std::size_t n);
    Bytes WholeCompact(const SimChannel& ch, bool input) const;

    Model model_;
    Family family_;
};

}  // namespace simproc
