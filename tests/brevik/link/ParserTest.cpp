// The reply parsers: what each field of a dump or system reply becomes, the
// bounds held, and the lengths that are refused.
#include <gtest/gtest.h>

#include <string>

#include "tests/brevik/link/LinkSupport.h"

using namespace brevtest;
using brevik::CAudio_InData;
using brevik::CAudio_OutData;
using brevik::CFilter;
using brevik::WM_LEVELS_UPDATED;
using brevik::WM_READBACK_COMPLETE;
using brevik::WM_TEMPERATURE_RECEIVED;

namespace {

// Box text that every dump of a wrong length shows, for outputs as well as inputs, as
// DumpLengthsAndChannels checks.
const QString kInputLengthBox = QString::fromUtf8("输入数据长度错误");
// Box text for a program-name reply of a wrong length; it is compared byte for byte, so it must
// stay exactly as written.
const QString kDataLengthBox = QString::fromUtf8("数据苌度错");

// Data replies (type 0x53) that carry a channel dump: block 1 for inputs, block 2 for outputs,
// with the channel in the code byte.
Bytes InputDump(int channel, const Dump& d) { return Wire(Frame(0x53, 1, channel, DumpPayload(d, true))); }
Bytes OutputDump(int channel, const Dump& d) { return Wire(Frame(0x53, 2, channel, DumpPayload(d, false))); }

// Copies each char as one byte, with no terminator; a string built with an explicit length keeps
// its embedded NULs, which the trimmed-name case needs.
Bytes Text(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

}  // namespace

TEST(BrevikParsers, InputDumpFieldsAndBounds)
{
    Dump d;
    // Band 0 lies under the frequency bound and over the others, band 1 is over the frequency
    // bound only, and band 5 holds the largest two-byte and one-byte values.
    d.bands[0] = {10, 500, 300, 3, 7};
    d.bands[1] = {30000, 450, 290, 1, 2};
    d.bands[2] = {1000, 300, 0, 0, 0};
    d.bands[5] = {65535, 65535, 65535, 255, 255};
    d.hpFrequency = 0;
    d.hpAlignment = 5;
    d.hpSlope = 9;
    d.lpFrequency = 19999;
    d.lpAlignment = 1;
    d.lpSlope = 3;
    d.gateThreshold = 250;
    d.gateAttack = 200;
    d.gateRelease = 199;
    d.on = 5;
    d.polarity = 2;
    d.delay = 4000;
    d.gain = 600;
    d.levelAux = 9;
    d.tail = 0xEE;

    EngineFixture f;
    // The written read of block 1, channel 2 is what this dump answers, so the queue empties after
    // it.
    f.QueueWritten(1, ReadRequest(1, 2));
    f.Feed(InputDump(2, d));
    EXPECT_EQ(f.engine.QueueSize(), 0);

    const CAudio_InData& in = f.engine.GetReceivedData()->GetInput(2);
    struct Band {
        int frequency, gainIndex, bandwidthIndex, slope, type;
        bool flat;
    };
    // Traced clamps: frequency 10 becomes 20, and 30000 or 65535 becomes 20000; gain index 500
    // becomes 450, bandwidth index 300 becomes 295, slope 3 becomes 1 and type 7 becomes 2. Bands
    // whose gain index came as 300 read as flat, and a bandwidth of 0 is kept.
    const Band expected[] = {
        {20, 450, 295, 1, 2, false},
        {20000, 450, 290, 1, 2, false},
        {1000, 300, 0, 0, 0, true},
        {1000, 300, 95, 0, 0, true},
        {1000, 300, 95, 0, 0, true},
        {20000, 450, 295, 1, 2, false},
    };
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const CFilter& band = in.GetFilter(k);
        EXPECT_EQ(band.GetFrequency(), expected[k].frequency);
        EXPECT_EQ(band.GetGainIndex(), expected[k].gainIndex);
        EXPECT_EQ(band.GetBandwidthIndex(), expected[k].bandwidthIndex);
        EXPECT_EQ(band.GetSlope(), expected[k].slope);
        EXPECT_EQ(band.GetType(), expected[k].type);
        EXPECT_EQ(band.IsFlat(), expected[k].flat);
    }
    // The high pass is clamped like a band (0 becomes 20), its alignment 5 becomes 2 and its slope
    // 9 becomes 3. The low pass's 19999, 1 and 3 are in range and kept.
    EXPECT_EQ(in.GetHighPass().GetFrequency(), 20);
    EXPECT_EQ(in.GetHighPass().GetAlignment(), 2);
    EXPECT_EQ(in.GetHighPass().GetSlope(), 3);
    EXPECT_EQ(in.GetLowPass().GetFrequency(), 19999);
    EXPECT_EQ(in.GetLowPass().GetAlignment(), 1);
    EXPECT_EQ(in.GetLowPass().GetSlope(), 3);
    EXPECT_EQ(in.GetHighPass().GetType(), brevik::kFilterHighPass);
    EXPECT_EQ(in.GetLowPass().GetType(), brevik::kFilterLowPass);
    EXPECT_EQ(in.GetGateThreshold(), 250);
    EXPECT_EQ(in.GetGateAttack(), 200);
    EXPECT_EQ(in.GetGateRelease(), 199);
    // On 5 reads 1, polarity 2 reads 1, delay 4000 reads 3799 and level aux 9 reads 1, while gain
    // 600 and the gate values pass unchanged.
    EXPECT_EQ(in.GetOn(), 1);
    EXPECT_EQ(in.GetPolarity(), 1);
    EXPECT_EQ(in.GetDelay(), 3799);
    EXPECT_EQ(in.GetGain(), 600) << "an input's gain is not limited";
    EXPECT_EQ(in.GetLevelAux(), 1);
    EXPECT_EQ(in.GetTailByte(), 0xEE);
    EXPECT_TRUE(f.boxes.empty());
    EXPECT_EQ(f.Count(WM_READBACK_COMPLETE), 0u);
}

TEST(BrevikParsers, OutputDumpFieldsAndBounds)
{
    Dump d;
    d.bands[3] = {10, 500, 300, 3, 7};
    // The pass filters swap ends: a high pass of 30000 must come back as 20000, and a low pass of
    // 10 as 20.
    d.hpFrequency = 30000;
    d.lpFrequency = 10;
    d.limThreshold = 500;
    d.limAttack = 200;
    d.limRelease = 9;
    d.on = 0;
    d.polarity = 7;
    d.delay = 4000;
    d.gain = 600;
    d.levelAux = 9;

    EngineFixture f;
    f.QueueWritten(1, ReadRequest(2, 1));
    f.Feed(OutputDump(1, d));
    const CAudio_OutData& out = f.engine.GetReceivedData()->GetOutput(1);
    EXPECT_EQ(out.GetFilter(3).GetFrequency(), 20);
    EXPECT_EQ(out.GetFilter(3).GetGainIndex(), 450);
    EXPECT_EQ(out.GetFilter(3).GetBandwidthIndex(), 295);
    EXPECT_EQ(out.GetFilter(3).GetSlope(), 1);
    EXPECT_EQ(out.GetFilter(3).GetType(), 2);
    EXPECT_EQ(out.GetHighPass().GetFrequency(), 20000);
    EXPECT_EQ(out.GetLowPass().GetFrequency(), 20);
    // Output-only bounds: limiter threshold 500 becomes 400, attack 200 becomes 106, release 9
    // becomes 5, polarity 7 becomes 1, and gain 600 becomes 520 where an input keeps 600.
    EXPECT_EQ(out.GetLimiterThreshold(), 400);
    EXPECT_EQ(out.GetLimiterAttack(), 106);
    EXPECT_EQ(out.GetLimiterRelease(), 5);
    EXPECT_EQ(out.GetOn(), 0);
    EXPECT_EQ(out.GetPolarity(), 1);
    EXPECT_EQ(out.GetDelay(), 3799);
    EXPECT_EQ(out.GetGain(), 520);
    EXPECT_EQ(out.GetLevelAux(), 9) << "an output's level aux is stored as it came";
}

TEST(BrevikParsers, DumpLengthsAndChannels)
{
    // Each case feeds one dump to a fixture with two copies of the matching read queued and the
    // head written, so an answer shows as the queue dropping from 2 to 1.
    struct Case {
        const char* what;
        Bytes reply;
        bool stored;       // the record's gain became 123
        bool box;          // "输入数据长度错误"
        bool readback;     // WM_READBACK_COMPLETE
        bool answered = true;  // the head goes
    };
    Dump d;
    d.gain = 123;
    const Bytes in = DumpPayload(d, true);
    const Bytes out = DumpPayload(d, false);
    const auto cut = [](Bytes b, std::size_t n) {
        b.resize(n);
        return b;
    };
    const auto grow = [](Bytes b) {
        b.push_back(0);
        return b;
    };
    // Inputs 0..3 and outputs 0..7 are stored, while input 4 and output 8 are answered but
    // dropped. Cut, grown or empty dumps on a valid channel show the box and leave the read
    // queued; a short dump on input 4 does neither. Only output 3 completes the read-back,
    // although every case marks the head as last.
    const std::vector<Case> cases = {
        {"input 0, 72 bytes", Wire(Frame(0x53, 1, 0, in)), true, false, false},
        {"input 3, 72 bytes", Wire(Frame(0x53, 1, 3, in)), true, false, false},
        {"input, 64 bytes", Wire(Frame(0x53, 1, 0, cut(in, 64))), false, true, false, false},
        {"input, 73 bytes", Wire(Frame(0x53, 1, 0, grow(in))), false, true, false, false},
        {"input, no payload", Wire(Frame(0x53, 1, 0, {})), false, true, false, false},
        {"input 4, 3 bytes: ignored", Wire(Frame(0x53, 1, 4, cut(in, 3))), false, false, false, false},
        {"input 4: ignored", Wire(Frame(0x53, 1, 4, in)), false, false, false},
        {"output 0", Wire(Frame(0x53, 2, 0, out)), true, false, false},
        {"output 2", Wire(Frame(0x53, 2, 2, out)), true, false, false},
        {"output 3 completes the read-back", Wire(Frame(0x53, 2, 3, out)), true, false, true},
        {"output 7", Wire(Frame(0x53, 2, 7, out)), true, false, false},
        {"output 3, 71 bytes", Wire(Frame(0x53, 2, 3, cut(out, 71))), false, true, false, false},
        {"output 3, 80 bytes", Wire(Frame(0x53, 2, 3, Cat({out, Bytes(8, 0)}))), false, true, false, false},
        {"output 8: ignored", Wire(Frame(0x53, 2, 8, out)), false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineFixture f;
        // RequestAnsweredBy rebuilds the read from the reply's block and code, and the head is
        // marked as the read-back's last request so that output 3 can complete it.
        f.QueueWritten(2, RequestAnsweredBy(c.reply));
        f.engine.QueueHead()->SetLastReadback(true);
        f.Feed(c.reply);
        DrainEvents();
        const brevik::CAudio_Data& rx = *f.engine.GetReceivedData();
        bool stored = false;
        // Gain 123 in any of 4 inputs or 8 outputs means the dump was stored somewhere, whichever
        // channel it named.
        for (int i = 0; i < 4; ++i)
            stored = stored || rx.GetInput(i).GetGain() == 123;
        for (int i = 0; i < 8; ++i)
            stored = stored || rx.GetOutput(i).GetGain() == 123;
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(f.boxes.size(), c.box ? 1u : 0u);
        if (c.box && !f.boxes.empty()) {
            EXPECT_EQ(f.boxes[0], kInputLengthBox);
        }
        EXPECT_EQ(f.Count(WM_READBACK_COMPLETE), c.readback ? 1u : 0u);
        // A dump of another length answers nothing: the read stays, to be
        // asked again.
        EXPECT_EQ(f.engine.QueueSize(), c.answered ? 1 : 2);
    }
}

TEST(BrevikParsers, ReadBackCompletesAtTheConfiguredOutput)
{
    EngineFixture f;
    // With a count of 2 the read-back ends at output 1 instead of output 3: answering 0 completes
    // nothing, 1 completes once, and 3 adds nothing.
    f.engine.SetLastOutputCount(2);
    const Bytes out = DumpPayload({}, false);
    const auto answerLastRequest = [&](int output) {
        f.QueueWritten(1, ReadRequest(2, output));
        f.engine.QueueHead()->SetLastReadback(true);
        f.Feed(Wire(Frame(0x53, 2, output, out)));
    };
    answerLastRequest(0);
    EXPECT_EQ(f.Count(WM_READBACK_COMPLETE), 0u);
    answerLastRequest(1);
    EXPECT_EQ(f.Count(WM_READBACK_COMPLETE), 1u);
    answerLastRequest(3);
    EXPECT_EQ(f.Count(WM_READBACK_COMPLETE), 1u);
}

// Only the dump that answers the read-back's own last request, written and
// waiting, completes the read-back; a late or unasked dump of the same
// output is dropped: it stores and completes nothing and takes nothing off.
TEST(BrevikParsers, OnlyTheAnswerToTheLastReadBackRequestCompletes)
{
    enum class Head { None, Queued, OtherRequest, SameReadNotLast, LastReadBack };
    struct Case {
        const char* what;
        Head head;
        bool written;
        bool completes;
    };
    const Case cases[] = {
        {"nothing asked", Head::None, false, false},
        {"last request not yet written", Head::Queued, false, false},
        {"another request in flight", Head::OtherRequest, true, false},
        {"the same read, not the read-back's", Head::SameReadNotLast, true, false},
        {"the read-back's last request", Head::LastReadBack, true, true},
    };
    Dump d;
    d.gain = 123;
    const Bytes dump = Wire(Frame(0x53, 2, 3, DumpPayload(d, false)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineFixture f;
        if (c.head != Head::None) {
            // OtherRequest asks block 3, code 1, which an output dump does not answer; every other
            // head asks output 3, which this dump answers.
            const Bytes request = c.head == Head::OtherRequest ? ReadRequest(3, 1) : ReadRequest(2, 3);
            auto frame = std::make_unique<platform::CSendData>(request);
            // Only SameReadNotLast leaves the frame unmarked; the Queued case is marked but never
            // written, so marking alone completes nothing.
            frame->SetLastReadback(c.head != Head::SameReadNotLast);
            f.engine.Enqueue(std::move(frame));
            if (c.written)
                f.WriteHead();
        }
        f.Feed(dump);
        EXPECT_EQ(f.Count(WM_READBACK_COMPLETE), c.completes ? 1u : 0u);
        // A dump answers only a head that is written and matches; otherwise the one queued entry
        // stays and the gain is not stored.
        const bool answered = c.written && c.head != Head::OtherRequest;
        EXPECT_EQ(f.engine.QueueSize(), answered || c.head == Head::None ? 0 : 1);
        EXPECT_EQ(f.engine.GetReceivedData()->GetOutput(3).GetGain() == 123, answered);
    }
}

// What a read asks for, a channel's dump or the source, is stored only from
// the reply to the read written and waiting; the same reply at any other
// moment changes nothing.
TEST(BrevikParsers, ReadRepliesAreStoredOnlyAsTheAnswerToTheReadInFlight)
{
    struct Case {
        const char* what;
        Bytes reply;
        std::function<bool(const brevik::CAudio_Data&)> stored;
    };
    Dump d;
    d.gain = 123;
    const Case cases[] = {
        {"input dump", InputDump(0, d), [](const brevik::CAudio_Data& rx) { return rx.GetInput(0).GetGain() == 123; }},
        {"output dump", OutputDump(2, d), [](const brevik::CAudio_Data& rx) { return rx.GetOutput(2).GetGain() == 123; }},
        {"source", Wire(Frame(0x53, 3, 1, {2})), [](const brevik::CAudio_Data& rx) { return rx.GetSource() == 2; }},
    };
    enum class Head { None, NotWritten, OtherRead, Asked };
    for (const Case& c : cases) {
        // Each reply meets four heads: none, its own read queued but unwritten, a written read of
        // output 7 that it does not answer, and its own read written.
        for (const Head head : {Head::None, Head::NotWritten, Head::OtherRead, Head::Asked}) {
            SCOPED_TRACE(std::string(c.what) + ", head " + std::to_string(static_cast<int>(head)));
            EngineFixture f;
            if (head != Head::None) {
                f.engine.Enqueue(std::make_unique<platform::CSendData>(
                    head == Head::OtherRead ? ReadRequest(2, 7) : RequestAnsweredBy(c.reply)));
                if (head != Head::NotWritten)
                    f.WriteHead();
            }
            f.Feed(c.reply);
            DrainEvents();
            EXPECT_EQ(c.stored(*f.engine.GetReceivedData()), head == Head::Asked);
            // The queue is empty when nothing was queued or when the reply answered the head; an
            // unwritten or unmatched read stays.
            EXPECT_EQ(f.engine.QueueSize(), head == Head::None || head == Head::Asked ? 0 : 1);
            EXPECT_TRUE(f.boxes.empty());
        }
    }
}

// A status reply with 0 in byte 2 confirms a device-id change; one that
// answers the device-id write in flight with any other id says the device
// kept that id; any other status reply is only an answer.
TEST(BrevikParsers, StatusRepliesToTheDeviceIdWrite)
{
    struct Case {
        const char* what;
        Bytes request;
        bool written;
        int status;  // byte 2 of the reply
        bool changed, kept;
    };
    // A device-id write to block 3, code 0x16, sent with id 4 and payload 9.
    const Bytes idWrite = Frame(0xA1, 3, 0x16, {9}, 0, 4);
    const Case cases[] = {
        {"confirmed", idWrite, true, 0, true, false},
        {"kept the old id", idWrite, true, 4, false, true},
        {"refused, naming another id", idWrite, true, 9, false, true},
        {"sent to device 0 before any connection, answered with the device's own id",
         Frame(0xA1, 3, 0x16, {9}, 0, 0), true, 4, false, true},
        {"id write not yet written", idWrite, false, 4, false, false},
        {"answers a channel write", Frame(0xA1, 2, 0, Bytes(8, 0), 0, 4, 8), true, 4, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineFixture f;
        f.engine.Enqueue(std::make_unique<platform::CSendData>(c.request));
        if (c.written)
            f.WriteHead();
        // The reply is a status frame (type 0x51) for block 3, code 0x16, with the case's status
        // in byte 2, where a request carries its id.
        f.Feed(Wire(Frame(0x51, 3, 0x16, {4}, 0, c.status)));
        EXPECT_EQ(f.Count(brevik::WM_DEVICE_ID_CHANGED), c.changed ? 1u : 0u);
        const auto kept = f.owner.Received(brevik::WM_DEVICE_ID_KEPT);
        ASSERT_EQ(kept.size(), c.kept ? 1u : 0u);
        if (c.kept) {
            // WM_DEVICE_ID_KEPT carries the status byte in wParam, e.g. 9 in the refused case.
            EXPECT_EQ(kept[0].wParam, static_cast<platform::WPARAM>(c.status));
        }
        // The status reply answers every written request, whether it is the device-id write or
        // not; an unwritten one stays queued.
        EXPECT_EQ(f.engine.QueueSize(), c.written ? 0 : 1) << "the status reply answers the write";
    }
}

TEST(BrevikParsers, TheBoxIsShownOnlyAfterTheReceiveStep)
{
    EngineFixture f;
    f.QueueWritten(2, ReadRequest(1, 0));
    // A 64-byte input dump is the wrong length, so it leaves the read queued; writing the head
    // again lets the second bad dump also meet a written read.
    f.Feed(Wire(Frame(0x53, 1, 0, Bytes(64, 0))));
    f.WriteHead();
    f.Feed(Wire(Frame(0x53, 1, 0, Bytes(64, 0))));
    // Boxes are deferred: none shows until the event loop runs.
    EXPECT_TRUE(f.boxes.empty());
    DrainEvents();
    // One box for the burst: the second was still waiting when it came.
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_EQ(f.boxes[0], kInputLengthBox);
}

TEST(BrevikParsers, LevelReplies)
{
    struct Case {
        const char* what;
        Bytes values;
        std::vector<int> meters;  // 0..11
    };
    // Traced: values 6 through 9 read as 5, values over 15 read as 15, and 0..5 and 10..15 stay as
    // sent. Values past twelve are dropped, and missing ones stay 0.
    const std::vector<Case> cases = {
        {"lamp states and limits", {3, 7, 12, 200}, {3, 5, 12, 15, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"every value 0..15", {0, 5, 6, 9, 10, 15, 16, 255, 1, 2, 11, 14},
         {0, 5, 5, 5, 10, 15, 15, 15, 1, 2, 11, 14}},
        {"more than twelve values: twelve are kept", Bytes(20, 13), std::vector<int>(12, 13)},
        {"no values", {}, std::vector<int>(12, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineFixture f;
        f.Feed(Levels(c.values));
        // Each case, the empty one included, posts exactly one WM_LEVELS_UPDATED.
        EXPECT_EQ(f.Count(WM_LEVELS_UPDATED), 1u);
        std::vector<int> meters;
        for (int i = 0; i < 12; ++i)
            meters.push_back(f.engine.GetMeter(i));
        EXPECT_EQ(meters, c.meters);
        // Meter indices outside 0..11 read 0.
        EXPECT_EQ(f.engine.GetMeter(12), 0);
        EXPECT_EQ(f.engine.GetMeter(-1), 0);
    }
}

TEST(BrevikParsers, TemperatureReplies)
{
    struct Case {
        const char* what;
        Bytes payload;
        int temperature, protection;
        bool told;
    };
    // Only a two-byte payload is taken; any other length keeps the engine's starting 21 and 0 and
    // posts no message.
    const std::vector<Case> cases = {
        {"45 degrees, no protection", {45, 0}, 45, 0, true},
        {"protection reported", {101, 3}, 101, 3, true},
        {"highest byte", {255, 255}, 255, 255, true},
        {"three bytes", {45, 0, 0}, 21, 0, false},
        {"one byte", {45}, 21, 0, false},
        {"none", {}, 21, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineFixture f;
        f.Feed(Wire(Frame(0x53, 3, 5, c.payload)));
        EXPECT_EQ(f.engine.GetTemperature(), c.temperature);
        EXPECT_EQ(f.engine.GetProtection(), c.protection);
        EXPECT_EQ(f.Count(WM_TEMPERATURE_RECEIVED), c.told ? 1u : 0u);
    }
}

TEST(BrevikParsers, ProgramNameReplies)
{
    struct Case {
        const char* what;
        int slot;
        Bytes payload;
        std::string name;      // in the slot afterwards
        std::string received;  // the received program's name afterwards
        bool box;
    };
    // The literal is split after \x01 so that C is not read into the escape; the bytes are A, B,
    // 0x01, C, 0x7F, 0x80, space and x, padded with spaces to 14.
    Bytes control = Text("AB\x01" "C\x7F\x80 x");
    control.resize(14, ' ');
    // The slot travels in the frame's b3 byte. Slots 0..30 are stored and 31 is ignored, and only
    // slot 0 also renames the received program, which otherwise stays NewProgram. 0x01 and 0x80
    // become spaces while 0x7F is kept. Fifteen bytes show the box but read the first fourteen;
    // thirteen bytes show it and read nothing.
    const std::vector<Case> cases = {
        {"four letters and ten spaces", 0, Text("LIVE          "), "LIVE", "LIVE", false},
        {"control and high bytes become spaces", 0, control, "AB C\x7F  x", "AB C\x7F  x", false},
        {"trailing control bytes are trimmed", 0, Text(std::string("Hall\0\0\0\0\0\0\0\0\0\0", 14)), "Hall",
         "Hall", false},
        {"slot 7 keeps the received name", 7, Text("Church        "), "Church", "NewProgram", false},
        {"slot 30", 30, Text("Last          "), "Last", "NewProgram", false},
        {"slot 31 is ignored", 31, Text("Nowhere       "), "", "NewProgram", false},
        {"fifteen bytes: box, fourteen read", 0, Text("ABCDEFGHIJKLMNO"), "ABCDEFGHIJKLMN",
         "ABCDEFGHIJKLMN", true},
        {"thirteen bytes: box, nothing read", 0, Text("ABCDEFGHIJKLM"), "", "NewProgram", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineFixture f;
        f.Feed(Wire(Frame(0x53, 3, 0, c.payload, c.slot)));
        DrainEvents();
        EXPECT_EQ(f.engine.GetProgramName(c.slot), c.name);
        EXPECT_EQ(f.engine.GetReceivedData()->GetProgramName(), c.received);
        EXPECT_EQ(f.boxes.size(), c.box ? 1u : 0u);
        if (c.box && !f.boxes.empty()) {
            EXPECT_EQ(f.boxes[0], kDataLengthBox);
        }
    }
}

TEST(BrevikParsers, DeviceValueReplies)
{
    struct Case {
        const char* what;
        Bytes payload;
        std::vector<int> first;  // values 0..3
        int last;                // value 127
        bool box;
    };
    // 130 values with 24 first, 5 at index 127 and 7 at index 128: the 24 is capped to 23, the 5
    // is the last value kept, and the 7 past it is dropped.
    Bytes many(130, 23);
    many[0] = 24;
    many[127] = 5;
    many[128] = 7;
    const std::vector<Case> cases = {
        {"values above 23 become 23", {0, 23, 24, 255}, {0, 23, 23, 23}, 0, false},
        {"128 values", Bytes(128, 9), {9, 9, 9, 9}, 9, false},
        {"130 values: box, 128 kept", many, {23, 23, 23, 23}, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineFixture f;
        f.Feed(Wire(Frame(0x53, 3, 2, c.payload)));
        DrainEvents();
        std::vector<int> first;
        for (int i = 0; i < 4; ++i)
            first.push_back(f.engine.GetDeviceValue(i));
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(f.engine.GetDeviceValue(127), c.last);
        EXPECT_EQ(f.engine.GetDeviceValue(128), 0);
        EXPECT_EQ(f.boxes.size(), c.box ? 1u : 0u);
    }
}

TEST(BrevikParsers, OtherSystemReplies)
{
    Bytes texts;
    // Four 27-byte fields, each padded with spaces and ended by Z, so a kept 27th byte or
    // untrimmed padding would show in the texts.
    for (const char* t : {"Text one", "Text\x02two", "Three   ", "Four"}) {
        Bytes field = Text(t);
        field.resize(27, ' ');
        field[26] = 'Z';  // the 27th byte is not kept
        texts.insert(texts.end(), field.begin(), field.end());
    }
    const Bytes shortText = Text("Model9X");
    const Bytes pair = Text("ABCD1234EFGH ");

    EngineFixture f;
    brevik::CAudio_Data& rx = *f.engine.GetReceivedData();
    // The source reply answers this written read.
    f.QueueWritten(1, ReadRequest(3, 1));
    f.Feed(Wire(Frame(0x53, 3, 1, {7})));
    EXPECT_EQ(rx.GetSource(), 7) << "stored as it came";
    f.Feed(Wire(Frame(0x53, 3, 4, {42})));
    // Code 4 sets value B, code 19 sets A and C from two bytes, and code 20 sets C alone, so C
    // goes from 6 to 8.
    EXPECT_EQ(rx.GetDeviceValueB(), 42);
    f.Feed(Wire(Frame(0x53, 3, 19, {5, 6})));
    EXPECT_EQ(rx.GetDeviceValueA(), 5);
    EXPECT_EQ(rx.GetDeviceValueC(), 6);
    f.Feed(Wire(Frame(0x53, 3, 20, {8})));
    EXPECT_EQ(rx.GetDeviceValueC(), 8);
    // Code 17 fills texts 1..4 and code 16 fills texts 5..8 from the same four fields; 0x02
    // becomes a space and trailing spaces are cut.
    f.Feed(Wire(Frame(0x53, 3, 17, texts)));
    EXPECT_EQ(rx.GetDeviceText(1), "Text one");
    EXPECT_EQ(rx.GetDeviceText(2), "Text two");
    EXPECT_EQ(rx.GetDeviceText(3), "Three");
    EXPECT_EQ(rx.GetDeviceText(4), "Four");
    f.Feed(Wire(Frame(0x53, 3, 16, texts)));
    EXPECT_EQ(rx.GetDeviceText(5), "Text one");
    EXPECT_EQ(rx.GetDeviceText(8), "Four");
    // Code 18 keeps six of the seven bytes. Code 21 splits its 13 bytes: bytes 0..3 and 8..11 make
    // the first text, and bytes 4..7 make the second.
    f.Feed(Wire(Frame(0x53, 3, 18, shortText)));
    EXPECT_EQ(rx.GetDeviceText(9), "Model9");
    f.Feed(Wire(Frame(0x53, 3, 21, pair)));
    EXPECT_EQ(f.engine.GetPairText1(), "ABCDEFGH");
    EXPECT_EQ(f.engine.GetPairText2(), "1234");

    // Replies shorter than their layout change nothing.
    EngineFixture g;
    brevik::CAudio_Data& rx2 = *g.engine.GetReceivedData();
    g.QueueWritten(1, ReadRequest(3, 1));
    // Each reply is one byte short of the layout used above; the source reply is empty and follows
    // its own queued read.
    g.Feed(Wire(Frame(0x53, 3, 1, {})));
    g.Feed(Wire(Frame(0x53, 3, 4, {})));
    g.Feed(Wire(Frame(0x53, 3, 19, {5})));
    g.Feed(Wire(Frame(0x53, 3, 20, {})));
    g.Feed(Wire(Frame(0x53, 3, 17, Bytes(texts.begin(), texts.end() - 1))));
    g.Feed(Wire(Frame(0x53, 3, 18, Bytes(shortText.begin(), shortText.end() - 1))));
    g.Feed(Wire(Frame(0x53, 3, 21, Bytes(pair.begin(), pair.end() - 1))));
    DrainEvents();
    EXPECT_EQ(rx2.GetSource(), 0);
    // Value B starts at 10 and the others at 0 or empty, so each check shows that its short reply
    // was dropped, and none of them shows a box.
    EXPECT_EQ(rx2.GetDeviceValueB(), 10);
    EXPECT_EQ(rx2.GetDeviceValueA(), 0);
    EXPECT_EQ(rx2.GetDeviceValueC(), 0);
    EXPECT_EQ(rx2.GetDeviceText(1), "");
    EXPECT_EQ(rx2.GetDeviceText(9), "");
    EXPECT_EQ(g.engine.GetPairText1(), "");
    EXPECT_TRUE(g.boxes.empty());
}
