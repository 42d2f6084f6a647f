#pragma once
// Corvane command frames: constants of the layout and the helpers every
// builder uses.
//
//   [0] 0xA5  [1] command  [2] device id  [3] program (0 = live settings)
//   [4] channel (0..3 inputs, 4..11 outputs, 0x55 a program's name)
//   [5] parameter code (set frames) else 0  [6] payload length N
//   [7 .. 6+N] payload  [7+N] XOR of [1] .. [6+N]  [8+N] 0xAA
//
// N + 9 bytes in all; 16-bit values go low byte first. Two families exist:
// Compact (Selka, Tarvo: 6-byte set payloads, frequencies as grid indexes)
// and Wide (Wenro, Ulmo: 8-byte set payloads, frequencies in hertz). The
// constants below describe both; code that serves any model asks the model's
// CFrameFamily (FrameFamily.h) for its sizes instead of choosing a constant.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>

#include "corvane/model/ChannelLayout.h"
#include "corvane/model/ModelKind.h"
#include "platform/Archive.h"
#include "platform/FrameCheck.h"
#include "platform/SendData.h"

namespace corvane {

inline constexpr std::uint8_t kFrameStart = platform::kFrameStart;
inline constexpr std::uint8_t kFrameEnd = platform::kFrameEnd;
inline constexpr std::size_t kLengthIndex = platform::kCorvaneFrameLayout.lengthIndex;
inline constexpr std::size_t kHeaderSize = kLengthIndex + 1;  // [0] .. [6]
inline constexpr std::size_t kFrameOverhead = platform::kCorvaneFrameLayout.overhead;  // header, XOR, end byte
inline constexpr std::size_t kPayloadIndex = 7;

// Command bytes.
inline constexpr std::uint8_t CMD_SET = 0x52;              // 'R'
inline constexpr std::uint8_t CMD_STORE = 0x58;            // 'X'
inline constexpr std::uint8_t CMD_LEVELS = 0x57;           // 'W'
inline constexpr std::uint8_t CMD_QUERY = 0x51;            // 'Q'
inline constexpr std::uint8_t CMD_READ_PROGRAM = 0x77;     // 'w'
inline constexpr std::uint8_t CMD_PING = 0x73;             // 's'
inline constexpr std::uint8_t CMD_CHANGE_ID = 0x74;        // 't'
inline constexpr std::uint8_t CMD_READ_INTERFACE = 0x75;   // 'u'
inline constexpr std::uint8_t CMD_WRITE_INTERFACE = 0x76;  // 'v'
inline constexpr std::uint8_t CMD_READ_SOURCE = 0x80;
inline constexpr std::uint8_t CMD_WRITE_SOURCE = 0x81;
inline constexpr std::uint8_t CMD_ACK = 0x54;              // 'T'
inline constexpr std::uint8_t CMD_DATA = 0x53;             // 'S'

// Channel byte that addresses a program's name.
inline constexpr std::uint8_t kNameChannel = 0x55;

// Payload lengths.
inline constexpr std::size_t kSetPayloadCompact = 6;
inline constexpr std::size_t kSetPayloadWide = 8;
inline constexpr std::size_t kInputBlockPayloadCompact = 50;
inline constexpr std::size_t kOutputBlockPayloadCompact = 62;
inline constexpr std::size_t kBlockPayloadWide = 80;
inline constexpr std::size_t kNameFieldSize = 8;
inline constexpr std::size_t kProgramNameSize = 12;
// An interface text field and the longest text it carries.
inline constexpr std::size_t kInterfaceFieldCompact = 25;
inline constexpr std::size_t kInterfaceFieldWide = 16;
inline constexpr std::size_t kInterfaceTextCompact = kInterfaceFieldCompact - 1;
inline constexpr std::size_t kInterfaceTextWide = kInterfaceFieldWide - 1;

// Parameter codes of the set frames.
namespace code {
inline constexpr std::uint8_t kGeneralCompact = 1;
inline constexpr std::uint8_t kLimiterCompact = 2;
inline constexpr std::uint8_t kCrossoverCompact = 3;
inline constexpr std::uint8_t kInputBand0Compact = 2;   // + band
inline constexpr std::uint8_t kOutputBand0Compact = 4;  // + band
inline constexpr std::uint8_t kBand0Wide = 0;           // + band
inline constexpr std::uint8_t kGeneralWide = 6;
inline constexpr std::uint8_t kCrossoverWide = 7;
inline constexpr std::uint8_t kLimiterWide = 8;
inline constexpr std::uint8_t kGateWide = 8;
}  // namespace code

// Appends payload bytes in frame order.
class PayloadWriter {
public:
    explicit PayloadWriter(std::size_t reserve = 0) { bytes_.reserve(reserve); }
    PayloadWriter& U8(unsigned v) { bytes_.push_back(static_cast<std::uint8_t>(v & 0xFF)); return *this; }
    PayloadWriter& U16(unsigned v) { return U8(v).U8(v >> 8); }          // low byte first
    PayloadWriter& Zeros(std::size_t n) { bytes_.insert(bytes_.end(), n, 0); return *this; }
    PayloadWriter& Append(const platform::Bytes& b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); return *this; }
    PayloadWriter& Append(std::initializer_list<std::uint8_t> b) { bytes_.insert(bytes_.end(), b); return *this; }
    std::size_t Size() const { return bytes_.size(); }
    const platform::Bytes& Bytes() const { return bytes_; }
    platform::Bytes Take() { return std::move(bytes_); }

private:
    platform::Bytes bytes_;
};

// A whole frame: start byte, header [1]..[5] as given, [6] the payload's
// length, the payload, its XOR and the end byte. Each header value goes in as
// its low byte. The payload must be shorter than 256 bytes.
platform::Bytes MakeFrame(int command, int id, int b3, int channel, int parameter,
                          const platform::Bytes& payload);

// The same, as a frame object ready to be queued.
std::unique_ptr<platform::CSendData> MakeSendData(int command, int id, int b3, int channel,
                                                  int parameter, const platform::Bytes& payload);

// The longest channel name the 8-byte name field carries: the field ends
// with a 0 byte, so 7 bytes.
inline constexpr std::size_t kChannelNameSize = kNameFieldSize - 1;

// What the device holds of a channel name once it has its whole-channel
// frame: the name cut to kChannelNameSize bytes at a whole character
// (platform::CutToCharacters), so that a two-byte character is never split.
platform::ByteString HeldChannelName(const platform::ByteString& name);

// The 8-byte channel-name field of HeldChannelName(name): an empty name
// gives seven spaces and a 0; a name of 1..7 bytes gives its bytes, a 0 and
// spaces up to 8.
platform::Bytes NameField(const platform::ByteString& name);

// The 12-byte program-name field: the name's first 12 bytes (cut at a whole
// character), then spaces.
platform::Bytes ProgramNameField(const platform::ByteString& name);

// A program name or an interface text as the device's reply gives it back:
// control bytes and bytes above 0x7F become spaces, then blanks go at both
// ends.
platform::ByteString CleanReplyText(std::span<const std::uint8_t> bytes);

// An interface text centred in a field of the given width (25 or 16): a text
// longer than width - 1 bytes is cut to that length first; then
// (width - 1 - length) / 2 spaces, the text and spaces up to the width.
platform::Bytes InterfaceField(const platform::ByteString& text, std::size_t width);

}  // namespace corvane
