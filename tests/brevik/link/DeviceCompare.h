/*
 * Compares a program's channel records with the simulated device's channel state, one gtest
 * expectation per field, so a failure names the field and, through SCOPED_TRACE, the band or side.
 * ExpectFilters covers what inputs and outputs share: six bands, both pass filters, and the on,
 * polarity, delay, gain and level-aux fields. ExpectInput and ExpectOutput call it first and then
 * add the gate or the limiter. NothingPending answers a separate question: whether any change for
 * input 0 or the first outputs is still unsent.
 */
#pragma once
// Checks that a program's records hold what the simulated processor of the
// Brevik family keeps for its channels, field by field.
#include <gtest/gtest.h>

#include <string>

#include "brevik/model/Audio_Data.h"
#include "brevik/model/Audio_InData.h"
#include "brevik/model/Audio_OutData.h"
#include "tools/simproc/BrevikDevice.h"

namespace brevtest {

inline void ExpectFilters(const brevik::CChannelRecord& r, const simproc::BrevikChannel& d)
{
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE("band " + std::to_string(k));
        const brevik::CFilter& f = r.GetFilter(k);
        const simproc::BrevikBand& b = d.bands[static_cast<std::size_t>(k)];
        EXPECT_EQ(f.GetFrequency(), b.frequency);
        // A flat band must show 300 on the device, whatever gain index the record holds; a band
        // that is not flat must match its index, e.g. 450 against 450.
        EXPECT_EQ(f.IsFlat() ? 300 : f.GetGainIndex(), b.gain);
        EXPECT_EQ(f.GetBandwidthIndex(), b.bandwidth);
        EXPECT_EQ(f.GetSlope(), b.slope);
        EXPECT_EQ(f.GetType(), b.type);
    }
    EXPECT_EQ(r.GetHighPass().GetFrequency(), d.highPass.frequency);
    EXPECT_EQ(r.GetHighPass().GetAlignment(), d.highPass.alignment);
    EXPECT_EQ(r.GetHighPass().GetSlope(), d.highPass.slope);
    EXPECT_EQ(r.GetLowPass().GetFrequency(), d.lowPass.frequency);
    EXPECT_EQ(r.GetLowPass().GetAlignment(), d.lowPass.alignment);
    EXPECT_EQ(r.GetLowPass().GetSlope(), d.lowPass.slope);
    EXPECT_EQ(r.GetOn(), d.on);
    EXPECT_EQ(r.GetPolarity(), d.polarity);
    EXPECT_EQ(r.GetDelay(), d.delay);
    EXPECT_EQ(r.GetGain(), d.gain);
    EXPECT_EQ(r.GetLevelAux(), d.levelAux);
}

inline void ExpectInput(const brevik::CAudio_InData& in, const simproc::BrevikChannel& d)
{
    SCOPED_TRACE("input");
    ExpectFilters(in, d);
    EXPECT_EQ(in.GetGateThreshold(), d.gateThreshold);
    EXPECT_EQ(in.GetGateAttack(), d.gateAttack);
    EXPECT_EQ(in.GetGateRelease(), d.gateRelease);
}

inline void ExpectOutput(const brevik::CAudio_OutData& out, const simproc::BrevikChannel& d)
{
    // Unlike ExpectInput, no trace is pushed here, so a failure reports only the band trace or the
    // bare field.
    ExpectFilters(out, d);
    EXPECT_EQ(out.GetLimiterThreshold(), d.limiterThreshold);
    EXPECT_EQ(out.GetLimiterAttack(), d.limiterAttack);
    EXPECT_EQ(out.GetLimiterRelease(), d.limiterRelease);
}

// Nothing of input 0 and outputs 0..`outputs`-1 waits to be sent: no band,
// crossover, name, level block, gate or limiter is pending.
inline bool NothingPending(const brevik::CAudio_Data& program, int outputs)
{
    const auto idle = [](const brevik::CChannelRecord& r) {
        // Checks GetBandCount() + 2 filter indices, two past the band count, all through the same
        // pending flag.
        for (int j = 0; j < r.GetBandCount() + 2; ++j)
            if (r.GetFilter(j).IsPending())
                return false;
        return !r.IsNamePending() && !r.IsLevelPending();
    };
    bool all = idle(program.GetInput(0)) && !program.GetInput(0).IsGatePending();
    for (int i = 0; i < outputs; ++i)
        all = all && idle(program.GetOutput(i)) && !program.GetOutput(i).IsLimiterPending();
    return all;
}

}  // namespace brevtest
