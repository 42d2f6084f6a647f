// Command-frame builders and next-change schedulers of CAudioData under the
// names of their family. One set of builders serves both families
// (FrameFamily.cpp); the input-source and program-name frames, which have a
// single layout, are built here.

#include "corvane/model/AudioData.h"
#include "corvane/model/Frames.h"
#include "corvane/model/FrameFamily.h"

namespace corvane {

using FramePtr = CAudioData::FramePtr;

// ---- both families ----

// Builder##Compact and Builder##Wide: the family's one Builder under the
// names the family-specific code and the frame tests use.
#define CORVANE_FAMILY_NAMES(Builder, Params, Args, Qualifier)                                  \
    FramePtr CAudioData::Builder##Compact Params Qualifier { return CompactFamily().Builder Args; } \
    FramePtr CAudioData::Builder##Wide Params Qualifier { return WideFamily().Builder Args; }

CORVANE_FAMILY_NAMES(BuildInputBandFrame, (int input, int band), (*this, input, band), )
CORVANE_FAMILY_NAMES(BuildInputGeneralFrame, (int input), (*this, input), )
CORVANE_FAMILY_NAMES(BuildInputBlockFrame, (int input, int program), (*this, input, program), )
CORVANE_FAMILY_NAMES(BuildOutputBandFrame, (int output, int band), (*this, output, band), )
CORVANE_FAMILY_NAMES(BuildOutputGeneralFrame, (int output), (*this, output), )
CORVANE_FAMILY_NAMES(BuildCrossoverFrame, (int output), (*this, output), )
CORVANE_FAMILY_NAMES(BuildLimiterFrame, (int output), (*this, output), )
CORVANE_FAMILY_NAMES(BuildOutputBlockFrame, (int output, int program), (*this, output, program), )
CORVANE_FAMILY_NAMES(BuildMeterPoll, (), (*this), const)
CORVANE_FAMILY_NAMES(BuildQueryChannel, (int channel, int program), (*this, channel, program), const)
CORVANE_FAMILY_NAMES(BuildReadProgramRequest, (int channel, int program), (*this, channel, program), const)
CORVANE_FAMILY_NAMES(BuildReadProgramName, (int program), (program), const)
CORVANE_FAMILY_NAMES(NextChangedFrame, (), (*this), )

#undef CORVANE_FAMILY_NAMES

FramePtr CAudioData::BuildGateFrameWide(int input)
{
    return WideFamily().BuildGateFrame(*this, input);
}

// ---- single-layout frames ----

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
