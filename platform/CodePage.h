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

// What CutToCharacters keeps, less a lead byte left at its end with no
// trail byte after it inside the cut. Such a byte is half of a two-byte
// character whose trail byte lies past the cut, or was lost to an earlier
// cut that split it (a file written before cuts were whole). A name field
// of a file is written and read through this, so that a file never gives a
// half character to a record, a window or the device. Without `maxBytes`,
// the whole text less such a byte.
ByteString WholeCharacters(const ByteString& bytes, std::size_t maxBytes = ByteString::npos);

}  // namespace platform
