#pragma once
// Texts live as device code-page bytes (CP936 / GBK) everywhere but the user
// interface; these two functions are the only crossing.
#include <QString>
#include <cstddef>

#include "platform/Archive.h"

namespace platform {

// Device bytes to a displayable string; undecodable bytes become U+FFFD.
QString FromDevice(const ByteString& bytes);

// A displayable string to device bytes; characters the code page lacks
// become '?'.
ByteString ToDevice(const QString& text);

// The longest start of `bytes` that has at most `maxBytes` bytes and ends at
// a whole character: a lead byte (0x81..0xFE) with its trail byte
// (0x40..0xFE but 0x7F) is one character of two bytes and is kept or cut
// whole; every other byte is a character of its own.
ByteString CutToCharacters(const ByteString& bytes, std::size_t maxBytes);

}  // namespace platform
