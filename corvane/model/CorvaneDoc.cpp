#include "corvane/model/CorvaneDoc.h"

#include <cstddef>

#include "corvane/model/ChannelNames.h"
#include "platform/FileIo.h"

namespace corvane {

namespace {

using platform::CArchive;

void SerializeBands(CArchive& ar, std::array<ProgramBand, 6>& bands)
{
    for (ProgramBand& band : bands) {
        ar.Io(band.gain);
        ar.Io(band.frequency);
        ar.Io(band.bandwidth);
        ar.Io(band.slope);
        ar.Io(band.type);
    }
}

// The input gate threshold is not part of the file; loading keeps it.
void SerializeInput(CArchive& ar, InputProgramPart& part)
{
    SerializeBands(ar, part.bands);
    ar.Io(part.mute);
    ar.Io(part.polarity);
    ar.Io(part.delay);
    ar.Io(part.gain);
    ar.Io(part.firstFlag);
    ar.Io(part.secondFlag);
    SerializeChannelName(ar, part.name);
}

void SerializeOutput(CArchive& ar, OutputProgramPart& part)
{
    SerializeBands(ar, part.bands);
    ar.Io(part.mute);
    ar.Io(part.polarity);
    ar.Io(part.delay);
    // The gain is kept twice in a row; on loading the second copy wins.
    ar.Io(part.gain);
    ar.Io(part.gain);
    ar.Io(part.sourceMask);
    ar.Io(part.spareByte);
    // Type before slope here (the live-settings file has slope first).
    ar.Io(part.highPassFrequency);
    ar.Io(part.highPassType);
    ar.Io(part.highPassSlope);
    ar.Io(part.lowPassFrequency);
    ar.Io(part.lowPassType);
    ar.Io(part.lowPassSlope);
    ar.Io(part.limiterThreshold);
    ar.Io(part.limiterAttack);
    ar.Io(part.limiterRelease);
    SerializeChannelName(ar, part.name);
}

void SerializeProgram(CArchive& ar, ProgramRecord& program)
{
    ar.Io(program.programName);
    for (InputProgramPart& part : program.inputs)
        SerializeInput(ar, part);
    for (OutputProgramPart& part : program.outputs)
        SerializeOutput(ar, part);
}

void SerializeBank(CArchive& ar, CCorvaneDoc::ProgramBank& bank)
{
    for (ProgramRecord& program : bank)
        SerializeProgram(ar, program);
}

}  // namespace

ProgramRecord* CCorvaneDoc::GetProgram(int index)
{
    return index >= 0 && index < kProgramCount ? &programs_[static_cast<std::size_t>(index)] : nullptr;
}

const ProgramRecord* CCorvaneDoc::GetProgram(int index) const
{
    return index >= 0 && index < kProgramCount ? &programs_[static_cast<std::size_t>(index)] : nullptr;
}

void CCorvaneDoc::Serialize(CArchive& ar)
{
    settings_.Serialize(ar);  // all-or-nothing by itself
}

void CCorvaneDoc::SerializePrograms(CArchive& ar)
{
    if (ar.IsLoading()) {
        // Read the whole bank into a copy (which keeps the fields the file
        // does not carry) and commit only when every program was read.
        ProgramBank loaded = programs_;
        SerializeBank(ar, loaded);
        programs_ = std::move(loaded);
    } else {
        SerializeBank(ar, programs_);
    }
}

bool CCorvaneDoc::LoadLiveSettings(const platform::Bytes& bytes)
{
    const bool loaded =
        platform::LoadWholeArchive(bytes, settings_, [](CArchive& ar, CAudioData& settings) { settings.Serialize(ar); });
    wasLoaded_ = wasLoaded_ || loaded;
    return loaded;
}

platform::Bytes CCorvaneDoc::StoreLiveSettings() const
{
    CArchive ar;
    // Storing only reads the live settings.
    const_cast<CCorvaneDoc*>(this)->Serialize(ar);
    return ar.Buffer();
}

bool CCorvaneDoc::LoadPrograms(const platform::Bytes& bytes)
{
    return platform::LoadWholeArchive(bytes, programs_, SerializeBank);
}

platform::Bytes CCorvaneDoc::StorePrograms() const
{
    CArchive ar;
    // Storing only reads the bank.
    const_cast<CCorvaneDoc*>(this)->SerializePrograms(ar);
    return ar.Buffer();
}

bool CCorvaneDoc::LoadLiveSettingsFile(const QString& path)
{
    const auto bytes = platform::LoadBytes(path);
    return bytes && LoadLiveSettings(*bytes);
}

bool CCorvaneDoc::StoreLiveSettingsFile(const QString& path) const
{
    return platform::SaveBytes(path, StoreLiveSettings());
}

bool CCorvaneDoc::LoadProgramsFile(const QString& path)
{
    const auto bytes = platform::LoadBytes(path);
    return bytes && LoadPrograms(*bytes);
}

bool CCorvaneDoc::StoreProgramsFile(const QString& path) const
{
    return platform::SaveBytes(path, StorePrograms());
}

}  // namespace corvane
