#pragma once
// Brevik's serial frames: the layout both directions share and the values of
// its header bytes.
//
//   [0] 0xA5  [1] type  [2] device id (low 8 bits)  [3] b3
//   [4] block  [5] channel (blocks 1, 2) or system code (block 3)
//   [6] parameter  [7] 0  [8] payload length N
//   [9 .. 8+N] payload  [9+N] XOR of [1] .. [8+N]  [10+N] 0xAA
//
// N + 11 bytes in all; 16-bit values go low byte first. The program writes
// 0xFF, 0xA5, 0xA5 ahead of every frame; a reply starts at a 0xA5 that
// follows a 0xFF.

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/FrameCheck.h"

namespace brevik {

// Frame types: requests.
inline constexpr std::uint8_t DIR_WRITE = 0xA1;
inline constexpr std::uint8_t DIR_READ = 0xA2;
// Frame types: replies.
inline constexpr std::uint8_t REPLY_STATUS = 0x51;
inline constexpr std::uint8_t REPLY_ACK = 0x52;
inline constexpr std::uint8_t REPLY_DATA = 0x53;

// Blocks (byte 4).
inline constexpr std::uint8_t BLOCK_INPUT = 1;
inline constexpr std::uint8_t BLOCK_OUTPUT = 2;
inline constexpr std::uint8_t BLOCK_SYSTEM = 3;

// Parameters of blocks 1 and 2 (byte 6); 0..5 are the equaliser bands.
inline constexpr std::uint8_t PARAM_CROSSOVER = 6;
inline constexpr std::uint8_t PARAM_DYNAMICS = 7;
inline constexpr std::uint8_t PARAM_LEVEL = 8;
inline constexpr std::uint8_t PARAM_NAME = 9;

// System codes of block 3 (byte 5).
inline constexpr std::uint8_t SYS_PROGRAM_NAME = 0;
inline constexpr std::uint8_t SYS_SOURCE = 1;
inline constexpr std::uint8_t SYS_VALUES = 2;
inline constexpr std::uint8_t SYS_LEVELS = 3;
inline constexpr std::uint8_t SYS_VALUE_B = 4;
inline constexpr std::uint8_t SYS_TEMPERATURE = 5;
inline constexpr std::uint8_t SYS_TEXTS_HIGH = 16;
inline constexpr std::uint8_t SYS_TEXTS_LOW = 17;
inline constexpr std::uint8_t SYS_TEXT_SHORT = 18;
inline constexpr std::uint8_t SYS_BYTE_PAIR = 19;
inline constexpr std::uint8_t SYS_BYTE = 20;
inline constexpr std::uint8_t SYS_TEXT_PAIR = 21;
inline constexpr std::uint8_t SYS_DEVICE_ID = 0x16;

// Layout.
inline constexpr std::uint8_t kBrevikFrameStart = platform::kFrameStart;
inline constexpr std::uint8_t kBrevikFrameEnd = platform::kFrameEnd;
// Header bytes: the type (a request's direction or a reply's kind), the
// device id (a status reply's status), the block, the channel or system code
// and the parameter.
inline constexpr std::size_t kBrevikTypeIndex = 1;
inline constexpr std::size_t kBrevikIdIndex = 2;
inline constexpr std::size_t kBrevikBlockIndex = 4;
inline constexpr std::size_t kBrevikCodeIndex = 5;
inline constexpr std::size_t kBrevikParameterIndex = 6;
inline constexpr std::size_t kBrevikLengthIndex = platform::kBrevikFrameLayout.lengthIndex;
inline constexpr std::size_t kBrevikHeaderSize = kBrevikLengthIndex + 1;  // [0] .. [8]
inline constexpr std::size_t kBrevikPayloadIndex = kBrevikHeaderSize;
inline constexpr std::size_t kBrevikFrameOverhead = platform::kBrevikFrameLayout.overhead;  // header, XOR, end byte

// Payload lengths of the requests: every one carries 8 bytes but the source
// and device-id writes (1) and the temperature poll (none).
inline constexpr std::size_t kRequestPayload = 8;
inline constexpr std::size_t kSourcePayload = 1;
inline constexpr std::size_t kDeviceIdPayload = 1;
// A channel's settings as a data reply carries them (inputs and outputs).
inline constexpr std::size_t kChannelDumpPayload = 72;
// A temperature reply: the temperature and the protection byte.
inline constexpr std::size_t kTemperaturePayload = 2;

// Written by the program ahead of each frame, one byte per write.
inline constexpr std::array<std::uint8_t, 3> kSendPreamble{0xFF, 0xA5, 0xA5};

}  // namespace brevik
