// Known frames byte for byte, and the text fields frames carry: channel
// names, program names and interface texts.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "corvane/model/AudioData.h"
#include "corvane/model/FrameFamily.h"
#include "corvane/model/Frames.h"
#include "platform/CodePage.h"
#include "support/FrameSeal.h"
#include "support/TestSupport.h"

using corvane::CAudioData;
using corvane::CompactFamily;
using corvane::WideFamily;
using testsupport::B;
using testsupport::Bytes;
using testsupport::Hex;

namespace {

// Padding bytes, 0x20, that fill the unused end of a text field in the expected frames.
Bytes Spaces(std::size_t n)
{
    return Bytes(n, 0x20);
}

using testsupport::Cat;

Bytes Text(const std::string& s)
{
    // Copies the string's bytes unchanged and adds no terminator, so a string from Gbk yields its
    // two-byte characters as the device would receive them.
    return Bytes(s.begin(), s.end());
}

// A text as the device's code page writes it.
std::string Gbk(const char* utf8)
{
    return platform::ToDevice(QString::fromUtf8(utf8));
}

// Strips a frame down to its payload. The first 7 bytes are the 0xA5 start, the command, the id,
// three further bytes and the payload length. The last 2 are the check byte and 0xAA. A 15-byte
// Compact general frame gives 6 payload bytes.
Bytes Payload(const platform::CSendData& frame)
{
    const Bytes& f = frame.GetBytes();
    return Bytes(f.begin() + 7, f.end() - 2);
}

}  // namespace

TEST(FrameExamples, KnownFramesByteForByte)
{
    // Each build is a lambda so that the frame is made inside the loop, where a null result is
    // caught before it is read.
    struct Case {
        const char* what;
        std::function<corvane::CFrameFamily::FramePtr()> build;
        Bytes expected;
    };
    // The check byte is the XOR of every byte from the command through the last payload byte: for
    // the id 7 ping, 0x73 ^ 0x07 ^ 0x01 ^ 0x07 gives 0x72.
    const Case cases[] = {
        {"Compact general frame of default input 0, id 1",
         [] { return CompactFamily().BuildInputGeneralFrame(CAudioData(), 0); },
         B({0xA5, 0x52, 0x01, 0x00, 0x00, 0x01, 0x06, 0x00, 0x00, 0x00, 0x78, 0x32, 0x00, 0x1E, 0xAA})},
        {"Compact level poll, id 1", [] { return CompactFamily().BuildMeterPoll(CAudioData()); },
         B({0xA5, 0x57, 0x01, 0x01, 0x01, 0x01, 0x06, 0, 0, 0, 0, 0, 0, 0x51, 0xAA})},
        {"Wide level poll, id 1", [] { return WideFamily().BuildMeterPoll(CAudioData()); },
         B({0xA5, 0x57, 0x01, 0x00, 0x00, 0x00, 0x08, 0, 0, 0, 0, 0, 0, 0, 0, 0x5E, 0xAA})},
        {"ping for id 7", [] { return CompactFamily().BuildSearchPing(7); },
         B({0xA5, 0x73, 0x07, 0x00, 0x00, 0x00, 0x01, 0x07, 0x72, 0xAA})},
        {"Wide band 0 of default input 0, id 1", [] { return WideFamily().BuildInputBandFrame(CAudioData(), 0, 0); },
         B({0xA5, 0x52, 0x01, 0x00, 0x00, 0x00, 0x08, 0xC8, 0x00, 0x88, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1B,
            0xAA})},
        {"program 3 named Live",
         [] {
             CAudioData m;
             m.SetProgramName("Live");
             // The frame carries the program number in its fourth byte, followed by a 12-byte name
             // field: "Live" plus eight spaces.
             return CompactFamily().BuildProgramNameFrame(m, 3);
         },
         Cat({B({0xA5, 0x58, 0x01, 0x03, 0x55, 0x00, 0x0C, 0x4C, 0x69, 0x76, 0x65}), Spaces(8),
              B({0x35, 0xAA})})},
        {"change id 3 to 200", [] { return CompactFamily().BuildChangeId(3, 200); },
         B({0xA5, 0x74, 0x03, 0x00, 0x00, 0x00, 0x01, 0xC8, 0x74 ^ 0x03 ^ 0x01 ^ 0xC8, 0xAA})},
        {"read interface, id 9", [] { return CompactFamily().BuildReadInterface(9); },
         B({0xA5, 0x75, 0x09, 0, 0, 0, 0x06, 0, 0, 0, 0, 0, 0, 0x75 ^ 0x09 ^ 0x06, 0xAA})},
        {"Wide read interface, id 9: six bytes all the same", [] { return WideFamily().BuildReadInterface(9); },
         B({0xA5, 0x75, 0x09, 0, 0, 0, 0x06, 0, 0, 0, 0, 0, 0, 0x75 ^ 0x09 ^ 0x06, 0xAA})},
        {"Wide ping for id 7", [] { return WideFamily().BuildSearchPing(7); },
         B({0xA5, 0x73, 0x07, 0x00, 0x00, 0x00, 0x01, 0x07, 0x72, 0xAA})},
    };
    for (const Case& c : cases) {
        auto frame = c.build();
        // ASSERT ends the test on a missing frame, so the next line never dereferences null.
        ASSERT_NE(frame, nullptr) << c.what;
        EXPECT_EQ(Hex(frame->GetBytes()), Hex(c.expected)) << c.what;
    }
}

TEST(FrameExamples, ChannelNameField)
{
    struct Case {
        std::string name;
        Bytes field;
    };
    // Every field is 8 bytes with at most 7 text bytes. A 0 follows the text and spaces fill the
    // rest, except that an empty name gives seven spaces with the 0 last. "ABCDEF中" is 8 bytes, so
    // a cut at 7 would split 中; it is dropped, leaving six letters, the 0 and one space.
    const Case cases[] = {
        {"", Cat({Spaces(7), B({0})})},
        {"A", B({0x41, 0x00, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20})},
        {"Box1", Cat({Text("Box1"), B({0}), Spaces(3)})},
        {"Seven77", Cat({Text("Seven77"), B({0})})},
        {"Eight888", Cat({Text("Eight88"), B({0})})},
        {"ElevenBytes", Cat({Text("ElevenB"), B({0})})},
        // Two-byte characters (CP936) go whole or not at all.
        {Gbk("ABCDE中"), Cat({Text(Gbk("ABCDE中")), B({0})})},
        {Gbk("ABCDEF中"), Cat({Text("ABCDEF"), B({0}), Spaces(1)})},
        {Gbk("中文中文"), Cat({Text(Gbk("中文中")), B({0}), Spaces(1)})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Hex(corvane::NameField(c.name)), Hex(c.field)) << '"' << c.name << '"';

    // The field inside a whole-channel frame: an input's whole name is cut
    // there, an output's name is first taken to 8 bytes.
    CAudioData m;
    m.GetInput(2)->SetName("NineBytes");
    m.GetOutput(0)->SetName("");
    const Bytes in = Payload(*CompactFamily().BuildInputBlockFrame(m, 2, 0));
    EXPECT_EQ(Hex(Bytes(in.begin(), in.begin() + 8)), Hex(Cat({Text("NineByt"), B({0})})));
    // The output's field sits in the last 8 bytes of its block payload, where the input's sits in
    // the first 8.
    const Bytes out = Payload(*WideFamily().BuildOutputBlockFrame(m, 0, 0));
    EXPECT_EQ(Hex(Bytes(out.end() - 8, out.end())), Hex(Cat({Spaces(7), B({0})})));
}

TEST(FrameExamples, ProgramNameField)
{
    struct Case {
        std::string name;
        Bytes field;
    };
    // The program name field is 12 bytes with no terminator, padded with spaces. A cut drops any
    // two-byte character it would split, so "Hall-中文中文" (13 bytes) keeps 11 bytes and one space.
    const Case cases[] = {
        {"", Spaces(12)},
        {"Live", Cat({Text("Live"), Spaces(8)})},
        {"TwelveBytes!", Text("TwelveBytes!")},
        {"FifteenBytes..!", Text("FifteenBytes")},
        {Gbk("Hall中文中文"), Text(Gbk("Hall中文中文"))},
        {Gbk("Hall-中文中文"), Cat({Text(Gbk("Hall-中文中")), Spaces(1)})},
    };
    for (const Case& c : cases) {
        CAudioData m;
        m.SetProgramName(c.name);
        auto frame = CompactFamily().BuildProgramNameFrame(m, 1);
        // 21 is the 7 header bytes, the 12-byte field, and the check and end bytes.
        ASSERT_EQ(frame->GetLength(), 21) << c.name;
        EXPECT_EQ(Hex(Payload(*frame)), Hex(c.field)) << '"' << c.name << '"';
    }
}

// Each text centred in its field; a text longer than the field allows is
// cut, never written past the field.
TEST(FrameExamples, InterfaceTextFields)
{
    struct Case {
        std::string text;
        std::size_t width;
        Bytes field;
    };
    const std::string ten = "0123456789";
    const std::string long30 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
    // A text is centred within width minus 1 bytes: the lead is (width - 1 - length) / 2 spaces,
    // rounded down, and the rest go after. Ten bytes in 25 give 7 and 8, ten in 16 give 2 and 4,
    // and "odd" in 25 gives 10 and 12. At most width - 1 text bytes are kept, so the field always
    // ends in a space.
    const Case cases[] = {
        {ten, 25, Cat({Spaces(7), Text(ten), Spaces(8)})},
        {ten, 16, Cat({Spaces(2), Text(ten), Spaces(4)})},
        {"", 25, Spaces(25)},
        {"", 16, Spaces(16)},
        {"odd", 25, Cat({Spaces(10), Text("odd"), Spaces(12)})},
        {long30.substr(0, 24), 25, Cat({Text(long30.substr(0, 24)), Spaces(1)})},
        {long30.substr(0, 15), 16, Cat({Text(long30.substr(0, 15)), Spaces(1)})},
        {long30, 25, Cat({Text(long30.substr(0, 24)), Spaces(1)})},
        {long30, 16, Cat({Text(long30.substr(0, 15)), Spaces(1)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " in " + std::to_string(c.width));
        // Width 25 is the Compact field and 16 the Wide one, so each case runs on the family that
        // has that width.
        auto frame = c.width == 25 ? CompactFamily().BuildInterfaceFrame(5, c.text, "x")
                                   : WideFamily().BuildInterfaceFrame(5, c.text, "x");
        // The payload holds the two fields back to back: 50 bytes for Compact, 32 for Wide.
        const std::size_t n = 2 * c.width;
        ASSERT_EQ(static_cast<std::size_t>(frame->GetLength()), n + 9);
        const Bytes& f = frame->GetBytes();
        // The length byte is n, which at most 50 fits in one byte.
        EXPECT_EQ(Hex(Bytes(f.begin(), f.begin() + 7)), Hex(B({0xA5, 0x76, 5, 0, 0, 0, static_cast<int>(n)})));
        const Bytes payload = Payload(*frame);
        EXPECT_EQ(Hex(Bytes(payload.begin(), payload.begin() + static_cast<std::ptrdiff_t>(c.width))),
                  Hex(c.field));
        // The second text follows in its own field: "x" centred.
        const std::size_t lead = (c.width - 2) / 2;
        EXPECT_EQ(Hex(Bytes(payload.begin() + static_cast<std::ptrdiff_t>(c.width), payload.end())),
                  Hex(Cat({Spaces(lead), Text("x"), Spaces(c.width - 1 - lead)})));
    }
}
