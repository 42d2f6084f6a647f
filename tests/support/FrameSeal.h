#pragma once
// Frames as a device or a program puts them on the line, for either frame
// layout: 0xA5, the header, the payload length N, N payload bytes, the XOR of
// every byte from [1] up to the last payload byte, and 0xAA. The check byte is
// worked out here from that rule alone, apart from the code under test.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/FrameCheck.h"

namespace testsupport {

using Bytes = std::vector<std::uint8_t>;

// Completes a head (0xA5 up to the last payload byte) with its XOR and end
// byte. The head's length byte must count the payload that follows it.
Bytes SealHead(platform::FrameLayout layout, Bytes head);

// A sealed frame: 0xA5, the header bytes between the start and the length
// byte (as many as the layout has), the length byte, the payload.
Bytes SealedFrame(platform::FrameLayout layout, const Bytes& header, const Bytes& payload);

// The frame behind `count` bytes of 0xFF, as a receiver hunting for a start
// needs it.
Bytes AfterFF(const Bytes& frame, std::size_t count = 1);

// The parts one after the other, as they go on the line.
Bytes Cat(std::initializer_list<Bytes> parts);

}  // namespace testsupport
