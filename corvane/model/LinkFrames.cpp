#include "corvane/model/LinkFrames.h"

#include "corvane/model/Frames.h"

namespace corvane {

namespace {

std::unique_ptr<platform::CSendData> InterfaceFrame(int id, const platform::ByteString& text1,
                                                    const platform::ByteString& text2,
                                                    std::size_t width)
{
    PayloadWriter p(2 * width);
    p.Append(InterfaceField(text1, width)).Append(InterfaceField(text2, width));
    return MakeSendData(CMD_WRITE_INTERFACE, id, 0, 0, 0, p.Bytes());
}

}  // namespace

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
    return InterfaceFrame(id, text1, text2, kInterfaceFieldCompact);
}

std::unique_ptr<platform::CSendData> BuildInterfaceFrameWide(int id, const platform::ByteString& text1,
                                                             const platform::ByteString& text2)
{
    return InterfaceFrame(id, text1, text2, kInterfaceFieldWide);
}

}  // namespace corvane
