/*
 * Tests the program-file reader and writer against an independent encoder. ProgramFields lists
 * every stored field in file order with a new program's values, and Writer lays them out as
 * little-endian integers, raw doubles and length-prefixed texts. BusyProgram moves every kind of
 * field off its default for round trips. Take records the stored bytes plus the pending flags,
 * gate settings and source that the file does not hold, so a failed load can be shown to change
 * nothing. The tests cover the golden file, round trips, long texts, name cutting, truncation,
 * out-of-range values, random damage and files on disk.
 */
#include "brevik/model/ProgramFile.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "support/TestSupport.h"

using namespace brevik;
using testsupport::Bytes;

namespace {

// The program file written from its field list by hand, independently of the
// code under test. Each struct lists the fields in file order with the values
// of a new program.
struct FilterFields {
    // Members are in file order, not CFilter's order. Gain and bandwidth are stored as doubles,
    // 0.0 dB and 0.05 for a new band, and flat is 1 because a new band starts bypassed.
    std::int32_t type = 0, frequency = 20, sent = 20;
    double gain = 0.0;
    std::int32_t flat = 1;
    double bandwidth = 0.05;
    std::int32_t alignment = 2, slope = 0, bandId = 0;
};

struct ChannelFields {
    // Inputs and outputs share this struct, but Encode writes a different subset and order for
    // each: only outputs get nameCode, the limiter fields and dynCode, and only inputs get tail.
    std::string name;
    std::int32_t reserved1 = 0;
    std::uint8_t nameCode = 9, on = 1, polarity = 0;
    std::int32_t delay = 0, gain = 400;
    std::uint8_t levelAux = 0;
    std::int32_t tail = 0;
    std::uint8_t levelCode = 8;
    std::int32_t reserved2 = 0;
    std::int32_t limThreshold = 40;
    std::uint8_t limAttack = 0, limRelease = 0, dynCode = 7;
    std::uint8_t channel = 0;
    FilterFields filters[8];
};

struct ProgramFields {
    std::int32_t header = 1;
    std::string name = "NewProgram";
    ChannelFields inputs[4];
    ChannelFields outputs[8];

    // Names are "A".."D" for inputs and "1".."8" for outputs, channel numbers restart at 0 for
    // outputs, and only outputs default levelAux to 1.
    ProgramFields()
    {
        for (int i = 0; i < 12; ++i) {
            ChannelFields& c = i < 4 ? inputs[i] : outputs[i - 4];
            c.name = i < 4 ? std::string(1, static_cast<char>('A' + i)) : std::to_string(i - 3);
            c.channel = static_cast<std::uint8_t>(i < 4 ? i : i - 4);
            c.levelAux = i < 4 ? 0 : 1;
            for (int k = 0; k < 6; ++k)
                c.filters[k].bandId = k;
            // Slots 6 and 7 hold the crossover pair, both with band id 6, and slot 7 starts with
            // frequency and sent at 20000.
            c.filters[6].type = 3;
            c.filters[6].bandId = 6;
            c.filters[7] = {4, 20000, 20000, 0.0, 1, 0.05, 2, 0, 6};
        }
    }
};

class Writer {
public:
    void U8(std::uint8_t v) { out.push_back(v); }
    // Writes least significant byte first, and casting through unsigned keeps a negative value's
    // two's-complement bytes.
    void I32(std::int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    }
    // Stores the double's raw bits low byte first, so the NaN and infinities of the hostile test
    // reach the file unchanged.
    void F64(double v)
    {
        const auto bits = std::bit_cast<std::uint64_t>(v);
        for (int i = 0; i < 8; ++i)
            out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    // Texts under 255 bytes take a one-byte length. Longer ones write 0xFF and then a 16-bit
    // little-endian length, so 300 bytes is written FF 2C 01.
    void Text(const std::string& s)
    {
        if (s.size() < 255) {
            U8(static_cast<std::uint8_t>(s.size()));
        } else {
            U8(0xFF);
            U8(static_cast<std::uint8_t>(s.size()));
            U8(static_cast<std::uint8_t>(s.size() >> 8));
        }
        out.insert(out.end(), s.begin(), s.end());
    }
    // Each of the eight filter records is seven 32-bit ints and two doubles, 44 bytes, so 352
    // bytes per channel.
    void Filters(const ChannelFields& c)
    {
        for (const FilterFields& f : c.filters) {
            I32(f.type), I32(f.frequency), I32(f.sent), F64(f.gain), I32(f.flat);
            F64(f.bandwidth), I32(f.alignment), I32(f.slope), I32(f.bandId);
        }
    }
    Bytes out;
};

// Writes the header and program name, then four input records and eight output records. The output
// layout puts gain before polarity and delay after levelAux, unlike the inputs.
Bytes Encode(const ProgramFields& p)
{
    Writer w;
    w.I32(p.header);
    w.Text(p.name);
    for (const ChannelFields& c : p.inputs) {
        w.Text(c.name), w.I32(c.reserved1), w.U8(c.on), w.U8(c.polarity), w.I32(c.delay), w.I32(c.gain);
        w.U8(c.levelAux), w.I32(c.tail), w.U8(c.levelCode), w.I32(c.reserved2), w.U8(c.channel);
        w.Filters(c);
    }
    for (const ChannelFields& c : p.outputs) {
        w.Text(c.name), w.I32(c.reserved1), w.U8(c.nameCode), w.U8(c.on), w.I32(c.gain), w.U8(c.polarity);
        w.U8(c.levelAux), w.I32(c.delay), w.U8(c.levelCode), w.I32(c.reserved2), w.I32(c.limThreshold);
        w.U8(c.limAttack), w.U8(c.limRelease), w.U8(c.dynCode), w.U8(c.channel);
        w.Filters(c);
    }
    return w.out;
}

// A program with something off its default in every kind of field.
CAudio_Data BusyProgram()
{
    CAudio_Data d;
    d.SetProgramName("Hall B");
    d.SetSource(2);
    for (int i = 0; i < 4; ++i) {
        CAudio_InData& r = d.GetInput(i);
        r.SetName(i == 0 ? "Mic 1234" : "In" + std::to_string(i));
        r.SetOn(static_cast<std::uint8_t>(i & 1));
        r.SetPolarity(1);
        r.SetDelay(100 * i + 7);
        r.SetGain(300 + i);
        r.SetLevelAux(1);
        r.SetTailByte(0x40 + i);
        r.SetGateThreshold(static_cast<std::uint8_t>(10 + i));
        // Band i of input i becomes a low shelf, so each input changes a different band. Band 5 is
        // bypassed with a stored gain index of 450, so the file must keep both the gain and the
        // bypass.
        r.GetFilter(i).SetType(kFilterLowShelf);
        r.GetFilter(i).SetSlope(1);
        r.GetFilter(i).SetFrequency(250 * (i + 1));
        r.GetFilter(i).SetGainIndex(123 + i);
        r.GetFilter(5).SetBandwidthIndex(24);
        r.GetFilter(5).SetGainIndex(450);
        r.GetFilter(5).SetFlat(true);
    }
    for (int i = 0; i < 8; ++i) {
        CAudio_OutData& r = d.GetOutput(i);
        r.SetName("Out" + std::to_string(i));
        r.SetGain(520 - i);
        r.SetDelay(3799 - i);
        r.SetLevelAux(0);
        r.SetLimiterThreshold(400 - i);
        // Output 7 gets attack 106 - 7 = 99, which the round trip reads back.
        r.SetLimiterAttack(static_cast<std::uint8_t>(106 - i));
        r.SetLimiterRelease(static_cast<std::uint8_t>(i % 6));
        r.GetFilter(2).SetType(kFilterHighShelf);
        r.GetFilter(2).SetGainIndex(0);
        r.GetFilter(2).SetFrequency(20000);
        // i % 3 gives output 4 alignment 1, which is checked after the round trip.
        r.GetHighPass().SetAlignment(i % 3);
        r.GetHighPass().SetSlope(i % 4);
        r.GetLowPass().SetFrequency(8000 + i);
    }
    // A high-pass in the middle of its ramp: 320 Hz sent on the way to 1000 Hz.
    CFilter& hp = d.GetOutput(1).GetHighPass();
    hp.SetFrequency(1000);
    // Four steps from 20 send 40, 80, 160 and then 320.
    for (int n = 0; n < 4; ++n)
        hp.StepSentFrequency(0);
    return d;
}

struct Snapshot {
    Bytes file;
    std::vector<int> flags;
};

// Everything a failed load must leave alone: the stored fields and the state
// the file does not carry.
Snapshot Take(const CAudio_Data& d)
{
    // The stored bytes cover everything the file holds, and the flags list adds the pending flags,
    // gate settings and source, which a failed load must leave untouched too.
    Snapshot s{StoreProgram(d), {}};
    for (int i = 0; i < 4; ++i) {
        const CAudio_InData& r = d.GetInput(i);
        s.flags.insert(s.flags.end(), {r.IsNamePending(), r.IsLevelPending(), r.IsGatePending(),
                                       r.GetGateThreshold(), r.GetGateAttack(), r.GetGateRelease()});
        for (int j = 0; j < 8; ++j)
            s.flags.push_back(r.GetFilter(j).IsPending());
    }
    for (int i = 0; i < 8; ++i) {
        const CAudio_OutData& r = d.GetOutput(i);
        s.flags.insert(s.flags.end(), {r.IsNamePending(), r.IsLevelPending(), r.IsLimiterPending()});
        for (int j = 0; j < 8; ++j)
            s.flags.push_back(r.GetFilter(j).IsPending());
    }
    s.flags.push_back(d.GetSource());
    return s;
}

bool operator==(const Snapshot& a, const Snapshot& b)
{
    return a.file == b.file && a.flags == b.flags;
}

}  // namespace

TEST(BrevikProgramFile, NewProgramMatchesTheGoldenFile)
{
    const Bytes golden = testsupport::ReadFileBytes(testsupport::FixturePath("brevik/NewProgram.dia"));
    // 4595 = 15 bytes of header and name, plus 4 inputs of 379 bytes, plus 8 outputs of 383 bytes,
    // each channel including 352 bytes of filters.
    ASSERT_EQ(golden.size(), 4595u);
    // The hand encoder is checked against the fixture first, so a later mismatch points at the
    // code under test.
    ASSERT_EQ(Encode(ProgramFields{}), golden) << "the fixture and the field list disagree";

    const CAudio_Data fresh;
    EXPECT_EQ(StoreProgram(fresh), golden);

    // Loading into a busy program must replace every stored field, including the mid-ramp sent
    // frequency of output 1's high-pass, which goes back to 20.
    CAudio_Data loaded = BusyProgram();
    ASSERT_TRUE(LoadProgram(loaded, golden));
    EXPECT_EQ(StoreProgram(loaded), golden);
    EXPECT_EQ(loaded.GetProgramName(), "NewProgram");
    EXPECT_EQ(loaded.GetOutput(1).GetHighPass().GetSentFrequency(), 20);
}

TEST(BrevikProgramFile, RoundTripKeepsEveryStoredField)
{
    const CAudio_Data busy = BusyProgram();
    const Bytes file = StoreProgram(busy);

    CAudio_Data other;
    // Set before loading to show that the load leaves fields outside the file alone.
    other.GetInput(0).SetGateThreshold(30);
    ASSERT_TRUE(LoadProgram(other, file));
    EXPECT_EQ(StoreProgram(other), file);
    // Bytes after the program make it another kind of file: refused whole.
    Bytes longer = file;
    longer.push_back(0x5A);
    CAudio_Data third;
    third.SetProgramName("Kept");
    EXPECT_FALSE(LoadProgram(third, longer));
    EXPECT_EQ(third.GetProgramName(), "Kept");

    const CAudio_InData& in0 = other.GetInput(0);
    EXPECT_EQ(in0.GetName(), "Mic 1234");
    EXPECT_EQ(in0.GetNameBytes()[7], '4');  // eight characters, no NUL in the field
    EXPECT_EQ(in0.GetTailByte(), 0x40);
    EXPECT_EQ(in0.GetGateThreshold(), 30);  // the gate is not in the file
    EXPECT_EQ(in0.GetFilter(5).GetBandwidthIndex(), 24);
    EXPECT_TRUE(in0.GetFilter(5).IsFlat());
    EXPECT_EQ(in0.GetFilter(5).GetGainIndex(), 450);
    EXPECT_EQ(other.GetSource(), 0);  // the source is not in the file either
    EXPECT_EQ(other.GetOutput(7).GetLimiterAttack(), 99);
    EXPECT_EQ(other.GetOutput(4).GetHighPass().GetAlignment(), 1);

    // The ramp carries on from where it was stored.
    CFilter& hp = other.GetOutput(1).GetHighPass();
    EXPECT_EQ(hp.GetFrequency(), 1000);
    EXPECT_EQ(hp.GetSentFrequency(), 320);
    hp.StepSentFrequency(1);
    // The stored sent frequency of 320 doubles to 640 on the next step, continuing the octave ramp
    // from before saving.
    EXPECT_EQ(hp.GetSentFrequency(), 640);

    // Responses are recomputed from what was loaded.
    EXPECT_EQ(other.GetInput(2).GetFilter(2).GetResponse(), busy.GetInput(2).GetFilter(2).GetResponse());
}

TEST(BrevikProgramFile, TextsUseTheLongLengthPrefix)
{
    CAudio_Data d;
    d.SetProgramName(std::string(300, 'p'));
    // Exactly the eight bytes a record keeps, so nothing is cut.
    d.GetOutput(0).SetName("12345678");
    const Bytes file = StoreProgram(d);
    // After the 4-byte header: 0xFF marks the long form, 2C 01 is 300 little-endian, and then
    // comes the first 'p'.
    EXPECT_EQ(Bytes(file.begin() + 4, file.begin() + 8), testsupport::B({0xFF, 0x2C, 0x01, 'p'}));

    CAudio_Data back;
    ASSERT_TRUE(LoadProgram(back, file));
    EXPECT_EQ(back.GetProgramName(), std::string(300, 'p'));
    EXPECT_EQ(back.GetOutput(0).GetName(), "12345678");
    EXPECT_EQ(StoreProgram(back), file);
}

// A record keeps 8 bytes of a channel name, cut at a whole character: a
// two-byte character that does not fit stays out whole, and a first byte
// whose second byte the field lost (a file saved before names were cut so)
// is left out too. Whole names of up to 8 bytes load as they are; the file
// stored from what loaded holds the kept name, and so does the name frame,
// which carries the record's 8 bytes.
TEST(BrevikProgramFile, ChannelNamesLoadAsWholeCharacters)
{
    const struct {
        const char* text;
        const char* kept;
    } cases[] = {
        {"ABCDEFG\xD6", "ABCDEFG"},                 // saved by a cut through "中"
        {"ABCDEFG\xD6\xD0", "ABCDEFG"},             // "ABCDEFG中": 9 bytes
        {"ABCDEFG\xD6 ", "ABCDEFG"},                // the byte after the lead byte is past the field
        {"ABCDEF\xD6\xD0", "ABCDEF\xD6\xD0"},      // "ABCDEF中": 8 bytes, whole
        {"\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4X", "\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4"},
        {"Mic 1234", "Mic 1234"},
    };
    // Each case loads the text through an input and an output record, then checks that storing
    // writes the kept name and that SetName cuts it the same way the loader does.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        ProgramFields fields;
        fields.inputs[0].name = c.text;
        fields.outputs[3].name = c.text;
        CAudio_Data program;
        ASSERT_TRUE(LoadProgram(program, Encode(fields)));
        EXPECT_EQ(program.GetInput(0).GetName(), c.kept);
        EXPECT_EQ(program.GetOutput(3).GetName(), c.kept);

        // The expected file now holds the kept names, because storing writes what was loaded
        // rather than the text in the file.
        fields.inputs[0].name = c.kept;
        fields.outputs[3].name = c.kept;
        EXPECT_EQ(StoreProgram(program), Encode(fields));

        CAudio_InData named;
        named.SetName(c.text);
        EXPECT_EQ(named.GetName(), c.kept);
    }
}

// Every proper prefix of a valid file, from empty to one byte short, must be refused and leave the
// snapshot unchanged. The full file then loads, so the refusals come from the cut.
TEST(BrevikProgramFile, EveryTruncationFailsAndChangesNothing)
{
    const Bytes file = StoreProgram(BusyProgram());
    CAudio_Data doc;
    // Settings off their defaults and outside the file make a silent reset visible.
    doc.GetInput(0).SetGateRelease(4);
    doc.GetOutput(5).GetLowPass().SetFrequency(7000);
    const Snapshot before = Take(doc);
    for (std::size_t n = 0; n < file.size(); ++n) {
        ASSERT_FALSE(LoadProgram(doc, Bytes(file.begin(), file.begin() + static_cast<long>(n)))) << n;
        ASSERT_TRUE(Take(doc) == before) << "changed by a file cut at " << n;
    }
    ASSERT_TRUE(LoadProgram(doc, file));
}

// Values the file can hold but the model cannot use are limited on load rather than refused: the
// load succeeds, and each field is pulled into range or back to a default.
TEST(BrevikProgramFile, HostileValuesLoadLimited)
{
    ProgramFields p;
    p.header = 77;
    ChannelFields& in0 = p.inputs[0];
    in0.channel = 7;
    in0.name = "TwentyCharacterName!";
    in0.on = 5;
    in0.polarity = 200;
    in0.delay = 99999;
    in0.gain = -5;
    in0.levelAux = 9;
    in0.levelCode = 3;
    in0.filters[0].frequency = 0;
    in0.filters[0].sent = 0;
    in0.filters[0].gain = std::numeric_limits<double>::quiet_NaN();
    in0.filters[0].flat = 0;
    in0.filters[0].bandwidth = std::numeric_limits<double>::quiet_NaN();
    in0.filters[0].type = 9;
    in0.filters[0].slope = 5;
    in0.filters[0].bandId = 99;
    in0.filters[1].type = -1;
    in0.filters[1].gain = std::numeric_limits<double>::infinity();
    in0.filters[1].flat = 0;
    in0.filters[1].bandwidth = 0.0;
    in0.filters[1].frequency = 1000000;
    in0.filters[6].frequency = 0;
    in0.filters[6].sent = 0;
    in0.filters[6].alignment = 9;
    in0.filters[6].slope = 9;
    in0.filters[6].type = 0;
    in0.filters[7].type = 3;
    in0.filters[7].sent = -40;
    ChannelFields& out2 = p.outputs[2];
    out2.channel = 0;
    out2.nameCode = 1;
    out2.dynCode = 8;
    out2.limThreshold = 1000;
    out2.limAttack = 200;
    out2.limRelease = 9;
    out2.gain = 600;
    out2.filters[7].frequency = 5000;
    out2.filters[7].sent = 0;
    out2.filters[3].bandwidth = -std::numeric_limits<double>::infinity();
    out2.filters[3].gain = -1e300;

    CAudio_Data d;
    ASSERT_TRUE(LoadProgram(d, Encode(p)));
    EXPECT_EQ(d.GetFileHeader(), 77);  // kept whatever it is

    const CAudio_InData& r = d.GetInput(0);
    // The channel number follows the record's position, so 7 in input slot 0 reads back 0.
    EXPECT_EQ(r.GetChannelNumber(), 0);
    EXPECT_EQ(r.GetName(), "TwentyCh");
    EXPECT_EQ(r.GetOn(), 1);
    EXPECT_EQ(r.GetPolarity(), 1);
    // Delay 99999 is limited to 3799, and gain -5 to 0.
    EXPECT_EQ(r.GetDelay(), 3799);
    EXPECT_EQ(r.GetGain(), 0);
    EXPECT_EQ(r.GetLevelAux(), 1);
    EXPECT_EQ(r.GetLevelCode(), 8);
    // Band 0 reads back the lowest frequency, 0 dB for a NaN gain, 0.05 for a NaN bandwidth and
    // its slot index as band id, while type 9 and slope 5 read back as 2 and 1.
    const CFilter& b0 = r.GetFilter(0);
    EXPECT_EQ(b0.GetFrequency(), 20);
    EXPECT_EQ(b0.GetSentFrequency(), 20);
    EXPECT_EQ(b0.GetGain(), 0.0);
    EXPECT_DOUBLE_EQ(b0.GetBandwidth(), 0.05);
    EXPECT_EQ(b0.GetType(), 2);
    EXPECT_EQ(b0.GetSlope(), 1);
    EXPECT_EQ(b0.GetBandId(), 0);
    const CFilter& b1 = r.GetFilter(1);
    // Type -1 reads as 0, an infinite gain as the +15 dB top, bandwidth 0 as 0.05 and 1000000 Hz
    // as 20000.
    EXPECT_EQ(b1.GetType(), 0);
    EXPECT_EQ(b1.GetGain(), 15.0);
    EXPECT_DOUBLE_EQ(b1.GetBandwidth(), 0.05);
    EXPECT_EQ(b1.GetFrequency(), 20000);
    const CFilter& hp = r.GetHighPass();
    EXPECT_EQ(hp.GetType(), kFilterHighPass);  // the place decides the kind
    EXPECT_EQ(hp.GetFrequency(), 20);
    EXPECT_EQ(hp.GetSentFrequency(), 20);
    // Alignment 9 and slope 9 read back as 2 and 3.
    EXPECT_EQ(hp.GetAlignment(), 2);
    EXPECT_EQ(hp.GetSlope(), 3);
    EXPECT_EQ(r.GetLowPass().GetType(), kFilterLowPass);
    // The negative sent frequency in the low-pass slot is raised to 20.
    EXPECT_EQ(r.GetLowPass().GetSentFrequency(), 20);

    const CAudio_OutData& o = d.GetOutput(2);
    EXPECT_EQ(o.GetChannelNumber(), 2);
    // Name code 1 and dynamics code 8 go back to 9 and 7. Threshold 1000, attack 200, release 9
    // and gain 600 are limited to 400, 106, 5 and 520.
    EXPECT_EQ(o.GetNameCode(), 9);
    EXPECT_EQ(o.GetDynamicsCode(), 7);
    EXPECT_EQ(o.GetLimiterThreshold(), 400);
    EXPECT_EQ(o.GetLimiterAttack(), 106);
    EXPECT_EQ(o.GetLimiterRelease(), 5);
    EXPECT_EQ(o.GetGain(), 520);
    EXPECT_DOUBLE_EQ(o.GetFilter(3).GetBandwidth(), 0.05);
    // A bandwidth of minus infinity becomes 0.05, and a gain of -1e300 becomes the -30 dB floor.
    EXPECT_EQ(o.GetFilter(3).GetGain(), -30.0);

    // What the file let through is safe to ramp, lay out and draw.
    CFilter& lp = d.GetOutput(2).GetLowPass();
    // Sent 0 with a 5000 Hz target reads as 20, and the next step doubles it to 40.
    EXPECT_EQ(lp.GetSentFrequency(), 20);
    lp.StepSentFrequency(0);
    EXPECT_EQ(lp.GetSentFrequency(), 40);
    // Laying out every channel's curve must not fail on any value the hostile load let through.
    d.SetCurveRect({35, 10, 635, 310});
    for (int i = 0; i < 4; ++i)
        d.GetInput(i).UpdateCurve();
    for (int i = 0; i < 8; ++i)
        d.GetOutput(i).UpdateCurve();
}

// Runs 300 rounds of one to eight random byte writes on a valid file, with a fixed seed so a
// failure repeats. Any load that succeeds must keep channel numbers by position, delay and gain
// within their limits, sent frequency at least 20, frequency at most 20000, finite gain, bandwidth
// at least 0.05 and band ids by slot.
TEST(BrevikProgramFile, DamagedFilesNeverCrashAndLoadOnlyInRange)
{
    const Bytes file = StoreProgram(BusyProgram());
    std::mt19937 rng(1234);
    CAudio_Data d;
    for (int round = 0; round < 300; ++round) {
        Bytes damaged = file;
        const int flips = 1 + static_cast<int>(rng() % 8);
        for (int k = 0; k < flips; ++k)
            damaged[rng() % damaged.size()] = static_cast<std::uint8_t>(rng());
        // Refused files are skipped here, since the truncation test already covers what a failed
        // load leaves.
        if (!LoadProgram(d, damaged))
            continue;
        for (int i = 0; i < 12; ++i) {
            // Inputs and outputs are read through their shared CChannelRecord base, so one set of
            // checks covers all twelve records.
            const CChannelRecord& r = i < 4 ? static_cast<const CChannelRecord&>(d.GetInput(i))
                                            : static_cast<const CChannelRecord&>(d.GetOutput(i - 4));
            ASSERT_EQ(r.GetChannelNumber(), i < 4 ? i : i - 4);
            ASSERT_LE(r.GetDelay(), 3799);
            ASSERT_LE(r.GetGain(), 520);
            for (int j = 0; j < 8; ++j) {
                const CFilter& f = r.GetFilter(j);
                ASSERT_GE(f.GetSentFrequency(), 20);
                ASSERT_LE(f.GetFrequency(), 20000);
                ASSERT_TRUE(std::isfinite(f.GetGain()));
                ASSERT_GE(f.GetBandwidth(), 0.05);
                ASSERT_EQ(f.GetBandId(), j < 6 ? j : 6);
            }
        }
    }
}

TEST(BrevikProgramFile, FilesOnDisk)
{
    const QString dir = QString::fromStdString(testsupport::MakeTempDir());
    const QString path = dir + "/hall.dia";
    const CAudio_Data busy = BusyProgram();
    ASSERT_TRUE(SaveProgramFile(busy, path));
    // The saved file holds exactly the bytes StoreProgram gives.
    EXPECT_EQ(testsupport::ReadFileBytes(path.toStdString()), StoreProgram(busy));

    CAudio_Data d;
    ASSERT_TRUE(LoadProgramFile(d, path));
    EXPECT_EQ(StoreProgram(d), StoreProgram(busy));

    CAudio_Data fresh;
    const Bytes freshFile = StoreProgram(fresh);
    EXPECT_FALSE(LoadProgramFile(fresh, dir + "/missing.dia"));
    QFile shortFile(dir + "/short.dia");
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    // Eight bytes: a 4-byte header, then a name length of 5 followed by only 3 characters.
    shortFile.write("\x01\x00\x00\x00\x05Hal", 8);
    shortFile.close();
    EXPECT_FALSE(LoadProgramFile(fresh, dir + "/short.dia"));
    // Neither the missing file nor the short one changed fresh.
    EXPECT_EQ(StoreProgram(fresh), freshFile);

    EXPECT_FALSE(SaveProgramFile(busy, dir + "/no/such/folder/x.dia"));
    // Removes the temporary folder and everything written into it.
    QDir(dir).removeRecursively();
}
