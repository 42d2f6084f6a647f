#include "brevik/link/ReplyMatch.h"

#include "brevik/model/BrevikFrames.h"

namespace brevik {

namespace {

constexpr std::size_t kTypeIndex = 1;
constexpr std::size_t kBlockIndex = 4;
constexpr std::size_t kCodeIndex = 5;

}  // namespace

bool AnswersRequest(std::span<const std::uint8_t> request, std::span<const std::uint8_t> reply)
{
    if (request.size() < kBrevikHeaderSize || reply.size() < kBrevikHeaderSize)
        return false;
    switch (request[kTypeIndex]) {
    case DIR_WRITE:
        return reply[kTypeIndex] == REPLY_STATUS || reply[kTypeIndex] == REPLY_ACK;
    case DIR_READ:
        return reply[kTypeIndex] == REPLY_DATA && reply[kBlockIndex] == request[kBlockIndex] &&
               reply[kCodeIndex] == request[kCodeIndex];
    default:
        return false;
    }
}

}  // namespace brevik
