#pragma once
// Requests that the link object builds on its own behalf: the device-search
// ping, the device-id change and the interface-text read and write. Each
// returns a new frame for the caller to queue.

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
// 'v', the interface texts stored: CFrameFamily::BuildInterfaceFrame.

}  // namespace corvane
