/*
 * Builds raw command frames and the fixed-width text fields their payloads carry. MakeFrame writes
 * the header bytes and the payload, then seals the frame, and MakeSendData wraps the result for
 * queuing. The name and interface helpers pad their fields with spaces, and CleanReplyText turns
 * reply bytes back into trimmed text.
 */
#include "corvane/model/Frames.h"

#include <algorithm>

#include "platform/CodePage.h"
#include "platform/FrameCheck.h"

namespace corvane {

platform::Bytes MakeFrame(int command, int id, int b3, int channel, int parameter,
                          const platform::Bytes& payload)
{
    // The length byte holds at most 255, so a longer payload is cut to its first 255 bytes.
    const std::size_t n = std::min<std::size_t>(payload.size(), 0xFF);
    platform::Bytes frame(n + kFrameOverhead, 0);
    frame[0] = kFrameStart;
    frame[1] = static_cast<std::uint8_t>(command);
    frame[2] = static_cast<std::uint8_t>(id);
    frame[3] = static_cast<std::uint8_t>(b3);
    frame[4] = static_cast<std::uint8_t>(channel);
    frame[5] = static_cast<std::uint8_t>(parameter);
    frame[kLengthIndex] = static_cast<std::uint8_t>(n);
    std::copy_n(payload.begin(), n, frame.begin() + kPayloadIndex);
    // Sealing comes last so that it sees every header and payload byte already in place.
    platform::SealFrame(frame);
    return frame;
}

std::unique_ptr<platform::CSendData> MakeSendData(int command, int id, int b3, int channel,
                                                  int parameter, const platform::Bytes& payload)
{
    return std::make_unique<platform::CSendData>(
        MakeFrame(command, id, b3, channel, parameter, payload));
}

platform::ByteString HeldChannelName(const platform::ByteString& name)
{
    return platform::CutToCharacters(name, kChannelNameSize);
}

platform::Bytes NameField(const platform::ByteString& name)
{
    platform::Bytes field(kNameFieldSize, ' ');
    const platform::ByteString held = HeldChannelName(name);
    // An empty or fully cut name still gives a field of full width, with the 0 in its last byte.
    if (held.empty()) {
        // No name: spaces then the 0.
        field[kNameFieldSize - 1] = 0;
    } else {
        std::copy(held.begin(), held.end(), field.begin());
        // The 0 closes the name and the bytes after it stay spaces.
        field[held.size()] = 0;
    }
    return field;
}

platform::Bytes ProgramNameField(const platform::ByteString& name)
{
    platform::Bytes field(kProgramNameSize, ' ');
    // The program name carries no closing 0; a short name is padded with spaces to the full field.
    const platform::ByteString held = platform::CutToCharacters(name, kProgramNameSize);
    std::copy(held.begin(), held.end(), field.begin());
    return field;
}

platform::ByteString CleanReplyText(std::span<const std::uint8_t> bytes)
{
    platform::ByteString text;
    text.reserve(bytes.size());
    for (const std::uint8_t c : bytes)
        text.push_back(c < 0x20 || c > 0x7F ? ' ' : static_cast<char>(c));
    const auto first = text.find_first_not_of(' ');
    if (first == platform::ByteString::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

platform::Bytes InterfaceField(const platform::ByteString& text, std::size_t width)
{
    platform::Bytes field(width, ' ');
    if (width == 0)
        return field;
    const std::size_t length = std::min(text.size(), width - 1);
    // The last byte always stays a space. With width 25 and a three-byte text, lead = (24 - 3) / 2
    // = 10, so the text fills bytes 10..12.
    const std::size_t lead = (width - 1 - length) / 2;
    std::copy_n(text.begin(), length, field.begin() + static_cast<std::ptrdiff_t>(lead));
    return field;
}

}  // namespace corvane
