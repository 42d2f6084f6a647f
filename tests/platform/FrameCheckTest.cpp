/*
 * Checks CheckFrame, AnnouncedFrameLength, SealFrame and FrameXor against hand-built Corvane and
 * Brevik frames. Each case starts from one known-good frame, changes one byte, cuts it short or
 * appends bytes through the copy-returning helpers, and names the status expected under a given
 * layout. In both sample layouts the XOR check byte sits second to last and the end byte 0xAA
 * last.
 */
#include "platform/FrameCheck.h"

#include <gtest/gtest.h>

#include "support/FrameSeal.h"
#include "support/TestSupport.h"

using platform::CheckFrame;
using platform::FrameStatus;
using platform::kBrevikFrameLayout;
using platform::kCorvaneFrameLayout;
using testsupport::B;
using testsupport::Bytes;

namespace {

// A Corvane general-group set frame of input 0, device 1.
const Bytes kCorvaneGood = B({0xA5, 0x52, 0x01, 0x00, 0x00, 0x01, 0x06,
                              0x00, 0x00, 0x00, 0x78, 0x32, 0x00, 0x1E, 0xAA});

// A Brevik 19-byte level-block write: A5 A1 id 0 block ch param 0 N payload XOR AA.
Bytes BrevikGood()
{
    // Its length byte at index 8 holds 8 and the frame announces 19 bytes, so Brevik adds 11 bytes
    // around the payload; Corvane adds 9 (6 payload bytes, 15 in all).
    return testsupport::SealHead(kBrevikFrameLayout, B({0xA5, 0xA1, 0x01, 0x00, 0x02, 0x03, 0x08, 0x00, 0x08,
                                                        0x01, 0x00, 0x10, 0x00, 0x90, 0x01, 0x00, 0x00}));
}

// Takes the frame by value and returns the changed copy, so the shared good frames stay intact
// across cases.
Bytes With(Bytes f, std::size_t at, std::uint8_t value)
{
    f[at] = value;
    return f;
}

// Returns a copy resized to n bytes, standing for a frame still arriving.
Bytes Cut(Bytes f, std::size_t n)
{
    f.resize(n);
    return f;
}

Bytes Plus(Bytes f, std::initializer_list<int> more)
{
    for (int v : more)
        f.push_back(static_cast<std::uint8_t>(v));
    return f;
}

}  // namespace

TEST(FrameCheck, StatusOfCollectedBytes)
{
    struct Case {
        const char* what;
        Bytes bytes;
        platform::FrameLayout layout;
        FrameStatus expected;
    };
    // The Corvane check byte 0x1E is the XOR of bytes 1 to 12; byte 10 going from 0x78 to 0x79
    // flips its low bit, so the XOR no longer matches. With byte 6 at 0xFF the frame would need
    // 255 + 9 = 264 bytes, so 15 collected read as Incomplete, not bad.
    const Case cases[] = {
        {"corvane good", kCorvaneGood, kCorvaneFrameLayout, FrameStatus::Good},
        {"corvane bytes after the frame are not looked at", Plus(kCorvaneGood, {0x12, 0x34}),
         kCorvaneFrameLayout, FrameStatus::Good},
        {"corvane end byte wrong", With(kCorvaneGood, 14, 0xAB), kCorvaneFrameLayout, FrameStatus::BadEnd},
        {"corvane checksum wrong", With(kCorvaneGood, 13, 0x1F), kCorvaneFrameLayout,
         FrameStatus::BadChecksum},
        {"corvane payload byte garbled", With(kCorvaneGood, 10, 0x79), kCorvaneFrameLayout,
         FrameStatus::BadChecksum},
        {"corvane one byte short", Cut(kCorvaneGood, 14), kCorvaneFrameLayout, FrameStatus::Incomplete},
        {"corvane length byte not yet there", Cut(kCorvaneGood, 6), kCorvaneFrameLayout,
         FrameStatus::Incomplete},
        {"nothing collected", Bytes{}, kCorvaneFrameLayout, FrameStatus::Incomplete},
        {"corvane announces 255 payload bytes", With(kCorvaneGood, 6, 0xFF), kCorvaneFrameLayout,
         FrameStatus::Incomplete},
        {"corvane empty payload", B({0xA5, 0x54, 0x01, 0, 0, 0, 0, 0x55, 0xAA}), kCorvaneFrameLayout,
         FrameStatus::Good},
        {"brevik good", BrevikGood(), kBrevikFrameLayout, FrameStatus::Good},
        {"brevik end byte wrong", With(BrevikGood(), 18, 0x00), kBrevikFrameLayout, FrameStatus::BadEnd},
        {"brevik checksum wrong", With(BrevikGood(), 17, 0x00), kBrevikFrameLayout,
         FrameStatus::BadChecksum},
        {"brevik length byte not yet there", Cut(BrevikGood(), 8), kBrevikFrameLayout,
         FrameStatus::Incomplete},
        // Read with the other program's layout the length byte is elsewhere.
        {"brevik frame as corvane", BrevikGood(), kCorvaneFrameLayout, FrameStatus::BadEnd},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckFrame(c.bytes, c.layout), c.expected) << c.what << ": " << testsupport::Hex(c.bytes);
}

TEST(FrameCheck, AnnouncedLengthAndSealing)
{
    // Corvane's length byte is at index 6, so 6 bytes announce nothing (0); Brevik's is at index
    // 8, so 9 bytes already announce all 19.
    EXPECT_EQ(platform::AnnouncedFrameLength(kCorvaneGood, kCorvaneFrameLayout), 15u);
    EXPECT_EQ(platform::AnnouncedFrameLength(Cut(kCorvaneGood, 6), kCorvaneFrameLayout), 0u);
    EXPECT_EQ(platform::AnnouncedFrameLength(BrevikGood(), kBrevikFrameLayout), 19u);
    EXPECT_EQ(platform::AnnouncedFrameLength(Cut(BrevikGood(), 9), kBrevikFrameLayout), 19u);

    // The ping for id 7: the XOR covers [1] .. [L-3], not the start byte.
    Bytes ping = B({0xA5, 0x73, 0x07, 0, 0, 0, 0x01, 0x07, 0, 0});
    // 0x73 ^ 0x07 ^ 0x01 ^ 0x07 = 0x72 goes second to last.
    platform::SealFrame(ping);
    EXPECT_EQ(ping, B({0xA5, 0x73, 0x07, 0, 0, 0, 0x01, 0x07, 0x72, 0xAA}));
    EXPECT_EQ(platform::FrameXor(ping), 0x72);

    Bytes tiny = B({1, 2});
    platform::SealFrame(tiny);  // too short to hold a check byte: untouched
    EXPECT_EQ(tiny, B({1, 2}));
    // A 2-byte frame leaves no bytes for the XOR to cover, giving 0.
    EXPECT_EQ(platform::FrameXor(tiny), 0);
}
