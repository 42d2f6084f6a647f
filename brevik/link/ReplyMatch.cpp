#include "brevik/link/ReplyMatch.h"

#include "brevik/model/BrevikFrames.h"

namespace brevik {

bool AnswersRequest(std::span<const std::uint8_t> request, std::span<const std::uint8_t> reply)
{
    if (request.size() < kBrevikHeaderSize || reply.size() < kBrevikHeaderSize)
        return false;
    switch (request[kBrevikTypeIndex]) {
    case DIR_WRITE:
        return reply[kBrevikTypeIndex] == REPLY_STATUS || reply[kBrevikTypeIndex] == REPLY_ACK;
    case DIR_READ:
        return reply[kBrevikTypeIndex] == REPLY_DATA && reply[kBrevikBlockIndex] == request[kBrevikBlockIndex] &&
               reply[kBrevikCodeIndex] == request[kBrevikCodeIndex];
    default:
        return false;
    }
}

}  // namespace brevik
