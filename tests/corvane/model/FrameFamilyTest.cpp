// The frame-family object: each of its builders gives, in each family, the
// frame of the builder named after that family (whose bytes the frame tests
// pin down), leaves the model as the named builder does, and gives no frame
// where the family has none; its facts agree with the frames it builds.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "corvane/model/AudioData.h"
#include "corvane/model/DeviceIds.h"
#include "corvane/model/FrameFamily.h"
#include "corvane/model/LinkFrames.h"

using corvane::CAudioData;
using corvane::CFrameFamily;
using corvane::ProtocolVariant;
using FramePtr = CAudioData::FramePtr;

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
        in.SetCurBand(i);
    }
    for (int i = 0; i < 8; ++i) {
        corvane::CChOutData& out = *m.GetOutput(i);
        out.gain = static_cast<std::uint16_t>(400 + i);
        out.limiterThreshold = static_cast<std::uint16_t>(250 + i);
        out.highPassFrequency = static_cast<std::uint16_t>(500 + i);
        out.SetCurBand(5 - i % 6);
    }
    for (int i = 0; i < 12; ++i) {
        corvane::CChannelData& rec = i < 4 ? static_cast<corvane::CChannelData&>(*m.GetInput(i))
                                           : *m.GetOutput(i - 4);
        for (int b = 0; b < 6; ++b) {
            corvane::EqBand& band = *rec.Band(b);
            band.gain = static_cast<std::uint16_t>(100 + 10 * i + b);
            band.frequency = static_cast<std::uint16_t>(1000 + 10 * i + b);
            band.bandwidth = static_cast<std::uint8_t>(b + i);
        }
    }
    m.SetAllChanged(1);
    for (corvane::CChInData& in : m.inputs)
        in.wholeChanged = in.gateChanged = 1;
    for (corvane::CChOutData& out : m.outputs)
        out.wholeChanged = 1;
    m.sourceChanged = 1;
    return m;
}

bool SameModel(const CAudioData& a, const CAudioData& b)
{
    return a.inputs == b.inputs && a.outputs == b.outputs && a.sourceChanged == b.sourceChanged;
}

using Named = std::function<FramePtr(CAudioData&, int, int)>;

// A builder of the family object and its two named forms; an empty form:
// the family has no such frame. Arguments a in -1..aEnd, b in -1..bEnd.
struct Builder {
    const char* what;
    int aEnd;
    int bEnd;
    std::function<FramePtr(const CFrameFamily&, CAudioData&, int, int)> viaFamily;
    Named compact;
    Named wide;
};

const std::vector<Builder>& Builders()
{
    using F = const CFrameFamily&;
    using M = CAudioData&;
    static const std::vector<Builder> builders = {
        {"input band", 4, 6, [](F f, M m, int a, int b) { return f.BuildInputBandFrame(m, a, b); },
         [](M m, int a, int b) { return m.BuildInputBandFrameCompact(a, b); },
         [](M m, int a, int b) { return m.BuildInputBandFrameWide(a, b); }},
        {"input general", 4, 0, [](F f, M m, int a, int) { return f.BuildInputGeneralFrame(m, a); },
         [](M m, int a, int) { return m.BuildInputGeneralFrameCompact(a); },
         [](M m, int a, int) { return m.BuildInputGeneralFrameWide(a); }},
        {"gate", 4, 0, [](F f, M m, int a, int) { return f.BuildGateFrame(m, a); }, nullptr,
         [](M m, int a, int) { return m.BuildGateFrameWide(a); }},
        {"input block", 4, 31, [](F f, M m, int a, int b) { return f.BuildInputBlockFrame(m, a, b); },
         [](M m, int a, int b) { return m.BuildInputBlockFrameCompact(a, b); },
         [](M m, int a, int b) { return m.BuildInputBlockFrameWide(a, b); }},
        {"output band", 8, 6, [](F f, M m, int a, int b) { return f.BuildOutputBandFrame(m, a, b); },
         [](M m, int a, int b) { return m.BuildOutputBandFrameCompact(a, b); },
         [](M m, int a, int b) { return m.BuildOutputBandFrameWide(a, b); }},
        {"output general", 8, 0, [](F f, M m, int a, int) { return f.BuildOutputGeneralFrame(m, a); },
         [](M m, int a, int) { return m.BuildOutputGeneralFrameCompact(a); },
         [](M m, int a, int) { return m.BuildOutputGeneralFrameWide(a); }},
        {"crossover", 8, 0, [](F f, M m, int a, int) { return f.BuildCrossoverFrame(m, a); },
         [](M m, int a, int) { return m.BuildCrossoverFrameCompact(a); },
         [](M m, int a, int) { return m.BuildCrossoverFrameWide(a); }},
        {"limiter", 8, 0, [](F f, M m, int a, int) { return f.BuildLimiterFrame(m, a); },
         [](M m, int a, int) { return m.BuildLimiterFrameCompact(a); },
         [](M m, int a, int) { return m.BuildLimiterFrameWide(a); }},
        {"output block", 8, 31, [](F f, M m, int a, int b) { return f.BuildOutputBlockFrame(m, a, b); },
         [](M m, int a, int b) { return m.BuildOutputBlockFrameCompact(a, b); },
         [](M m, int a, int b) { return m.BuildOutputBlockFrameWide(a, b); }},
        {"program name", 31, 0, [](F f, M m, int a, int) { return f.BuildProgramNameFrame(m, a); },
         [](M m, int a, int) { return m.BuildProgramNameFrame(a); },
         [](M m, int a, int) { return m.BuildProgramNameFrame(a); }},
        {"meter poll", 0, 0, [](F f, M m, int, int) { return f.BuildMeterPoll(m); },
         [](M m, int, int) { return m.BuildMeterPollCompact(); },
         [](M m, int, int) { return m.BuildMeterPollWide(); }},
        {"query", 12, 31, [](F f, M m, int a, int b) { return f.BuildQueryChannel(m, a, b); },
         [](M m, int a, int b) { return m.BuildQueryChannelCompact(a, b); },
         [](M m, int a, int b) { return m.BuildQueryChannelWide(a, b); }},
        {"read program", 12, 31, [](F f, M m, int a, int b) { return f.BuildReadProgramRequest(m, a, b); },
         [](M m, int a, int b) { return m.BuildReadProgramRequestCompact(a, b); },
         [](M m, int a, int b) { return m.BuildReadProgramRequestWide(a, b); }},
        {"read program name", 31, 0, [](F f, M, int a, int) { return f.BuildReadProgramName(a); },
         [](M m, int a, int) { return m.BuildReadProgramNameCompact(a); },
         [](M m, int a, int) { return m.BuildReadProgramNameWide(a); }},
        {"read source", 0, 0, [](F f, M m, int, int) { return f.BuildReadInputSource(m); }, nullptr,
         [](M m, int, int) { return m.BuildReadInputSource(); }},
        {"write source", 0, 0, [](F f, M m, int, int) { return f.BuildWriteInputSource(m); }, nullptr,
         [](M m, int, int) { return m.BuildWriteInputSource(); }},
        {"read interface", 3, 0, [](F f, M, int a, int) { return f.BuildReadInterface(a); },
         [](M, int a, int) { return corvane::BuildReadInterface(a); },
         [](M, int a, int) { return corvane::BuildReadInterface(a); }},
        {"write interface", 3, 0,
         [](F f, M, int a, int) { return f.BuildInterfaceFrame(a, "Hall", "Stage-Left-Loudspeakers"); },
         [](M, int a, int) { return corvane::BuildInterfaceFrameCompact(a, "Hall", "Stage-Left-Loudspeakers"); },
         [](M, int a, int) { return corvane::BuildInterfaceFrameWide(a, "Hall", "Stage-Left-Loudspeakers"); }},
        {"next changed", 0, 0, [](F f, M m, int, int) { return f.NextChangedFrame(m); },
         [](M m, int, int) { return m.NextChangedFrameCompact(); },
         [](M m, int, int) { return m.NextChangedFrameWide(); }},
    };
    return builders;
}

class FrameFamily : public ::testing::Test {
protected:
    void SetUp() override { corvane::SetCurrentDeviceId(9); }
    void TearDown() override { corvane::ResetDeviceIds(); }
};

}  // namespace

TEST_F(FrameFamily, EveryBuilderIsTheNamedBuilderOfItsFamily)
{
    for (const ProtocolVariant v : {ProtocolVariant::Compact, ProtocolVariant::Wide}) {
        const CFrameFamily& family = corvane::FrameFamilyOf(v);
        ASSERT_EQ(family.Variant(), v);
        for (const Builder& builder : Builders()) {
            const Named& named = v == ProtocolVariant::Compact ? builder.compact : builder.wide;
            for (int a = -1; a <= builder.aEnd; ++a) {
                for (int b = builder.bEnd ? -1 : 0; b <= builder.bEnd; ++b) {
                    SCOPED_TRACE(std::string(v == ProtocolVariant::Compact ? "Compact " : "Wide ") +
                                 builder.what + " " + std::to_string(a) + "," + std::to_string(b));
                    CAudioData viaFamily = Sample();
                    CAudioData viaName = Sample();
                    const FramePtr got = builder.viaFamily(family, viaFamily, a, b);
                    const FramePtr want = named ? named(viaName, a, b) : nullptr;
                    ASSERT_EQ(got == nullptr, want == nullptr);
                    if (got) {
                        EXPECT_EQ(got->GetBytes(), want->GetBytes());
                        EXPECT_FALSE(got->GetToSend());
                    }
                    EXPECT_TRUE(SameModel(viaFamily, viaName));
                }
            }
        }
    }
}

// The scheduler of the family object sends the same frames in the same
// order as the named scheduler, down to the last raised flag.
TEST_F(FrameFamily, NextChangedFrameDrainsAsTheNamedScheduler)
{
    for (const ProtocolVariant v : {ProtocolVariant::Compact, ProtocolVariant::Wide}) {
        SCOPED_TRACE(v == ProtocolVariant::Compact ? "Compact" : "Wide");
        CAudioData viaFamily = Sample();
        CAudioData viaName = Sample();
        int frames = 0;
        for (;;) {
            const FramePtr got = corvane::FrameFamilyOf(v).NextChangedFrame(viaFamily);
            const FramePtr want =
                v == ProtocolVariant::Compact ? viaName.NextChangedFrameCompact() : viaName.NextChangedFrameWide();
            ASSERT_EQ(got == nullptr, want == nullptr) << frames;
            if (!got)
                break;
            EXPECT_EQ(got->GetBytes(), want->GetBytes()) << frames;
            ++frames;
        }
        EXPECT_TRUE(SameModel(viaFamily, viaName));
        // Four inputs of 1 + 1 + 6 groups, eight outputs of 1 + 1 + 6 + 2;
        // Wide adds four gates and the source.
        EXPECT_EQ(frames, v == ProtocolVariant::Compact ? 112 : 117);
    }
}

// The facts a caller sizes things by are those of the frames the family
// builds.
TEST_F(FrameFamily, FactsMatchTheFramesItBuilds)
{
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
        EXPECT_EQ(f.BuildInterfaceFrame(1, "", "")->GetBytes().size(), 2 * f.InterfaceFieldWidth() + overhead);
        EXPECT_EQ(f.NameReplySize(), wide ? 8u : 12u);
        EXPECT_EQ(f.HasGateAndSource(), wide);
        EXPECT_EQ(f.BuildGateFrame(m, 0) != nullptr, wide);
        EXPECT_EQ(f.FrequenciesInHertz(), wide);
        EXPECT_EQ(f.FrequencyMax(), wide ? 20000 : 240);
    }
}
