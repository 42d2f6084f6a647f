/*
 * Builds the link engine on the links' shared core with the Brevik frame layout, the send preamble
 * and AnswersRequest as its matcher. The core hands each checked frame to OnReply and calls
 * ForgetLink when the link changes; the parsers write the stores that the bounded getters here
 * read, which give 0 or empty for an index outside their range.
 */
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
    // Bytes 1 to 6 of the frame fill Header in field order: type, id or status, b3, block, code
    // and parameter. The length is the payload's own size, not a header byte.
    ParseReply({frame[1], frame[2], frame[3], frame[4], frame[5], frame[6], payload.size()}, payload);
}

void CCommand::ForgetLink()
{
    received_ = CAudio_Data();
    sourceRead_ = false;
    inputsRead_.fill(false);
    outputsRead_.fill(false);
    programNames_.fill({});
    pairText1_.clear();
    pairText2_.clear();
    levels_.fill(0);
    // The temperature goes back to 21, not 0, matching a fresh engine.
    temperature_ = kDefaultTemperature;
    protection_ = 0;
    deviceValues_.fill(0);
    lengthErrorShown_ = false;
}

bool CCommand::FromLinkedDevice(const Header& h) const
{
    // With no id set, every device is accepted. Otherwise byte 2 must match, or the reply must
    // answer the written head.
    return !deviceId_ || h.idOrStatus == *deviceId_ || AnsweredHead();
}

bool CCommand::HasRead(int block, int code) const
{
    // A negative code would wrap here, so each case tests code >= 0 before indexing.
    const auto at = static_cast<std::size_t>(code);
    switch (block) {
    case BLOCK_SYSTEM: return code == SYS_SOURCE && sourceRead_;
    case BLOCK_INPUT: return code >= 0 && at < inputsRead_.size() && inputsRead_[at];
    case BLOCK_OUTPUT: return code >= 0 && at < outputsRead_.size() && outputsRead_[at];
    default: return false;
    }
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
