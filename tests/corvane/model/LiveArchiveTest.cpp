#include <gtest/gtest.h>

#include "tests/corvane/model/GoldenWriter.h"
#include "support/TestSupport.h"
#include "corvane/model/AudioData.h"

using namespace corvane;
using golden::Writer;
using testsupport::Hex;

namespace {

struct BandValues {
    unsigned bandwidth, frequency;
    double frequencyValue;
    unsigned gain, slope, type;
};

void WriteBand(Writer& w, const BandValues& b)
{
    w.u8(b.bandwidth).u16(b.frequency).f64(b.frequencyValue).u16(b.gain).u8(b.slope).u8(b.type);
}

const BandValues kDefaultBand{0, 136, 20.0, 200, 0, 0};

// A new input record as the live-settings file lays it out.
void WriteDefaultInput(Writer& w, const std::string& name)
{
    w.text(name).i32(0).i32(0);
    for (int b = 0; b < 6; ++b)
        WriteBand(w, kDefaultBand);
    w.u16(50).u16(120).u8(0).u8(0).u16(0);  // delay, gain, mute, polarity, gate threshold
}

void WriteDefaultOutput(Writer& w, const std::string& name)
{
    w.text(name).i32(0).i32(0);
    for (int b = 0; b < 6; ++b)
        WriteBand(w, kDefaultBand);
    w.u16(50).u16(120).u8(1).u8(0).u8(0);  // delay, gain, source mask, mute, polarity
    w.u16(0).u8(0).u8(0);                  // high-pass frequency, slope, type
    w.u16(240).u8(0).u8(0);                // low-pass frequency, slope, type
    w.u16(20).u8(1).u8(0);                 // limiter threshold, attack, release
    w.i32(0);                              // reserved 3
}

platform::Bytes Store(CAudioData& settings)
{
    platform::CArchive ar;
    settings.Serialize(ar);
    return ar.Buffer();
}

}  // namespace

TEST(LiveSettingsArchive, NewModelMatchesTheFileLayout)
{
    Writer expected;
    for (const char* name : {"A", "B", "C", "D"})
        WriteDefaultInput(expected, name);
    for (int i = 1; i <= 8; ++i)
        WriteDefaultOutput(expected, "Box" + std::to_string(i));
    ASSERT_EQ(expected.bytes.size(), 1440u);  // 4 x 108 + 8 x 126

    CAudioData settings;
    EXPECT_EQ(Hex(Store(settings)), Hex(expected.bytes));
}

TEST(LiveSettingsArchive, EveryFieldInItsPlace)
{
    // One input and one output with every archived field distinct, so that a
    // swapped pair of fields shows.
    CChInData in;
    in.SetName("Mic-Left1");  // inputs keep the whole name
    in.reserved1 = 0x01020304;
    in.reserved2 = -2;
    for (int b = 0; b < 6; ++b) {
        EqBand& band = in.bands[static_cast<std::size_t>(b)];
        band = {static_cast<std::uint16_t>(201 + b), static_cast<std::uint8_t>(11 + b),
                static_cast<std::uint16_t>(0x0150 + b), 1234.5 + b, 1, static_cast<std::uint8_t>(b % 3), 1};
    }
    in.delay = 0x0A0B;
    in.gain = 0x0C0D;
    in.mute = 1;
    in.polarity = 0;
    in.gateThreshold = 0x0E0F;
    in.switchByte = 1;  // not archived
    in.gateValueA = 99;  // not archived

    Writer expectIn;
    expectIn.text("Mic-Left1").i32(0x01020304).i32(-2);
    for (int b = 0; b < 6; ++b)
        WriteBand(expectIn, {11u + b, 0x0150u + b, 1234.5 + b, 201u + b, 1, static_cast<unsigned>(b % 3)});
    expectIn.u16(0x0A0B).u16(0x0C0D).u8(1).u8(0).u16(0x0E0F);

    platform::CArchive arIn;
    in.Serialize(arIn);
    EXPECT_EQ(Hex(arIn.Buffer()), Hex(expectIn.bytes));

    CChOutData out;
    out.SetName("\xB8\xDF\xD2\xF4\xCF\xE4");  // three CP936 characters: the file keeps the first two
    out.reserved1 = 7;
    out.reserved2 = 8;
    out.reserved3 = -9;
    for (int b = 0; b < 6; ++b) {
        EqBand& band = out.bands[static_cast<std::size_t>(b)];
        band = {static_cast<std::uint16_t>(300 - b), static_cast<std::uint8_t>(50 + b),
                static_cast<std::uint16_t>(20000 - b), 0.125 * b, static_cast<std::uint8_t>(b & 1), 2, 0};
    }
    out.delay = 0x1112;
    out.gain = 0x1314;
    out.sourceMask = 0x0F;
    out.mute = 0;
    out.polarity = 1;
    out.highPassFrequency = 0x1516;
    out.highPassSlope = 3;
    out.highPassType = 1;
    out.lowPassFrequency = 0x1718;
    out.lowPassSlope = 2;
    out.lowPassType = 0;
    out.limiterThreshold = 0x191A;
    out.limiterAttack = 0x1B;
    out.limiterRelease = 0x05;

    Writer expectOut;
    expectOut.text("\xB8\xDF\xD2\xF4").i32(7).i32(8);
    for (int b = 0; b < 6; ++b)
        WriteBand(expectOut, {50u + b, 20000u - b, 0.125 * b, 300u - b, static_cast<unsigned>(b & 1), 2});
    expectOut.u16(0x1112).u16(0x1314).u8(0x0F).u8(0).u8(1);
    expectOut.u16(0x1516).u8(3).u8(1).u16(0x1718).u8(2).u8(0);
    expectOut.u16(0x191A).u8(0x1B).u8(0x05).i32(-9);

    platform::CArchive arOut;
    out.Serialize(arOut);
    EXPECT_EQ(Hex(arOut.Buffer()), Hex(expectOut.bytes));
}

TEST(LiveSettingsArchive, RoundTripKeepsWhatIsNotArchived)
{
    CAudioData source;
    source.GetInput(0)->SetName("\xC2\xF3\xBF\xCB\xB7\xE7 1");  // CP936 "microphone 1"
    source.GetInput(1)->gain = 555;
    source.GetInput(2)->bands[4].frequencyValue = -3.75;
    source.GetInput(3)->gateThreshold = 70;
    const char* outNames[] = {"Sub", "\xD6\xD0\xB8\xDF\xD2\xF4", "Top-Left", "", "L", "Mid12", "Box7", "12345678"};
    for (int i = 0; i < 8; ++i) {
        CChOutData* out = source.GetOutput(i);
        out->SetName(outNames[i]);
        out->highPassSlope = static_cast<std::uint8_t>(i % 4);
        out->highPassType = static_cast<std::uint8_t>((i + 1) % 3);
        out->limiterThreshold = static_cast<std::uint16_t>(300 + i);
    }
    const platform::Bytes file = Store(source);

    CAudioData target;
    target.SetDeviceId(42);
    target.inputSource = 1;
    target.SetSourceChanged(1);
    target.SetProgramName("Keep");
    target.GetInput(1)->switchByte = 1;
    target.GetInput(1)->spareByte = 3;
    target.GetInput(1)->gateValueC = 4;
    target.GetInput(1)->SetCurBand(5);
    target.GetOutput(6)->SetChannelNumber(10);
    target.SetAllChanged(1);
    target.GetOutput(2)->wholeChanged = 1;

    platform::CArchive ar(file);
    target.Serialize(ar);
    EXPECT_EQ(ar.Remaining(), 0u);

    EXPECT_EQ(target.GetDeviceId(), 42);
    EXPECT_EQ(target.inputSource, 1);
    EXPECT_EQ(target.GetSourceChanged(), 1);
    EXPECT_EQ(target.GetProgramName(), "Keep");
    EXPECT_EQ(target.GetInput(1)->switchByte, 1);
    EXPECT_EQ(target.GetInput(1)->spareByte, 3);
    EXPECT_EQ(target.GetInput(1)->gateValueC, 4);
    EXPECT_EQ(target.GetInput(1)->GetCurBand(), 5);
    EXPECT_EQ(target.GetOutput(6)->GetChannelNumber(), 10);
    EXPECT_EQ(target.GetInput(0)->GetGeneralChanged(), 1);
    EXPECT_EQ(target.GetOutput(7)->GetLimiterChanged(), 1);
    EXPECT_EQ(target.GetOutput(2)->GetWholeChanged(), 1);

    EXPECT_EQ(target.GetInput(0)->GetName(), "\xC2\xF3\xBF\xCB\xB7\xE7 1");
    EXPECT_EQ(target.GetInput(1)->gain, 555);
    EXPECT_EQ(target.GetInput(2)->bands[4].frequencyValue, -3.75);
    EXPECT_EQ(target.GetInput(3)->gateThreshold, 70);
    for (int i = 0; i < 8; ++i) {
        const CChOutData* out = target.GetOutput(i);
        EXPECT_EQ(out->GetName(), std::string(outNames[i]).substr(0, 4)) << i;
        EXPECT_EQ(out->highPassSlope, i % 4) << i;
        EXPECT_EQ(out->highPassType, (i + 1) % 3) << i;
        EXPECT_EQ(out->limiterThreshold, 300 + i) << i;
    }
    // Stored again, the loaded settings gives the same file.
    EXPECT_EQ(Store(target), file);
}

TEST(LiveSettingsArchive, ShortArchiveLeavesTheModelAlone)
{
    CAudioData source;
    source.GetOutput(7)->SetName("Last");
    source.GetOutput(7)->reserved3 = 1;
    const platform::Bytes file = Store(source);

    // Cut inside the last field of the last record: everything before it
    // would have loaded, yet nothing may be taken.
    CAudioData target;
    target.GetInput(0)->SetName("Mine");
    platform::CArchive ar(file.data(), file.size() - 1);
    EXPECT_THROW(target.Serialize(ar), platform::ArchiveError);
    EXPECT_EQ(target.GetInput(0)->GetName(), "Mine");
    EXPECT_EQ(target.GetOutput(7)->GetName(), "Box8");
    EXPECT_EQ(target.outputs, COutDataRoute());
}

// An output name travels in the file as at most its first 4 bytes, cut at a
// whole character: a two-byte character that does not fit stays out whole,
// and nothing takes its place (the text's length says how many bytes
// follow, as for any name shorter than 4 bytes). A lead byte the record
// holds without its trail is not written either.
TEST(LiveSettingsArchive, OutputNamesAreStoredAsWholeCharacters)
{
    const struct {
        const char* name;
        const char* stored;
    } cases[] = {
        {"A\xD6\xD0\xCE\xC4", "A\xD6\xD0"},          // "A中文": the second character does not fit
        {"\xD6\xD0\xCE\xC4", "\xD6\xD0\xCE\xC4"},    // "中文": two whole characters in 4 bytes
        {"\xD6\xD0\xCE\xC4X", "\xD6\xD0\xCE\xC4"},
        {"Box1", "Box1"},
        {"Subwoofer", "Subw"},
        {"Sub", "Sub"},
        {"A\xD6\xD0\xCE", "A\xD6\xD0"},              // a half character in the record
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.name)));
        CChOutData out;
        out.SetName(c.name);
        Writer expected;
        WriteDefaultOutput(expected, c.stored);
        platform::CArchive ar;
        out.Serialize(ar);
        EXPECT_EQ(Hex(ar.Buffer()), Hex(expected.bytes));
    }
}

// A file saved before output names were cut at a whole character may hold
// the first byte of a character whose second byte the cut left out; the
// name is loaded without it. Whole names load as they are, and so do input
// names; an input name whose text ends in such a byte loses it the same
// way.
TEST(LiveSettingsArchive, LoadedNamesDropAHalfCharacter)
{
    const struct {
        const char* text;
        const char* loaded;
    } cases[] = {
        {"A\xD6\xD0\xCE", "A\xD6\xD0"},              // "A中文" saved by a cut through "文"
        {"ABC\xB8", "ABC"},
        {"\xCE", ""},
        {"\xD6\xD0\xCE\xC4", "\xD6\xD0\xCE\xC4"},    // "中文"
        {"Box1", "Box1"},
        {"L", "L"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        Writer file;
        for (int i = 0; i < 4; ++i)
            WriteDefaultInput(file, c.text);
        for (int j = 0; j < 8; ++j)
            WriteDefaultOutput(file, c.text);
        CAudioData settings;
        platform::CArchive ar(file.bytes);
        settings.Serialize(ar);
        EXPECT_EQ(ar.Remaining(), 0u);
        EXPECT_EQ(settings.GetInput(3)->GetName(), c.loaded);
        EXPECT_EQ(settings.GetOutput(0)->name, c.loaded);
        EXPECT_EQ(settings.GetOutput(7)->name, c.loaded);
    }
}
