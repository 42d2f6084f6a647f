// Reply handling: every reply kind into its store, for both frame families,
// with the limits each store keeps, the head it removes and the messages it
// sends.

#include <gtest/gtest.h>

#include <functional>

#include "support/TestSupport.h"
#include "tests/corvane/link/LinkTestSupport.h"
#include "corvane/model/FrameFamily.h"
#include "corvane/model/Frames.h"
#include "corvane/model/CorvaneMessages.h"
#include "corvane/model/ModelTable.h"

using namespace linktest;
using corvane::FoundIdTable;

namespace {

constexpr corvane::ModelId kTarvo = corvane::ModelId::Tarvo;
constexpr corvane::ModelId kWenro = corvane::ModelId::Wenro;

class Replies : public ::testing::Test, protected LinkFixture {
protected:
    void SetUp() override { AttachWindow(); }
    void Use(corvane::ModelId model) { LinkFixture::Use(corvane::Describe(model)); }
    // Feeds a reply as the answer to the one request queued, written.
    void Answer(const Bytes& wire)
    {
        link.ClearQueue();
        link.EnqueueWritten(RequestAnsweredBy(wire));
        Feed(wire);
    }
};

// A channel whose every field holds a different in-range value.
WireChannel Distinct(bool wide)
{
    WireChannel ch;
    for (unsigned b = 0; b < 6; ++b)
        ch.bands[b] = {150 + b, wide ? 1000 + 100 * b : 100 + b, 10 + b, b % 2, b % 3};
    ch.mute = 1;
    ch.polarity = 1;
    ch.flag = 1;
    ch.delay = 300;
    ch.gain = wide ? 333 : 99;
    ch.gate = 77;
    ch.sourceMask = 5;
    ch.hpFrequency = wide ? 80 : 30;
    ch.hpType = 1;
    ch.hpSlope = 2;
    ch.lpFrequency = wide ? 12000 : 200;
    ch.lpType = 2;
    ch.lpSlope = 3;
    ch.limThreshold = wide ? 250 : 60;
    ch.limAttack = 50;
    ch.limRelease = 4;
    ch.name = "Sub L";
    return ch;
}

}  // namespace

// Live replies of both families fill every field of the addressed input or
// output record, and raise no changed flag.
TEST_F(Replies, LiveChannelRepliesFillTheRecords)
{
    for (corvane::ModelId modelKind : {kTarvo, kWenro}) {
        const bool wide = modelKind == kWenro;
        SCOPED_TRACE(wide ? "Wide" : "Compact");
        Use(modelKind);
        const WireChannel ch = Distinct(wide);
        Answer(Wire('S', 0, 2, wide ? WidePayload(ch, true, Kind::Live) : CompactPayload(ch, true)));
        Answer(Wire('S', 0, 9, wide ? WidePayload(ch, false, Kind::Live) : CompactPayload(ch, false)));

        const corvane::CChInData& in = *model.GetInput(2);
        EXPECT_EQ(in.name, "Sub L");
        EXPECT_EQ(in.mute, 1);
        EXPECT_EQ(in.polarity, 1);
        EXPECT_EQ(in.switchByte, 1);
        EXPECT_EQ(in.delay, 300);
        EXPECT_EQ(in.gain, ch.gain);
        EXPECT_EQ(in.gateThreshold, wide ? 77 : 0);
        const corvane::CChOutData& out = *model.GetOutput(5);
        EXPECT_EQ(out.name, "Sub L");
        EXPECT_EQ(out.mute, 1);
        EXPECT_EQ(out.delay, 300);
        EXPECT_EQ(out.gain, ch.gain);
        EXPECT_EQ(out.sourceMask, 5);
        EXPECT_EQ(out.highPassFrequency, ch.hpFrequency);
        EXPECT_EQ(out.highPassType, 1);
        EXPECT_EQ(out.highPassSlope, 2);
        EXPECT_EQ(out.lowPassFrequency, ch.lpFrequency);
        EXPECT_EQ(out.lowPassType, 2);
        EXPECT_EQ(out.lowPassSlope, 3);
        EXPECT_EQ(out.limiterThreshold, ch.limThreshold);
        EXPECT_EQ(out.limiterAttack, 50);
        EXPECT_EQ(out.limiterRelease, 4);
        for (int b = 0; b < 6; ++b) {
            const WireBand& w = ch.bands[static_cast<std::size_t>(b)];
            for (const corvane::CChannelData* rec : {static_cast<const corvane::CChannelData*>(&in),
                                                     static_cast<const corvane::CChannelData*>(&out)}) {
                const corvane::EqBand& band = *rec->Band(b);
                EXPECT_EQ(band.gain, w.gain);
                EXPECT_EQ(band.frequency, w.frequency);
                EXPECT_EQ(band.bandwidth, w.bandwidth);
                EXPECT_EQ(band.slope, w.slope);
                EXPECT_EQ(band.type, w.type);
                EXPECT_EQ(band.changed, 0);
            }
        }
        EXPECT_EQ(in.generalChanged + in.wholeChanged + in.gateChanged, 0);
        EXPECT_EQ(out.generalChanged + out.crossoverChanged + out.limiterChanged + out.wholeChanged, 0);
    }
}

// Program ('S' 1..30) and read-program ('w') replies fill the link's
// received program, both families; the Wide 'w' reply's high-byte-first
// values come out right.
TEST_F(Replies, ProgramRepliesFillTheReceivedProgram)
{
    for (corvane::ModelId modelKind : {kTarvo, kWenro}) {
        for (Kind kind : {Kind::Program, Kind::ReadProgram}) {
            const bool wide = modelKind == kWenro;
            SCOPED_TRACE(std::string(wide ? "Wide " : "Compact ") + (kind == Kind::Program ? "S" : "w"));
            Use(modelKind);
            WireChannel ch = Distinct(wide);
            ch.name = kind == Kind::Program ? "In-P" : "In-W";
            const int command = kind == Kind::Program ? 'S' : 'w';
            Answer(Wire(command, 7, 1, wide ? WidePayload(ch, true, kind) : CompactPayload(ch, true)));
            Answer(Wire(command, 7, 4, wide ? WidePayload(ch, false, kind) : CompactPayload(ch, false)));

            const corvane::InputProgramPart& in = link.GetProgramRecord().inputs[1];
            EXPECT_EQ(in.name, ch.name);
            EXPECT_EQ(in.mute, 1);
            EXPECT_EQ(in.polarity, 1);
            EXPECT_EQ(in.firstFlag, 1);
            EXPECT_EQ(in.delay, 300);
            EXPECT_EQ(in.gain, ch.gain);
            EXPECT_EQ(in.gateThreshold, wide ? 77 : 0);
            const corvane::OutputProgramPart& out = link.GetProgramRecord().outputs[0];
            EXPECT_EQ(out.name, ch.name);
            EXPECT_EQ(out.gain, ch.gain);
            EXPECT_EQ(out.delay, 300);
            EXPECT_EQ(out.sourceMask, 5);
            EXPECT_EQ(out.highPassFrequency, ch.hpFrequency);
            EXPECT_EQ(out.highPassSlope, 2);
            EXPECT_EQ(out.lowPassFrequency, ch.lpFrequency);
            EXPECT_EQ(out.lowPassType, 2);
            EXPECT_EQ(out.limiterThreshold, ch.limThreshold);
            EXPECT_EQ(out.limiterAttack, 50);
            EXPECT_EQ(out.limiterRelease, 4);
            for (std::size_t b = 0; b < 6; ++b) {
                const WireBand& w = ch.bands[b];
                for (const corvane::ProgramBand* band : {&in.bands[b], &out.bands[b]}) {
                    EXPECT_EQ(band->gain, w.gain);
                    EXPECT_EQ(band->frequency, w.frequency);
                    EXPECT_EQ(band->bandwidth, w.bandwidth);
                    EXPECT_EQ(band->slope, w.slope);
                    EXPECT_EQ(band->type, w.type);
                }
            }
        }
    }
}

namespace {

// What a channel reply's fields are stored as, when every field arrives at
// its largest value (all bits set) or as 0.
struct Stored {
    unsigned gain = 0, delay = 0, bandGain = 0, bandFrequency = 0, bandwidth = 0, bandSlope = 0, bandType = 0;
    // Outputs only.
    unsigned xoFrequency = 0, xoType = 0, xoSlope = 0, limThreshold = 0, limAttack = 0, limRelease = 0;
};

struct LimitCase {
    const char* what;
    corvane::ModelId modelKind;
    Kind kind;
    bool input;
    bool allBits;  // else all zero
    Stored stored;
};

constexpr unsigned kWord = 0xFFFF;
constexpr unsigned kByte = 0xFF;

const LimitCase kLimitCases[] = {
    // Live Compact: one-byte gains; the output's gain, band slope and limiter
    // are kept as sent; the input band frequency is held to the grid.
    {"Compact live in", kTarvo, Kind::Live, true, true, {240, kWord, kWord, 240, 59, 2, 2}},
    {"Compact live out", kTarvo, Kind::Live, false, true,
     {kByte, kWord, kWord, 240, 59, kByte, 2, 240, 2, 4, kByte, kByte, kByte}},
    {"Compact program in", kTarvo, Kind::Program, true, true, {240, 2555, 400, 240, 59, 1, 2}},
    {"Compact program out", kTarvo, Kind::Program, false, true,
     {240, 2555, 400, 240, 59, 1, 2, 240, 2, 3, 80, 106, 5}},
    {"Compact read-program out", kTarvo, Kind::ReadProgram, false, true,
     {240, 2555, 400, 240, 59, 1, 2, 240, 2, 3, 80, 106, 5}},
    {"Compact live out zero", kTarvo, Kind::Live, false, false, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    // Wide: hertz between 20 and 20000 except in the program 'S' reply,
    // which has no lower bound.
    {"Wide live in", kWenro, Kind::Live, true, true, {560, kWord, kWord, 20000, kByte, kByte, 2}},
    {"Wide live out", kWenro, Kind::Live, false, true,
     {560, kWord, kWord, 20000, kByte, kByte, 2, 20000, 2, 5, 400, kByte, kByte}},
    {"Wide live out zero", kWenro, Kind::Live, false, false, {0, 0, 0, 20, 0, 0, 0, 20, 0, 0, 0, 0, 0}},
    {"Wide program in", kWenro, Kind::Program, true, true, {560, 2555, 400, 20000, 59, 1, 2}},
    {"Wide program out", kWenro, Kind::Program, false, true,
     {560, 2555, 400, 20000, 59, 1, 2, 20000, 2, 3, 400, 106, 5}},
    {"Wide program out zero", kWenro, Kind::Program, false, false, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"Wide read-program in", kWenro, Kind::ReadProgram, true, true, {560, 1465, 400, 20000, 59, 1, 2}},
    {"Wide read-program out", kWenro, Kind::ReadProgram, false, true,
     {560, 1465, 400, 20000, 59, 1, 2, 20000, 2, 3, 400, 106, 5}},
    {"Wide read-program in zero", kWenro, Kind::ReadProgram, true, false, {0, 0, 0, 20, 0, 0, 0}},
};

WireChannel Filled(bool allBits)
{
    const unsigned w = allBits ? kWord : 0;
    const unsigned b = allBits ? kByte : 0;
    WireChannel ch;
    for (WireBand& band : ch.bands)
        band = {w, w, b, b, b};
    ch.delay = ch.gain = ch.hpFrequency = ch.lpFrequency = ch.limThreshold = w;
    ch.hpType = ch.hpSlope = ch.lpType = ch.lpSlope = ch.limAttack = ch.limRelease = b;
    ch.mute = ch.polarity = ch.flag = ch.gate = ch.sourceMask = b;
    return ch;
}

}  // namespace

TEST_F(Replies, StoredValuesKeepTheirLimits)
{
    for (const LimitCase& c : kLimitCases) {
        SCOPED_TRACE(c.what);
        Use(c.modelKind);
        const bool wide = c.modelKind == kWenro;
        const WireChannel ch = Filled(c.allBits);
        const Bytes payload = wide ? WidePayload(ch, c.input, c.kind) : CompactPayload(ch, c.input);
        const int command = c.kind == Kind::ReadProgram ? 'w' : 'S';
        const int program = c.kind == Kind::Live ? 0 : 3;
        const int channel = c.input ? 0 : 4;
        Answer(Wire(command, program, channel, payload));

        Stored got{};
        unsigned flags = 0;
        if (c.kind == Kind::Live && c.input) {
            const corvane::CChInData& r = *model.GetInput(0);
            const corvane::EqBand& b = r.bands[0];
            got = {r.gain, r.delay, b.gain, b.frequency, b.bandwidth, b.slope, b.type};
            flags = r.mute + r.polarity + r.switchByte;
        } else if (c.kind == Kind::Live) {
            const corvane::CChOutData& r = *model.GetOutput(0);
            const corvane::EqBand& b = r.bands[0];
            got = {r.gain, r.delay, b.gain, b.frequency, b.bandwidth, b.slope, b.type,
                   r.lowPassFrequency, r.lowPassType, r.lowPassSlope,
                   r.limiterThreshold, r.limiterAttack, r.limiterRelease};
            EXPECT_EQ(r.highPassFrequency, r.lowPassFrequency);
            flags = r.mute + r.polarity;
        } else if (c.input) {
            const corvane::InputProgramPart& r = link.GetProgramRecord().inputs[0];
            const corvane::ProgramBand& b = r.bands[5];
            got = {r.gain, r.delay, b.gain, b.frequency, b.bandwidth, b.slope, b.type};
            flags = r.mute + r.polarity + r.firstFlag;
        } else {
            const corvane::OutputProgramPart& r = link.GetProgramRecord().outputs[0];
            const corvane::ProgramBand& b = r.bands[5];
            got = {r.gain, r.delay, b.gain, b.frequency, b.bandwidth, b.slope, b.type,
                   r.highPassFrequency, r.highPassType, r.highPassSlope,
                   r.limiterThreshold, r.limiterAttack, r.limiterRelease};
            flags = r.mute + r.polarity;
        }
        const Stored& e = c.stored;
        EXPECT_EQ(got.gain, e.gain);
        EXPECT_EQ(got.delay, e.delay);
        EXPECT_EQ(got.bandGain, e.bandGain);
        EXPECT_EQ(got.bandFrequency, e.bandFrequency);
        EXPECT_EQ(got.bandwidth, e.bandwidth);
        EXPECT_EQ(got.bandSlope, e.bandSlope);
        EXPECT_EQ(got.bandType, e.bandType);
        if (!c.input) {
            EXPECT_EQ(got.xoFrequency, e.xoFrequency);
            EXPECT_EQ(got.xoType, e.xoType);
            EXPECT_EQ(got.xoSlope, e.xoSlope);
            EXPECT_EQ(got.limThreshold, e.limThreshold);
            EXPECT_EQ(got.limAttack, e.limAttack);
            EXPECT_EQ(got.limRelease, e.limRelease);
        }
        // Flag bytes of any non-zero value are stored as 1.
        EXPECT_EQ(flags, c.allBits ? (c.input ? 3u : 2u) : 0u);
    }
}

// The worked examples: a Compact output with bandwidth 100 stores 59 and
// keeps its gain of 250; Wide band frequencies 10 and 30000 become 20 and
// 20000.
TEST_F(Replies, WorkedLimitExamples)
{
    Use(kTarvo);
    WireChannel ch;
    ch.bands[0].bandwidth = 100;
    ch.gain = 250;
    Answer(Wire('S', 0, 6, CompactPayload(ch, false)));
    EXPECT_EQ(model.GetOutput(2)->bands[0].bandwidth, 59);
    EXPECT_EQ(model.GetOutput(2)->gain, 250);

    Use(kWenro);
    ch.bands[0].frequency = 10;
    ch.bands[1].frequency = 30000;
    Answer(Wire('S', 0, 1, WidePayload(ch, true, Kind::Live)));
    EXPECT_EQ(model.GetInput(1)->bands[0].frequency, 20);
    EXPECT_EQ(model.GetInput(1)->bands[1].frequency, 20000);
}

// Names are cut at a zero byte and never run past their 8-byte field.
TEST_F(Replies, ChannelNamesAreCutAtZeroAndKeepAtMostEightBytes)
{
    Use(kTarvo);
    Bytes payload = CompactPayload(WireChannel{}, true);
    const Bytes full{'L', 'e', 'f', 't', 'M', 'a', 'i', 'n'};
    std::copy(full.begin(), full.end(), payload.begin());
    Answer(Wire('S', 0, 0, payload));
    EXPECT_EQ(model.GetInput(0)->name, "LeftMain");

    payload[3] = 0;
    Answer(Wire('S', 0, 0, payload));
    EXPECT_EQ(model.GetInput(0)->name, "Lef");

    // The field the program sends for an empty name (seven spaces and a 0)
    // comes back empty; so do spaces alone in any layout. A name with a
    // letter keeps its blanks.
    const struct {
        Bytes field;
        const char* name;
    } fields[] = {
        {{' ', ' ', ' ', ' ', ' ', ' ', ' ', 0}, ""},
        {Bytes(8, ' '), ""},
        {{' ', ' ', 0, 'X', ' ', ' ', ' ', ' '}, ""},
        {{' ', 'A', 0, ' ', ' ', ' ', ' ', ' '}, " A"},
        {{'A', ' ', 0, ' ', ' ', ' ', ' ', ' '}, "A "},
    };
    for (const auto& f : fields) {
        Bytes out = CompactPayload(WireChannel{}, false);
        std::copy(f.field.begin(), f.field.end(), out.begin());
        model.GetOutput(0)->name = "Old";
        Answer(Wire('S', 0, 4, out));
        EXPECT_EQ(model.GetOutput(0)->name, f.name) << testsupport::Hex(f.field);
        // A stored program's part is read the same way.
        Answer(Wire('S', 3, 4, out));
        EXPECT_EQ(link.GetProgramRecord().outputs[0].name, f.name) << testsupport::Hex(f.field);
    }
}

// The last channel of a read removes the head and then tells the panel once;
// the channel-frame count chooses which channel is last.
TEST_F(Replies, LastChannelCompletesTheRead)
{
    Use(kTarvo);
    std::vector<int> queueAtMessage;
    window.onMessage = [&](platform::UINT, platform::WPARAM, platform::LPARAM) -> platform::LRESULT {
        queueAtMessage.push_back(link.QueueSize());
        return 0;
    };
    link.EnqueueWritten(WrittenRequest('Q', 0, 10));
    link.EnqueueWritten(WrittenRequest('Q', 0, 11));
    QueueWritten(1);
    Feed(Wire('S', 0, 10, CompactPayload(WireChannel{}, false)));
    EXPECT_TRUE(window.messages.empty());
    Feed(Wire('S', 0, 11, CompactPayload(WireChannel{}, false)));
    ASSERT_EQ(window.Received(corvane::WM_LINK_DATA_COMPLETE).size(), 1u);
    EXPECT_EQ(window.messages[0].wParam, 0u);
    EXPECT_EQ(queueAtMessage, std::vector<int>{1});

    // Selka: channel 9 is the last.
    window.messages.clear();
    link.SetChannelFrameCount(10);
    Answer(Wire('S', 0, 11, CompactPayload(WireChannel{}, false)));
    EXPECT_TRUE(window.messages.empty());
    Answer(Wire('S', 0, 9, CompactPayload(WireChannel{}, false)));
    EXPECT_EQ(window.Received(corvane::WM_LINK_DATA_COMPLETE).size(), 1u);

    // Program replies: 'S' recalls, 'w' receives, each with the program.
    window.messages.clear();
    Answer(Wire('S', 12, 9, CompactPayload(WireChannel{}, false)));
    Answer(Wire('w', 30, 9, CompactPayload(WireChannel{}, false)));
    ASSERT_EQ(window.messages.size(), 2u);
    EXPECT_EQ(window.messages[0].msg, corvane::WM_PROGRAM_RECALLED);
    EXPECT_EQ(window.messages[0].wParam, 12u);
    EXPECT_EQ(window.messages[1].msg, corvane::WM_PROGRAM_RECEIVED);
    EXPECT_EQ(window.messages[1].wParam, 30u);

    // No window (port closed): nothing is sent, the reply is still stored.
    link.SetWindow(nullptr);
    window.messages.clear();
    WireChannel ch;
    ch.gain = 77;
    Answer(Wire('S', 0, 9, CompactPayload(ch, false)));
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(model.GetOutput(5)->gain, 77);
}

TEST_F(Replies, ProgramNamesAreCleanedAndTheLastOneIsAnnouncedBeforeTheHeadGoes)
{
    Use(kTarvo);
    // Two spaces, A, B, 0x01, C, D, five spaces.
    const Bytes messy{' ', ' ', 'A', 'B', 0x01, 'C', 'D', ' ', ' ', ' ', ' ', ' '};
    Answer(Wire('S', 0, 0x55, messy));
    EXPECT_EQ(model.GetProgramName(), "AB CD");

    Bytes high(12, 'x');
    high[0] = 0xC4;  // above 0x7F: a space, then trimmed
    high[11] = 0x7F;
    Answer(Wire('S', 4, 0x55, high));
    EXPECT_EQ(link.GetProgramNames()[3], "xxxxxxxxxx\x7F");

    int queueAtMessage = -1;
    window.onMessage = [&](platform::UINT, platform::WPARAM, platform::LPARAM) -> platform::LRESULT {
        queueAtMessage = link.QueueSize();
        return 0;
    };
    link.EnqueueWritten(WrittenRequest('Q', 29, 0x55));
    link.EnqueueWritten(WrittenRequest('Q', 30, 0x55));
    Feed(Wire('S', 29, 0x55, Bytes(12, 'n')));
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(link.QueueSize(), 1);
    Feed(Wire('S', 30, 0x55, Bytes(12, 'z')));
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0].msg, corvane::WM_PROGRAM_NAMES_RECEIVED);
    EXPECT_EQ(window.messages[0].wParam, 30u);
    EXPECT_EQ(queueAtMessage, 1);  // sent before the head was removed
    EXPECT_EQ(link.QueueSize(), 0);
    EXPECT_EQ(link.GetProgramNames()[29], "zzzzzzzzzzzz");

    // Wide names have 8 bytes; a name of the other family's length is
    // dropped silently and the head stays.
    Use(kWenro);
    link.EnqueueWritten(WrittenRequest('w', 1, 0x55));
    Feed(Wire('S', 1, 0x55, Bytes(12, 'q')));
    Feed(Wire('S', 0, 0x55, Bytes(12, 'q')));
    EXPECT_EQ(link.QueueSize(), 1);
    Feed(Wire('S', 1, 0x55, Bytes(8, 'q')));
    EXPECT_EQ(link.GetProgramNames()[0], "qqqqqqqq");
    EXPECT_EQ(link.QueueSize(), 0);
    DrainEvents();
    EXPECT_TRUE(boxes.empty());
}

// A channel reply of the wrong length raises "输入数据长度错误" once the
// receive step is over, never from inside it; the frame is dropped and the
// head stays.
TEST_F(Replies, WrongChannelLengthRaisesADeferredBox)
{
    Use(kTarvo);
    QueueWritten(1);
    Feed(Wire('S', 0, 0, CompactPayload(WireChannel{}, false)));  // 62 bytes for an input
    Feed(Wire('w', 2, 5, CompactPayload(WireChannel{}, true)));   // 50 bytes for an output
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(link.QueueSize(), 1);
    DrainEvents();
    // Both replies raised the same box; one is shown while it waits.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], QString::fromUtf8("输入数据长度错误"));

    Use(kWenro);  // a fresh link: its own written head
    QueueWritten(1);
    Feed(Wire('S', 3, 4, Bytes(79, 0)));
    DrainEvents();
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(link.QueueSize(), 1);
    EXPECT_EQ(model.GetInput(0)->name, "A");  // nothing stored
}

// Replies that are dropped leave the head where it is; the Wide live reply
// for a channel the device does not have is answered but stores nothing.
TEST_F(Replies, DroppedRepliesLeaveTheHead)
{
    struct Case {
        const char* what;
        corvane::ModelId modelKind;
        Bytes wire;
        int queueAfter;
    };
    const Bytes compactIn = CompactPayload(WireChannel{}, true);
    const Bytes wideIn = WidePayload(WireChannel{}, true, Kind::Live);
    const Case cases[] = {
        {"'S' for program 31", kTarvo, Wire('S', 31, 0, compactIn), 1},
        {"'S' for program 255", kTarvo, Wire('S', 255, 0, compactIn), 1},
        {"'w' for program 0", kTarvo, Wire('w', 0, 0, compactIn), 1},
        {"'w' for program 31", kWenro, Wire('w', 31, 0, wideIn), 1},
        {"'w' for a name", kTarvo, Wire('w', 3, 0x55, Bytes(12, 'a')), 1},
        {"Compact live channel 12", kTarvo, Wire('S', 0, 12, compactIn), 1},
        {"program channel 12", kWenro, Wire('S', 5, 12, wideIn), 1},
        {"unknown command 'Q'", kTarvo, Wire('Q', 0, 0, Bytes(6, 0)), 1},
        {"unknown command 0x00", kTarvo, Wire(0x00, 0, 0, Bytes(6, 0)), 1},
        {"ping without payload", kTarvo, Wire('s', 0, 0, {}), 1},
        {"change-id without payload", kTarvo, Wire('t', 0, 0, {}), 1},
        {"short interface reply", kTarvo, Wire('u', 0, 0, Bytes(49, 'a')), 1},
        {"source reply without payload", kWenro, Wire(0x80, 0, 0, {}), 1},
        {"Wide live channel 12", kWenro, Wire('S', 0, 12, wideIn), 0},
        {"Wide live channel 200", kWenro, Wire('S', 0, 200, wideIn), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Use(c.modelKind);
        corvane::CAudioData fresh;
        link.SetSettings(&fresh);
        link.EnqueueWritten(RequestAnsweredBy(c.wire));
        Feed(c.wire);
        EXPECT_EQ(link.QueueSize(), c.queueAfter);
        EXPECT_EQ(*fresh.GetInput(0), *corvane::CAudioData().GetInput(0));
        EXPECT_EQ(link.GetProgramRecord(), corvane::CConnect(corvane::Describe(kTarvo)).GetProgramRecord());
    }
    link.SetSettings(&model);
    EXPECT_TRUE(window.messages.empty());
}

// A reply takes off the head only once that head has been written: a late
// reply that finds a request not yet written leaves it to be sent.
// Acknowledgements and levels on an empty queue are handled all the same.
TEST_F(Replies, OnlyAWrittenHeadIsRemoved)
{
    Use(kWenro);
    for (int command : {int{'T'}, int{'X'}, 0x81, int{'W'}}) {
        SCOPED_TRACE(command);
        link.ClearQueue();
        link.Enqueue(RequestAnsweredBy(Wire(command, 0, 0, {})));
        Feed(Wire(command, 0, 0, Bytes(6, 0)));
        EXPECT_EQ(link.QueueSize(), 1);
        link.QueueHead()->SetToSend(false);  // now written
        Feed(Wire(command, 0, 0, Bytes(6, 0)));
        EXPECT_EQ(link.QueueSize(), 0);
        Feed(Wire(command, 0, 0, Bytes(6, 0)));
        EXPECT_EQ(link.QueueSize(), 0);
    }
}

// A reply that carries settings or names is taken only from the written
// request it answers: on an empty queue, or with another request written (a
// late second copy of an answer already taken finds the next one), it
// stores nothing and leaves the head.
TEST_F(Replies, SettingRepliesAreTakenOnlyFromTheRequestTheyAnswer)
{
    WireChannel ch;
    ch.gain = 77;
    WireChannel wideCh = Distinct(true);
    struct Case {
        const char* what;
        corvane::ModelId modelKind;
        Bytes wire;
        std::function<bool()> stored;
    };
    const Case cases[] = {
        {"live channel", kTarvo, Wire('S', 0, 5, CompactPayload(ch, false)),
         [&] { return model.GetOutput(1)->gain == 77; }},
        {"running program's name", kTarvo, Wire('S', 0, 0x55, Bytes(12, 'q')),
         [&] { return model.GetProgramName() == "qqqqqqqqqqqq"; }},
        {"stored program's channel", kWenro, Wire('S', 3, 1, WidePayload(wideCh, true, Kind::Program)),
         [&] { return link.GetProgramRecord().inputs[1].gain == wideCh.gain; }},
        {"stored program's name", kTarvo, Wire('S', 4, 0x55, Bytes(12, 'n')),
         [&] { return link.GetProgramNames()[3] == "nnnnnnnnnnnn"; }},
        {"read program's channel", kTarvo, Wire('w', 2, 4, CompactPayload(ch, false)),
         [&] { return link.GetProgramRecord().outputs[0].gain == 77; }},
        {"input source", kWenro, Wire(0x80, 0, 0, {1}), [&] { return model.inputSource == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Use(c.modelKind);
        model = corvane::CAudioData();
        Feed(c.wire);
        EXPECT_FALSE(c.stored());
        QueueWritten(1);
        Feed(c.wire);
        EXPECT_FALSE(c.stored());
        EXPECT_EQ(link.QueueSize(), 1);

        Answer(c.wire);
        EXPECT_TRUE(c.stored());
        EXPECT_EQ(link.QueueSize(), 0);
    }
    EXPECT_TRUE(window.messages.empty());
}

TEST_F(Replies, LevelReplies)
{
    Feed(Wire('W', 0, 0, Bytes(12, 90)));
    Feed(Wire('W', 0, 0, {1, 2, 3, 4, 5, 255}));
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(link.GetMeter(i), i < 5 ? i + 1 : (i == 5 ? 255 : 0)) << i;
        // A channel the reply did not carry is not reported.
        EXPECT_EQ(link.ReportedMeter(i).has_value(), i < 6) << i;
    }
    Bytes longer(20);
    for (std::size_t i = 0; i < longer.size(); ++i)
        longer[i] = static_cast<std::uint8_t>(100 + i);
    Feed(Wire('W', 0, 0, longer));
    EXPECT_EQ(link.GetMeter(11), 111);
    EXPECT_EQ(link.GetMeter(12), 0);
    EXPECT_EQ(link.GetMeter(-1), 0);

    // Another processor's levels, on the same line, are not this one's; nor
    // does the reply answer this one's poll.
    QueueWritten(1);
    Feed(Wire('W', 0, 0, Bytes(12, 7), 2));
    EXPECT_EQ(link.GetMeter(11), 111);
    EXPECT_EQ(link.QueueSize(), 1);

    // A new link starts from no levels, no names and no texts.
    link.SetInterface1("Hall");
    link.ForgetDevice();
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(link.GetMeter(i), 0) << i;
        EXPECT_FALSE(link.ReportedMeter(i)) << i;
    }
    EXPECT_EQ(link.GetInterface1(), "");
}

// Ping replies fill the found-id table; the reply of id 250 ends the search
// at once, before its ping leaves the queue.
TEST_F(Replies, PingRepliesFillTheFoundIds)
{
    platform::RecordingTarget dialog;
    int queueAtDone = -1;
    dialog.onMessage = [&](platform::UINT, platform::WPARAM, platform::LPARAM) -> platform::LRESULT {
        queueAtDone = link.QueueSize();
        return 0;
    };
    QueueWritten(3, 's');
    Feed(Wire('s', 0, 0, {3}));
    Feed(Wire('s', 0, 0, {17}));
    Feed(Wire('s', 0, 0, {0}));
    Feed(Wire('s', 0, 0, {251}));
    Feed(Wire('s', 0, 0, {250}));  // no dialog yet: nothing sent
    EXPECT_EQ(FoundIdTable::Found(), (std::vector<int>{3, 17, 250}));
    EXPECT_EQ(link.QueueSize(), 0);

    link.SetNotifyWindow(&dialog);
    QueueWritten(2, 's');
    Feed(Wire('s', 0, 0, {249}));
    EXPECT_TRUE(dialog.messages.empty());
    Feed(Wire('s', 0, 0, {250}));
    ASSERT_EQ(dialog.Received(corvane::WM_SEARCH_DONE).size(), 1u);
    EXPECT_EQ(queueAtDone, 1);
    EXPECT_EQ(link.QueueSize(), 0);
    EXPECT_TRUE(window.messages.empty());

    // A new link starts with an empty table.
    corvane::CConnect other(corvane::Describe(kTarvo));
    EXPECT_TRUE(FoundIdTable::Found().empty());
}

// The change-id reply clears the whole queue and lists the device under its
// new id.
TEST_F(Replies, ChangeIdReplyClearsTheQueueAndRenames)
{
    FoundIdTable::Set(3, 3);
    FoundIdTable::Set(9, 9);
    link.EnqueueWritten(link.Family().BuildChangeId(3, 40));
    QueueWritten(4);
    Feed(Wire('t', 0, 0, {40}, 3));
    EXPECT_EQ(link.QueueSize(), 0);
    EXPECT_EQ(FoundIdTable::Found(), (std::vector<int>{40, 9}));
}

TEST_F(Replies, InterfaceRepliesOfBothFamilies)
{
    Use(kTarvo);
    Bytes compact(50, ' ');
    for (std::size_t i = 0; i < 25; ++i)
        compact[i] = static_cast<std::uint8_t>('a' + i);  // 25 letters: the 25th is cut
    const std::string second = "  Stage\x01Left  ";
    std::copy(second.begin(), second.end(), compact.begin() + 25);
    QueueWritten(1, 'u');
    Feed(Wire('u', 0, 0, compact));
    EXPECT_EQ(link.GetInterface1(), "abcdefghijklmnopqrstuvwx");
    EXPECT_EQ(link.GetInterface2(), "Stage Left");
    EXPECT_EQ(link.QueueSize(), 0);

    Use(kWenro);
    Bytes wide(32, ' ');
    const std::string a = "  Hall", b = "0123456789ABCDEF";
    std::copy(a.begin(), a.end(), wide.begin());
    std::copy(b.begin(), b.end(), wide.begin() + 16);
    Feed(Wire('u', 0, 0, wide));
    EXPECT_EQ(link.GetInterface1(), "Hall");
    EXPECT_EQ(link.GetInterface2(), "0123456789ABCDE");
    Feed(Wire('u', 0, 0, Bytes(32, 'Z'), 2));  // another processor's texts
    EXPECT_EQ(link.GetInterface1(), "Hall");

    // The write request carries the link's texts centred in their fields.
    link.SetInterface1("Hall");
    link.SetInterface2("Stage");
    const auto frame = link.Family().BuildInterfaceFrame(7, link.GetInterface1(), link.GetInterface2());
    ASSERT_EQ(frame->GetLength(), 41);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(frame->GetData()) + 7, 32),
              std::string("     Hall       ") + "     Stage      ");
}

TEST_F(Replies, InputSourceReply)
{
    Use(kWenro);
    for (const auto& [sent, stored] : std::vector<std::pair<int, int>>{{1, 1}, {0, 0}, {2, 1}, {255, 1}}) {
        Answer(Wire(0x80, 0, 0, {static_cast<std::uint8_t>(sent)}));
        EXPECT_EQ(model.inputSource, stored) << sent;
    }
}

// The received program starts from the link's own defaults.
TEST(ReceivedProgram, StartsFromTheLinkDefaults)
{
    const corvane::CConnect link(corvane::Describe(kTarvo));
    const corvane::ProgramRecord& p = link.GetProgramRecord();
    for (const corvane::InputProgramPart& in : p.inputs) {
        EXPECT_EQ(in.mute, 1);
        EXPECT_EQ(in.polarity, 1);
        EXPECT_EQ(in.delay, 0);
        EXPECT_EQ(in.gain, 400);
        EXPECT_EQ(in.firstFlag + in.secondFlag, 0);
        EXPECT_TRUE(in.name.empty());
        for (const corvane::ProgramBand& b : in.bands)
            EXPECT_EQ(b, (corvane::ProgramBand{300, 136, 0, 0, 0}));
    }
    for (const corvane::OutputProgramPart& out : p.outputs) {
        EXPECT_EQ(out.mute, 1);
        EXPECT_EQ(out.gain, 240);
        EXPECT_EQ(out.sourceMask, 1);
        EXPECT_EQ(out.highPassFrequency, 20);
        EXPECT_EQ(out.highPassType, 2);
        EXPECT_EQ(out.lowPassFrequency, 240);
        EXPECT_EQ(out.lowPassType, 2);
        EXPECT_EQ(out.limiterThreshold, 80);
        EXPECT_EQ(out.limiterAttack, 0);
        EXPECT_EQ(out.bands[3], (corvane::ProgramBand{300, 136, 0, 0, 0}));
        EXPECT_TRUE(out.name.empty());
    }
    EXPECT_TRUE(p.programName.empty());
    EXPECT_EQ(link.GetChannelFrameCount(), 12);
    EXPECT_EQ(link.GetWindow(), nullptr);
    EXPECT_EQ(link.GetNotifyWindow(), nullptr);
}

TEST(ConnectRequests, LinkSpeaksTheModelsFamily)
{
    using namespace corvane;
    for (const ModelDescriptor& model : AllModels()) {
        SCOPED_TRACE(model.title);
        CConnect link(model);
        EXPECT_EQ(&link.Family(), &FrameFamilyOf(model));
    }
}
