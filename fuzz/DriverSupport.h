#pragma once
// What the receiver drivers of both programs share: the test of a stored
// text, the end of a frame the driver seals itself, and the cut of the line
// into reads as the port hands them over.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "platform/FrameCheck.h"

namespace fuzzsupport {

enum class Trimmed { BothEnds, End };

// A stored text: at most maxLength bytes, printable ASCII only, and no blank
// at the end (nor at the start, for Trimmed::BothEnds). Empty when it keeps
// to that, otherwise what is wrong.
inline std::string CheckText(const platform::ByteString& text, std::size_t maxLength, const char* what,
                             Trimmed trimmed)
{
    if (text.size() > maxLength)
        return std::string(what) + " too long";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u > 0x7F)
            return std::string(what) + " holds a byte outside 0x20..0x7F";
    }
    if (!text.empty() && ((trimmed == Trimmed::BothEnds && text.front() == ' ') || text.back() == ' '))
        return std::string(what) + " not trimmed";
    return {};
}

// Ends the frame that begins at line[start] with its XOR and end byte. Bit 0
// of `damage` spoils the XOR with `spoil`; bit 2 puts `damage` itself after
// the frame as a stray byte.
inline void EndFrame(std::vector<std::uint8_t>& line, std::size_t start, std::uint8_t damage, std::uint8_t spoil)
{
    std::uint8_t x = 0;
    for (std::size_t i = start + 1; i < line.size(); ++i)
        x ^= line[i];
    line.push_back(static_cast<std::uint8_t>((damage & 1) ? x ^ spoil : x));
    line.push_back(platform::kFrameEnd);
    if (damage & 4)
        line.push_back(damage);
}

// Cuts the line into reads of 1..150 bytes whose sizes `seed` draws, and
// calls read(bytes, size, seed) for each, with the seed that drew its size
// for whatever else the driver does between reads.
template <typename Read>
void FeedInReads(const std::uint8_t* data, std::size_t size, unsigned seed, Read&& read)
{
    std::size_t at = 0;
    while (at < size) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t chunk = std::min<std::size_t>(size - at, 1 + (seed >> 16) % 150);
        read(data + at, chunk, seed);
        at += chunk;
    }
}

}  // namespace fuzzsupport
