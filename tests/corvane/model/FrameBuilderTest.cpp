// Every frame builder of the device model, both families, on a model whose
// fields all hold different values: a field in the wrong slot, a byte in the
// wrong order or a wrong length shows as a mismatch.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "corvane/model/AudioData.h"
#include "corvane/model/DeviceIds.h"
#include "corvane/model/FrameFamily.h"
#include "platform/FrameCheck.h"
#include "support/FrameSeal.h"
#include "support/TestSupport.h"

using corvane::CAudioData;
using corvane::CompactFamily;
using corvane::WideFamily;
using testsupport::B;
using testsupport::Bytes;

namespace {

using testsupport::Cat;

Bytes Zeros(std::size_t n)
{
    return Bytes(n, 0);
}

// Bytes of s without its terminating zero.
Bytes Text(const char* s)
{
    return Bytes(s, s + std::char_traits<char>::length(s));
}

// Input 1 and output 5 of the model below: every field its own value, with
// high bytes that differ from the low bytes.
std::unique_ptr<CAudioData> DistinctModel()
{
    // 0x2A appears as header byte [2] of every frame built from this model.
    auto m = std::make_unique<CAudioData>();
    m->SetDeviceId(0x2A);
    m->inputSource = 1;
    // 17 characters, more than the 12 that the program-name frames carry.
    m->SetProgramName("Prog-Name-Fifteen");

    corvane::CChInData& in = *m->GetInput(1);
    // Band b's values are 0x10 × b above band 0's, so each band's bytes differ. The high bytes
    // stay the same for every band.
    for (int b = 0; b < 6; ++b) {
        corvane::EqBand& band = in.bands[static_cast<std::size_t>(b)];
        band.gain = static_cast<std::uint16_t>(0x0101 + 0x10 * b);
        band.bandwidth = static_cast<std::uint8_t>(0x02 + 0x10 * b);
        band.frequency = static_cast<std::uint16_t>(0x0203 + 0x10 * b);
        band.slope = static_cast<std::uint8_t>(0x04 + 0x10 * b);
        band.type = static_cast<std::uint8_t>(0x05 + 0x10 * b);
    }
    in.mute = 0x61;
    in.switchByte = 0x62;
    in.polarity = 0x63;
    in.gain = 0x0764;
    in.delay = 0x0865;
    in.gateValueA = 0x0966;
    in.gateValueB = 0x67;
    in.gateValueC = 0x68;
    in.gateThreshold = 0x0A69;
    in.gateValueD = 0x6A;
    in.gateValueE = 0x6B;
    in.SetName("In-Two");
    // Band 4 is current, and the input band builder takes gain and bandwidth from it.
    in.SetCurBand(4);

    corvane::CChOutData& out = *m->GetOutput(5);
    for (int b = 0; b < 6; ++b) {
        corvane::EqBand& band = out.bands[static_cast<std::size_t>(b)];
        band.gain = static_cast<std::uint16_t>(0x0306 + 0x10 * b);
        band.bandwidth = static_cast<std::uint8_t>(0x07 + 0x10 * b);
        band.frequency = static_cast<std::uint16_t>(0x0408 + 0x10 * b);
        band.slope = static_cast<std::uint8_t>(0x09 + 0x10 * b);
        band.type = static_cast<std::uint8_t>(0x0A + 0x10 * b);
    }
    out.mute = 0x71;
    out.polarity = 0x72;
    out.delay = 0x0B73;
    out.gain = 0x0C74;
    out.sourceMask = 0x75;
    out.highPassFrequency = 0x0D76;
    out.highPassType = 0x77;
    out.highPassSlope = 0x78;
    out.lowPassFrequency = 0x0E79;
    out.lowPassType = 0x7A;
    out.lowPassSlope = 0x7B;
    out.limiterThreshold = 0x0F7C;
    out.limiterAttack = 0x7D;
    out.limiterRelease = 0x7E;
    // 12 characters, of which the block frames carry only "Out-Six".
    out.SetName("Out-Six-Long");
    out.SetCurBand(4);
    return m;
}

// Band segments of input 1 and output 5, each band with its own gain and
// bandwidth (as in the whole-channel frames).
const Bytes kInBandsCompact = B({0x01, 0x01, 0x03, 0x02, 0x04, 0x05,  //
                                 0x11, 0x01, 0x13, 0x12, 0x14, 0x15,  //
                                 0x21, 0x01, 0x23, 0x22, 0x24, 0x25,  //
                                 0x31, 0x01, 0x33, 0x32, 0x34, 0x35,  //
                                 0x41, 0x01, 0x43, 0x42, 0x44, 0x45,  //
                                 0x51, 0x01, 0x53, 0x52, 0x54, 0x55});
// Wide bands take 8 bytes: gain low and high, frequency low and high, bandwidth, slope, type and a
// zero. Compact bands drop the frequency high byte and the zero, leaving 6; band 1 gives 0x11,
// 0x01, 0x13, 0x12, 0x14, 0x15.
const Bytes kInBandsWide = B({0x01, 0x01, 0x03, 0x02, 0x02, 0x04, 0x05, 0,  //
                              0x11, 0x01, 0x13, 0x02, 0x12, 0x14, 0x15, 0,  //
                              0x21, 0x01, 0x23, 0x02, 0x22, 0x24, 0x25, 0,  //
                              0x31, 0x01, 0x33, 0x02, 0x32, 0x34, 0x35, 0,  //
                              0x41, 0x01, 0x43, 0x02, 0x42, 0x44, 0x45, 0,  //
                              0x51, 0x01, 0x53, 0x02, 0x52, 0x54, 0x55, 0});
// Output bands use the same order: gain 0x0306 gives 0x06, 0x03, and frequency 0x0408 gives 0x08,
// plus 0x04 in wide.
const Bytes kOutBandsCompact = B({0x06, 0x03, 0x08, 0x07, 0x09, 0x0A,  //
                                  0x16, 0x03, 0x18, 0x17, 0x19, 0x1A,  //
                                  0x26, 0x03, 0x28, 0x27, 0x29, 0x2A,  //
                                  0x36, 0x03, 0x38, 0x37, 0x39, 0x3A,  //
                                  0x46, 0x03, 0x48, 0x47, 0x49, 0x4A,  //
                                  0x56, 0x03, 0x58, 0x57, 0x59, 0x5A});
const Bytes kOutBandsWide = B({0x06, 0x03, 0x08, 0x04, 0x07, 0x09, 0x0A, 0,  //
                               0x16, 0x03, 0x18, 0x04, 0x17, 0x19, 0x1A, 0,  //
                               0x26, 0x03, 0x28, 0x04, 0x27, 0x29, 0x2A, 0,  //
                               0x36, 0x03, 0x38, 0x04, 0x37, 0x39, 0x3A, 0,  //
                               0x46, 0x03, 0x48, 0x04, 0x47, 0x49, 0x4A, 0,  //
                               0x56, 0x03, 0x58, 0x04, 0x57, 0x59, 0x5A, 0});

// Compact input general: mute, switchByte, polarity, the gain's low byte only, then delay low and
// high.
const Bytes kInGeneralCompact = B({0x61, 0x62, 0x63, 0x64, 0x65, 0x08});
// Wide input general: mute, polarity, delay, two zeros, then both gain bytes. switchByte is not
// carried.
const Bytes kInGeneralWide = B({0x61, 0x63, 0x65, 0x08, 0, 0, 0x64, 0x07});
// Compact output general: mute, the gain's low byte, polarity, sourceMask, delay. Wide puts both
// gain bytes last.
const Bytes kOutGeneralCompact = B({0x71, 0x74, 0x72, 0x75, 0x73, 0x0B});
const Bytes kOutGeneralWide = B({0x71, 0x72, 0x73, 0x0B, 0, 0x75, 0x74, 0x0C});
// Compact crossover carries only the low byte of each filter frequency; wide carries both bytes.
const Bytes kCrossoverCompact = B({0x76, 0x77, 0x78, 0x79, 0x7A, 0x7B});
const Bytes kCrossoverWide = B({0x76, 0x0D, 0x77, 0x78, 0x79, 0x0E, 0x7A, 0x7B});
// Limiter: threshold (low byte only in compact), attack, release, then zeros up to the payload
// size.
const Bytes kLimiterCompact = B({0x7C, 0x7D, 0x7E, 0, 0, 0});
const Bytes kLimiterWide = B({0x7C, 0x0F, 0x7D, 0x7E, 0, 0, 0, 0});
// Block-frame names take 8 bytes: "In-Two" is followed by a zero and a space, and "Out-Six-Long"
// is cut to seven characters and a zero.
const Bytes kInName = Cat({Text("In-Two"), B({0, ' '})});
const Bytes kOutName = Cat({Text("Out-Six"), B({0})});

// One builder to run, the total frame length it must produce, and the header and payload the frame
// must hold.
struct BuilderCase {
    const char* name;
    std::function<corvane::CFrameFamily::FramePtr(CAudioData&)> build;
    std::size_t length;
    Bytes header;  // bytes [1] .. [6]
    Bytes payload;
};

// The program-name requests read the process-wide id; every test starts and
// ends with it reset.
class FrameBuilders : public ::testing::Test {
protected:
    void SetUp() override { corvane::ResetDeviceIds(); }
    void TearDown() override { corvane::ResetDeviceIds(); }
};

}  // namespace

TEST_F(FrameBuilders, EveryBuilderLaysOutItsFrame)
{
    // 0x33 appears only in the ReadProgramName frames, which take no model; every other frame
    // carries the model's 0x2A.
    corvane::SetCurrentDeviceId(0x33);  // differs from the model's id
    using M = CAudioData;
    // Byte [4] holds the channel, with inputs as their index and output 5 as 9. In wide band
    // frames byte [5] is the band. Byte [6] always equals the payload length, and block payloads
    // add up: compact input 8 + 6 + 36 = 50, compact output 8 + 6 + 6 + 6 + 36 = 62, wide input 48
    // + 8 + 12 + 4 + 8 = 80.
    const BuilderCase cases[] = {
        // Compact. The input band builder reads gain and bandwidth from the
        // current band (4); the output band builder makes its band current.
        {"InputBandCompact", [](M& m) { return CompactFamily().BuildInputBandFrame(m, 1, 1); }, 15,
         B({0x52, 0x2A, 0, 1, 3, 6}), B({0x41, 0x01, 0x13, 0x42, 0x14, 0x15})},
        {"InputGeneralCompact", [](M& m) { return CompactFamily().BuildInputGeneralFrame(m, 1); }, 15,
         B({0x52, 0x2A, 0, 1, 1, 6}), kInGeneralCompact},
        {"InputBlockCompact", [](M& m) { return CompactFamily().BuildInputBlockFrame(m, 1, 7); }, 59,
         B({0x58, 0x2A, 7, 1, 0, 50}), Cat({kInName, kInGeneralCompact, kInBandsCompact})},
        {"OutputBandCompact", [](M& m) { return CompactFamily().BuildOutputBandFrame(m, 5, 2); }, 15,
         B({0x52, 0x2A, 0, 9, 6, 6}), B({0x26, 0x03, 0x28, 0x27, 0x29, 0x2A})},
        {"OutputGeneralCompact", [](M& m) { return CompactFamily().BuildOutputGeneralFrame(m, 5); }, 15,
         B({0x52, 0x2A, 0, 9, 1, 6}), kOutGeneralCompact},
        {"CrossoverCompact", [](M& m) { return CompactFamily().BuildCrossoverFrame(m, 5); }, 15,
         B({0x52, 0x2A, 0, 9, 3, 6}), kCrossoverCompact},
        {"LimiterCompact", [](M& m) { return CompactFamily().BuildLimiterFrame(m, 5); }, 15,
         B({0x52, 0x2A, 0, 9, 2, 6}), kLimiterCompact},
        {"OutputBlockCompact", [](M& m) { return CompactFamily().BuildOutputBlockFrame(m, 5, 30); }, 71,
         B({0x58, 0x2A, 30, 9, 0, 62}),
         Cat({kOutName, kOutGeneralCompact, kLimiterCompact, kCrossoverCompact, kOutBandsCompact})},
        {"MeterPollCompact", [](M& m) { return CompactFamily().BuildMeterPoll(m); }, 15,
         B({0x57, 0x2A, 0x2A, 0x2A, 0x2A, 6}), Zeros(6)},
        {"QueryChannelCompact", [](M& m) { return CompactFamily().BuildQueryChannel(m, 10, 29); }, 15,
         B({0x51, 0x2A, 29, 10, 0, 6}), Zeros(6)},
        {"ReadProgramRequestCompact", [](M& m) { return CompactFamily().BuildReadProgramRequest(m, 6, 17); }, 15,
         B({0x77, 0x2A, 17, 6, 0, 6}), Zeros(6)},
        {"ReadProgramNameCompact", [](M&) { return CompactFamily().BuildReadProgramName(23); }, 15,
         B({0x77, 0x33, 23, 0x55, 0, 6}), Zeros(6)},

        // Wide.
        {"InputBandWide", [](M& m) { return WideFamily().BuildInputBandFrame(m, 1, 1); }, 17,
         B({0x52, 0x2A, 0, 1, 1, 8}), B({0x41, 0x01, 0x13, 0x02, 0x42, 0x14, 0x15, 0})},
        {"InputGeneralWide", [](M& m) { return WideFamily().BuildInputGeneralFrame(m, 1); }, 17,
         B({0x52, 0x2A, 0, 1, 6, 8}), kInGeneralWide},
        {"GateWide", [](M& m) { return WideFamily().BuildGateFrame(m, 1); }, 17, B({0x52, 0x2A, 0, 1, 8, 8}),
         B({0x66, 0x09, 0x67, 0x68, 0x69, 0x0A, 0x6A, 0x6B})},
        {"InputBlockWide", [](M& m) { return WideFamily().BuildInputBlockFrame(m, 1, 7); }, 89,
         B({0x58, 0x2A, 7, 1, 0, 80}),
         Cat({kInBandsWide, kInGeneralWide, Zeros(12), B({0x69, 0x0A, 0x6A, 0x6B}), kInName})},
        {"OutputBandWide", [](M& m) { return WideFamily().BuildOutputBandFrame(m, 5, 2); }, 17,
         B({0x52, 0x2A, 0, 9, 2, 8}), B({0x26, 0x03, 0x28, 0x04, 0x27, 0x29, 0x2A, 0})},
        {"OutputGeneralWide", [](M& m) { return WideFamily().BuildOutputGeneralFrame(m, 5); }, 17,
         B({0x52, 0x2A, 0, 9, 6, 8}), kOutGeneralWide},
        {"CrossoverWide", [](M& m) { return WideFamily().BuildCrossoverFrame(m, 5); }, 17,
         B({0x52, 0x2A, 0, 9, 7, 8}), kCrossoverWide},
        {"LimiterWide", [](M& m) { return WideFamily().BuildLimiterFrame(m, 5); }, 17,
         B({0x52, 0x2A, 0, 9, 8, 8}), kLimiterWide},
        {"OutputBlockWide", [](M& m) { return WideFamily().BuildOutputBlockFrame(m, 5, 30); }, 89,
         B({0x58, 0x2A, 30, 9, 0, 80}),
         Cat({kOutBandsWide, kOutGeneralWide, kCrossoverWide, kLimiterWide, kOutName})},
        {"MeterPollWide", [](M& m) { return WideFamily().BuildMeterPoll(m); }, 17, B({0x57, 0x2A, 0, 0, 0, 8}),
         Zeros(8)},
        {"QueryChannelWide", [](M& m) { return WideFamily().BuildQueryChannel(m, 10, 29); }, 17,
         B({0x51, 0x2A, 29, 10, 0, 8}), Zeros(8)},
        {"ReadProgramRequestWide", [](M& m) { return WideFamily().BuildReadProgramRequest(m, 6, 17); }, 17,
         B({0x77, 0x2A, 17, 6, 0, 8}), Zeros(8)},
        {"ReadProgramNameWide", [](M&) { return WideFamily().BuildReadProgramName(23); }, 17,
         B({0x77, 0x33, 23, 0x55, 0, 8}), Zeros(8)},
        {"ReadInputSource", [](M& m) { return WideFamily().BuildReadInputSource(m); }, 10, B({0x80, 0x2A, 0, 0, 0, 1}),
         B({0})},
        {"WriteInputSource", [](M& m) { return WideFamily().BuildWriteInputSource(m); }, 10,
         B({0x81, 0x2A, 0, 0, 0, 1}), B({1})},

        // Both families.
        {"ProgramNameCompact", [](M& m) { return CompactFamily().BuildProgramNameFrame(m, 12); }, 21,
         B({0x58, 0x2A, 12, 0x55, 0, 12}), Text("Prog-Name-Fi")},
        {"ProgramNameWide", [](M& m) { return WideFamily().BuildProgramNameFrame(m, 12); }, 21,
         B({0x58, 0x2A, 12, 0x55, 0, 12}), Text("Prog-Name-Fi")},
    };

    // Each case builds from a fresh model, so the current-band change one builder makes does not
    // carry into the next case.
    for (const BuilderCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = DistinctModel();
        auto frame = c.build(*model);
        ASSERT_NE(frame, nullptr);
        // A frame just built is not yet marked to send and has a wait count of 0.
        EXPECT_FALSE(frame->GetToSend());
        EXPECT_EQ(frame->GetWaitCount(), 0);
        const Bytes& got = frame->GetBytes();
        ASSERT_EQ(got.size(), c.length) << testsupport::Hex(got);
        // Checks the table itself: every frame is 9 bytes longer than its payload.
        ASSERT_EQ(c.payload.size() + 9, c.length) << "table entry";

        // The expected frame is the fixed first byte, the six header bytes and the payload,
        // completed by SealHead for the Corvane layout. The hex comparison then shows any field
        // out of place.
        const Bytes expected = testsupport::SealHead(platform::kCorvaneFrameLayout, Cat({B({0xA5}), c.header, c.payload}));
        EXPECT_EQ(testsupport::Hex(got), testsupport::Hex(expected));
        // The built frame also passes the platform frame check for the same layout.
        EXPECT_EQ(platform::CheckFrame(got, platform::kCorvaneFrameLayout), platform::FrameStatus::Good);
    }
}

// The current band is part of what a band frame carries.
TEST_F(FrameBuilders, CurrentBandAfterBuilding)
{
    auto m = DistinctModel();
    // The input band builder leaves the current band alone; the output band
    // builder makes its band current.
    (void)WideFamily().BuildInputBandFrame(*m, 1, 2);
    // Still 4, set by DistinctModel, although band 2 was built.
    EXPECT_EQ(m->GetInput(1)->GetCurBand(), 4);
    (void)CompactFamily().BuildOutputBandFrame(*m, 5, 2);
    EXPECT_EQ(m->GetOutput(5)->GetCurBand(), 2);

    // Whole-channel builders leave band 5 current.
    (void)CompactFamily().BuildInputBlockFrame(*m, 1, 0);
    // Band 5 is the last of the six bands.
    EXPECT_EQ(m->GetInput(1)->GetCurBand(), 5);
    (void)WideFamily().BuildOutputBlockFrame(*m, 5, 0);
    EXPECT_EQ(m->GetOutput(5)->GetCurBand(), 5);
}

// An index outside its range gives no frame (and so queues nothing) rather
// than reading past the records.
TEST_F(FrameBuilders, IndexOutsideItsRangeGivesNoFrame)
{
    // Inputs run 0..3, outputs 0..7 and bands 0..5. Each call below has one index below 0 or above
    // its range.
    CAudioData m;
    EXPECT_EQ(CompactFamily().BuildInputBandFrame(m, 4, 0), nullptr);
    EXPECT_EQ(WideFamily().BuildInputBandFrame(m, 0, 6), nullptr);
    EXPECT_EQ(CompactFamily().BuildInputGeneralFrame(m, -1), nullptr);
    EXPECT_EQ(WideFamily().BuildInputBlockFrame(m, 4, 0), nullptr);
    EXPECT_EQ(WideFamily().BuildGateFrame(m, 9), nullptr);
    EXPECT_EQ(WideFamily().BuildOutputBandFrame(m, 8, 0), nullptr);
    EXPECT_EQ(CompactFamily().BuildOutputBandFrame(m, 0, -1), nullptr);
    EXPECT_EQ(WideFamily().BuildOutputGeneralFrame(m, 8), nullptr);
    EXPECT_EQ(CompactFamily().BuildCrossoverFrame(m, 8), nullptr);
    EXPECT_EQ(WideFamily().BuildLimiterFrame(m, -1), nullptr);
    EXPECT_EQ(CompactFamily().BuildOutputBlockFrame(m, 8, 0), nullptr);
}
