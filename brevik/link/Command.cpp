#include "brevik/link/Command.h"

#include "brevik/link/ReplyMatch.h"
#include "brevik/model/BrevikFrames.h"

namespace brevik {

namespace {

constexpr platform::LinkTraits kTraits{platform::kBrevikFrameLayout, kSendPreamble, &AnswersRequest,
                                       "Brevik link"};

}  // namespace

CCommand::CCommand() : CLinkCore(kTraits) {}

void CCommand::OnReply(std::span<const std::uint8_t> frame, std::span<const std::uint8_t> payload)
{
    ParseReply({frame[1], frame[2], frame[3], frame[4], frame[5], frame[6], payload.size()}, payload);
}

// ---- Values ----

int CCommand::GetMeter(int i) const
{
    return i >= 0 && i < kLevelCount ? levels_[static_cast<std::size_t>(i)] : 0;
}

int CCommand::GetDeviceValue(int i) const
{
    return i >= 0 && i < kDeviceValueCount ? deviceValues_[static_cast<std::size_t>(i)] : 0;
}

platform::ByteString CCommand::GetProgramName(int slot) const
{
    return slot >= 0 && slot < kProgramNameSlots ? programNames_[static_cast<std::size_t>(slot)]
                                                 : platform::ByteString();
}

}  // namespace brevik
