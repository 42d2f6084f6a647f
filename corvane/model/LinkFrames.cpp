/*
 * Builds the search ping, id change and interface-read request frames through MakeSendData, with
 * program, channel and parameter bytes all 0.
 */
#include "corvane/model/LinkFrames.h"

#include "corvane/model/Frames.h"

namespace corvane {

std::unique_ptr<platform::CSendData> BuildSearchPing(int id)
{
    return MakeSendData(CMD_PING, id, 0, 0, 0, PayloadWriter().U8(static_cast<unsigned>(id)).Take());
}

std::unique_ptr<platform::CSendData> BuildChangeId(int oldId, int newId)
{
    // Byte [2] carries the old id; the new id travels only in the payload.
    return MakeSendData(CMD_CHANGE_ID, oldId, 0, 0, 0,
                        PayloadWriter().U8(static_cast<unsigned>(newId)).Take());
}

std::unique_ptr<platform::CSendData> BuildReadInterface(int id)
{
    return MakeSendData(CMD_READ_INTERFACE, id, 0, 0, 0, platform::Bytes(kSetPayloadCompact, 0));
}

}  // namespace corvane
