/*
 * Tests CArchive, a byte buffer that writes and reads little-endian integers, doubles and
 * length-prefixed texts. An archive built empty is written to and exposes its bytes through
 * Buffer. One built from bytes is read from in order, with Remaining counting the bytes left.
 * Reads that run short throw ArchiveError of kind EndOfFile. Io lets a single Serialize method
 * either write or read a record, depending on how the archive was built.
 */
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/TestSupport.h"

using platform::ArchiveError;
using platform::ByteString;
using platform::CArchive;
using testsupport::B;
using testsupport::Bytes;

TEST(Archive, IntegersAndRealsAreLittleEndian)
{
    CArchive ar;
    ar.WriteU8(0xAB);
    ar.WriteU16(0x1234);
    ar.WriteU32(0xDEADBEEF);
    ar.WriteI32(-2);
    ar.WriteDouble(20.0);
    // 20.0 as an IEEE 754 double is 0x4034000000000000, so six zero bytes come before 0x34 0x40.
    // -2 as a 32-bit value is FE FF FF FF.
    EXPECT_EQ(ar.Buffer(), B({0xAB, 0x34, 0x12, 0xEF, 0xBE, 0xAD, 0xDE, 0xFE, 0xFF, 0xFF, 0xFF,
                              0, 0, 0, 0, 0, 0, 0x34, 0x40}));

    CArchive in(ar.Buffer());
    EXPECT_EQ(in.ReadU8(), 0xAB);
    EXPECT_EQ(in.ReadU16(), 0x1234);
    EXPECT_EQ(in.ReadU32(), 0xDEADBEEFu);
    EXPECT_EQ(in.ReadI32(), -2);
    EXPECT_EQ(in.ReadDouble(), 20.0);
    EXPECT_EQ(in.Remaining(), 0u);
}

// The three length forms of a text and where each one starts.
TEST(Archive, TextLengthPrefixes)
{
    struct Case {
        std::size_t length;
        Bytes prefix;
    };
    // Lengths below 255 take one byte. From 255 to 0xFFFD, 0xFF is followed by a 16-bit length.
    // From 0xFFFE, FF FF FF is followed by a 32-bit length: 0x10000 gives FF FF FF 00 00 01 00.
    const Case cases[] = {
        {0, B({0x00})},
        {1, B({0x01})},
        {254, B({0xFE})},
        {255, B({0xFF, 0xFF, 0x00})},
        {0xFFFD, B({0xFF, 0xFD, 0xFF})},
        {0xFFFE, B({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {0x10000, B({0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const ByteString text(c.length, 'x');
        CArchive ar;
        ar.WriteString(text);
        const Bytes& out = ar.Buffer();
        ASSERT_EQ(out.size(), c.prefix.size() + c.length);
        // Only the prefix is compared here; the size check above already covers the text bytes
        // that follow it.
        EXPECT_EQ(Bytes(out.begin(), out.begin() + static_cast<long>(c.prefix.size())), c.prefix);
        CArchive in(out);
        EXPECT_EQ(in.ReadString(), text);
        EXPECT_EQ(in.Remaining(), 0u);
    }
}

TEST(Archive, CodePageBytesPassUnchanged)
{
    const ByteString gbk = "\xD6\xD0\xCE\xC4\x80\xFF";  // "中文" and two high bytes
    CArchive ar;
    ar.WriteString(gbk);
    CArchive in(ar.Buffer());
    EXPECT_EQ(in.ReadString(), gbk);
}

TEST(Archive, EveryShortReadIsEndOfFile)
{
    CArchive ar;
    ar.WriteU16(7);
    ar.WriteU32(9);
    ar.WriteDouble(1.5);
    ar.WriteString("hello");
    const Bytes full = ar.Buffer();
    // Each cut length stops inside one of the four values, so whichever read reaches the cut must
    // throw EndOfFile rather than return part of a value.
    for (std::size_t n = 0; n < full.size(); ++n) {
        SCOPED_TRACE(n);
        CArchive in(Bytes(full.begin(), full.begin() + static_cast<long>(n)));
        try {
            in.ReadU16();
            in.ReadU32();
            in.ReadDouble();
            in.ReadString();
            FAIL() << "read past the end";
        } catch (const ArchiveError& e) {
            EXPECT_EQ(e.kind(), ArchiveError::EndOfFile);
        }
    }
}

TEST(Archive, HostileTextLengthsFailWithoutAllocating)
{
    const Bytes hostile[] = {
        B({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}),  // 2 GiB announced
        B({0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF}),       // 4 GiB announced
        B({0xFF, 0xFD, 0xFF, 'a', 'b'}),                     // 64 KiB announced
        B({0x10, 'a'}),
    };
    // Each entry announces more text than it carries; the last announces 16 bytes but holds only
    // one.
    for (const auto& data : hostile) {
        CArchive in(data);
        try {
            in.ReadString();
            FAIL() << "accepted " << testsupport::Hex(data);
        } catch (const ArchiveError& e) {
            EXPECT_EQ(e.kind(), ArchiveError::EndOfFile);
        }
    }
    // The framework's wide-text marker and the 64-bit length form are refused.
    for (const auto& data : {B({0xFF, 0xFE, 0xFF, 0x01, 'a'}),
                             B({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0})}) {
        // For these two forms only the exception type is checked, not its kind.
        CArchive in(data);
        EXPECT_THROW(in.ReadString(), ArchiveError);
    }
}

TEST(Archive, IoListsFieldsOnceForBothDirections)
{
    struct Rec {
        std::uint8_t a = 1;
        std::uint16_t b = 2;
        std::int32_t c = -3;
        double d = 4.5;
        ByteString e = "five";
        void Serialize(CArchive& ar)
        {
            ar.Io(a);
            ar.Io(b);
            ar.Io(c);
            ar.Io(d);
            ar.Io(e);
        }
    };
    Rec r;
    CArchive out;
    r.Serialize(out);
    // One length byte and four text bytes follow the fifteen bytes of numbers.
    EXPECT_EQ(out.Buffer().size(), 1u + 2 + 4 + 8 + 5);

    Rec back{0, 0, 0, 0, ""};
    CArchive in(out.Buffer());
    back.Serialize(in);
    EXPECT_EQ(back.a, 1);
    EXPECT_EQ(back.b, 2);
    EXPECT_EQ(back.c, -3);
    EXPECT_EQ(back.d, 4.5);
    EXPECT_EQ(back.e, "five");

    // An archive built from bytes is for reading, so writing to it throws.
    CArchive loading(Bytes{});
    EXPECT_THROW(loading.WriteU8(1), ArchiveError);
}
