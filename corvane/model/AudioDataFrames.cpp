// The command frames of CAudioData with a single layout: the input-source
// and program-name frames. Every other frame is its family's
// (FrameFamily.cpp).

#include "corvane/model/AudioData.h"
#include "corvane/model/Frames.h"

namespace corvane {

using FramePtr = CAudioData::FramePtr;

FramePtr CAudioData::BuildReadInputSource() const
{
    return MakeSendData(CMD_READ_SOURCE, deviceId, 0, 0, 0, platform::Bytes{0});
}

FramePtr CAudioData::BuildWriteInputSource() const
{
    return MakeSendData(CMD_WRITE_SOURCE, deviceId, 0, 0, 0, platform::Bytes{inputSource});
}

FramePtr CAudioData::BuildProgramNameFrame(int program) const
{
    return MakeSendData(CMD_STORE, deviceId, program, kNameChannel, 0, ProgramNameField(programName));
}

}  // namespace corvane
