/*
 * Checks how CCorvaneDoc reads and writes its two byte formats: a program bank of kProgramCount
 * records laid end to end, and a live-settings file. Expected bytes come from the golden Writer in
 * DefaultProgramBytes or from fixture files. MakeDistinct first moves a document away from any
 * file's content, so a load that writes nothing, or writes the wrong slot, shows up. Snapshot
 * copies the live fields it lists and the whole program bank, and Matches compares them again
 * after a failed load. The tests require a failed load of either kind to leave the document as it
 * was, and a bank load to leave the live settings alone.
 */
#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "corvane/model/CorvaneDoc.h"
#include "support/TestSupport.h"
#include "tests/corvane/model/GoldenWriter.h"

using namespace corvane;
using golden::Writer;
using testsupport::FixturePath;
using testsupport::Hex;
using testsupport::ReadFileBytes;

namespace {

// A stored program of default values as the bank file lays it out (821
// bytes with the default part names "00").
platform::Bytes DefaultProgramBytes(const std::string& partName = "00")
{
    // Each record is the program name, four input parts and eight output parts. With a one-byte
    // length before each short text the size works out as 1 + 4 × (48 + 8 + 3) + 8 × (48 + 22 + 3)
    // = 1 + 236 + 584 = 821 for the name "00". A longer partName changes that size.
    Writer w;
    w.text("");
    // Six bands of 8 bytes, 48 in all. Gain 200 and frequency index 136 are the steps that
    // EqGainText and EqFrequencyText show as 0.0dB and 1000Hz.
    auto bands = [&w] {
        for (int b = 0; b < 6; ++b)
            w.u16(200).u16(136).u16(0).u8(0).u8(0);  // gain, frequency, bandwidth, slope, type
    };
    for (int i = 0; i < 4; ++i) {
        bands();
        // Input part: mute 1, polarity 1, delay 0, gain 120, then the two flag bytes and the name,
        // in the order the bank test reads them back.
        w.u8(1).u8(1).u16(0).u16(120).u8(0).u8(0).text(partName);
    }
    for (int i = 0; i < 8; ++i) {
        bands();
        // The loader keeps the second of these two gains, as
        // BankFileFillsEachSlotAndKeepsTheSecondGain checks with different values.
        w.u8(1).u8(1).u16(0).u16(120).u16(120);  // mute, polarity, delay, gain twice
        w.u8(1).u8(0);                           // source mask, spare byte
        w.u16(0).u8(2).u8(0);                    // high-pass frequency, type, slope
        w.u16(240).u8(2).u8(0);                  // low-pass frequency, type, slope
        w.u16(80).u8(0).u8(0).text(partName);    // limiter, name
    }
    return w.bytes;
}

// Puts a document into a state unlike any file used below.
void MakeDistinct(CCorvaneDoc& doc)
{
    // deviceId, programName, gateValueB and the changed flags set here are not in the
    // live-settings file, so LiveSettingsFileLoadsAndStoresByteForByte expects them to survive a
    // load.
    CAudioData& live = doc.GetSettings();
    live.SetDeviceId(9);
    live.SetProgramName("Running");
    live.GetInput(0)->SetName("Kick");
    live.GetInput(1)->gateValueB = 5;
    live.GetOutput(3)->SetName("Longname");
    live.GetOutput(3)->limiterAttack = 77;
    // The live-settings test later reads GetCrossoverChanged() of output 2 back as 1, so this
    // value must outlive a load.
    live.SetAllChanged(1);
    // Each program gets its own values. A bank file has no gateThreshold, so input 1's value
    // survives a bank load, while output 5's gain is in the file and gets overwritten.
    for (int n = 0; n < CCorvaneDoc::kProgramCount; ++n) {
        ProgramRecord& p = *doc.GetProgram(n);
        p.programName = "Mine" + std::to_string(n);
        p.inputs[1].gateThreshold = static_cast<std::uint16_t>(n + 1);
        p.outputs[5].gain = static_cast<std::uint16_t>(400 + n);
    }
}

// Copy of the parts of a document a load could change, taken before the load so Matches can show
// that a failed load changed nothing.
struct Snapshot {
    CInDataRoute inputs;
    COutDataRoute outputs;
    int deviceId;
    std::uint8_t inputSource;
    int sourceChanged;
    platform::ByteString programName;
    CCorvaneDoc::ProgramBank programs;

    explicit Snapshot(const CCorvaneDoc& doc)
        : inputs(doc.GetSettings().inputs),
          outputs(doc.GetSettings().outputs),
          deviceId(doc.GetSettings().deviceId),
          inputSource(doc.GetSettings().inputSource),
          sourceChanged(doc.GetSettings().sourceChanged),
          programName(doc.GetSettings().programName),
          programs(doc.GetPrograms())
    {
    }

    // True only if every captured live field and the whole program bank equal the document's
    // current ones. Fields not listed here are not checked.
    bool Matches(const CCorvaneDoc& doc) const
    {
        const CAudioData& live = doc.GetSettings();
        return inputs == live.inputs && outputs == live.outputs && deviceId == live.deviceId
            && inputSource == live.inputSource && sourceChanged == live.sourceChanged
            && programName == live.programName && programs == doc.GetPrograms();
    }
};

// Name that each program of program_bank.dat holds, by program number counted from 1. Programs 7
// and 30 are special cases; the rest are "Prog" with two digits, so 5 gives "Prog05".
platform::ByteString FixtureProgramName(int n)
{
    if (n == 7)
        return "\xB3\xA1\xBE\xB0";
    if (n == 30)
        return "";
    // Eight bytes hold the six characters of any "ProgNN" plus the terminating zero.
    char buf[8];
    std::snprintf(buf, sizeof buf, "Prog%02d", n);
    return buf;
}

}  // namespace

TEST(CorvaneDocument, NewDocumentHoldsDefaults)
{
    const CCorvaneDoc doc;
    const ProgramRecord defaults;
    for (int n = 0; n < CCorvaneDoc::kProgramCount; ++n)
        EXPECT_TRUE(*doc.GetProgram(n) == defaults) << n;
    // Valid indexes run from 0 to 29, and an index on either side of that range gives nullptr
    // instead of a record.
    EXPECT_EQ(doc.GetProgram(-1), nullptr);
    EXPECT_EQ(doc.GetProgram(30), nullptr);
    EXPECT_EQ(doc.GetSettings().GetOutput(7)->GetName(), "Box8");
    // Default live settings store as 1440 bytes, while the live fixture stores back as its own
    // 1442, so the size depends on the content.
    EXPECT_EQ(doc.StoreLiveSettings().size(), 1440u);
}

TEST(CorvaneDocument, DefaultBankIsThirtyProgramsOf821Bytes)
{
    const platform::Bytes one = DefaultProgramBytes();
    // The helper's sum must hold before whole banks are compared: 821 bytes per record.
    ASSERT_EQ(one.size(), 821u);
    platform::Bytes expected;
    for (int n = 0; n < 30; ++n)
        expected.insert(expected.end(), one.begin(), one.end());

    const CCorvaneDoc doc;
    const platform::Bytes bank = doc.StorePrograms();
    // 30 × 821 = 24630 bytes. The hex match below shows the records lie back to back, with nothing
    // before or between them.
    ASSERT_EQ(bank.size(), 30u * 821u);
    // Comparing hex texts gives a readable difference when a byte is off.
    EXPECT_EQ(Hex(bank), Hex(expected));

    // Loading it back restores every program of a changed document.
    CCorvaneDoc changed;
    MakeDistinct(changed);
    const CAudioData& live = changed.GetSettings();
    const COutDataRoute liveOutputs = live.outputs;
    // Every record is replaced from the file, even though MakeDistinct changed all programs first.
    ASSERT_TRUE(changed.LoadPrograms(bank));
    for (int n = 0; n < 30; ++n) {
        ProgramRecord expectedProgram;
        // MakeDistinct's gateThreshold survives because the bank holds no such field. Everything
        // else, including output 5's gain, must match a default record.
        expectedProgram.inputs[1].gateThreshold = static_cast<std::uint16_t>(n + 1);  // not in the file
        EXPECT_TRUE(*changed.GetProgram(n) == expectedProgram) << n;
    }
    // live is a reference, so these checks read the document after the load.
    EXPECT_EQ(live.outputs, liveOutputs);  // the live settings are not touched
    EXPECT_EQ(live.GetProgramName(), "Running");
}

TEST(CorvaneDocument, BankFileFillsEachSlotAndKeepsTheSecondGain)
{
    const platform::Bytes file = ReadFileBytes(FixturePath("corvane/program_bank.dat"));
    // Records vary in size with their names, so this differs from 30 × 821.
    ASSERT_EQ(file.size(), 25654u);
    CCorvaneDoc doc;
    MakeDistinct(doc);
    ASSERT_TRUE(doc.LoadPrograms(file));

    // n counts programs from 1, as the fixture's values do, so slot n − 1 holds program n.
    for (int n = 1; n <= 30; ++n) {
        SCOPED_TRACE(n);
        const ProgramRecord& p = *doc.GetProgram(n - 1);
        EXPECT_EQ(p.programName, FixtureProgramName(n));
        for (int i = 0; i < 4; ++i) {
            const InputProgramPart& in = p.inputs[static_cast<std::size_t>(i)];
            // Band 2 of each input and band 5 of each output carry values built from program and
            // channel. For program 3, input 1, the expected gain is 3 × 3 + 1 + 2 = 12.
            const ProgramBand& band = in.bands[2];
            EXPECT_EQ(band.gain, 3 * n + i + 2);
            EXPECT_EQ(band.frequency, n + 10 * i + 2);
            EXPECT_EQ(band.bandwidth, (n + 2) % 60);
            EXPECT_EQ(band.slope, (n + 2) % 2);
            EXPECT_EQ(band.type, (n + i + 2) % 3);
            EXPECT_EQ(in.mute, n % 2);
            EXPECT_EQ(in.polarity, (n + i) % 2);
            EXPECT_EQ(in.delay, 10 * n + i);
            EXPECT_EQ(in.gain, 100 + n + i);
            EXPECT_EQ(in.firstFlag, i % 2);
            EXPECT_EQ(in.secondFlag, n % 2);
            EXPECT_EQ(in.name, std::to_string(n) + "-" + std::to_string(i));
            EXPECT_EQ(in.gateThreshold, i == 1 ? n : 0);  // kept from before: not in the file
        }
        for (int j = 0; j < 8; ++j) {
            const OutputProgramPart& out = p.outputs[static_cast<std::size_t>(j)];
            const ProgramBand& band = out.bands[5];
            EXPECT_EQ(band.gain, 2 * n + j + 5);
            EXPECT_EQ(band.frequency, 1000 + n + j + 5);
            EXPECT_EQ(band.bandwidth, (n + j + 5) % 60);
            EXPECT_EQ(out.mute, (n + 1) % 2);
            EXPECT_EQ(out.polarity, (n + j) % 2);
            EXPECT_EQ(out.delay, 20 * n + j);
            EXPECT_EQ(out.gain, 300 + n + j);  // the second stored copy
            EXPECT_EQ(out.sourceMask, (n + j) % 16);
            // Each output's spare byte holds the program number, so it is stored and loaded rather
            // than dropped.
            EXPECT_EQ(out.spareByte, n);
            EXPECT_EQ(out.highPassFrequency, n + j);
            EXPECT_EQ(out.highPassType, j % 3);
            EXPECT_EQ(out.highPassSlope, n % 4);
            EXPECT_EQ(out.lowPassFrequency, 240 - n);
            EXPECT_EQ(out.lowPassType, (j + 1) % 3);
            EXPECT_EQ(out.lowPassSlope, (n + 1) % 4);
            EXPECT_EQ(out.limiterThreshold, n + j);
            EXPECT_EQ(out.limiterAttack, n);
            EXPECT_EQ(out.limiterRelease, j % 6);
            EXPECT_EQ(out.name, "O" + std::to_string(n) + "." + std::to_string(j));
        }
    }
    // The live settings stay as they were.
    EXPECT_EQ(doc.GetSettings().GetInput(0)->GetName(), "Kick");
    EXPECT_EQ(doc.GetSettings().GetOutput(3)->limiterAttack, 77);
}

TEST(CorvaneDocument, BankRoundTripWithCodePageNames)
{
    CCorvaneDoc source;
    // Values differ from program to program: names alternate in kind, a code-page name moves
    // across input and output slots, and a bandwidth moves across bands.
    for (int n = 0; n < 30; ++n) {
        ProgramRecord& p = *source.GetProgram(n);
        p.programName = n % 2 ? "\xD1\xDD\xB3\xAA\xBB\xE1 " + std::to_string(n) : std::string(12, 'x');
        p.inputs[static_cast<std::size_t>(n % 4)].name = "\xD6\xF7\xC2\xF3";
        // 0x0100 + n needs both bytes of the stored bandwidth, so a write of only the low byte
        // would show as a mismatch.
        p.inputs[0].bands[static_cast<std::size_t>(n % 6)].bandwidth = static_cast<std::uint16_t>(0x0100 + n);
        p.outputs[static_cast<std::size_t>(n % 8)].name = "\xB3\xAC\xB5\xCD\xD2\xF4 Sub";  // not cut here
        p.outputs[7].highPassType = static_cast<std::uint8_t>(n % 3);
        p.outputs[7].highPassSlope = static_cast<std::uint8_t>(3 - n % 4);
        p.outputs[0].gain = static_cast<std::uint16_t>(500 + n);
    }
    const platform::Bytes bank = source.StorePrograms();

    CCorvaneDoc target;
    ASSERT_TRUE(target.LoadPrograms(bank));
    // Loading what was stored gives back the same bank, field for field.
    EXPECT_TRUE(target.GetPrograms() == source.GetPrograms());
    // Storing again gives the same bytes, so store and load reach a fixed point.
    EXPECT_EQ(target.StorePrograms(), bank);
}

// A bank file made from live settings that held half a character (loaded
// from a file saved before output names were cut at a whole character)
// holds it in its channel names: a name loads without it, and a bank is
// stored without it. Whole names stay whole at any length.
TEST(CorvaneDocument, BankChannelNamesDropAHalfCharacter)
{
    // Each case pairs the name put in every channel slot with what a load or a store keeps of it.
    // In the first two cases the last byte is a half character and only that byte goes; the last
    // two names are whole and stay.
    const struct {
        const char* name;
        const char* kept;
    } cases[] = {
        {"A\xD6\xD0\xCE", "A\xD6\xD0"},
        {"\xCE", ""},
        {"\xB3\xAC\xB5\xCD\xD2\xF4 Sub", "\xB3\xAC\xB5\xCD\xD2\xF4 Sub"},
        {"00", "00"},
    };
    // Builds a full bank with the same name in every channel of every program, while program names
    // stay empty.
    const auto bankOf = [](const std::string& partName) {
        platform::Bytes bank;
        const platform::Bytes one = DefaultProgramBytes(partName);
        for (int n = 0; n < CCorvaneDoc::kProgramCount; ++n)
            bank.insert(bank.end(), one.begin(), one.end());
        return bank;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.name)));
        CCorvaneDoc loaded;
        ASSERT_TRUE(loaded.LoadPrograms(bankOf(c.name)));
        // First input of the first program and last output of the last program, so the rule is
        // checked at both ends of the bank.
        EXPECT_EQ(loaded.GetProgram(0)->inputs[0].name, c.kept);
        EXPECT_EQ(loaded.GetProgram(29)->outputs[7].name, c.kept);

        CCorvaneDoc stored;
        for (ProgramRecord& program : stored.GetPrograms()) {
            for (InputProgramPart& in : program.inputs)
                in.name = c.name;
            for (OutputProgramPart& out : program.outputs)
                out.name = c.name;
        }
        // Storing names that hold the half character gives exactly the bytes of a bank built from
        // the kept names, so the record size shrinks as well.
        EXPECT_TRUE(stored.StorePrograms() == bankOf(c.kept));
    }
}

TEST(CorvaneDocument, LiveSettingsFileLoadsAndStoresByteForByte)
{
    const platform::Bytes file = ReadFileBytes(FixturePath("corvane/live_settings.dia"));
    ASSERT_EQ(file.size(), 1442u);
    CCorvaneDoc doc;
    MakeDistinct(doc);
    const CCorvaneDoc::ProgramBank programs = doc.GetPrograms();
    // Loads over a document changed by MakeDistinct, so kept fields and overwritten fields can be
    // told apart.
    ASSERT_TRUE(doc.LoadLiveSettings(file));

    const CAudioData& live = doc.GetSettings();
    EXPECT_EQ(live.GetInput(1)->GetName(), "\xD2\xF4\xC0\xD6");
    EXPECT_EQ(live.GetInput(2)->GetName(), "Mic-Left1");
    EXPECT_EQ(live.GetInput(3)->GetName(), "");
    EXPECT_EQ(live.GetInput(3)->bands[5].frequencyValue, 1035.5);
    EXPECT_EQ(live.GetInput(2)->gateThreshold, 32);
    EXPECT_EQ(live.GetOutput(1)->GetName(), "\xB8\xDF\xD2\xF4");
    EXPECT_EQ(live.GetOutput(7)->GetName(), "\xD6\xD0");
    EXPECT_EQ(live.GetOutput(5)->highPassSlope, 1);
    EXPECT_EQ(live.GetOutput(5)->highPassType, 0);
    EXPECT_EQ(live.GetOutput(6)->lowPassSlope, 0);
    EXPECT_EQ(live.GetOutput(6)->lowPassType, 2);
    EXPECT_EQ(live.GetOutput(4)->reserved3, -1004);
    EXPECT_EQ(live.GetOutput(3)->limiterAttack, 53);
    // Not in the file: kept.
    EXPECT_EQ(live.GetDeviceId(), 9);
    EXPECT_EQ(live.GetProgramName(), "Running");
    EXPECT_EQ(live.GetInput(1)->gateValueB, 5);
    EXPECT_EQ(live.GetOutput(2)->GetCrossoverChanged(), 1);
    // Loading live settings leaves every program as it was.
    EXPECT_TRUE(doc.GetPrograms() == programs);

    // Storing right after the load reproduces all 1442 bytes of the file.
    EXPECT_EQ(Hex(doc.StoreLiveSettings()), Hex(file));
}

TEST(CorvaneDocument, EveryTruncationFailsAndChangesNothing)
{
    const struct {
        const char* fixture;
        // A member-function pointer lets one loop run each loader over its own fixture.
        bool (CCorvaneDoc::*load)(const platform::Bytes&);
    } cases[] = {
        {"corvane/live_settings.dia", &CCorvaneDoc::LoadLiveSettings},
        {"corvane/program_bank.dat", &CCorvaneDoc::LoadPrograms},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const platform::Bytes file = ReadFileBytes(FixturePath(c.fixture));
        ASSERT_FALSE(file.empty());
        CCorvaneDoc doc;
        MakeDistinct(doc);
        const Snapshot before(doc);
        // Every strict prefix, from zero bytes to one short of the file, must fail. ASSERT stops
        // at the first prefix that loads or changes state.
        for (std::size_t len = 0; len < file.size(); ++len) {
            const platform::Bytes prefix(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(len));
            ASSERT_FALSE((doc.*c.load)(prefix)) << "prefix of " << len << " bytes";
            ASSERT_TRUE(before.Matches(doc)) << "prefix of " << len << " bytes";
        }
        // Bytes after a complete file: not a file of ours.
        platform::Bytes longer = file;
        // Three bytes after a whole file must also fail, so the input has to end exactly where the
        // file's content does.
        longer.insert(longer.end(), {0x01, 0x02, 0x03});
        EXPECT_FALSE((doc.*c.load)(longer));
        EXPECT_TRUE(before.Matches(doc));
        // The whole file does load and the snapshot then differs, which shows the loads above did
        // fail and did not simply change nothing.
        EXPECT_TRUE((doc.*c.load)(file));
        EXPECT_FALSE(before.Matches(doc));
    }
}

TEST(CorvaneDocument, TextLengthOfGigabytesFailsWithoutTakingIt)
{
    // A name announcing 3 GiB (0xFF, 0xFFFF, then a 32-bit length) followed by
    // a few bytes: refused before anything of that size is allocated.
    platform::Bytes hostile(7 + 64, 0x41);
    // Seven length bytes: 0xFF, then 0xFFFF, then the 32-bit little-endian value 0xC0000000, which
    // is 3 GiB. The 64 bytes of 0x41 after them fall far short of that.
    const std::uint8_t length[] = {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0xC0};
    std::copy(std::begin(length), std::end(length), hostile.begin());

    CCorvaneDoc doc;
    MakeDistinct(doc);
    const Snapshot before(doc);
    // Both loaders must refuse these bytes, and neither may change the document.
    EXPECT_FALSE(doc.LoadLiveSettings(hostile));
    EXPECT_FALSE(doc.LoadPrograms(hostile));
    EXPECT_TRUE(before.Matches(doc));

    // The same inside a later record of a valid bank: program 2's name.
    platform::Bytes bank = CCorvaneDoc().StorePrograms();
    // Keeps only the first record of a default bank, so the oversized name is met as program 2's
    // name, after one good record. The load must still fail as a whole.
    bank.resize(821);
    bank.insert(bank.end(), hostile.begin(), hostile.end());
    EXPECT_FALSE(doc.LoadPrograms(bank));
    // The good first record was not applied either.
    EXPECT_TRUE(before.Matches(doc));
}

TEST(CorvaneDocument, FilesOnDisk)
{
    // Files go into a fresh temporary folder that is removed at the end.
    const QString dir = QString::fromStdString(testsupport::MakeTempDir());
    const QString dia = dir + "/live.dia";
    const QString dat = dir + "/bank.dat";

    CCorvaneDoc source;
    MakeDistinct(source);
    ASSERT_TRUE(source.StoreLiveSettingsFile(dia));
    ASSERT_TRUE(source.StoreProgramsFile(dat));
    // The file on disk holds exactly the bytes StoreLiveSettings returns.
    EXPECT_EQ(ReadFileBytes(dia.toStdString()), source.StoreLiveSettings());

    CCorvaneDoc target;
    ASSERT_TRUE(target.LoadLiveSettingsFile(dia));
    ASSERT_TRUE(target.LoadProgramsFile(dat));
    EXPECT_EQ(target.StorePrograms(), source.StorePrograms());
    // 29 is the last program index, and MakeDistinct's name for it survives the round trip through
    // the file.
    EXPECT_EQ(target.GetProgram(29)->programName, "Mine29");
    EXPECT_EQ(target.GetSettings().GetInput(0)->GetName(), "Kick");
    EXPECT_EQ(target.GetSettings().GetOutput(3)->GetName(), "Long");  // 4 bytes in the file

    // A missing file and a short file both fail and leave the document alone.
    const Snapshot before(target);
    EXPECT_FALSE(target.LoadLiveSettingsFile(dir + "/missing.dia"));
    EXPECT_FALSE(target.LoadProgramsFile(dir + "/missing.dat"));
    QFile shortFile(dir + "/short.dat");
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    // Two literals, because in "\x03abc" the letters abc would count as more hex digits of the
    // same escape. The file is a byte 3 and three characters, with nothing after them.
    shortFile.write("\x03" "abc", 4);
    shortFile.close();
    EXPECT_FALSE(target.LoadProgramsFile(dir + "/short.dat"));
    // None of the three failed loads changed the target.
    EXPECT_TRUE(before.Matches(target));

    // Storing into a folder that does not exist fails.
    EXPECT_FALSE(source.StoreProgramsFile(dir + "/no/such/folder/bank.dat"));

    QDir(dir).removeRecursively();
}
