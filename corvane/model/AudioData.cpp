/*
 * Carries each whole-model operation out over all four input and eight output records: changed
 * flags, user marks, program loads and the ".dia" archive. LoadFromProgramKeepingUserValues copies
 * the whole model, loads the program over it, then lets each record take back its user-marked
 * fields from that copy. Serialize reads into copies of both routes and commits them only when
 * both reads succeed.
 */
#include "corvane/model/AudioData.h"

#include <cstddef>
#include <utility>

namespace corvane {

void CAudioData::SetAllChanged(int v)
{
    for (CChInData& in : inputs) {
        // Inputs have no crossover or limiter flags, so only their general and band flags are set.
        in.SetGeneralChanged(v);
        for (EqBand& band : in.bands)
            band.changed = v;
    }
    for (CChOutData& out : outputs) {
        out.SetCrossoverChanged(v);
        out.SetLimiterChanged(v);
        out.SetGeneralChanged(v);
        for (EqBand& band : out.bands)
            band.changed = v;
    }
}

void CAudioData::MarkUserSettings()
{
    for (CChInData& in : inputs)
        in.MarkUserSettings();
    for (CChOutData& out : outputs)
        out.MarkUserSettings();
}

void CAudioData::ClearUserMarks()
{
    // Differs from ClearChannelMarks only in also dropping the input-source mark.
    sourceUserMarked_ = false;
    ClearChannelMarks();
}

void CAudioData::ClearChannelMarks()
{
    for (CChInData& in : inputs)
        in.ClearUserMarks();
    for (CChOutData& out : outputs)
        out.ClearUserMarks();
}

void CAudioData::LoadFromProgram(const ProgramRecord& record)
{
    programName = record.programName;
    for (int i = 0; i < CInDataRoute::kCount; ++i)
        inputs.GetAt(i)->LoadFromProgram(record.inputs[static_cast<std::size_t>(i)]);
    for (int i = 0; i < COutDataRoute::kCount; ++i)
        outputs.GetAt(i)->LoadFromProgram(record.outputs[static_cast<std::size_t>(i)]);
}

void CAudioData::LoadFromProgramKeepingUserValues(const ProgramRecord& record)
{
    // The copy has to come before LoadFromProgram overwrites the records. It is where the user's
    // values and marks are still found afterwards.
    const CAudioData before = *this;
    LoadFromProgram(record);
    for (int i = 0; i < CInDataRoute::kCount; ++i)
        inputs.GetAt(i)->KeepUserValues(*before.GetInput(i));
    for (int i = 0; i < COutDataRoute::kCount; ++i)
        outputs.GetAt(i)->KeepUserValues(*before.GetOutput(i));
}

void CAudioData::Serialize(platform::CArchive& ar)
{
    if (ar.IsLoading()) {
        // Both routes are read before either is committed, so a short file
        // leaves the whole model as it was.
        CInDataRoute loadedInputs = inputs;
        COutDataRoute loadedOutputs = outputs;
        loadedInputs.Serialize(ar);
        loadedOutputs.Serialize(ar);
        // Both moves come after both reads, so an ArchiveError from either read skips them.
        inputs = std::move(loadedInputs);
        outputs = std::move(loadedOutputs);
    } else {
        inputs.Serialize(ar);
        outputs.Serialize(ar);
    }
}

}  // namespace corvane
