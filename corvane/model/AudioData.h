#pragma once
// The live settings of one Corvane processor: four input and eight output
// records, the device id every built frame carries, the Wide models' input
// source and the name of the running program. Its archive is the ".dia"
// live-settings file.
//
// It builds no frames: every command frame and the next-change scheduler
// are the model's CFrameFamily's (FrameFamily.h).

#include <cstdint>
#include <memory>

#include "corvane/model/ChInData.h"
#include "corvane/model/ChOutData.h"
#include "corvane/model/DataRoute.h"
#include "corvane/model/ProgramRecord.h"
#include "platform/Archive.h"
#include "platform/SendData.h"

namespace corvane {

class CAudioData {
public:
    CInDataRoute inputs;            // the four inputs, index = channel number 0..3
    COutDataRoute outputs;          // the eight outputs, index i = channel number i + 4
    int deviceId = 1;               // byte [2] of every frame built here
    std::uint8_t inputSource = 0;   // Wide models: 0 analog, 1 digital
    int sourceChanged = 0;          // the input source must be sent (Wide scheduler only)
    platform::ByteString programName; // name of the device's running program

    CAudioData() = default;

    // Input 0..3 / output 0..7, or nullptr for any other index.
    CChInData* GetInput(int i) { return inputs.GetAt(i); }
    const CChInData* GetInput(int i) const { return inputs.GetAt(i); }
    CChOutData* GetOutput(int i) { return outputs.GetAt(i); }
    const CChOutData* GetOutput(int i) const { return outputs.GetAt(i); }

    void SetDeviceId(int id) { deviceId = id; }
    int GetDeviceId() const { return deviceId; }
    void SetProgramName(const platform::ByteString& text) { programName = text; }
    const platform::ByteString& GetProgramName() const { return programName; }
    void SetSourceChanged(int v) { sourceChanged = v; }
    int GetSourceChanged() const { return sourceChanged; }

    // The user's marks (see CChannelData::MarkUser): the input source a
    // user's commit wrote, and the marks of every record. A link's start
    // clears them all, as it clears the changed flags.
    void MarkUserSource() { sourceUserMarked_ = true; }
    bool IsSourceUserMarked() const { return sourceUserMarked_; }
    // What a program recall marks in all twelve records (their
    // MarkUserSettings).
    void MarkUserSettings();
    void ClearUserMarks();
    // The records' marks only; the input source keeps its mark.
    void ClearChannelMarks();

    // Every flag the scheduler sends group by group := v: per input its
    // general and six band flags; per output its crossover, limiter, general
    // and six band flags. Whole-channel, gate and source flags are untouched.
    void SetAllChanged(int v);

    // Program name and all twelve channels from a stored program; no flag is
    // raised.
    void LoadFromProgram(const ProgramRecord& record);
    // As LoadFromProgram, but each field a user's commit marked since the
    // marks were last cleared keeps the user's value: a recall from the
    // device over which the user edited (or recalled a program from the PC)
    // while its reads were on the line. A kept name the program does not
    // have raises its channel's whole-channel flag.
    void LoadFromProgramKeepingUserValues(const ProgramRecord& record);

    // The ".dia" archive: inputs 0..3, then outputs 0..7, nothing else.
    // Loading is all-or-nothing: on a short or damaged archive ArchiveError
    // is thrown and the model is unchanged. Device id, input source, program
    // name and the flags are never archived and survive loading.
    void Serialize(platform::CArchive& ar);

private:
    bool sourceUserMarked_ = false;
};

}  // namespace corvane
