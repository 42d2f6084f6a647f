#include "corvane/model/LinkFrames.h"

#include "corvane/model/FrameFamily.h"
#include "corvane/model/Frames.h"

namespace corvane {

std::unique_ptr<platform::CSendData> BuildSearchPing(int id)
{
    return MakeSendData(CMD_PING, id, 0, 0, 0, PayloadWriter().U8(static_cast<unsigned>(id)).Take());
}

std::unique_ptr<platform::CSendData> BuildChangeId(int oldId, int newId)
{
    return MakeSendData(CMD_CHANGE_ID, oldId, 0, 0, 0,
                        PayloadWriter().U8(static_cast<unsigned>(newId)).Take());
}

std::unique_ptr<platform::CSendData> BuildReadInterface(int id)
{
    return MakeSendData(CMD_READ_INTERFACE, id, 0, 0, 0, platform::Bytes(kSetPayloadCompact, 0));
}

std::unique_ptr<platform::CSendData> BuildInterfaceFrameCompact(int id, const platform::ByteString& text1,
                                                                const platform::ByteString& text2)
{
    return CompactFamily().BuildInterfaceFrame(id, text1, text2);
}

std::unique_ptr<platform::CSendData> BuildInterfaceFrameWide(int id, const platform::ByteString& text1,
                                                             const platform::ByteString& text2)
{
    return WideFamily().BuildInterfaceFrame(id, text1, text2);
}

}  // namespace corvane
