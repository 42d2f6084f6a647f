/*
 * Copies, loads and archives one input record. Serialize reads into a copy through SerializeFields
 * and moves it over the record only if the whole read succeeds. The order of SerializeFields is
 * the layout of the input in the file.
 */
#include "corvane/model/ChInData.h"

#include <cstddef>
#include <utility>

#include "corvane/model/ChannelNames.h"
#include "corvane/model/ProgramRecord.h"

namespace corvane {

void CChInData::CopyFrom(const CChInData& other)
{
    // Inputs copy the band frequency values as well; outputs do not.
    for (std::size_t b = 0; b < bands.size(); ++b)
        bands[b].CopySettingsFrom(other.bands[b], /*withFrequencyValue=*/true);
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
    // The program part's first flag becomes the switch byte and its second flag becomes the spare
    // byte.
    switchByte = part.firstFlag;
    delay = part.delay;
    spareByte = part.secondFlag;
    gain = part.gain;
    gateThreshold = part.gateThreshold;
    for (std::size_t b = 0; b < bands.size(); ++b)
        bands[b].LoadFromProgram(part.bands[b]);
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
    // The input's name is archived without the 4-byte limit outputs have. Switch byte, spare byte
    // and gate values A..E are not archived.
    SerializeChannelName(ar, name);
    SerializeReservedAndBands(ar);
    ar.Io(delay);
    ar.Io(gain);
    ar.Io(mute);
    ar.Io(polarity);
    ar.Io(gateThreshold);
}

}  // namespace corvane
