/*
 * Copies, loads and archives one output record. CopyFrom and LoadFromProgram are plain field
 * assignments, so their order does not matter. In SerializeFields, by contrast, the order is the
 * output's layout in the file, and the name is cut to its first 4 bytes. Serialize reads into a
 * copy and moves it over the record only after the whole read succeeds.
 */
#include "corvane/model/ChOutData.h"

#include <cstddef>
#include <utility>

#include "corvane/model/ChannelNames.h"
#include "corvane/model/ProgramRecord.h"

namespace corvane {

namespace {
// Output names travel in the live-settings file as at most their first 4
// bytes, cut at a whole character.
constexpr std::size_t kArchivedNameBytes = 4;
}  // namespace

void CChOutData::CopyFrom(const CChOutData& other)
{
    // false: each output keeps its own band frequency values; only inputs copy them.
    for (std::size_t b = 0; b < bands.size(); ++b)
        bands[b].CopySettingsFrom(other.bands[b], /*withFrequencyValue=*/false);
    // Crossover and limiter are copied as well; reserved3 is not, so it keeps its value.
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
    for (std::size_t b = 0; b < bands.size(); ++b)
        bands[b].LoadFromProgram(part.bands[b]);
    // reserved3 is not in the program part and keeps its value; in the archive it is the only
    // source of that field.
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
    // Eight spaces, the name a new record gets, are archived as four spaces.
    SerializeChannelName(ar, name, kArchivedNameBytes);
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
    // reserved3 comes last and exists only in the archive, so it has to stay at the end of the
    // layout.
    ar.Io(reserved3);
}

}  // namespace corvane
