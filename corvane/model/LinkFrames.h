#pragma once
// Requests that the link object builds on its own behalf: the device-search
// ping, the device-id change and the interface-text read and write. Each
// returns a new frame with to-send clear; the caller marks it and queues it.

#include <memory>

#include "platform/Archive.h"
#include "platform/SendData.h"

namespace corvane {

// 's': is device `id` there? One payload byte, the same id.
std::unique_ptr<platform::CSendData> BuildSearchPing(int id);
// 't': device `oldId` takes `newId`. One payload byte, the new id.
std::unique_ptr<platform::CSendData> BuildChangeId(int oldId, int newId);
// 'u': send the two interface texts. Six zero bytes, both families.
std::unique_ptr<platform::CSendData> BuildReadInterface(int id);
// 'v': store the two interface texts, each centred in a 25-byte field
// (Selka, Tarvo) or a 16-byte field (Wenro, Ulmo); a text longer than 24
// (15) bytes is cut to that length. CFrameFamily::BuildInterfaceFrame builds
// the one of a model's family.
std::unique_ptr<platform::CSendData> BuildInterfaceFrameCompact(int id, const platform::ByteString& text1,
                                                                const platform::ByteString& text2);
std::unique_ptr<platform::CSendData> BuildInterfaceFrameWide(int id, const platform::ByteString& text1,
                                                             const platform::ByteString& text2);

}  // namespace corvane
