/*
 * Stores and loads the archive's numbers and texts. Every number goes through WriteLe or ReadLe,
 * which first check the mode. A read also goes through Need, which checks that enough bytes are
 * left before any byte is touched. A number read that throws leaves pos_ where it was. A text is a
 * length prefix, whose width grows with the length, followed by its raw bytes.
 */
#include "platform/Archive.h"

#include <bit>
#include <cstring>

namespace platform {

CArchive::CArchive() : mode_(store) {}

CArchive::CArchive(Bytes data) : mode_(load), buffer_(std::move(data)) {}

CArchive::CArchive(const std::uint8_t* data, std::size_t size)
    : mode_(load), buffer_(data, data + size)
{
}

void CArchive::RequireStoring() const
{
    // Every write checks the mode first, so an archive made for loading never appends to its
    // input.
    if (mode_ != store)
        throw ArchiveError(ArchiveError::WrongMode, "archive is not storing");
}

void CArchive::RequireLoading() const
{
    if (mode_ != load)
        throw ArchiveError(ArchiveError::WrongMode, "archive is not loading");
}

void CArchive::Need(std::size_t n) const
{
    // Written as n > size - pos_ rather than pos_ + n > size, so a huge n, such as a 32-bit text
    // length, cannot overflow the sum. pos_ only advances after this check, so it never passes the
    // size and the subtraction cannot wrap.
    if (n > buffer_.size() - pos_)
        throw ArchiveError(ArchiveError::EndOfFile, "unexpected end of archive");
}

template <typename T>
void CArchive::WriteLe(T v)
{
    RequireStoring();
    for (std::size_t i = 0; i < sizeof(T); ++i)
        buffer_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

template <typename T>
T CArchive::ReadLe()
{
    RequireLoading();
    Need(sizeof(T));
    T v = 0;
    // Each byte is shifted into its place, least significant first: bytes 34 12 give 0x1234 for a
    // uint16_t.
    for (std::size_t i = 0; i < sizeof(T); ++i)
        v = static_cast<T>(v | static_cast<T>(buffer_[pos_ + i]) << (8 * i));
    pos_ += sizeof(T);
    return v;
}

void CArchive::WriteU8(std::uint8_t v)
{
    WriteLe(v);
}

void CArchive::WriteU16(std::uint16_t v)
{
    WriteLe(v);
}

void CArchive::WriteU32(std::uint32_t v)
{
    WriteLe(v);
}

void CArchive::WriteDouble(double v)
{
    // The double's bit pattern is stored as a 64-bit integer, so signed zeros and NaN payloads
    // come back bit for bit.
    WriteLe(std::bit_cast<std::uint64_t>(v));
}

void CArchive::WriteBytes(const std::uint8_t* data, std::size_t size)
{
    RequireStoring();
    buffer_.insert(buffer_.end(), data, data + size);
}

void CArchive::WriteString(const ByteString& s)
{
    const std::size_t len = s.size();
    // Lengths 0..254 take one byte. Lengths 255..65533 take 0xFF and then 16 bits. Anything longer
    // takes 0xFF, 0xFFFF and then 32 bits. A 300-byte text therefore starts FF 2C 01. 0xFFFE is
    // never written as a 16-bit length, because ReadString rejects it.
    if (len < 0xFF) {
        WriteU8(static_cast<std::uint8_t>(len));
    } else if (len < 0xFFFE) {
        WriteU8(0xFF);
        WriteU16(static_cast<std::uint16_t>(len));
    } else {
        // ReadString refuses a 32-bit length of 0xFFFFFFFF, so that length and anything longer is
        // refused here as well.
        if (len >= 0xFFFFFFFFu)
            throw ArchiveError(ArchiveError::BadFormat, "text too long to archive");
        WriteU8(0xFF);
        WriteU16(0xFFFF);
        WriteU32(static_cast<std::uint32_t>(len));
    }
    WriteBytes(reinterpret_cast<const std::uint8_t*>(s.data()), len);
}

std::uint8_t CArchive::ReadU8()
{
    return ReadLe<std::uint8_t>();
}

std::uint16_t CArchive::ReadU16()
{
    return ReadLe<std::uint16_t>();
}

std::uint32_t CArchive::ReadU32()
{
    return ReadLe<std::uint32_t>();
}

double CArchive::ReadDouble()
{
    return std::bit_cast<double>(ReadLe<std::uint64_t>());
}

ByteString CArchive::ReadString()
{
    // Mirrors WriteString: 0xFF in the first byte escapes to 16 bits, and 0xFFFF there escapes to
    // 32 bits.
    std::size_t len = ReadU8();
    if (len == 0xFF) {
        len = ReadU16();
        if (len == 0xFFFE)  // the framework's wide-text marker; never written here
            throw ArchiveError(ArchiveError::BadFormat, "wide text in archive");
        if (len == 0xFFFF) {
            const std::uint32_t len32 = ReadU32();
            if (len32 == 0xFFFFFFFFu)
                throw ArchiveError(ArchiveError::BadFormat, "text length out of range");
            len = len32;
        }
    }
    // The length is checked against what is left before anything is allocated.
    Need(len);
    ByteString s(reinterpret_cast<const char*>(buffer_.data() + pos_), len);
    pos_ += len;
    return s;
}

}  // namespace platform
