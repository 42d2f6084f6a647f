#pragma once
// Binary archive in the layout the application framework always wrote:
// no header, no counts, no class tags; integers little-endian, reals as IEEE
// doubles, texts as a length prefix followed by their code-page bytes.
//
// Loading never trusts the data: reading past the end throws ArchiveError
// with kind EndOfFile, and a text length is checked against the bytes left
// before anything is allocated for it.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

// A text as it travels on the wire and in files: bytes in the device code
// page (CP936), no terminator. Convert to QString only at the user interface
// (see CodePage.h).
using ByteString = std::string;

using Bytes = std::vector<std::uint8_t>;

class ArchiveError : public std::runtime_error {
public:
    enum Kind { EndOfFile, BadFormat, WrongMode };
    ArchiveError(Kind kind, const char* what) : std::runtime_error(what), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

class CArchive {
public:
    enum Mode { store, load };

    // An archive that stores into its own growing buffer.
    CArchive();
    // An archive that loads from a copy of the given bytes.
    explicit CArchive(Bytes data);
    CArchive(const std::uint8_t* data, std::size_t size);

    bool IsStoring() const { return mode_ == store; }
    bool IsLoading() const { return mode_ == load; }

    // Stored bytes (storing) or the whole input (loading).
    const Bytes& Buffer() const { return buffer_; }
    // Loading: bytes not yet read.
    std::size_t Remaining() const { return buffer_.size() - pos_; }
    std::size_t Position() const { return pos_; }

    void WriteU8(std::uint8_t v);
    void WriteU16(std::uint16_t v);
    void WriteU32(std::uint32_t v);
    void WriteI32(std::int32_t v) { WriteU32(static_cast<std::uint32_t>(v)); }
    void WriteDouble(double v);
    void WriteString(const ByteString& s);
    void WriteBytes(const std::uint8_t* data, std::size_t size);

    std::uint8_t ReadU8();
    std::uint16_t ReadU16();
    std::uint32_t ReadU32();
    std::int32_t ReadI32() { return static_cast<std::int32_t>(ReadU32()); }
    double ReadDouble();
    ByteString ReadString();

    // Store or load one field in place, whichever the archive does; lets a
    // record's Serialize list its fields once for both directions.
    void Io(std::uint8_t& v) { if (IsStoring()) WriteU8(v); else v = ReadU8(); }
    void Io(std::uint16_t& v) { if (IsStoring()) WriteU16(v); else v = ReadU16(); }
    void Io(std::uint32_t& v) { if (IsStoring()) WriteU32(v); else v = ReadU32(); }
    void Io(std::int32_t& v) { if (IsStoring()) WriteI32(v); else v = ReadI32(); }
    void Io(double& v) { if (IsStoring()) WriteDouble(v); else v = ReadDouble(); }
    void Io(ByteString& v) { if (IsStoring()) WriteString(v); else v = ReadString(); }

private:
    void Need(std::size_t n) const;
    void RequireStoring() const;
    void RequireLoading() const;
    // An unsigned integer as its sizeof(T) bytes, least significant first:
    // the layout of every number in the archive.
    template <typename T>
    void WriteLe(T v);
    template <typename T>
    T ReadLe();

    Mode mode_;
    Bytes buffer_;
    std::size_t pos_ = 0;
};

// Loads `target` from the bytes of a whole file: `load(ar, copy)` reads them
// into a copy of `target` (which keeps what the file does not carry), and the
// copy is assigned to `target` only when it was read completely and the file
// ends where it does. Bytes left over mean the file is not one of ours,
// whatever came before. The copy is assigned, not moved, so that parts of
// `target` that others point at stay where they are.
template <typename T, typename Load>
bool LoadWholeArchive(const Bytes& bytes, T& target, Load load)
{
    T loaded = target;
    CArchive ar(bytes.data(), bytes.size());
    try {
        load(ar, loaded);
    } catch (const ArchiveError&) {
        return false;
    }
    if (ar.Remaining() != 0)
        return false;
    target = loaded;
    return true;
}

}  // namespace platform
