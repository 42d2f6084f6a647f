// The next-change schedulers: fixed scan order, one flag per call, the Wide
// family's gate and source groups.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "corvane/model/AudioData.h"
#include "corvane/model/FrameFamily.h"
#include "corvane/model/Frames.h"
#include "support/TestSupport.h"

using corvane::CAudioData;
using corvane::CompactFamily;
using corvane::ProtocolVariant;
using corvane::WideFamily;

namespace {

// What a frame is: command, channel byte, parameter byte (0 for stores),
// program byte.
struct Kind {
    int command;
    int channel;
    int parameter;
    bool operator==(const Kind&) const = default;
    auto operator<=>(const Kind&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Kind& k)
{
    return os << "{" << std::hex << k.command << "," << std::dec << k.channel << "," << k.parameter << "}";
}

corvane::CFrameFamily::FramePtr Next(CAudioData& m, ProtocolVariant v)
{
    return corvane::FrameFamilyOf(v).NextChangedFrame(m);
}

Kind KindOf(const platform::CSendData& f)
{
    return {f.GetData()[1], f.GetData()[4], f.GetData()[5]};
}

// Every flag of the model added up.
int RaisedFlags(const CAudioData& m)
{
    int n = m.sourceChanged;
    for (const auto& in : m.inputs) {
        n += in.wholeChanged + in.generalChanged + in.gateChanged;
        for (const auto& b : in.bands)
            n += b.changed;
    }
    for (const auto& out : m.outputs) {
        n += out.wholeChanged + out.generalChanged + out.crossoverChanged + out.limiterChanged;
        for (const auto& b : out.bands)
            n += b.changed;
    }
    return n;
}

// Runs the scheduler until it yields nothing, checking that each call clears
// exactly one flag; returns the kinds in the order they came.
std::vector<Kind> Drain(CAudioData& m, ProtocolVariant v)
{
    std::vector<Kind> kinds;
    for (int guard = 0; guard < 1000; ++guard) {
        const int before = RaisedFlags(m);
        auto f = Next(m, v);
        if (!f) {
            EXPECT_EQ(RaisedFlags(m), before) << "a call that yields nothing clears nothing";
            break;
        }
        EXPECT_EQ(RaisedFlags(m), before - 1) << "one flag per call";
        kinds.push_back(KindOf(*f));
    }
    return kinds;
}

void RaiseEverything(corvane::CChannelData& rec)
{
    rec.SetWholeChanged(1);
    rec.SetGeneralChanged(1);
    for (int b = 0; b < 6; ++b)
        rec.SetBandChanged(b, 1);
}

constexpr int R = 0x52, X = 0x58, SRC = 0x81;

}  // namespace

TEST(Scheduler, NothingRaisedGivesNothing)
{
    CAudioData m;
    EXPECT_EQ(CompactFamily().NextChangedFrame(m), nullptr);
    EXPECT_EQ(WideFamily().NextChangedFrame(m), nullptr);
}

// Inputs before outputs; within a channel: (gate,) whole, general, bands
// 0..5, crossover, limiter. The whole-channel frame does not clear the
// groups raised with it.
TEST(Scheduler, FixedScanOrder)
{
    for (ProtocolVariant v : {ProtocolVariant::Compact, ProtocolVariant::Wide}) {
        const bool wide = v == ProtocolVariant::Wide;
        SCOPED_TRACE(wide ? "Wide" : "Compact");
        CAudioData m;
        // Raised in an order unlike the scan: later channels first.
        RaiseEverything(*m.GetOutput(6));
        m.GetOutput(6)->SetCrossoverChanged(1);
        m.GetOutput(6)->SetLimiterChanged(1);
        m.SetSourceChanged(1);
        RaiseEverything(*m.GetInput(2));
        m.GetInput(2)->SetGateChanged(1);

        std::vector<Kind> expected;
        if (wide)
            expected.push_back({R, 2, 8});
        expected.push_back({X, 2, 0});
        expected.push_back({R, 2, wide ? 6 : 1});
        for (int b = 0; b < 6; ++b)
            expected.push_back({R, 2, wide ? b : 2 + b});
        expected.push_back({X, 10, 0});
        expected.push_back({R, 10, wide ? 6 : 1});
        for (int b = 0; b < 6; ++b)
            expected.push_back({R, 10, wide ? b : 4 + b});
        expected.push_back({R, 10, wide ? 7 : 3});
        expected.push_back({R, 10, wide ? 8 : 2});
        if (wide)
            expected.push_back({SRC, 0, 0});

        EXPECT_EQ(Drain(m, v), expected);
        // Compact leaves the gate and source flags raised.
        EXPECT_EQ(m.GetInput(2)->GetGateChanged(), wide ? 0 : 1);
        EXPECT_EQ(m.GetSourceChanged(), wide ? 0 : 1);
    }
}

TEST(Scheduler, InputsComeBeforeOutputs)
{
    CAudioData m;
    m.GetOutput(0)->SetBandChanged(0, 1);
    m.GetInput(3)->SetBandChanged(5, 1);
    auto first = CompactFamily().NextChangedFrame(m);
    EXPECT_EQ(KindOf(*first), (Kind{R, 3, 7}));
    auto second = CompactFamily().NextChangedFrame(m);
    EXPECT_EQ(KindOf(*second), (Kind{R, 4, 4}));
    EXPECT_EQ(CompactFamily().NextChangedFrame(m), nullptr);
}

// Input 0 with whole, general and band 3 raised: three frames, then none.
TEST(Scheduler, WholeChannelThenItsGroups)
{
    CAudioData m;
    auto& in = *m.GetInput(0);
    in.SetWholeChanged(1);
    in.SetGeneralChanged(1);
    in.SetBandChanged(3, 1);
    auto whole = CompactFamily().NextChangedFrame(m);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->GetLength(), 59);
    EXPECT_EQ(whole->GetData()[3], 0) << "program 0";
    EXPECT_EQ(KindOf(*CompactFamily().NextChangedFrame(m)), (Kind{R, 0, 1}));
    EXPECT_EQ(KindOf(*CompactFamily().NextChangedFrame(m)), (Kind{R, 0, 5}));
    EXPECT_EQ(CompactFamily().NextChangedFrame(m), nullptr);
}

// Gate first; the source flag only once no channel flag is left, and once.
TEST(Scheduler, WideGateAndSource)
{
    CAudioData m;
    m.inputSource = 1;
    m.SetSourceChanged(1);
    m.GetInput(1)->SetWholeChanged(1);
    m.GetInput(1)->SetGateChanged(1);
    m.GetInput(1)->gateThreshold = 0x0123;

    auto gate = WideFamily().NextChangedFrame(m);
    EXPECT_EQ(KindOf(*gate), (Kind{R, 1, 8}));
    EXPECT_EQ(gate->GetData()[11], 0x23);
    EXPECT_EQ(gate->GetData()[12], 0x01);
    auto whole = WideFamily().NextChangedFrame(m);
    EXPECT_EQ(KindOf(*whole), (Kind{X, 1, 0}));
    EXPECT_EQ(whole->GetLength(), 89);
    auto source = WideFamily().NextChangedFrame(m);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetBytes(), testsupport::B({0xA5, 0x81, 0x01, 0, 0, 0, 0x01, 0x01, 0x80, 0xAA}));
    EXPECT_EQ(WideFamily().NextChangedFrame(m), nullptr);
}

TEST(Scheduler, CompactIgnoresGateAndSource)
{
    CAudioData m;
    m.SetSourceChanged(1);
    m.GetInput(0)->SetGateChanged(1);
    EXPECT_EQ(CompactFamily().NextChangedFrame(m), nullptr);
    EXPECT_EQ(m.GetSourceChanged(), 1);
    EXPECT_EQ(m.GetInput(0)->GetGateChanged(), 1);
}

// A whole-channel frame leaves band 5 current; the scheduler makes band 2
// current before building band 2's frame, so band 2's own gain and bandwidth
// go out.
TEST(Scheduler, BandFrameCarriesItsOwnBandAfterWholeChannel)
{
    for (ProtocolVariant v : {ProtocolVariant::Compact, ProtocolVariant::Wide}) {
        const bool wide = v == ProtocolVariant::Wide;
        SCOPED_TRACE(wide ? "Wide" : "Compact");
        CAudioData m;
        for (auto* rec : {static_cast<corvane::CChannelData*>(m.GetInput(1)),
                          static_cast<corvane::CChannelData*>(m.GetOutput(1))}) {
            rec->SetBandGain(2, 0x0155);
            rec->SetBandBandwidth(2, 0x22);
            rec->SetBandGain(5, 0x0199);
            rec->SetBandBandwidth(5, 0x33);
            rec->SetWholeChanged(1);
            rec->SetBandChanged(2, 1);
        }
        for (int channel : {1, 5}) {
            auto whole = Next(m, v);
            EXPECT_EQ(KindOf(*whole), (Kind{X, channel, 0}));
            auto band = Next(m, v);
            ASSERT_NE(band, nullptr);
            const std::uint8_t* d = band->GetData();
            EXPECT_EQ(d[4], channel);
            EXPECT_EQ(d[7], 0x55);
            EXPECT_EQ(d[8], 0x01);
            EXPECT_EQ(d[wide ? 11 : 10], 0x22);
        }
        EXPECT_EQ(m.GetInput(1)->GetCurBand(), 2);
        EXPECT_EQ(m.GetOutput(1)->GetCurBand(), 2);
    }
}

// Recalling a program raises every group flag: 4 x 7 + 8 x 9 frames, no
// whole-channel, gate or source frame, then nothing.
TEST(Scheduler, AllChangedOnNewModelGivesHundredFrames)
{
    for (ProtocolVariant v : {ProtocolVariant::Compact, ProtocolVariant::Wide}) {
        const bool wide = v == ProtocolVariant::Wide;
        SCOPED_TRACE(wide ? "Wide" : "Compact");
        CAudioData m;
        m.SetAllChanged(1);
        const std::vector<Kind> kinds = Drain(m, v);
        ASSERT_EQ(kinds.size(), 100u);

        std::map<Kind, int> expected;
        for (int i = 0; i < 4; ++i) {
            expected[{R, i, wide ? 6 : 1}] = 1;
            for (int b = 0; b < 6; ++b)
                expected[{R, i, wide ? b : 2 + b}] = 1;
        }
        for (int ch = 4; ch < 12; ++ch) {
            expected[{R, ch, wide ? 6 : 1}] = 1;
            for (int b = 0; b < 6; ++b)
                expected[{R, ch, wide ? b : 4 + b}] = 1;
            expected[{R, ch, wide ? 7 : 3}] = 1;
            expected[{R, ch, wide ? 8 : 2}] = 1;
        }
        std::map<Kind, int> got;
        for (const Kind& k : kinds)
            ++got[k];
        EXPECT_EQ(got, expected);
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            EXPECT_EQ(kinds[i].command, R) << i;
            if (i > 0) {
                EXPECT_LE(kinds[i - 1].channel, kinds[i].channel) << "channel order at " << i;
            }
        }
        EXPECT_EQ(Next(m, v), nullptr);
    }
}
