#include "corvane/link/Connect.h"

#include "corvane/link/ReplyMatch.h"
#include "corvane/model/DeviceIds.h"
#include "corvane/model/FrameFamily.h"
#include "corvane/model/Frames.h"

namespace corvane {

namespace {

// Three 0xFF bytes go ahead of every frame written.
constexpr std::array<std::uint8_t, 3> kSendPreamble{0xFF, 0xFF, 0xFF};

constexpr platform::LinkTraits kTraits{platform::kCorvaneFrameLayout, kSendPreamble, &AnswersRequest,
                                       "Corvane link"};

}  // namespace

CConnect::CConnect(const ModelDescriptor& model)
    : CLinkCore(kTraits),
      model_(model),
      family_(FrameFamilyOf(model)),
      channelFrameCount_(model.channelFrameCount)
{
    // The received program starts from the link's own defaults, which are
    // not the document's: inputs and outputs muted and inverted, no delay,
    // band gain 300, a high-pass at 20 and a low-pass at 240 of type 2.
    for (InputProgramPart& in : program_.inputs) {
        in.mute = 1;
        in.polarity = 1;
        in.delay = 0;
        in.gain = 400;
        in.firstFlag = 0;
        in.secondFlag = 0;
        in.name.clear();
        for (ProgramBand& band : in.bands)
            band = ProgramBand{300, 136, 0, 0, 0};
    }
    for (OutputProgramPart& out : program_.outputs) {
        out.mute = 1;
        out.polarity = 1;
        out.delay = 0;
        out.gain = 240;
        out.sourceMask = 1;
        out.spareByte = 0;
        for (ProgramBand& band : out.bands)
            band = ProgramBand{300, 136, 0, 0, 0};
        out.highPassFrequency = 20;
        out.highPassType = 2;
        out.highPassSlope = 0;
        out.lowPassFrequency = 240;
        out.lowPassType = 2;
        out.lowPassSlope = 0;
        out.limiterThreshold = 80;
        out.limiterAttack = 0;
        out.limiterRelease = 0;
        out.name.clear();
    }
    program_.programName.clear();
    FoundIdTable::Clear();
}

void CConnect::OnReply(std::span<const std::uint8_t> frame, std::span<const std::uint8_t> payload)
{
    Dispatch({frame[1], frame[2], frame[3], frame[4], frame[5], frame[kLengthIndex]}, payload);
}

int CConnect::GetMeter(int i) const
{
    return ReportedMeter(i).value_or(0);
}

std::optional<int> CConnect::ReportedMeter(int i) const
{
    if (i < 0 || i >= kLevelCount)
        return std::nullopt;
    return levels_[static_cast<std::size_t>(i)];
}

}  // namespace corvane
