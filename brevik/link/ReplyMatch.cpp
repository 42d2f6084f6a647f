/*
 * Matches a reply frame to a request frame by header bytes alone: type, device id, block, code
 * and, for channel dumps and the source, the payload length.
 */
#include "brevik/link/ReplyMatch.h"

#include <cstddef>

#include "brevik/model/BrevikFrames.h"

namespace brevik {

bool IsWholeDump(std::span<const std::uint8_t> reply)
{
    if (reply.size() < kBrevikHeaderSize)
        return false;
    // The payload length comes from the header's length byte, not from the reply's size.
    const std::size_t payload = reply[kBrevikLengthIndex];
    switch (reply[kBrevikBlockIndex]) {
    case BLOCK_INPUT:
    case BLOCK_OUTPUT: return payload == kChannelDumpPayload;
    // Only the source code needs a byte: a source reply with length 0 is not whole, and every
    // other system code passes.
    case BLOCK_SYSTEM: return reply[kBrevikCodeIndex] != SYS_SOURCE || payload >= 1;
    default: return true;
    }
}

bool AnswersRequest(std::span<const std::uint8_t> request, std::span<const std::uint8_t> reply)
{
    if (request.size() < kBrevikHeaderSize || reply.size() < kBrevikHeaderSize)
        return false;
    const bool sameDevice = reply[kBrevikIdIndex] == request[kBrevikIdIndex];
    switch (request[kBrevikTypeIndex]) {
    case DIR_WRITE:
        // A status reply's byte 2 is its status, not the device's id.
        return reply[kBrevikTypeIndex] == REPLY_STATUS || (reply[kBrevikTypeIndex] == REPLY_ACK && sameDevice);
    case DIR_READ:
        return reply[kBrevikTypeIndex] == REPLY_DATA && sameDevice &&
               reply[kBrevikBlockIndex] == request[kBrevikBlockIndex] &&
               reply[kBrevikCodeIndex] == request[kBrevikCodeIndex] && IsWholeDump(reply);
    default:
        return false;
    }
}

}  // namespace brevik
