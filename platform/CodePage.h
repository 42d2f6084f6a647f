#pragma once
// Texts live as device code-page bytes (CP936 / GBK) everywhere but the user
// interface; these two functions are the only crossing.
#include <QString>

#include "platform/Archive.h"

namespace platform {

// Device bytes to a displayable string; undecodable bytes become U+FFFD.
QString FromDevice(const ByteString& bytes);

// A displayable string to device bytes; characters the code page lacks
// become '?'.
ByteString ToDevice(const QString& text);

}  // namespace platform
