// Reply handling of the link engine: every checked frame goes by its type to
// the queue and by its block to a parser, which writes what the device sent
// into the received program or the engine's own stores and tells the view.
// Parsers read only what the payload holds and store only what the tables
// hold.

#include <algorithm>
#include <cstdint>

#include "brevik/link/Command.h"
#include "brevik/model/BrevikFrames.h"
#include "brevik/model/BrevikMessages.h"

namespace brevik {

namespace {

// Reads a payload front to back, 16-bit values low byte first. The callers
// check the payload's length first; a read past its end gives 0 all the same.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> p) : p_(p) {}
    unsigned U8()
    {
        const unsigned v = at_ < p_.size() ? p_[at_] : 0u;
        ++at_;
        return v;
    }
    unsigned U16()
    {
        const unsigned lo = U8();
        return lo | (U8() << 8);
    }
    void Skip(std::size_t n) { at_ += n; }

private:
    std::span<const std::uint8_t> p_;
    std::size_t at_ = 0;
};

int AtMost(unsigned v, int hi)
{
    return static_cast<int>(std::min<unsigned>(v, static_cast<unsigned>(hi)));
}

int Hertz(unsigned v)
{
    return static_cast<int>(std::clamp<unsigned>(v, kMinFrequency, kMaxFrequency));
}

std::uint8_t NonZeroIsOne(unsigned v)
{
    return v != 0 ? 1 : 0;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

platform::ByteString TrimRight(platform::ByteString s)
{
    while (!s.empty() && IsBlank(s.back()))
        s.pop_back();
    return s;
}

// A device text: `keep` bytes from the payload at `at`, each byte below 0x20
// or above 0x7F as a space, trailing blanks removed.
platform::ByteString DeviceText(std::span<const std::uint8_t> p, std::size_t at, std::size_t keep)
{
    platform::ByteString s;
    for (std::size_t i = at; i < at + keep && i < p.size(); ++i) {
        const std::uint8_t b = p[i];
        s.push_back(b < 0x20 || b > 0x7F ? ' ' : static_cast<char>(b));
    }
    return TrimRight(std::move(s));
}

// The six bands, the high-pass and the low-pass of a channel dump, in order,
// with the bounds the device's values are held to.
void ReadFilters(Reader& r, CChannelRecord& ch)
{
    for (int k = 0; k < ch.GetFilterCount() - 2; ++k) {
        CFilter& f = ch.GetFilter(k);
        f.SetFrequency(Hertz(r.U16()));
        f.SetGainIndex(AtMost(r.U16(), kMaxEqGainIndex));
        f.SetBandwidthIndex(AtMost(r.U16(), kMaxBandwidthIndex));
        f.SetSlope(AtMost(r.U8(), kMaxShelfSlope));
        f.SetType(AtMost(r.U8(), kMaxBandType));
    }
    for (CFilter* f : {&ch.GetHighPass(), &ch.GetLowPass()}) {
        f->SetFrequency(Hertz(r.U16()));
        f->SetAlignment(AtMost(r.U8(), kMaxAlignment));
        f->SetSlope(AtMost(r.U8(), kMaxCrossoverSlope));
    }
}

// Payload lengths below which a system reply does not carry its layout.
constexpr std::size_t kProgramNameLength = 14;
constexpr std::size_t kTextBlockField = 27;
constexpr std::size_t kTextBlockKeep = 26;
constexpr std::size_t kTextBlockLength = 4 * kTextBlockField;
constexpr std::size_t kShortTextField = 7;
constexpr std::size_t kShortTextKeep = 6;
constexpr std::size_t kTextPairLength = 13;
constexpr unsigned kMaxDeviceValue = 23;

}  // namespace

void CCommand::ParseReply(const Header& h, std::span<const std::uint8_t> payload)
{
    switch (h.type) {
    case REPLY_STATUS:
        if (h.idOrStatus == 0)
            Notify(GetWindow(), WM_DEVICE_ID_CHANGED);  // the handler may empty the queue
        else if (AnswersIdWrite())
            Notify(GetWindow(), WM_DEVICE_ID_KEPT, h.idOrStatus);  // the id the device kept
        RemoveAnsweredHead();
        break;
    case REPLY_ACK:
        RemoveAnsweredHead();
        break;
    case REPLY_DATA:
        switch (h.block) {
        case BLOCK_INPUT:
        case BLOCK_OUTPUT:
            // A dump is the device's word only as the answer to the read in
            // flight; a late one, a repeated one or one nobody asked for
            // would put old values over the read's and is dropped. A dump
            // of another length is not this layout and answers nothing: the
            // read is asked again, and the box says so once per link.
            if (!AnsweredHead()) {
                const int channels = h.block == BLOCK_INPUT ? received_.GetInRoute().GetCount()
                                                            : received_.GetOutRoute().GetCount();
                if (h.payloadLength != kChannelDumpPayload && h.code < static_cast<unsigned>(channels) &&
                    FromLinkedDevice(h) && !lengthErrorShown_) {
                    lengthErrorShown_ = true;
                    DeferBox(QString::fromUtf8(kTextInputLengthError), platform::kLinkBoxOk);
                }
                break;
            }
            if (h.block == BLOCK_INPUT)
                ParseInputReply(h, payload);
            else
                ParseOutputReply(h, payload);
            break;
        case BLOCK_SYSTEM:
            // Another device's report on a shared line is not this link's.
            if (FromLinkedDevice(h))
                ParseSystemReply(h, payload);
            break;
        default: break;  // nothing to store; answered all the same if this was asked for
        }
        RemoveAnsweredHead();
        break;
    default:
        break;  // not a reply of ours: the head stays
    }
}

void CCommand::ParseInputReply(const Header& h, std::span<const std::uint8_t> payload)
{
    if (h.code >= static_cast<unsigned>(received_.GetInRoute().GetCount()))
        return;
    if (payload.size() != kChannelDumpPayload)
        return;  // answers nothing (ReplyMatch.h)
    CAudio_InData& in = received_.GetInput(static_cast<int>(h.code));
    Reader r(payload);
    ReadFilters(r, in);
    in.SetGateThreshold(static_cast<std::uint8_t>(r.U8()));
    in.SetGateAttack(static_cast<std::uint8_t>(r.U8()));
    in.SetGateRelease(static_cast<std::uint8_t>(r.U8()));
    r.Skip(5);
    in.SetOn(NonZeroIsOne(r.U8()));
    in.SetPolarity(NonZeroIsOne(r.U8()));
    in.SetDelay(AtMost(r.U16(), kMaxDelayIndex));
    // The input's gain is stored as the device sent it.
    in.SetGain(static_cast<int>(r.U16()));
    in.SetLevelAux(NonZeroIsOne(r.U8()));
    in.SetTailByte(static_cast<int>(r.U8()));
    inputsRead_.at(h.code) = true;
}

void CCommand::ParseOutputReply(const Header& h, std::span<const std::uint8_t> payload)
{
    if (h.code >= static_cast<unsigned>(received_.GetOutRoute().GetCount()))
        return;
    if (payload.size() != kChannelDumpPayload)
        return;  // answers nothing (ReplyMatch.h)
    CAudio_OutData& out = received_.GetOutput(static_cast<int>(h.code));
    Reader r(payload);
    ReadFilters(r, out);
    out.SetLimiterThreshold(AtMost(r.U16(), kMaxLimiterThreshold));
    out.SetLimiterAttack(static_cast<std::uint8_t>(AtMost(r.U8(), kMaxLimiterAttack)));
    out.SetLimiterRelease(static_cast<std::uint8_t>(AtMost(r.U8(), kMaxLimiterRelease)));
    r.Skip(4);
    out.SetOn(NonZeroIsOne(r.U8()));
    out.SetPolarity(NonZeroIsOne(r.U8()));
    out.SetDelay(AtMost(r.U16(), kMaxDelayIndex));
    out.SetGain(AtMost(r.U16(), kMaxChannelGainIndex));
    out.SetLevelAux(static_cast<std::uint8_t>(r.U8()));
    outputsRead_.at(h.code) = true;

    // Only the answer to the read-back's own last request completes it.
    const platform::CSendData* asked = AnsweredHead();
    if (static_cast<int>(h.code) == readbackOutputs_ - 1 && asked && asked->IsLastReadback())
        Notify(GetWindow(), WM_READBACK_COMPLETE);
}

bool CCommand::AnswersIdWrite() const
{
    const platform::CSendData* asked = AnsweredHead();
    if (!asked)
        return false;
    const platform::Bytes& f = asked->GetBytes();
    return f.size() > kBrevikHeaderSize && f[kBrevikTypeIndex] == DIR_WRITE && f[kBrevikBlockIndex] == BLOCK_SYSTEM &&
           f[kBrevikCodeIndex] == SYS_DEVICE_ID;
}

void CCommand::ParseSystemReply(const Header& h, std::span<const std::uint8_t> p)
{
    const std::size_t n = p.size();
    switch (h.code) {
    case SYS_PROGRAM_NAME: {
        if (n != kProgramNameLength)
            DeferBox(QString::fromUtf8(kTextDataLengthError), platform::kLinkBoxOk);
        if (n < kProgramNameLength || h.b3 >= static_cast<unsigned>(kProgramNameSlots))
            break;
        const platform::ByteString name = DeviceText(p, 0, kProgramNameLength);
        programNames_[h.b3] = name;
        if (h.b3 == 0)
            received_.SetProgramName(name);
        break;
    }
    case SYS_SOURCE:
        // Part of the read-back: only the answer to the source read counts.
        if (n >= 1 && AnsweredHead()) {
            received_.SetSource(p[0]);
            sourceRead_ = true;
        }
        break;
    case SYS_VALUES: {
        if (n > static_cast<std::size_t>(kDeviceValueCount))
            DeferBox(QString::fromUtf8(kTextDataLengthError), platform::kLinkBoxOk);
        const std::size_t count = std::min<std::size_t>(n, kDeviceValueCount);
        for (std::size_t i = 0; i < count; ++i)
            deviceValues_[i] = static_cast<int>(std::min<unsigned>(p[i], kMaxDeviceValue));
        break;
    }
    case SYS_LEVELS: {
        const std::size_t count = std::min<std::size_t>(n, kLevelCount);
        for (std::size_t i = 0; i < count; ++i) {
            // 0..5 and 10..15 are lamp states; 6..9 read as 5, above 15 as 15.
            const int v = p[i];
            levels_[i] = v >= 10 ? std::min(v, 15) : std::min(v, 5);
        }
        Notify(GetWindow(), WM_LEVELS_UPDATED);
        break;
    }
    case SYS_VALUE_B:
        if (n >= 1)
            received_.SetDeviceValueB(p[0]);
        break;
    case SYS_TEMPERATURE:
        if (n != kTemperaturePayload)
            break;
        temperature_ = p[0];
        protection_ = p[1];
        Notify(GetWindow(), WM_TEMPERATURE_RECEIVED);
        break;
    case SYS_TEXTS_HIGH:
    case SYS_TEXTS_LOW: {
        if (n < kTextBlockLength)
            break;
        const int first = h.code == SYS_TEXTS_LOW ? 1 : 5;
        for (std::size_t k = 0; k < 4; ++k)
            received_.SetDeviceText(first + static_cast<int>(k),
                                    DeviceText(p, k * kTextBlockField, kTextBlockKeep));
        break;
    }
    case SYS_TEXT_SHORT:
        if (n >= kShortTextField)
            received_.SetDeviceText(9, DeviceText(p, 0, kShortTextKeep));
        break;
    case SYS_BYTE_PAIR:
        if (n >= 2) {
            received_.SetDeviceValueA(p[0]);
            received_.SetDeviceValueC(p[1]);
        }
        break;
    case SYS_BYTE:
        if (n >= 1)
            received_.SetDeviceValueC(p[0]);
        break;
    case SYS_TEXT_PAIR:
        if (n >= kTextPairLength) {
            platform::ByteString first(p.begin(), p.begin() + 4);
            first.append(p.begin() + 8, p.begin() + 13);
            pairText1_ = TrimRight(std::move(first));
            pairText2_ = TrimRight(platform::ByteString(p.begin() + 4, p.begin() + 8));
        }
        break;
    default:
        break;
    }
}

}  // namespace brevik
