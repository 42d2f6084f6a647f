/*
 * Tests the input and output channel records, the settings model that holds four inputs and eight
 * outputs, and the stored program records they load from. The fill helpers give every setting
 * field a value unlike its default and unlike its neighbours, and RaiseEverything sets every
 * change flag. Copy and load tests then build the expected record by copying the source and
 * putting back each field the operation must leave alone, so one whole-record equality shows both
 * what moved and what stayed. Other tests cover defaults, out-of-range indexes, band accessors,
 * name truncation, marked user values and the change flags SetAllChanged raises and clears.
 */
#include <gtest/gtest.h>

#include "corvane/model/AudioData.h"
#include "corvane/model/ProgramRecord.h"

using namespace corvane;

namespace {

// Checks all six bands against a fresh record's defaults; `what` labels each failure with the
// channel and band index, since the checks run for every input and output.
void ExpectDefaultBands(const CChannelData& record, const std::string& what)
{
    for (int b = 0; b < 6; ++b) {
        const EqBand& band = record.bands[static_cast<std::size_t>(b)];
        EXPECT_EQ(band.gain, 200) << what << " band " << b;
        EXPECT_EQ(band.bandwidth, 0) << what << " band " << b;
        EXPECT_EQ(band.frequency, 136) << what << " band " << b;
        EXPECT_EQ(band.frequencyValue, 20.0) << what << " band " << b;
        EXPECT_EQ(band.slope, 0) << what << " band " << b;
        EXPECT_EQ(band.type, 0) << what << " band " << b;
        EXPECT_EQ(band.changed, 0) << what << " band " << b;
    }
}

// Every setting field of an input set to a value unlike its default and
// unlike the other fields.
void FillInput(CChInData& in, int seed)
{
    // Values mix seed and band index so no two bands match and none equals a default. With seed 1,
    // band 2 gets gain 303, bandwidth 33, frequency 1003 and frequencyValue 503.25; type
    // alternates 1, 2, 1, 2 through b % 2.
    for (int b = 0; b < 6; ++b) {
        EqBand& band = in.bands[static_cast<std::size_t>(b)];
        band.gain = static_cast<std::uint16_t>(300 + seed + b);
        band.bandwidth = static_cast<std::uint8_t>(30 + seed + b);
        band.frequency = static_cast<std::uint16_t>(1000 + seed + b);
        band.frequencyValue = 500.25 + seed + b;
        band.slope = 1;
        band.type = static_cast<std::uint8_t>(1 + b % 2);
    }
    // Mute and polarity become 1 because a new model's inputs start at 0, so a copy that skipped
    // them would show up.
    in.mute = 1;
    in.polarity = 1;
    in.delay = static_cast<std::uint16_t>(700 + seed);
    in.gain = static_cast<std::uint16_t>(400 + seed);
    in.switchByte = 1;
    in.spareByte = static_cast<std::uint8_t>(9 + seed);
    // The gate threshold counts as a setting and is copied, unlike the gateValue fields the copy
    // test sets by hand.
    in.gateThreshold = static_cast<std::uint16_t>(55 + seed);
}

void FillOutput(CChOutData& out, int seed)
{
    // With seed 2, band 0 gets gain 312, bandwidth 42, frequency 2002 and frequencyValue 902.5;
    // the frequency values matter because output CopyFrom leaves them alone.
    for (int b = 0; b < 6; ++b) {
        EqBand& band = out.bands[static_cast<std::size_t>(b)];
        band.gain = static_cast<std::uint16_t>(310 + seed + b);
        band.bandwidth = static_cast<std::uint8_t>(40 + seed + b);
        band.frequency = static_cast<std::uint16_t>(2000 + seed + b);
        band.frequencyValue = 900.5 + seed + b;
        band.slope = 1;
        band.type = 2;
    }
    out.mute = 1;
    out.polarity = 1;
    out.delay = static_cast<std::uint16_t>(800 + seed);
    out.gain = static_cast<std::uint16_t>(500 + seed);
    // 0x0A differs from the default mask of 1, so the mask is seen to be copied.
    out.sourceMask = 0x0A;
    out.highPassFrequency = static_cast<std::uint16_t>(60 + seed);
    out.highPassType = 1;
    out.highPassSlope = 2;
    out.lowPassFrequency = static_cast<std::uint16_t>(180 + seed);
    out.lowPassType = 2;
    out.lowPassSlope = 3;
    out.limiterThreshold = static_cast<std::uint16_t>(70 + seed);
    out.limiterAttack = static_cast<std::uint8_t>(99 + seed);
    out.limiterRelease = 4;
}

void RaiseEverything(CChInData& in)
{
    // Every flag is raised on the source so any flag the copy carried over would differ from the
    // target's.
    for (EqBand& band : in.bands)
        band.changed = 1;
    in.generalChanged = in.gateChanged = in.wholeChanged = 1;
}

void RaiseEverything(CChOutData& out)
{
    for (EqBand& band : out.bands)
        band.changed = 1;
    out.generalChanged = out.crossoverChanged = out.limiterChanged = out.wholeChanged = 1;
}

}  // namespace

// A fresh settings model: inputs A to D take channel numbers 0 to 3 and outputs Box1 to Box8 take
// 4 to 11, so numbering runs on from the inputs into the outputs.
TEST(ChannelRecords, NewModelDefaults)
{
    const CAudioData settings;
    EXPECT_EQ(settings.GetDeviceId(), 1);
    EXPECT_EQ(settings.inputSource, 0);
    EXPECT_EQ(settings.GetSourceChanged(), 0);
    EXPECT_TRUE(settings.GetProgramName().empty());

    const char* inNames[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
        const CChInData* in = settings.GetInput(i);
        ASSERT_NE(in, nullptr);
        EXPECT_EQ(in->GetName(), inNames[i]);
        EXPECT_EQ(in->GetChannelNumber(), i);
        EXPECT_EQ(in->delay, 50);
        EXPECT_EQ(in->gain, 120);
        EXPECT_EQ(in->mute, 0);
        EXPECT_EQ(in->polarity, 0);
        EXPECT_EQ(in->gateThreshold, 0);
        EXPECT_EQ(in->GetCurBand(), 0);
        EXPECT_EQ(in->GetBandCount(), 6);
        EXPECT_EQ(in->generalChanged + in->gateChanged + in->wholeChanged, 0);
        ExpectDefaultBands(*in, inNames[i]);
    }
    for (int i = 0; i < 8; ++i) {
        const CChOutData* out = settings.GetOutput(i);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out->GetName(), "Box" + std::to_string(i + 1));
        EXPECT_EQ(out->GetChannelNumber(), i + 4);
        EXPECT_EQ(out->delay, 50);
        EXPECT_EQ(out->gain, 120);
        // A new model's outputs take a program's default routing, the same mask 1 ProgramRecords
        // checks on a fresh program.
        EXPECT_EQ(out->sourceMask, 1);  // input 1 only, as a stored program's default
        EXPECT_EQ(out->highPassFrequency, 0);
        EXPECT_EQ(out->lowPassFrequency, 240);
        EXPECT_EQ(out->limiterThreshold, 20);
        EXPECT_EQ(out->limiterAttack, 1);
        EXPECT_EQ(out->limiterRelease, 0);
        EXPECT_EQ(out->generalChanged + out->crossoverChanged + out->limiterChanged + out->wholeChanged, 0);
        ExpectDefaultBands(*out, out->GetName());
    }

    const CChOutData loose;
    // An output made on its own, outside the model, gets eight spaces as its name, the same
    // eight-byte width the name test shows.
    EXPECT_EQ(loose.GetName(), "        ");
}

// Channel indexes outside 0..3 and 0..7 give null, and band writes outside 0..5 change nothing.
TEST(ChannelRecords, IndexesOutsideTheirRangeAreIgnored)
{
    CAudioData settings;
    EXPECT_EQ(settings.GetInput(-1), nullptr);
    EXPECT_EQ(settings.GetInput(4), nullptr);
    EXPECT_EQ(settings.GetOutput(-1), nullptr);
    EXPECT_EQ(settings.GetOutput(8), nullptr);

    CChOutData& out = *settings.GetOutput(0);
    // The copy taken before lets one equality prove that writes at -1, 6, 12 and 1000 left every
    // field untouched.
    const CChOutData before = out;
    for (int b : {-1, 6, 12, 1000}) {
        out.SetBandGain(b, 321);
        out.SetBandBandwidth(b, 7);
        out.SetBandChanged(b, 1);
        EXPECT_EQ(out.GetBandChanged(b), 0) << b;
    }
    EXPECT_EQ(out, before);

    // "No band" (6) as the current band: the record keeps it, readers get 0.
    out.SetCurBand(6);
    // 6 is stored as given, but the current-band getters treat it as no band and answer 0.
    EXPECT_EQ(out.GetCurBand(), 6);
    EXPECT_EQ(out.GetCurBandGain(), 0);
    EXPECT_EQ(out.GetCurBandBandwidth(), 0);

    ProgramRecord program;
    EXPECT_EQ(program.GetInput(4), nullptr);
    EXPECT_EQ(program.GetOutput(8), nullptr);
    EXPECT_EQ(program.GetOutput(-1), nullptr);
    // 7 is the last valid output index, so the range ends exactly at eight.
    EXPECT_NE(program.GetOutput(7), nullptr);
}

TEST(ChannelRecords, BandAccessors)
{
    CChInData in;
    in.SetBandGain(3, 250);
    in.SetBandBandwidth(3, 0x1234);  // keeps the low 8 bits
    in.SetBandChanged(3, 1);
    // The current band is still 0, so this reads band 0's default gain of 200, not band 3's new
    // 250.
    EXPECT_EQ(in.GetCurBandGain(), 200);  // current band is still 0
    in.SetCurBand(3);
    EXPECT_EQ(in.GetCurBandGain(), 250);
    // The bandwidth field is eight bits wide, so 0x1234 is kept as 0x34.
    EXPECT_EQ(in.GetCurBandBandwidth(), 0x34);
    EXPECT_EQ(in.GetBandChanged(3), 1);
    EXPECT_EQ(in.GetBandChanged(2), 0);
}

TEST(ChannelRecords, OutputNameReadsFirstEightBytesLiterally)
{
    CChOutData out;
    out.SetName("Subwoofer-L");
    // Output names keep only their first eight bytes: the eleven characters of "Subwoofer-L"
    // become "Subwoofe".
    EXPECT_EQ(out.GetName(), "Subwoofe");
    out.SetName("50%%d%s");
    // Percent signs are stored and read back as plain bytes.
    EXPECT_EQ(out.GetName(), "50%%d%s");
    out.SetName("\xB8\xDF\xD2\xF4\xCF\xE4\xD7\xF3\xB2\xE0");  // five CP936 characters
    // Ten bytes are cut to the first eight, by byte count alone.
    EXPECT_EQ(out.GetName(), "\xB8\xDF\xD2\xF4\xCF\xE4\xD7\xF3");

    CChInData in;
    in.SetName("Microphone");
    // Input names are not cut: all ten characters of "Microphone" are kept.
    EXPECT_EQ(in.GetName(), "Microphone");
}

TEST(ChannelRecords, InputCopyFromTakesSettingsOnly)
{
    CChInData source;
    FillInput(source, 1);
    source.gateValueA = 1111;
    source.gateValueB = source.gateValueC = source.gateValueD = source.gateValueE = 77;
    source.SetName("Source");
    source.SetChannelNumber(2);
    source.SetCurBand(4);
    RaiseEverything(source);

    CChInData target;
    target.SetName("Target");
    target.SetChannelNumber(1);
    target.SetCurBand(2);
    target.gateValueA = 5;
    target.gateValueE = 6;
    target.bands[0].changed = 1;
    target.gateChanged = 1;

    // Start from the source and put back the target's name, channel number, current band, change
    // flags, gate values and reserved fields, which CopyFrom must not touch.
    CChInData expected = source;  // settings from the source...
    expected.name = target.name;  // ...everything else from the target
    expected.channelNumber = target.channelNumber;
    expected.curBand = target.curBand;
    for (std::size_t b = 0; b < 6; ++b)
        expected.bands[b].changed = target.bands[b].changed;
    expected.generalChanged = target.generalChanged;
    expected.gateChanged = target.gateChanged;
    expected.wholeChanged = target.wholeChanged;
    expected.gateValueA = target.gateValueA;
    expected.gateValueB = target.gateValueB;
    expected.gateValueC = target.gateValueC;
    expected.gateValueD = target.gateValueD;
    expected.gateValueE = target.gateValueE;
    expected.reserved1 = target.reserved1;
    expected.reserved2 = target.reserved2;

    target.CopyFrom(source);
    EXPECT_EQ(target, expected);
    // The gate threshold and the input's frequency values are copied, unlike the gate values and
    // unlike an output's frequency values.
    EXPECT_EQ(target.gateThreshold, source.gateThreshold);
    EXPECT_EQ(target.bands[5].frequencyValue, source.bands[5].frequencyValue);
}

// Output CopyFrom differs from the input one: each band's frequencyValue stays the target's along
// with name, number, current band, flags and reserved fields.
TEST(ChannelRecords, OutputCopyFromLeavesFrequencyValuesAndIdentity)
{
    CChOutData source;
    FillOutput(source, 2);
    source.SetName("Src");
    source.SetChannelNumber(9);
    RaiseEverything(source);

    CChOutData target;
    target.SetName("Box5");
    target.SetChannelNumber(8);
    target.SetCurBand(5);
    target.limiterChanged = 1;

    CChOutData expected = source;
    expected.name = target.name;
    expected.channelNumber = target.channelNumber;
    expected.curBand = target.curBand;
    for (std::size_t b = 0; b < 6; ++b) {
        expected.bands[b].changed = target.bands[b].changed;
        expected.bands[b].frequencyValue = target.bands[b].frequencyValue;
    }
    expected.generalChanged = target.generalChanged;
    expected.crossoverChanged = target.crossoverChanged;
    expected.limiterChanged = target.limiterChanged;
    expected.wholeChanged = target.wholeChanged;
    expected.reserved1 = target.reserved1;
    expected.reserved2 = target.reserved2;
    expected.reserved3 = target.reserved3;

    target.CopyFrom(source);
    EXPECT_EQ(target, expected);
}

TEST(ChannelRecords, InputLoadFromProgram)
{
    // A program part holds a subset of the record: name, mute, polarity, delay, gain, two flag
    // bytes, gate threshold and five fields per band.
    InputProgramPart part;
    part.name = "\xC8\xCB\xC9\xF9";  // two CP936 characters
    part.mute = 0;
    part.polarity = 0;
    part.delay = 345;
    part.gain = 77;
    part.firstFlag = 1;
    part.secondFlag = 0x5A;
    part.gateThreshold = 42;
    for (std::size_t b = 0; b < 6; ++b) {
        part.bands[b].gain = static_cast<std::uint16_t>(180 + b);
        part.bands[b].frequency = static_cast<std::uint16_t>(10 + b);
        // The part's bandwidth is sixteen bits wide; the record keeps the low eight, so 0x0300 +
        // 20 + b loads as 20 + b.
        part.bands[b].bandwidth = static_cast<std::uint16_t>(0x0300 + 20 + b);
        part.bands[b].slope = 1;
        part.bands[b].type = 2;
    }

    CChInData in;
    in.SetChannelNumber(3);
    in.SetCurBand(4);
    in.gateValueA = 9;
    in.gateValueD = 8;
    in.bands[1].frequencyValue = 123.5;
    in.bands[2].changed = 1;
    // Mute starts at 1 so loading the part's 0 shows the field really is overwritten.
    in.mute = 1;
    // The snapshot keeps channel number, current band, gate values, frequencyValue and flags,
    // which the load must leave as they were.
    CChInData expected = in;

    in.LoadFromProgram(part);

    expected.name = part.name;
    expected.mute = 0;
    expected.polarity = 0;
    expected.delay = 345;
    expected.gain = 77;
    // firstFlag loads into switchByte and secondFlag into spareByte.
    expected.switchByte = 1;
    expected.spareByte = 0x5A;
    expected.gateThreshold = 42;
    for (std::size_t b = 0; b < 6; ++b) {
        expected.bands[b].gain = static_cast<std::uint16_t>(180 + b);
        expected.bands[b].frequency = static_cast<std::uint16_t>(10 + b);
        expected.bands[b].bandwidth = static_cast<std::uint8_t>(20 + b);  // low 8 bits
        expected.bands[b].slope = 1;
        expected.bands[b].type = 2;
    }
    EXPECT_EQ(in, expected);
}

TEST(ChannelRecords, OutputLoadFromProgram)
{
    OutputProgramPart part;
    part.name = "Top-L";
    part.mute = 0;
    part.polarity = 1;
    part.delay = 999;
    part.gain = 333;
    part.sourceMask = 0x0C;
    part.spareByte = 0x77;
    part.highPassFrequency = 44;
    part.highPassType = 1;
    part.highPassSlope = 3;
    part.lowPassFrequency = 200;
    part.lowPassType = 0;
    part.lowPassSlope = 2;
    part.limiterThreshold = 61;
    part.limiterAttack = 100;
    part.limiterRelease = 5;
    for (std::size_t b = 0; b < 6; ++b) {
        part.bands[b].gain = static_cast<std::uint16_t>(210 + b);
        part.bands[b].frequency = static_cast<std::uint16_t>(15000 + b);
        // 0xFF00 + b loses its high byte and loads as b, so band 5 gets bandwidth 5.
        part.bands[b].bandwidth = static_cast<std::uint16_t>(0xFF00 + b);
        part.bands[b].slope = static_cast<std::uint8_t>(b % 2);
        part.bands[b].type = 1;
    }

    CChOutData out;
    out.SetChannelNumber(11);
    out.bands[0].frequencyValue = 77.0;
    out.crossoverChanged = 1;
    // The expected record takes nothing from the part's spareByte of 0x77, and the channel number,
    // band 0's frequencyValue and the crossover flag stay as set here.
    CChOutData expected = out;

    out.LoadFromProgram(part);

    expected.name = "Top-L";
    expected.mute = 0;
    expected.polarity = 1;
    expected.delay = 999;
    expected.gain = 333;
    expected.sourceMask = 0x0C;
    expected.highPassFrequency = 44;
    expected.highPassType = 1;
    expected.highPassSlope = 3;
    expected.lowPassFrequency = 200;
    expected.lowPassType = 0;
    expected.lowPassSlope = 2;
    expected.limiterThreshold = 61;
    expected.limiterAttack = 100;
    expected.limiterRelease = 5;
    for (std::size_t b = 0; b < 6; ++b) {
        expected.bands[b].gain = static_cast<std::uint16_t>(210 + b);
        expected.bands[b].frequency = static_cast<std::uint16_t>(15000 + b);
        expected.bands[b].bandwidth = static_cast<std::uint8_t>(b);
        expected.bands[b].slope = static_cast<std::uint8_t>(b % 2);
        expected.bands[b].type = 1;
    }
    EXPECT_EQ(out, expected);
}

// Loading a whole program fills every input and output, keeps the device id and channel numbers,
// and leaves all change flags down.
TEST(AudioDataModel, LoadFromProgramFillsAllChannelsAndRaisesNothing)
{
    ProgramRecord program;
    program.programName = "Live";
    for (int i = 0; i < 4; ++i) {
        program.inputs[static_cast<std::size_t>(i)].name = "I" + std::to_string(i);
        program.inputs[static_cast<std::size_t>(i)].gain = static_cast<std::uint16_t>(10 + i);
    }
    for (int i = 0; i < 8; ++i) {
        program.outputs[static_cast<std::size_t>(i)].name = "O" + std::to_string(i);
        program.outputs[static_cast<std::size_t>(i)].delay = static_cast<std::uint16_t>(20 + i);
    }

    CAudioData settings;
    settings.SetDeviceId(17);
    // Set to 66 so the program's default of 0 is seen to replace it.
    settings.GetInput(2)->gateThreshold = 66;
    settings.LoadFromProgram(program);

    EXPECT_EQ(settings.GetProgramName(), "Live");
    EXPECT_EQ(settings.GetDeviceId(), 17);
    for (int i = 0; i < 4; ++i) {
        const CChInData* in = settings.GetInput(i);
        EXPECT_EQ(in->GetName(), "I" + std::to_string(i));
        EXPECT_EQ(in->gain, 10 + i);
        // A fresh program's inputs have mute 1, unlike a new model's 0, so every unset program
        // field shows up after the load.
        EXPECT_EQ(in->mute, 1);  // the stored program's default
        EXPECT_EQ(in->GetChannelNumber(), i);
        EXPECT_EQ(in->gateThreshold, 0);  // taken from the program too
        EXPECT_EQ(in->generalChanged + in->wholeChanged + in->GetBandChanged(0), 0);
    }
    for (int i = 0; i < 8; ++i) {
        const CChOutData* out = settings.GetOutput(i);
        EXPECT_EQ(out->GetName(), "O" + std::to_string(i));
        EXPECT_EQ(out->delay, 20 + i);
        // 2 and 80 are the program's defaults for high-pass type and limiter threshold, unlike a
        // new model's limiter threshold of 20.
        EXPECT_EQ(out->highPassType, 2);
        EXPECT_EQ(out->limiterThreshold, 80);
        EXPECT_EQ(out->GetChannelNumber(), i + 4);
        EXPECT_EQ(out->generalChanged + out->crossoverChanged + out->limiterChanged, 0);
    }
}

// A program loaded over the user's edits: each field the user marked keeps
// the user's value, every other field (those never sent too) the program's;
// marks and flags stay.
TEST(AudioDataModel, LoadFromProgramKeepingUserValuesKeepsOnlyMarkedFields)
{
    ProgramRecord program;
    program.outputs[1].gain = 50;
    program.outputs[1].mute = 1;
    program.outputs[1].delay = 77;
    program.outputs[1].bands[2].frequency = 33;
    program.outputs[1].name = "Horn";
    program.inputs[0].gateThreshold = 12;
    program.inputs[0].secondFlag = 1;
    program.inputs[0].gain = 90;

    CAudioData settings;
    CChOutData& out = *settings.GetOutput(1);
    out.gain = 180;
    // Only gain is marked on output 1; mute and delay are changed but unmarked, so the program's 1
    // and 77 replace them.
    out.MarkUser(out.gain);
    // A change flag raised before the load is still raised after it.
    out.generalChanged = 1;
    out.mute = 0;
    out.delay = 5;
    CChInData& in = *settings.GetInput(0);
    in.gateThreshold = 40;
    // The marked gate threshold keeps the user's 40 while the unmarked input gain takes the
    // program's 90.
    in.MarkUser(in.gateThreshold);
    in.gain = 100;
    settings.LoadFromProgramKeepingUserValues(program);

    EXPECT_EQ(out.gain, 180);
    EXPECT_EQ(out.mute, 1);
    EXPECT_EQ(out.delay, 77);
    EXPECT_EQ(out.bands[2].frequency, 33);
    EXPECT_EQ(out.GetName(), "Horn");
    EXPECT_EQ(out.generalChanged, 1);
    EXPECT_TRUE(out.IsUserMarked(out.gain));
    EXPECT_EQ(in.gateThreshold, 40);
    // The program's secondFlag reaches spareByte, a field the user did not mark.
    EXPECT_EQ(in.spareByte, 1);
    EXPECT_EQ(in.gain, 90);
}

// A load meets a channel's name, read reply and program alike: a name the
// user's (marked) stays and, when the load brings another one, its channel's
// whole frame is to go so that the device gets it; an unmarked name takes the
// load's and raises nothing.
TEST(AudioDataModel, AUsersNameThatALoadWouldChangeGoesInTheWholeChannel)
{
    // One row per case: whether the name is marked, the name the load brings, the name expected
    // after it, and the whole-channel flag expected.
    struct Case {
        bool marked;
        const char* loaded;
        const char* name;
        int whole;
    };
    // Only a marked name that meets a different loaded name keeps "Mine" and raises the whole
    // flag; an equal name raises nothing, and an unmarked one takes "Theirs".
    constexpr Case kCases[] = {
        {true, "Mine", "Mine", 0},
        {true, "Theirs", "Mine", 1},
        {false, "Theirs", "Theirs", 0},
    };
    for (const Case& c : kCases) {
        // Each case runs twice: once as a device read reply through TakeDeviceValues, once as a
        // program through LoadFromProgramKeepingUserValues.
        for (bool reply : {true, false}) {
            SCOPED_TRACE(std::string(c.loaded) + (c.marked ? " marked" : "") + (reply ? " reply" : " program"));
            CAudioData model;
            CChOutData& out = *model.GetOutput(2);
            CChInData& in = *model.GetInput(1);
            out.SetName("Mine");
            in.SetName("Mine");
            if (c.marked) {
                out.MarkUser(out.name);
                in.MarkUser(in.name);
            }
            if (reply) {
                // The device copy starts from the record itself, so the name is the only field
                // that differs.
                CChOutData deviceOut = out;
                deviceOut.SetName(c.loaded);
                out.TakeDeviceValues(deviceOut);
                CChInData deviceIn = in;
                deviceIn.SetName(c.loaded);
                in.TakeDeviceValues(deviceIn);
            } else {
                ProgramRecord program;
                program.outputs[2].name = c.loaded;
                program.inputs[1].name = c.loaded;
                model.LoadFromProgramKeepingUserValues(program);
            }
            EXPECT_EQ(out.name, c.name);
            EXPECT_EQ(in.name, c.name);
            EXPECT_EQ(out.GetWholeChanged(), c.whole);
            EXPECT_EQ(in.GetWholeChanged(), c.whole);
            // The mark outlives the load in either path, whether or not the name changed.
            EXPECT_EQ(out.IsUserMarked(out.name), c.marked);
        }
    }
}

// SetAllChanged(1) raises the general, band, crossover and limiter flags but not the input gate,
// whole-channel or source flags.
TEST(AudioDataModel, SetAllChangedRaisesExactlyTheScheduledGroups)
{
    CAudioData settings;
    settings.SetAllChanged(1);
    for (const CChInData& in : settings.inputs) {
        EXPECT_EQ(in.generalChanged, 1);
        for (int b = 0; b < 6; ++b)
            EXPECT_EQ(in.GetBandChanged(b), 1);
        EXPECT_EQ(in.gateChanged, 0);
        EXPECT_EQ(in.wholeChanged, 0);
    }
    for (const CChOutData& out : settings.outputs) {
        EXPECT_EQ(out.generalChanged, 1);
        EXPECT_EQ(out.crossoverChanged, 1);
        EXPECT_EQ(out.limiterChanged, 1);
        for (int b = 0; b < 6; ++b)
            EXPECT_EQ(out.GetBandChanged(b), 1);
        EXPECT_EQ(out.wholeChanged, 0);
    }
    EXPECT_EQ(settings.GetSourceChanged(), 0);

    // Clearing leaves the whole-channel, gate and source flags alone.
    for (CChInData& in : settings.inputs)
        in.gateChanged = in.wholeChanged = 1;
    for (CChOutData& out : settings.outputs)
        out.wholeChanged = 1;
    settings.SetSourceChanged(1);
    // Clearing lowers exactly the groups that raising set, and the gate, whole-channel and source
    // flags keep their 1.
    settings.SetAllChanged(0);
    for (const CChInData& in : settings.inputs) {
        EXPECT_EQ(in.generalChanged, 0);
        for (int b = 0; b < 6; ++b)
            EXPECT_EQ(in.GetBandChanged(b), 0);
        EXPECT_EQ(in.gateChanged, 1);
        EXPECT_EQ(in.wholeChanged, 1);
    }
    for (const CChOutData& out : settings.outputs) {
        EXPECT_EQ(out.generalChanged + out.crossoverChanged + out.limiterChanged, 0);
        for (int b = 0; b < 6; ++b)
            EXPECT_EQ(out.GetBandChanged(b), 0);
        EXPECT_EQ(out.wholeChanged, 1);
    }
    EXPECT_EQ(settings.GetSourceChanged(), 1);
}

TEST(ProgramRecords, DefaultsAndAssignment)
{
    const ProgramRecord fresh;
    EXPECT_TRUE(fresh.programName.empty());
    for (const InputProgramPart& in : fresh.inputs) {
        // A fresh program names every channel "00", not the model's A to D and Box names.
        EXPECT_EQ(in.name, "00");
        EXPECT_EQ(in.mute, 1);
        EXPECT_EQ(in.polarity, 1);
        EXPECT_EQ(in.delay, 0);
        EXPECT_EQ(in.gain, 120);
        // Both flag bytes and the gate threshold start at 0.
        EXPECT_EQ(in.firstFlag + in.secondFlag + in.gateThreshold, 0);
        for (const ProgramBand& band : in.bands)
            EXPECT_EQ(band, (ProgramBand{200, 136, 0, 0, 0}));
    }
    for (const OutputProgramPart& out : fresh.outputs) {
        EXPECT_EQ(out.name, "00");
        EXPECT_EQ(out.sourceMask, 1);
        EXPECT_EQ(out.highPassFrequency, 0);
        EXPECT_EQ(out.highPassType, 2);
        EXPECT_EQ(out.lowPassFrequency, 240);
        EXPECT_EQ(out.lowPassType, 2);
        EXPECT_EQ(out.limiterThreshold, 80);
        EXPECT_EQ(out.limiterAttack, 0);
    }

    ProgramRecord source;
    source.programName = "\xD1\xDD\xB3\xF6";
    source.inputs[3].name = "Vox";
    source.inputs[3].gateThreshold = 12;
    // The program keeps the sixteen-bit bandwidth whole; only loading into a channel record cuts
    // it.
    source.inputs[0].bands[5].bandwidth = 0x0102;
    source.outputs[7].name = "Sub";
    source.outputs[7].limiterRelease = 3;
    // The copy made before assigning lets the last check show that assignment left the source
    // unchanged.
    const ProgramRecord copy = source;
    ProgramRecord target;
    target = source;
    EXPECT_EQ(target, source);
    EXPECT_EQ(source, copy);
}
