#pragma once

// Corvane's channels at the longest values their dialogs' fields hold, for
// the checks and pictures of texts that must fit.

#include <cstdint>

#include "corvane/model/AudioData.h"
#include "corvane/model/ChannelScales.h"
#include "corvane/model/ModelKind.h"

namespace testsupport {

// Out1 at the top of every crossover, limiter and delay range, its bands at
// the top of the frequency range and the bottom of the gain; In1 at its
// longest delay and lowest gate.
inline void SetLongestValues(corvane::CAudioData& audio, bool wide)
{
    using namespace corvane;
    const auto delay =
        static_cast<std::uint16_t>(DelayStepMax(wide ? ProtocolVariant::Wide : ProtocolVariant::Compact));
    CChOutData& out1 = *audio.GetOutput(0);
    out1.highPassFrequency = out1.lowPassFrequency = wide ? 20000 : 240;
    out1.highPassSlope = out1.lowPassSlope = 3;
    out1.limiterThreshold = 0;
    out1.limiterAttack = kAttackMax;
    out1.limiterRelease = kReleaseMax;
    out1.delay = delay;
    for (int b = 0; b < 6; ++b) {
        out1.bands[b].frequency = static_cast<std::uint16_t>(wide ? 20000 - 1111 * b : 240 - b);
        out1.bands[b].gain = 0;
        out1.bands[b].bandwidth = static_cast<std::uint8_t>(20 + b);
    }
    audio.GetInput(0)->delay = delay;
    audio.GetInput(0)->gateThreshold = 0;
}

}  // namespace testsupport
