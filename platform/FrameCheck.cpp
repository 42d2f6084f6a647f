/*
 * Reads the length byte, end byte and XOR check of a frame collected from the line, and writes the
 * last two when a frame is sealed. CheckFrame tests the announced length first, then the end byte,
 * then the XOR.
 */
#include "platform/FrameCheck.h"

namespace platform {

std::uint8_t FrameXor(std::span<const std::uint8_t> frame)
{
    std::uint8_t x = 0;
    if (frame.size() < 3)
        return x;
    // i + 2 < size stops before the check and end bytes: a 10-byte frame XORs bytes 1..7.
    for (std::size_t i = 1; i + 2 < frame.size(); ++i)
        x ^= frame[i];
    return x;
}

std::size_t AnnouncedFrameLength(std::span<const std::uint8_t> collected, FrameLayout layout)
{
    if (collected.size() <= layout.lengthIndex)
        return 0;
    return static_cast<std::size_t>(collected[layout.lengthIndex]) + layout.overhead;
}

FrameStatus CheckFrame(std::span<const std::uint8_t> collected, FrameLayout layout)
{
    const std::size_t length = AnnouncedFrameLength(collected, layout);
    if (length == 0 || collected.size() < length)
        return FrameStatus::Incomplete;
    // Bytes past the announced length are cut off here, so a frame followed by the start of the
    // next one still checks.
    const auto frame = collected.first(length);
    if (length < 3 || frame[length - 1] != kFrameEnd)
        return FrameStatus::BadEnd;
    if (frame[length - 2] != FrameXor(frame))
        return FrameStatus::BadChecksum;
    return FrameStatus::Good;
}

void SealFrame(std::span<std::uint8_t> frame)
{
    if (frame.size() < 3)
        return;
    frame[frame.size() - 2] = FrameXor(frame);
    frame[frame.size() - 1] = kFrameEnd;
}

}  // namespace platform
