// The curve display's band and crossover curves are exactly what the shared
// response math gives for the settings the display holds.
#include <gtest/gtest.h>

#include "corvane/controls/DrawMapData.h"
#include "corvane/model/ChOutData.h"
#include "corvane/model/ModelTable.h"
#include "platform/ResponseMath.h"

namespace {

using namespace corvane;
using platform::FrequencyGrid;
using platform::GridCurve;

// Each test works on a fresh Tarvo display whose curves are initialised in SetUp.
class DrawMapResponse : public testing::Test {
protected:
    void SetUp() override { map.InitCurves(); }

    // Band 3 of output 2 (channel 6): grid index, gain, octaves, slope, on;
    // the type comes last, as SetBandType, which computes the band's curve.
    ChannelCurve& SetBand(int index, double gain, double octaves, int type, int slope, bool on)
    {
        // The band's fields are written directly through the curve pointer. SetBandType, called
        // last, is the only call that recomputes the band's curve.
        ChannelCurve& curve = *map.GetCurve(kChannel);
        curve.gridIndex[kBand] = static_cast<std::uint16_t>(index);
        curve.gain[kBand] = gain;
        curve.bandwidth[kBand] = octaves;
        curve.shelfSlope[kBand] = static_cast<std::uint8_t>(slope);
        curve.bandOn[kBand] = on;
        // The curve is filled with 99.0 first, so a curve that SetBandType failed to recompute
        // fails the comparison.
        curve.bandCurve[kBand].fill(99.0);
        map.SetBandType(kChannel, static_cast<int>(kBand), type);
        // The curve is fetched again after SetBandType and returned.
        return *map.GetCurve(kChannel);
    }

    static constexpr int kChannel = 6;
    static constexpr std::size_t kBand = 3;
    CDrawMapData map{Describe(ModelId::Tarvo)};
};

TEST_F(DrawMapResponse, BandCurvesAreTheSharedPeakingAndShelfMath)
{
    const struct {
        int index;
        double gain;
        double octaves;
        int type, slope;
        bool on;
    } cases[] = {
        {136, 12.0, 1.0, 0, 0, true}, {40, -7.5, 0.05, 0, 1, true}, {200, 9.0, 3.0, 0, 0, false},
        {136, 12.0, 1.0, 1, 0, true}, {90, -15.0, 0.5, 1, 1, true}, {180, 6.0, 0.5, 2, 0, true},
        {230, -3.0, 2.0, 2, 1, true}, {136, 0.0, 1.0, 1, 0, true},  {136, 8.0, 1.0, 2, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << " type " << c.type << " slope " << c.slope);
        const double hz = FrequencyGrid[static_cast<std::size_t>(c.index)];
        // A band that is off is expected to give the response at 0 dB with its other settings
        // kept, e.g. {200, 9.0, 3.0, 0, 0, false} expects PeakingResponse(FrequencyGrid[200], 0.0,
        // 3.0).
        const double gain = c.on ? c.gain : 0.0;

        const ChannelCurve& curve = SetBand(c.index, c.gain, c.octaves, c.type, c.slope, c.on);
        GridCurve expected{};
        // Type 0 uses the peaking math with a bandwidth in octaves and no slope. Types 1 and 2 use
        // the shelf math with type and slope and no bandwidth.
        if (c.type == 0)
            platform::PeakingResponse(hz, gain, c.octaves, expected);
        else
            platform::ShelfResponse(c.type, c.slope, hz, gain, expected);
        // The comparison is exact, with no tolerance, so the display must give exactly the shared
        // math's values.
        EXPECT_EQ(curve.bandCurve[kBand], expected);
    }
}

TEST_F(DrawMapResponse, CrossoverCurvesAreTheSharedHighPassAndLowPassMath)
{
    // There are 12 combinations. The low-pass takes the mirrored type and slope, e.g. type 0 with
    // slope 1 gives a low-pass of type 2 with slope 2, so both filters change on every pass.
    for (int type = 0; type <= 2; ++type) {
        for (int slope = 0; slope <= 3; ++slope) {
            SCOPED_TRACE(testing::Message() << "type " << type << " slope " << slope);
            CChOutData out;
            out.SetChannelNumber(kChannel);
            out.highPassFrequency = 60;
            out.highPassType = static_cast<std::uint8_t>(type);
            out.highPassSlope = static_cast<std::uint8_t>(slope);
            out.lowPassFrequency = 190;
            out.lowPassType = static_cast<std::uint8_t>(2 - type);
            out.lowPassSlope = static_cast<std::uint8_t>(3 - slope);
            // The same display is loaded again on every pass, so each load must replace both
            // curves the previous one left.
            map.LoadCrossover(out);
            // The crossover is indexed by output number, that is, channel 6 less
            // kFirstOutputChannel.
            const CrossoverState& x = *map.GetCrossover(kChannel - kFirstOutputChannel);

            GridCurve expected{};
            // `expected` is reused; each response call writes the whole curve for the fixed grid
            // indices 60 and 190.
            platform::HighPassResponse(FrequencyGrid[60], type, slope, expected);
            EXPECT_EQ(x.highPassCurve, expected);
            platform::LowPassResponse(FrequencyGrid[190], 2 - type, 3 - slope, expected);
            EXPECT_EQ(x.lowPassCurve, expected);
        }
    }
}

}  // namespace
