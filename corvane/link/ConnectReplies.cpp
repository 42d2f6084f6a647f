// Reply handling of the link: every checked frame from the device goes by
// its command byte and the link's frame family to one handler, which writes
// what the device sent into the live model or into the link's stores, takes
// the answered request off the queue and tells the panel (or the connection
// dialog) when a read is complete. A reply that carries settings or names
// is taken only from the request it answers, the head that was written: a
// late second copy of a reply (the request was written again while the
// first was on its way) finds another head and is dropped. Replies never
// raise changed flags: what came from the device is not sent back to it.
// Nor do they lower one: a live reply leaves alone each field the user
// marked since the link started, so that the edit goes to the device once
// the read is over, and gives the device's values to every other field (see
// TakeDeviceValues of the records).

#include <algorithm>
#include <array>
#include <cstdint>

#include "corvane/link/Connect.h"
#include "corvane/model/DeviceIds.h"
#include "corvane/model/FrameFamily.h"
#include "corvane/model/Frames.h"
#include "corvane/model/ModelTable.h"
#include "corvane/model/CorvaneMessages.h"

namespace corvane {

namespace {

// ---- Range limits of stored values ----

// Values below lo are raised to lo, values above hi lowered to hi.
struct Range {
    unsigned lo = 0;
    unsigned hi = 0xFFFFFFFFu;
    unsigned operator()(unsigned v) const { return std::clamp(v, lo, hi); }
};

constexpr Range kAny{};
constexpr Range kHertz{20, 20000};
constexpr Range Max(unsigned hi) { return {0, hi}; }

// What each field of a channel reply is limited to. Inputs use the fields up
// to bandType.
struct Limits {
    Range gain, delay, bandGain, bandFrequency, bandwidth, bandSlope, bandType;
    Range crossoverFrequency, crossoverType, crossoverSlope;
    Range limiterThreshold, limiterAttack, limiterRelease;
};

enum class ReplyKind { Live, Program, ReadProgram };

// The limits of one family, reply kind and channel side.
const Limits& LimitsFor(bool wide, ReplyKind kind, bool input)
{
    // The live Compact output keeps its channel gain, slopes and limiter as
    // the device sent them; its input band frequency is a single byte that
    // is still held to the grid.
    static const Limits kCompactLiveIn{Max(240), kAny, kAny, Max(240), Max(59), Max(2), Max(2),
                                       kAny, kAny, kAny, kAny, kAny, kAny};
    static const Limits kCompactLiveOut{kAny, kAny, kAny, Max(240), Max(59), kAny, Max(2),
                                        Max(240), Max(2), Max(4), kAny, kAny, kAny};
    static const Limits kCompactProgram{Max(240), Max(2555), Max(400), Max(240), Max(59), Max(1), Max(2),
                                        Max(240), Max(2), Max(3), Max(80), Max(106), Max(5)};
    static const Limits kWideLiveIn{Max(560), kAny, kAny, kHertz, kAny, kAny, Max(2),
                                    kAny, kAny, kAny, kAny, kAny, kAny};
    static const Limits kWideLiveOut{Max(560), kAny, kAny, kHertz, kAny, kAny, Max(2),
                                     kHertz, Max(2), Max(5), Max(400), kAny, kAny};
    static const Limits kWideProgram{Max(560), Max(2555), Max(400), Max(20000), Max(59), Max(1), Max(2),
                                     Max(20000), Max(2), Max(3), Max(400), Max(106), Max(5)};
    // Every Wide reply takes the channel gain up to the family's 560; the
    // read-program reply also holds the delay to the family's 1465.
    static const Limits kWideReadProgram{Max(560), Max(1465), Max(400), kHertz, Max(59), Max(1), Max(2),
                                         kHertz, Max(2), Max(3), Max(400), Max(106), Max(5)};
    if (!wide) {
        if (kind == ReplyKind::Live)
            return input ? kCompactLiveIn : kCompactLiveOut;
        return kCompactProgram;
    }
    switch (kind) {
    case ReplyKind::Live: return input ? kWideLiveIn : kWideLiveOut;
    case ReplyKind::Program: return kWideProgram;
    case ReplyKind::ReadProgram: break;
    }
    return kWideReadProgram;
}

// ---- Reading payloads ----

// Reads a payload whose length has been checked; a position outside it
// reads 0 all the same.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> p) : p_(p) {}
    unsigned U8(std::size_t i) const { return i < p_.size() ? p_[i] : 0u; }
    unsigned U16(std::size_t i) const { return U8(i) | (U8(i + 1) << 8); }    // low byte first
    unsigned U16Be(std::size_t i) const { return (U8(i) << 8) | U8(i + 1); }  // high byte first
    // A channel name field: its bytes up to a zero byte, at most 8.
    platform::ByteString Name(std::size_t at) const
    {
        platform::ByteString name;
        for (std::size_t i = 0; i < kNameFieldSize; ++i) {
            const unsigned c = U8(at + i);
            if (c == 0)
                break;
            name.push_back(static_cast<char>(c));
        }
        return name;
    }

private:
    std::span<const std::uint8_t> p_;
};

// Program names and interface texts: control bytes and bytes above 0x7F
// become spaces, then blanks go at both ends.
platform::ByteString CleanText(std::span<const std::uint8_t> bytes)
{
    platform::ByteString text;
    text.reserve(bytes.size());
    for (const std::uint8_t c : bytes)
        text.push_back(c < 0x20 || c > 0x7F ? ' ' : static_cast<char>(c));
    const auto first = text.find_first_not_of(' ');
    if (first == platform::ByteString::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

constexpr std::uint8_t Flag(unsigned v) { return v != 0 ? 1 : 0; }

struct BandFields {
    unsigned gain = 0, frequency = 0, bandwidth = 0, slope = 0, type = 0;
};

// One channel as a reply carries it, before any limit.
struct ChannelFields {
    std::array<BandFields, kBandCount> bands{};
    unsigned mute = 0, polarity = 0, flag = 0, delay = 0, gain = 0;
    bool hasGate = false;
    unsigned gateThreshold = 0;
    unsigned sourceMask = 0;
    unsigned hpFrequency = 0, hpType = 0, hpSlope = 0;
    unsigned lpFrequency = 0, lpType = 0, lpSlope = 0;
    unsigned limThreshold = 0, limAttack = 0, limRelease = 0;
    platform::ByteString name;
};

// Compact channel reply: the payload of the family's whole-channel store
// frame (input 50, output 62 bytes).
ChannelFields DecodeCompact(std::span<const std::uint8_t> payload, bool input)
{
    const Reader r(payload);
    ChannelFields f;
    f.name = r.Name(0);
    std::size_t bands = 0;
    if (input) {
        f.mute = r.U8(8);
        f.flag = r.U8(9);
        f.polarity = r.U8(10);
        f.gain = r.U8(11);
        f.delay = r.U16(12);
        bands = 14;
    } else {
        f.mute = r.U8(8);
        f.gain = r.U8(9);
        f.polarity = r.U8(10);
        f.sourceMask = r.U8(11);
        f.delay = r.U16(12);
        f.limThreshold = r.U8(14);
        f.limAttack = r.U8(15);
        f.limRelease = r.U8(16);
        f.hpFrequency = r.U8(20);
        f.hpType = r.U8(21);
        f.hpSlope = r.U8(22);
        f.lpFrequency = r.U8(23);
        f.lpType = r.U8(24);
        f.lpSlope = r.U8(25);
        bands = 26;
    }
    for (std::size_t b = 0; b < f.bands.size(); ++b) {
        const std::size_t at = bands + 6 * b;
        f.bands[b] = {r.U16(at), r.U8(at + 2), r.U8(at + 3), r.U8(at + 4), r.U8(at + 5)};
    }
    return f;
}

// Wide channel reply (80 bytes). The live, program and read-program replies
// differ in where an input keeps its flag byte, delay, gain, gate threshold
// and name, and the read-program reply sends some values high byte first.
ChannelFields DecodeWide(std::span<const std::uint8_t> payload, bool input, ReplyKind kind)
{
    const Reader r(payload);
    ChannelFields f;
    for (std::size_t b = 0; b < f.bands.size(); ++b) {
        const std::size_t at = 8 * b;
        f.bands[b] = {r.U16(at), r.U16(at + 2), r.U8(at + 4), r.U8(at + 5), r.U8(at + 6)};
    }
    f.mute = r.U8(48);
    f.polarity = r.U8(49);
    if (input) {
        f.hasGate = true;
        if (kind == ReplyKind::ReadProgram) {
            f.flag = r.U8(50);
            f.delay = r.U16(51);
            f.gain = r.U16Be(53);
            f.gateThreshold = r.U8(67);
            f.name = r.Name(71);
        } else {
            f.delay = r.U16(50);
            f.flag = kind == ReplyKind::Live ? r.U8(52) : r.U8(53);
            f.gain = r.U16(54);
            f.gateThreshold = r.U8(68);
            f.name = r.Name(72);
        }
        return f;
    }
    const bool highFirst = kind == ReplyKind::ReadProgram;
    const auto word = [&](std::size_t i) { return highFirst ? r.U16Be(i) : r.U16(i); };
    f.delay = r.U16(50);
    f.sourceMask = r.U8(53);
    f.gain = word(54);
    f.hpFrequency = word(56);
    f.hpType = r.U8(58);
    f.hpSlope = r.U8(59);
    f.lpFrequency = word(60);
    f.lpType = r.U8(62);
    f.lpSlope = r.U8(63);
    f.limThreshold = word(64);
    f.limAttack = r.U8(66);
    f.limRelease = r.U8(67);
    f.name = r.Name(71);
    return f;
}

template <class T>
T As(unsigned v)
{
    return static_cast<T>(v);
}

// ---- Storing into the live records ----

void StoreBands(CChannelData& rec, const ChannelFields& f, const Limits& lim)
{
    for (int b = 0; b < kBandCount; ++b) {
        const BandFields& in = f.bands[static_cast<std::size_t>(b)];
        rec.SetBandGain(b, static_cast<int>(lim.bandGain(in.gain)));
        rec.SetBandBandwidth(b, static_cast<int>(lim.bandwidth(in.bandwidth)));
        EqBand& band = *rec.Band(b);
        band.frequency = As<std::uint16_t>(lim.bandFrequency(in.frequency));
        band.slope = As<std::uint8_t>(lim.bandSlope(in.slope));
        band.type = As<std::uint8_t>(lim.bandType(in.type));
    }
}

// A live input: the reply's values go into a copy of the record, which the
// record then takes as its TakeDeviceValues says (the fields the user
// marked since the link started stay).
void StoreLiveInput(CChInData& rec, const ChannelFields& f, const Limits& lim)
{
    CChInData device = rec;
    device.SetName(f.name);
    device.mute = Flag(f.mute);
    device.polarity = Flag(f.polarity);
    device.switchByte = Flag(f.flag);
    device.delay = As<std::uint16_t>(lim.delay(f.delay));
    device.gain = As<std::uint16_t>(lim.gain(f.gain));
    if (f.hasGate)
        device.gateThreshold = As<std::uint16_t>(f.gateThreshold);
    StoreBands(device, f, lim);
    rec.TakeDeviceValues(device);
}

// The fields an output reply carries beyond its name and bands, stored the
// same way into a live output record and into a stored program's part.
template <class Output>
void StoreOutputSettings(Output& out, const ChannelFields& f, const Limits& lim)
{
    out.mute = Flag(f.mute);
    out.polarity = Flag(f.polarity);
    out.delay = As<std::uint16_t>(lim.delay(f.delay));
    out.gain = As<std::uint16_t>(lim.gain(f.gain));
    out.sourceMask = As<std::uint8_t>(f.sourceMask);
    out.highPassFrequency = As<std::uint16_t>(lim.crossoverFrequency(f.hpFrequency));
    out.highPassType = As<std::uint8_t>(lim.crossoverType(f.hpType));
    out.highPassSlope = As<std::uint8_t>(lim.crossoverSlope(f.hpSlope));
    out.lowPassFrequency = As<std::uint16_t>(lim.crossoverFrequency(f.lpFrequency));
    out.lowPassType = As<std::uint8_t>(lim.crossoverType(f.lpType));
    out.lowPassSlope = As<std::uint8_t>(lim.crossoverSlope(f.lpSlope));
    out.limiterThreshold = As<std::uint16_t>(lim.limiterThreshold(f.limThreshold));
    out.limiterAttack = As<std::uint8_t>(lim.limiterAttack(f.limAttack));
    out.limiterRelease = As<std::uint8_t>(lim.limiterRelease(f.limRelease));
}

// A live output, as a live input.
void StoreLiveOutput(CChOutData& rec, const ChannelFields& f, const Limits& lim)
{
    CChOutData device = rec;
    device.SetName(f.name);
    StoreOutputSettings(device, f, lim);
    StoreBands(device, f, lim);
    rec.TakeDeviceValues(device);
}

// ---- Storing into the received program ----

void StoreProgramBands(std::array<ProgramBand, 6>& bands, const ChannelFields& f, const Limits& lim)
{
    for (std::size_t b = 0; b < bands.size(); ++b) {
        const BandFields& in = f.bands[b];
        bands[b].gain = As<std::uint16_t>(lim.bandGain(in.gain));
        bands[b].frequency = As<std::uint16_t>(lim.bandFrequency(in.frequency));
        bands[b].bandwidth = As<std::uint16_t>(lim.bandwidth(in.bandwidth));
        bands[b].slope = As<std::uint8_t>(lim.bandSlope(in.slope));
        bands[b].type = As<std::uint8_t>(lim.bandType(in.type));
    }
}

void StoreProgramInput(InputProgramPart& part, const ChannelFields& f, const Limits& lim)
{
    part.name = f.name;
    part.mute = Flag(f.mute);
    part.polarity = Flag(f.polarity);
    part.firstFlag = Flag(f.flag);
    part.delay = As<std::uint16_t>(lim.delay(f.delay));
    part.gain = As<std::uint16_t>(lim.gain(f.gain));
    if (f.hasGate)
        part.gateThreshold = As<std::uint16_t>(f.gateThreshold);
    StoreProgramBands(part.bands, f, lim);
}

void StoreProgramOutput(OutputProgramPart& part, const ChannelFields& f, const Limits& lim)
{
    part.name = f.name;
    StoreOutputSettings(part, f, lim);
    StoreProgramBands(part.bands, f, lim);
}

constexpr unsigned kLastChannel = 11;
constexpr unsigned kLastProgram = 30;

}  // namespace

bool CConnect::IsWide() const
{
    return frames_.Variant() == ProtocolVariant::Wide;
}

void CConnect::Dispatch(const Header& h, std::span<const std::uint8_t> payload)
{
    switch (h.command) {
    case CMD_DATA:
        if (h.program == 0)
            OnLiveReply(h, payload);
        else if (h.program <= kLastProgram)
            OnProgramReply(h, payload, false);
        break;
    case CMD_READ_PROGRAM:
        if (h.program >= 1 && h.program <= kLastProgram)
            OnProgramReply(h, payload, true);
        break;
    case CMD_ACK:           // a set or an interface write was taken
    case CMD_WRITE_SOURCE:  // the input source was set
    case CMD_STORE:         // a whole channel or a program name was stored
        RemoveAnsweredHead();
        break;
    case CMD_LEVELS:
        OnLevelReply(payload);
        break;
    case CMD_PING:
        OnPingReply(payload);
        break;
    case CMD_CHANGE_ID:
        OnChangeIdReply(h, payload);
        break;
    case CMD_READ_INTERFACE:
        OnInterfaceReply(payload);
        break;
    case CMD_READ_SOURCE:
        OnSourceReply(payload);
        break;
    default:
        break;  // not a reply of ours
    }
}

void CConnect::OnLiveReply(const Header& h, std::span<const std::uint8_t> payload)
{
    const bool wide = IsWide();
    if (h.channel == kNameChannel) {
        // The running program's name.
        if (payload.size() != (wide ? kNameFieldSize : kProgramNameSize) || !model_ || !AnsweredHead())
            return;
        model_->SetProgramName(CleanText(payload));
        RemoveAnsweredHead();
        return;
    }
    if (h.channel > kLastChannel) {
        if (wide)
            RemoveAnsweredHead();  // answered, but there is nothing to store
        return;
    }
    const bool input = h.channel < static_cast<unsigned>(kFirstOutputChannel);
    const std::size_t want =
        wide ? kBlockPayloadWide : (input ? kInputBlockPayloadCompact : kOutputBlockPayloadCompact);
    if (payload.size() != want) {
        DeferBox(QString::fromUtf8(kTextBadDataLength), kLinkBoxOk);
        return;
    }
    if (!model_ || !AnsweredHead())
        return;
    const Limits& lim = LimitsFor(wide, ReplyKind::Live, input);
    const ChannelFields f = wide ? DecodeWide(payload, input, ReplyKind::Live) : DecodeCompact(payload, input);
    if (input)
        StoreLiveInput(*model_->GetInput(static_cast<int>(h.channel)), f, lim);
    else
        StoreLiveOutput(*model_->GetOutput(static_cast<int>(h.channel) - kFirstOutputChannel), f, lim);
    RemoveAnsweredHead();
    if (static_cast<int>(h.channel) == channelFrameCount_ - 1)
        Notify(GetWindow(), WM_LINK_DATA_COMPLETE, 0);
}

void CConnect::OnProgramReply(const Header& h, std::span<const std::uint8_t> payload, bool readProgram)
{
    const bool wide = IsWide();
    if (h.channel == kNameChannel) {
        // Only the 'S' reply carries a stored program's name.
        if (readProgram || payload.size() != (wide ? kNameFieldSize : kProgramNameSize) || !AnsweredHead())
            return;
        programNames_[h.program - 1] = CleanText(payload);
        if (h.program == kLastProgram)
            Notify(GetWindow(), WM_PROGRAM_NAMES_RECEIVED, kLastProgram);
        RemoveAnsweredHead();
        return;
    }
    if (h.channel > kLastChannel)
        return;
    const bool input = h.channel < static_cast<unsigned>(kFirstOutputChannel);
    const std::size_t want =
        wide ? kBlockPayloadWide : (input ? kInputBlockPayloadCompact : kOutputBlockPayloadCompact);
    if (payload.size() != want) {
        DeferBox(QString::fromUtf8(kTextBadDataLength), kLinkBoxOk);
        return;
    }
    if (!AnsweredHead())
        return;
    const ReplyKind kind = readProgram ? ReplyKind::ReadProgram : ReplyKind::Program;
    const Limits& lim = LimitsFor(wide, kind, input);
    const ChannelFields f = wide ? DecodeWide(payload, input, kind) : DecodeCompact(payload, input);
    if (input)
        StoreProgramInput(*program_.GetInput(static_cast<int>(h.channel)), f, lim);
    else
        StoreProgramOutput(*program_.GetOutput(static_cast<int>(h.channel) - kFirstOutputChannel), f, lim);
    RemoveAnsweredHead();
    if (static_cast<int>(h.channel) == channelFrameCount_ - 1)
        Notify(GetWindow(), readProgram ? WM_PROGRAM_RECEIVED : WM_PROGRAM_RECALLED, h.program);
}

void CConnect::OnLevelReply(std::span<const std::uint8_t> payload)
{
    levels_.fill(0);
    const std::size_t n = std::min(payload.size(), levels_.size());
    for (std::size_t i = 0; i < n; ++i)
        levels_[i] = payload[i];
    RemoveAnsweredHead();
}

void CConnect::OnPingReply(std::span<const std::uint8_t> payload)
{
    if (payload.empty())
        return;
    const int id = payload[0];
    if (IsValidDeviceId(id))
        FoundIdTable::Set(id, static_cast<std::uint16_t>(id));
    if (id == kMaxDeviceId)
        Notify(notifyWindow_, WM_SEARCH_DONE, 0);
    RemoveAnsweredHead();
}

void CConnect::OnChangeIdReply(const Header& h, std::span<const std::uint8_t> payload)
{
    if (payload.empty())
        return;
    // Whatever waited behind the request was meant for the old id; a reply
    // that answers no waiting request leaves the queue alone.
    const bool answered = RemoveAnsweredHead();
    if (answered)
        ClearQueue();
    FoundIdTable::Rename(static_cast<int>(h.deviceId), payload[0]);
    // The panel hears only of an answer to our request; the payload names
    // the id the device has now, the old one when it kept it.
    if (answered)
        Notify(GetWindow(), WM_CHANGE_ID_ANSWERED, payload[0]);
}

void CConnect::OnInterfaceReply(std::span<const std::uint8_t> payload)
{
    const std::size_t width = frames_.InterfaceFieldWidth();
    if (payload.size() < 2 * width)
        return;
    const std::size_t used = width - 1;
    interface1_ = CleanText(payload.subspan(0, used));
    interface2_ = CleanText(payload.subspan(width, used));
    RemoveAnsweredHead();
}

void CConnect::OnSourceReply(std::span<const std::uint8_t> payload)
{
    if (payload.empty() || !AnsweredHead())
        return;
    if (model_) {
        const std::uint8_t device = payload[0] >= 2 ? 1 : payload[0];
        platform::TakeDeviceField(model_->inputSource, device, model_->IsSourceUserMarked());
    }
    RemoveAnsweredHead();
}

}  // namespace corvane
