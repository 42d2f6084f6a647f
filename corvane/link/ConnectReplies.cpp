// Reply handling of the link: every checked frame from the device goes by
// its command byte and the link's frame family to one handler, which writes
// what the device sent into the live settings or into the link's stores, takes
// the answered request off the queue and tells the panel (or the connection
// dialog) when a read is complete. A reply that carries settings or names
// is taken only from the request it answers, the head that was written: a
// late second copy of a reply (the request was written again while the
// first was on its way) finds another head and is dropped. Replies never
// raise changed flags for what came from the device: it is not sent back to
// it. Nor do they lower one: a live reply leaves alone each field the user
// marked since the link started, so that the edit goes to the device once
// the read is over, and gives the device's values to every other field (see
// TakeDeviceValues of the records; a marked name the device does not have is
// to be sent in its channel's whole frame).

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>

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
    // A channel name field: its bytes up to a zero byte, at most 8. Spaces
    // alone are an empty name: the field the program sends for one holds
    // seven spaces and a zero byte.
    platform::ByteString Name(std::size_t at) const
    {
        platform::ByteString name;
        for (std::size_t i = 0; i < kNameFieldSize; ++i) {
            const unsigned c = U8(at + i);
            if (c == 0)
                break;
            name.push_back(static_cast<char>(c));
        }
        if (name.find_first_not_of(' ') == platform::ByteString::npos)
            name.clear();
        return name;
    }

private:
    std::span<const std::uint8_t> p_;
};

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

// ---- Storing a channel ----
//
// One set of store functions serves both targets of a channel reply: a live
// record (CChInData, CChOutData) and a part of the received program
// (InputProgramPart, OutputProgramPart). Only where the two name a field
// differently does an overload choose.

EqBand& BandOf(CChannelData& rec, std::size_t b) { return rec.bands[b]; }
ProgramBand& BandOf(InputProgramPart& part, std::size_t b) { return part.bands[b]; }
ProgramBand& BandOf(OutputProgramPart& part, std::size_t b) { return part.bands[b]; }
// The input's flag byte: the record's switch byte, the part's first flag.
std::uint8_t& FlagOf(CChInData& rec) { return rec.switchByte; }
std::uint8_t& FlagOf(InputProgramPart& part) { return part.firstFlag; }

template <class Record>
void StoreBands(Record& rec, const ChannelFields& f, const Limits& lim)
{
    for (std::size_t b = 0; b < f.bands.size(); ++b) {
        const BandFields& in = f.bands[b];
        auto& band = BandOf(rec, b);
        band.gain = As<std::uint16_t>(lim.bandGain(in.gain));
        band.frequency = As<std::uint16_t>(lim.bandFrequency(in.frequency));
        // A live record keeps the low 8 bits of the bandwidth.
        band.bandwidth = As<decltype(band.bandwidth)>(lim.bandwidth(in.bandwidth));
        band.slope = As<std::uint8_t>(lim.bandSlope(in.slope));
        band.type = As<std::uint8_t>(lim.bandType(in.type));
    }
}

template <class Input>
void StoreInput(Input& in, const ChannelFields& f, const Limits& lim)
{
    in.name = f.name;
    in.mute = Flag(f.mute);
    in.polarity = Flag(f.polarity);
    FlagOf(in) = Flag(f.flag);
    in.delay = As<std::uint16_t>(lim.delay(f.delay));
    in.gain = As<std::uint16_t>(lim.gain(f.gain));
    if (f.hasGate)
        in.gateThreshold = As<std::uint16_t>(f.gateThreshold);
    StoreBands(in, f, lim);
}

template <class Output>
void StoreOutput(Output& out, const ChannelFields& f, const Limits& lim)
{
    out.name = f.name;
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
    StoreBands(out, f, lim);
}

void StoreFields(CChInData& rec, const ChannelFields& f, const Limits& lim) { StoreInput(rec, f, lim); }
void StoreFields(InputProgramPart& part, const ChannelFields& f, const Limits& lim) { StoreInput(part, f, lim); }
void StoreFields(CChOutData& rec, const ChannelFields& f, const Limits& lim) { StoreOutput(rec, f, lim); }
void StoreFields(OutputProgramPart& part, const ChannelFields& f, const Limits& lim) { StoreOutput(part, f, lim); }

// A program part takes the reply's values as they are. A live record takes
// them through a copy, as its TakeDeviceValues says: the fields the user
// marked since the link started stay.
template <class Record>
void StoreChannel(Record& rec, const ChannelFields& f, const Limits& lim)
{
    if constexpr (std::is_base_of_v<CChannelData, Record>) {
        Record device = rec;
        StoreFields(device, f, lim);
        rec.TakeDeviceValues(device);
    } else {
        StoreFields(rec, f, lim);
    }
}

// Channel c (0..11) of a target: the live settings or the received program.
template <class Target>
void StoreReply(Target& target, int channel, const ChannelFields& f, const Limits& lim)
{
    if (channel < kFirstOutputChannel)
        StoreChannel(*target.GetInput(channel), f, lim);
    else
        StoreChannel(*target.GetOutput(channel - kFirstOutputChannel), f, lim);
}

constexpr unsigned kLastChannel = 11;
constexpr unsigned kLastProgram = 30;

}  // namespace

bool CConnect::IsWide() const
{
    return family_.Variant() == ProtocolVariant::Wide;
}

bool CConnect::FromLinkedDevice(const Header& h) const
{
    return AnsweredHead() || !settings_ || h.deviceId == static_cast<unsigned>(settings_->GetDeviceId());
}

void CConnect::ForgetLink()
{
    levels_.fill(std::nullopt);
}

void CConnect::ForgetDevice()
{
    ForgetLink();
    for (platform::ByteString& name : programNames_)
        name.clear();
    interface1_.clear();
    interface2_.clear();
    interfaceKnown_ = false;
}

void CConnect::Dispatch(const Header& h, std::span<const std::uint8_t> payload)
{
    switch (h.command) {
    case CMD_DATA:
        if (h.program <= kLastProgram)
            OnChannelReply(h, payload, false);
        break;
    case CMD_READ_PROGRAM:
        if (h.program >= 1 && h.program <= kLastProgram)
            OnChannelReply(h, payload, true);
        break;
    case CMD_ACK:           // a set or an interface write was taken
    case CMD_WRITE_SOURCE:  // the input source was set
    case CMD_STORE:         // a whole channel or a program name was stored
        RemoveAnsweredHead();
        break;
    case CMD_LEVELS:
        if (FromLinkedDevice(h))
            OnLevelReply(payload);
        break;
    case CMD_PING:
        OnPingReply(payload);
        break;
    case CMD_CHANGE_ID:
        OnChangeIdReply(h, payload);
        break;
    case CMD_READ_INTERFACE:
        if (FromLinkedDevice(h))
            OnInterfaceReply(payload);
        break;
    case CMD_READ_SOURCE:
        OnSourceReply(payload);
        break;
    default:
        break;  // not a reply of ours
    }
}

// An 'S' reply (program 0: the live settings, 1..30: a stored program) or a
// 'w' reply (a stored program, read): one decode, stored into the live
// model or into the received program.
void CConnect::OnChannelReply(const Header& h, std::span<const std::uint8_t> payload, bool readProgram)
{
    const bool wide = IsWide();
    const bool live = h.program == 0;
    if (h.channel == kNameChannel) {
        // Only the 'S' reply carries a program's name: the running
        // program's (program 0) or a stored one's.
        if (readProgram || payload.size() != family_.NameReplySize() || (live && !settings_) || !AnsweredHead())
            return;
        if (live) {
            settings_->SetProgramName(CleanReplyText(payload));
        } else {
            programNames_[h.program - 1] = CleanReplyText(payload);
            if (h.program == kLastProgram)
                Notify(GetWindow(), WM_PROGRAM_NAMES_RECEIVED, kLastProgram);
        }
        RemoveAnsweredHead();
        return;
    }
    if (h.channel > kLastChannel) {
        if (live && wide)
            RemoveAnsweredHead();  // answered, but there is nothing to store
        return;
    }
    const bool input = h.channel < static_cast<unsigned>(kFirstOutputChannel);
    const std::size_t want = input ? family_.InputBlockPayloadSize() : family_.OutputBlockPayloadSize();
    if (payload.size() != want) {
        DeferBox(QString::fromUtf8(kTextBadDataLength), kLinkBoxOk);
        return;
    }
    if ((live && !settings_) || !AnsweredHead())
        return;
    const ReplyKind kind = live ? ReplyKind::Live : readProgram ? ReplyKind::ReadProgram : ReplyKind::Program;
    const Limits& lim = LimitsFor(wide, kind, input);
    const ChannelFields f = wide ? DecodeWide(payload, input, kind) : DecodeCompact(payload, input);
    const int channel = static_cast<int>(h.channel);
    if (live)
        StoreReply(*settings_, channel, f, lim);
    else
        StoreReply(program_, channel, f, lim);
    RemoveAnsweredHead();
    if (channel == channelFrameCount_ - 1) {
        const UINT done = live ? WM_LINK_DATA_COMPLETE : readProgram ? WM_PROGRAM_RECEIVED : WM_PROGRAM_RECALLED;
        Notify(GetWindow(), done, h.program);
    }
}

void CConnect::OnLevelReply(std::span<const std::uint8_t> payload)
{
    // A channel the reply does not carry is not reported (GetMeter: 0).
    levels_.fill(std::nullopt);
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
    const std::size_t width = family_.InterfaceFieldWidth();
    if (payload.size() < 2 * width)
        return;
    const std::size_t used = width - 1;
    interface1_ = CleanReplyText(payload.subspan(0, used));
    interface2_ = CleanReplyText(payload.subspan(width, used));
    interfaceKnown_ = true;
    RemoveAnsweredHead();
    Notify(GetWindow(), WM_INTERFACE_RECEIVED, 0);
}

void CConnect::OnSourceReply(std::span<const std::uint8_t> payload)
{
    if (payload.empty() || !AnsweredHead())
        return;
    if (settings_) {
        const std::uint8_t device = payload[0] >= 2 ? 1 : payload[0];
        platform::TakeDeviceField(settings_->inputSource, device, settings_->IsSourceUserMarked());
    }
    RemoveAnsweredHead();
}

}  // namespace corvane
