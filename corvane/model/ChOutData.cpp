#include "ChOutData.h"

#include <cstddef>
#include <utility>

#include "ProgramRecord.h"

namespace corvane {

namespace {
// Output names travel in the live-settings file as their first 4 bytes.
constexpr std::size_t kArchivedNameBytes = 4;
}  // namespace

void CChOutData::CopyFrom(const CChOutData& other)
{
    for (std::size_t b = 0; b < bands.size(); ++b) {
        EqBand& to = bands[b];
        const EqBand& from = other.bands[b];
        to.bandwidth = from.bandwidth;
        to.gain = from.gain;
        to.frequency = from.frequency;
        to.slope = from.slope;
        to.type = from.type;
    }
    highPassFrequency = other.highPassFrequency;
    highPassType = other.highPassType;
    highPassSlope = other.highPassSlope;
    lowPassFrequency = other.lowPassFrequency;
    lowPassType = other.lowPassType;
    lowPassSlope = other.lowPassSlope;
    limiterThreshold = other.limiterThreshold;
    limiterAttack = other.limiterAttack;
    limiterRelease = other.limiterRelease;
    delay = other.delay;
    gain = other.gain;
    sourceMask = other.sourceMask;
    mute = other.mute;
    polarity = other.polarity;
}

void CChOutData::LoadFromProgram(const OutputProgramPart& part)
{
    name = part.name;
    mute = part.mute;
    polarity = part.polarity;
    delay = part.delay;
    gain = part.gain;
    sourceMask = part.sourceMask;
    limiterThreshold = part.limiterThreshold;
    limiterAttack = part.limiterAttack;
    limiterRelease = part.limiterRelease;
    for (std::size_t b = 0; b < bands.size(); ++b) {
        EqBand& to = bands[b];
        const ProgramBand& from = part.bands[b];
        to.frequency = from.frequency;
        to.gain = from.gain;
        to.bandwidth = static_cast<std::uint8_t>(from.bandwidth & 0xFF);
        to.slope = from.slope;
        to.type = from.type;
    }
    highPassFrequency = part.highPassFrequency;
    highPassSlope = part.highPassSlope;
    highPassType = part.highPassType;
    lowPassFrequency = part.lowPassFrequency;
    lowPassSlope = part.lowPassSlope;
    lowPassType = part.lowPassType;
}

void CChOutData::Serialize(platform::CArchive& ar)
{
    if (ar.IsLoading()) {
        // Read into a copy so that a short archive leaves this record alone.
        CChOutData loaded = *this;
        loaded.SerializeFields(ar);
        *this = std::move(loaded);
    } else {
        SerializeFields(ar);
    }
}

void CChOutData::SerializeFields(platform::CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteString(name.substr(0, kArchivedNameBytes));
    } else {
        name = ar.ReadString();
    }
    SerializeReservedAndBands(ar);
    ar.Io(delay);
    ar.Io(gain);
    ar.Io(sourceMask);
    ar.Io(mute);
    ar.Io(polarity);
    ar.Io(highPassFrequency);
    ar.Io(highPassSlope);
    ar.Io(highPassType);
    ar.Io(lowPassFrequency);
    ar.Io(lowPassSlope);
    ar.Io(lowPassType);
    ar.Io(limiterThreshold);
    ar.Io(limiterAttack);
    ar.Io(limiterRelease);
    ar.Io(reserved3);
}

}  // namespace corvane
