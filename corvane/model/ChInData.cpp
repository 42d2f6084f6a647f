#include "ChInData.h"

#include <cstddef>
#include <utility>

#include "ProgramRecord.h"

namespace corvane {

void CChInData::CopyFrom(const CChInData& other)
{
    for (std::size_t b = 0; b < bands.size(); ++b) {
        EqBand& to = bands[b];
        const EqBand& from = other.bands[b];
        to.bandwidth = from.bandwidth;
        to.gain = from.gain;
        to.frequency = from.frequency;
        to.frequencyValue = from.frequencyValue;
        to.slope = from.slope;
        to.type = from.type;
    }
    switchByte = other.switchByte;
    delay = other.delay;
    spareByte = other.spareByte;
    gain = other.gain;
    mute = other.mute;
    polarity = other.polarity;
    gateThreshold = other.gateThreshold;
}

void CChInData::LoadFromProgram(const InputProgramPart& part)
{
    name = part.name;
    mute = part.mute;
    polarity = part.polarity;
    switchByte = part.firstFlag;
    delay = part.delay;
    spareByte = part.secondFlag;
    gain = part.gain;
    gateThreshold = part.gateThreshold;
    for (std::size_t b = 0; b < bands.size(); ++b) {
        EqBand& to = bands[b];
        const ProgramBand& from = part.bands[b];
        to.frequency = from.frequency;
        to.gain = from.gain;
        to.bandwidth = static_cast<std::uint8_t>(from.bandwidth & 0xFF);
        to.slope = from.slope;
        to.type = from.type;
    }
}

void CChInData::Serialize(platform::CArchive& ar)
{
    if (ar.IsLoading()) {
        // Read into a copy so that a short archive leaves this record alone.
        CChInData loaded = *this;
        loaded.SerializeFields(ar);
        *this = std::move(loaded);
    } else {
        SerializeFields(ar);
    }
}

void CChInData::SerializeFields(platform::CArchive& ar)
{
    ar.Io(name);
    SerializeReservedAndBands(ar);
    ar.Io(delay);
    ar.Io(gain);
    ar.Io(mute);
    ar.Io(polarity);
    ar.Io(gateThreshold);
}

}  // namespace corvane
