#include "corvane/model/Frames.h"

#include <algorithm>

#include "platform/FrameCheck.h"

namespace corvane {

platform::Bytes MakeFrame(int command, int id, int b3, int channel, int parameter,
                          const platform::Bytes& payload)
{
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
    platform::SealFrame(frame);
    return frame;
}

std::unique_ptr<platform::CSendData> MakeSendData(int command, int id, int b3, int channel,
                                                  int parameter, const platform::Bytes& payload)
{
    return std::make_unique<platform::CSendData>(
        MakeFrame(command, id, b3, channel, parameter, payload));
}

platform::Bytes NameField(const platform::ByteString& name)
{
    platform::Bytes field(kNameFieldSize, ' ');
    const std::size_t length = std::min(name.size(), kNameFieldSize);
    if (length == 0 || length == kNameFieldSize) {
        // No name: spaces then the 0; a full-width name loses its last byte
        // to the 0.
        std::copy_n(name.begin(), length == 0 ? 0 : kNameFieldSize - 1, field.begin());
        field[kNameFieldSize - 1] = 0;
    } else {
        std::copy_n(name.begin(), length, field.begin());
        field[length] = 0;
    }
    return field;
}

platform::Bytes ProgramNameField(const platform::ByteString& name)
{
    platform::Bytes field(kProgramNameSize, ' ');
    std::copy_n(name.begin(), std::min(name.size(), kProgramNameSize), field.begin());
    return field;
}

platform::Bytes InterfaceField(const platform::ByteString& text, std::size_t width)
{
    platform::Bytes field(width, ' ');
    if (width == 0)
        return field;
    const std::size_t length = std::min(text.size(), width - 1);
    const std::size_t lead = (width - 1 - length) / 2;
    std::copy_n(text.begin(), length, field.begin() + static_cast<std::ptrdiff_t>(lead));
    return field;
}

}  // namespace corvane
