/*
 * Builds frames as they go on the wire, by the framing rule alone: SealedFrame lays out the start
 * byte, the header, the payload length and the payload, then hands that head to SealHead. SealHead
 * checks the head, then appends the XOR check byte and the end byte. AfterFF puts 0xFF bytes in
 * front of a frame, and Cat joins parts in order.
 */
#include "support/FrameSeal.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace testsupport {

Bytes SealHead(platform::FrameLayout layout, Bytes head)
{
    const std::size_t start = layout.lengthIndex + 1;
    // The length byte must count exactly the bytes after it. With lengthIndex 3, a 6-byte head
    // needs 2 there. A mismatch records a failure but the head is still sealed.
    if (head.size() < start || head[0] != platform::kFrameStart || head[layout.lengthIndex] != head.size() - start)
        ADD_FAILURE() << "not a frame head of this layout (" << head.size() << " bytes)";
    std::uint8_t x = 0;
    // Index 0, the start byte, is left out of the XOR.
    for (std::size_t i = 1; i < head.size(); ++i)
        x ^= head[i];
    head.push_back(x);
    head.push_back(platform::kFrameEnd);
    return head;
}

Bytes SealedFrame(platform::FrameLayout layout, const Bytes& header, const Bytes& payload)
{
    // Index 0 holds the start byte, so the header fills indices 1 to lengthIndex-1.
    if (header.size() + 1 != layout.lengthIndex)
        ADD_FAILURE() << "the layout has " << layout.lengthIndex - 1 << " header bytes, not " << header.size();
    Bytes head{platform::kFrameStart};
    head.insert(head.end(), header.begin(), header.end());
    head.push_back(static_cast<std::uint8_t>(payload.size()));
    head.insert(head.end(), payload.begin(), payload.end());
    return SealHead(layout, std::move(head));
}

Bytes AfterFF(const Bytes& frame, std::size_t count)
{
    // Sized once and filled in place: no growing copy for the compiler to
    // misjudge at high optimisation.
    Bytes wire(count + frame.size(), 0xFF);
    std::copy(frame.begin(), frame.end(), wire.begin() + static_cast<std::ptrdiff_t>(count));
    return wire;
}

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

}  // namespace testsupport
