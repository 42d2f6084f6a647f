#include "Archive.h"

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
    if (n > buffer_.size() - pos_)
        throw ArchiveError(ArchiveError::EndOfFile, "unexpected end of archive");
}

void CArchive::WriteU8(std::uint8_t v)
{
    RequireStoring();
    buffer_.push_back(v);
}

void CArchive::WriteU16(std::uint16_t v)
{
    WriteU8(static_cast<std::uint8_t>(v & 0xFF));
    WriteU8(static_cast<std::uint8_t>(v >> 8));
}

void CArchive::WriteU32(std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        WriteU8(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

void CArchive::WriteDouble(double v)
{
    const auto bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i)
        WriteU8(static_cast<std::uint8_t>((bits >> (8 * i)) & 0xFF));
}

void CArchive::WriteBytes(const std::uint8_t* data, std::size_t size)
{
    RequireStoring();
    buffer_.insert(buffer_.end(), data, data + size);
}

void CArchive::WriteString(const ByteString& s)
{
    const std::size_t len = s.size();
    if (len < 0xFF) {
        WriteU8(static_cast<std::uint8_t>(len));
    } else if (len < 0xFFFE) {
        WriteU8(0xFF);
        WriteU16(static_cast<std::uint16_t>(len));
    } else {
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
    RequireLoading();
    Need(1);
    return buffer_[pos_++];
}

std::uint16_t CArchive::ReadU16()
{
    RequireLoading();
    Need(2);
    const std::uint16_t v = static_cast<std::uint16_t>(buffer_[pos_] | (buffer_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
}

std::uint32_t CArchive::ReadU32()
{
    RequireLoading();
    Need(4);
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(buffer_[pos_ + i]) << (8 * i);
    pos_ += 4;
    return v;
}

double CArchive::ReadDouble()
{
    RequireLoading();
    Need(8);
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= static_cast<std::uint64_t>(buffer_[pos_ + i]) << (8 * i);
    pos_ += 8;
    return std::bit_cast<double>(bits);
}

ByteString CArchive::ReadString()
{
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
