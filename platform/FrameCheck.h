#pragma once
// Tests a command frame collected from the serial line: the length its
// header announces, its end byte 0xAA and its XOR check byte. Both programs'
// frames start with 0xA5 and end with the XOR of every byte from [1] up to
// the last payload byte, then 0xAA; they differ in where the payload length
// sits in the header and in how many bytes surround the payload.
//
// Everything here works on bytes from outside the program: no position is
// read that the given span does not hold.

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

inline constexpr std::uint8_t kFrameStart = 0xA5;
inline constexpr std::uint8_t kFrameEnd = 0xAA;

struct FrameLayout {
    // Header byte that holds the payload length N.
    std::size_t lengthIndex;
    // Bytes of the frame besides the payload: the frame is N + overhead long.
    std::size_t overhead;
};

// Corvane: A5, cmd, id, b3, channel, parameter, N, payload, XOR, AA.
inline constexpr FrameLayout kCorvaneFrameLayout{6, 9};
// Brevik: A5, direction, id, b3, block, channel, parameter, 0, N, payload, XOR, AA.
inline constexpr FrameLayout kBrevikFrameLayout{8, 11};

// XOR of bytes [1] .. [length - 3] of a complete frame of the given length;
// 0 when the frame is too short to hold any such byte.
std::uint8_t FrameXor(std::span<const std::uint8_t> frame);

// The total length the header announces, or 0 while the length byte has not
// arrived yet.
std::size_t AnnouncedFrameLength(std::span<const std::uint8_t> collected, FrameLayout layout);

enum class FrameStatus {
    Incomplete,   // fewer bytes than the header announces (or no header yet)
    Good,         // end byte and check byte are right
    BadEnd,       // the byte at the announced end is not 0xAA
    BadChecksum,  // end byte right, XOR wrong
};

// Checks the frame at the start of the collected bytes against the length its
// header announces; bytes beyond that length are not looked at.
FrameStatus CheckFrame(std::span<const std::uint8_t> collected, FrameLayout layout);

// Writes the XOR check byte and the end byte into the last two bytes of a
// frame whose other bytes are filled in. Frames shorter than 3 bytes are
// left alone.
void SealFrame(std::span<std::uint8_t> frame);

}  // namespace platform
