// The frame-family object: each of its builders gives a frame with to-send
// clear and gives no frame where the family has none; its facts agree with
// the frames it builds. The frame tests pin down the bytes of each family.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "corvane/model/AudioData.h"
#include "corvane/model/DeviceIds.h"
#include "corvane/model/FrameFamily.h"

using corvane::CAudioData;
using corvane::CFrameFamily;
using corvane::ProtocolVariant;
using FramePtr = CFrameFamily::FramePtr;

namespace {

// Every channel with its own values, and every changed flag raised.
CAudioData Sample()
{
    CAudioData m;
    m.SetDeviceId(0x2A);
    m.inputSource = 1;
    m.SetProgramName("Sample");
    for (int i = 0; i < 4; ++i) {
        corvane::CChInData& in = *m.GetInput(i);
        in.gain = static_cast<std::uint16_t>(300 + i);
        in.gateThreshold = static_cast<std::uint16_t>(40 + i);
        // Each input gets a different current band, 0 to 3.
        in.SetCurBand(i);
    }
    for (int i = 0; i < 8; ++i) {
        corvane::CChOutData& out = *m.GetOutput(i);
        out.gain = static_cast<std::uint16_t>(400 + i);
        out.limiterThreshold = static_cast<std::uint16_t>(250 + i);
        out.highPassFrequency = static_cast<std::uint16_t>(500 + i);
        // Outputs 0 to 7 get current bands 5, 4, 3, 2, 1, 0, 5, 4, which keeps each one within the
        // six bands.
        out.SetCurBand(5 - i % 6);
    }
    for (int i = 0; i < 12; ++i) {
        // Records 0 to 3 are the inputs and 4 to 11 are outputs 0 to 7. The cast gives both
        // branches the common base reference type, so the conditional can bind one reference.
        corvane::CChannelData& rec = i < 4 ? static_cast<corvane::CChannelData&>(*m.GetInput(i))
                                           : *m.GetOutput(i - 4);
        for (int b = 0; b < 6; ++b) {
            corvane::EqBand& band = *rec.Band(b);
            // Since b is below 10, 100 + 10i + b is distinct across all 72 bands: record 11, band
            // 5 gives 215.
            band.gain = static_cast<std::uint16_t>(100 + 10 * i + b);
            band.frequency = static_cast<std::uint16_t>(1000 + 10 * i + b);
            band.bandwidth = static_cast<std::uint8_t>(b + i);
        }
    }
    // The whole, gate and source flags are raised explicitly below, so every flag is up whatever
    // SetAllChanged covers.
    m.SetAllChanged(1);
    for (corvane::CChInData& in : m.inputs)
        in.wholeChanged = in.gateChanged = 1;
    for (corvane::CChOutData& out : m.outputs)
        out.wholeChanged = 1;
    m.sourceChanged = 1;
    return m;
}

// A builder of the family object; Wide only: Compact has no such frame.
// Arguments a in -1..aEnd, b in -1..bEnd.
struct Builder {
    // Name shown in the trace when a case fails.
    const char* what;
    // Inclusive upper ends of the loops. With 4 inputs and 8 outputs in Sample, 4 and 8 are one
    // past the last channel, so out-of-range values are tried as well.
    int aEnd;
    int bEnd;
    // Adapts each builder to one signature; a builder that ignores an argument leaves it unnamed.
    std::function<FramePtr(const CFrameFamily&, CAudioData&, int, int)> viaFamily;
    // Set for the gate builder and the two source builders, which must give a null frame under
    // Compact.
    bool wideOnly = false;
};

const std::vector<Builder>& Builders()
{
    using F = const CFrameFamily&;
    using M = CAudioData&;
    // Built once, on the first call, and shared by every test.
    static const std::vector<Builder> builders = {
        {"input band", 4, 6, [](F f, M m, int a, int b) { return f.BuildInputBandFrame(m, a, b); }},
        {"input general", 4, 0, [](F f, M m, int a, int) { return f.BuildInputGeneralFrame(m, a); }},
        {"gate", 4, 0, [](F f, M m, int a, int) { return f.BuildGateFrame(m, a); }, true},
        {"input block", 4, 31, [](F f, M m, int a, int b) { return f.BuildInputBlockFrame(m, a, b); }},
        {"output band", 8, 6, [](F f, M m, int a, int b) { return f.BuildOutputBandFrame(m, a, b); }},
        {"output general", 8, 0, [](F f, M m, int a, int) { return f.BuildOutputGeneralFrame(m, a); }},
        {"crossover", 8, 0, [](F f, M m, int a, int) { return f.BuildCrossoverFrame(m, a); }},
        {"limiter", 8, 0, [](F f, M m, int a, int) { return f.BuildLimiterFrame(m, a); }},
        {"output block", 8, 31, [](F f, M m, int a, int b) { return f.BuildOutputBlockFrame(m, a, b); }},
        {"program name", 31, 0,
         [](F f, M m, int a, int) { return f.BuildProgramNameFrame(m, a); }},
        {"meter poll", 0, 0, [](F f, M m, int, int) { return f.BuildMeterPoll(m); }},
        {"query", 12, 31, [](F f, M m, int a, int b) { return f.BuildQueryChannel(m, a, b); }},
        {"read program", 12, 31, [](F f, M m, int a, int b) { return f.BuildReadProgramRequest(m, a, b); }},
        {"read program name", 31, 0, [](F f, M, int a, int) { return f.BuildReadProgramName(a); }},
        {"read source", 0, 0,
         [](F f, M m, int, int) { return f.BuildReadInputSource(m); }, true},
        {"write source", 0, 0,
         [](F f, M m, int, int) { return f.BuildWriteInputSource(m); }, true},
        {"read interface", 3, 0,
         [](F f, M, int a, int) { return f.BuildReadInterface(a); }},
        {"search ping", 3, 0, [](F f, M, int a, int) { return f.BuildSearchPing(a); }},
        {"change id", 3, 3, [](F f, M, int a, int b) { return f.BuildChangeId(a, b); }},
        {"write interface", 3, 0,
         [](F f, M, int a, int) { return f.BuildInterfaceFrame(a, "Hall", "Stage-Left-Loudspeakers"); }},
        {"next changed", 0, 0, [](F f, M m, int, int) { return f.NextChangedFrame(m); }},
    };
    return builders;
}

class FrameFamily : public ::testing::Test {
protected:
    // The current id is process-wide, so it is set before each test and reset after, leaving 0 for
    // whatever runs next.
    void SetUp() override { corvane::SetCurrentDeviceId(9); }
    void TearDown() override { corvane::ResetDeviceIds(); }
};

}  // namespace

TEST_F(FrameFamily, EveryBuilderGivesItsFamilysFrames)
{
    for (const ProtocolVariant v : {ProtocolVariant::Compact, ProtocolVariant::Wide}) {
        const CFrameFamily& family = corvane::FrameFamilyOf(v);
        ASSERT_EQ(family.Variant(), v);
        for (const Builder& builder : Builders()) {
            const bool none = builder.wideOnly && v == ProtocolVariant::Compact;
            for (int a = -1; a <= builder.aEnd; ++a) {
                // A builder with bEnd 0 takes no second argument, so it runs once per a with b at
                // 0, instead of also with -1.
                for (int b = builder.bEnd ? -1 : 0; b <= builder.bEnd; ++b) {
                    SCOPED_TRACE(std::string(v == ProtocolVariant::Compact ? "Compact " : "Wide ") +
                                 builder.what + " " + std::to_string(a) + "," + std::to_string(b));
                    // A new Sample is made for every call because NextChangedFrame lowers flags as
                    // it goes; a builder sharing the settings would see what the previous one
                    // left.
                    CAudioData viaFamily = Sample();
                    const FramePtr got = builder.viaFamily(family, viaFamily, a, b);
                    // Compact lacks these frames, so any result other than null fails.
                    if (none) {
                        EXPECT_EQ(got, nullptr);
                        continue;
                    }
                    // Out-of-range arguments may give no frame, but each frame that is given must
                    // come with to-send clear.
                    if (got) {
                        EXPECT_FALSE(got->GetToSend());
                    }
                }
            }
        }
    }
}

// The family's scheduler sends one frame per raised flag, down to the last.
TEST_F(FrameFamily, NextChangedFrameDrainsEveryRaisedFlag)
{
    for (const ProtocolVariant v : {ProtocolVariant::Compact, ProtocolVariant::Wide}) {
        SCOPED_TRACE(v == ProtocolVariant::Compact ? "Compact" : "Wide");
        CAudioData settings = Sample();
        int frames = 0;
        // The 1000 cap ends the loop if the scheduler never runs dry. Compact gives 4 × 8 + 8 × 10
        // = 112 frames; Wide adds 5, for 117.
        while (frames < 1000 && corvane::FrameFamilyOf(v).NextChangedFrame(settings))
            ++frames;
        // Four inputs of 1 + 1 + 6 groups, eight outputs of 1 + 1 + 6 + 2;
        // Wide adds four gates and the source.
        EXPECT_EQ(frames, v == ProtocolVariant::Compact ? 112 : 117);
    }
}

// The facts a caller sizes things by are those of the frames the family
// builds.
TEST_F(FrameFamily, FactsMatchTheFramesItBuilds)
{
    // Seven header bytes plus the check byte and the closing 0xAA: a Compact general frame is 6 +
    // 9 = 15 bytes.
    const std::size_t overhead = 9;
    for (const ProtocolVariant v : {ProtocolVariant::Compact, ProtocolVariant::Wide}) {
        SCOPED_TRACE(v == ProtocolVariant::Compact ? "Compact" : "Wide");
        const CFrameFamily& f = corvane::FrameFamilyOf(v);
        const bool wide = v == ProtocolVariant::Wide;
        CAudioData m = Sample();
        EXPECT_EQ(f.SetPayloadSize(), wide ? 8u : 6u);
        EXPECT_EQ(f.BuildInputGeneralFrame(m, 0)->GetBytes().size(), f.SetPayloadSize() + overhead);
        EXPECT_EQ(f.BuildMeterPoll(m)->GetBytes().size(), f.SetPayloadSize() + overhead);
        EXPECT_EQ(f.InputBlockPayloadSize(), wide ? 80u : 50u);
        EXPECT_EQ(f.BuildInputBlockFrame(m, 0, 0)->GetBytes().size(), f.InputBlockPayloadSize() + overhead);
        EXPECT_EQ(f.OutputBlockPayloadSize(), wide ? 80u : 62u);
        EXPECT_EQ(f.BuildOutputBlockFrame(m, 0, 0)->GetBytes().size(), f.OutputBlockPayloadSize() + overhead);
        EXPECT_EQ(f.InterfaceFieldWidth(), wide ? 16u : 25u);
        EXPECT_EQ(f.InterfaceTextLength(), f.InterfaceFieldWidth() - 1);
        // Two fields: 2 × 25 + 9 = 59 bytes for Compact, and 2 × 16 + 9 = 41 for Wide.
        EXPECT_EQ(f.BuildInterfaceFrame(1, "", "")->GetBytes().size(), 2 * f.InterfaceFieldWidth() + overhead);
        EXPECT_EQ(f.NameReplySize(), wide ? 8u : 12u);
        // What the name reply gives back of a stored program name.
        EXPECT_EQ(f.HeldProgramName("Concert Hall 1"), wide ? "Concert" : "Concert Hall");
        EXPECT_EQ(f.HeldProgramName(" A\tB "), "A B");
        EXPECT_EQ(f.HeldProgramName(""), "");
        EXPECT_EQ(f.HasGateAndSource(), wide);
        EXPECT_EQ(f.BuildGateFrame(m, 0) != nullptr, wide);
        EXPECT_EQ(f.FrequenciesInHertz(), wide);
        // Compact frequencies are grid steps from 0 to 240, not hertz; Wide gives hertz up to
        // 20000.
        EXPECT_EQ(f.FrequencyMax(), wide ? 20000 : 240);
        EXPECT_EQ(f.DelayStepMax(), wide ? 1465 : 2555);
        EXPECT_EQ(f.LoadedDelayMax(), wide ? 1465 : 0xFFFF);
        EXPECT_EQ(f.ThresholdMax(), wide ? 400 : 80);
        EXPECT_EQ(f.ThresholdStepTenths(), wide ? 1 : 5);
    }
}

// A band frequency out of range goes to the nearer end, but a Compact output
// band above the grid goes back to its start; one in range stays.
TEST_F(FrameFamily, RepairedBandFrequency)
{
    const CFrameFamily& compact = corvane::CompactFamily();
    const CFrameFamily& wide = corvane::WideFamily();
    for (const bool output : {false, true}) {
        SCOPED_TRACE(output ? "output" : "input");
        EXPECT_EQ(compact.RepairedBandFrequency(-1, output), 0);
        EXPECT_EQ(compact.RepairedBandFrequency(136, output), 136);
        // 241 is past the Compact top of 240: an input band is clamped to 240, while an output
        // band wraps to 0.
        EXPECT_EQ(compact.RepairedBandFrequency(241, output), output ? 0 : 240);
        // Wide clamps to 20..20000 Hz, so 19 becomes 20 and 20001 becomes 20000.
        EXPECT_EQ(wide.RepairedBandFrequency(19, output), 20);
        EXPECT_EQ(wide.RepairedBandFrequency(1000, output), 1000);
        EXPECT_EQ(wide.RepairedBandFrequency(20001, output), 20000);
    }
}
