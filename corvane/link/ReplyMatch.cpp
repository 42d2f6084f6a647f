#include "corvane/link/ReplyMatch.h"

#include "corvane/model/Frames.h"

namespace corvane {

namespace {

constexpr std::size_t kDeviceIdIndex = 2;
constexpr std::size_t kProgramIndex = 3;
constexpr std::size_t kChannelIndex = 4;

struct Answer {
    std::uint8_t request;
    std::uint8_t reply;
    // The reply names the request's program and channel.
    bool addressed;
};

constexpr Answer kAnswers[] = {
    {CMD_SET, CMD_ACK, false},
    {CMD_WRITE_INTERFACE, CMD_ACK, false},
    {CMD_STORE, CMD_STORE, false},
    {CMD_QUERY, CMD_DATA, true},
    {CMD_READ_PROGRAM, CMD_READ_PROGRAM, true},
    {CMD_LEVELS, CMD_LEVELS, false},
    {CMD_PING, CMD_PING, false},
    {CMD_CHANGE_ID, CMD_CHANGE_ID, false},
    {CMD_READ_INTERFACE, CMD_READ_INTERFACE, false},
    {CMD_READ_SOURCE, CMD_READ_SOURCE, false},
    {CMD_WRITE_SOURCE, CMD_WRITE_SOURCE, false},
};

}  // namespace

bool AnswersRequest(std::span<const std::uint8_t> request, std::span<const std::uint8_t> reply)
{
    if (request.size() < kHeaderSize || reply.size() < kHeaderSize)
        return false;
    // Another processor on the line answers nothing asked of this one.
    if (reply[kDeviceIdIndex] != request[kDeviceIdIndex])
        return false;
    for (const Answer& a : kAnswers) {
        if (request[1] != a.request)
            continue;
        // A program's name is read with 'w' but comes back as 'S'.
        const bool nameRead = a.request == CMD_READ_PROGRAM && request[kChannelIndex] == kNameChannel;
        if (reply[1] != (nameRead ? CMD_DATA : a.reply))
            return false;
        return !a.addressed || (reply[kProgramIndex] == request[kProgramIndex] &&
                                reply[kChannelIndex] == request[kChannelIndex]);
    }
    return false;
}

}  // namespace corvane
