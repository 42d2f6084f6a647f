// The two frame families as one set of builders driven by a small layout
// description each: parameter codes, payload sizes, whether frequencies and
// thresholds take one byte or two, the writers of the groups whose order
// differs and the order of the sections of a whole-channel frame. The byte
// layout of every frame is described in Frames.h; the group writers below
// list their bytes in frame order.

#include "corvane/model/FrameFamily.h"

#include <algorithm>
#include <span>
#include <type_traits>

#include "corvane/model/AudioData.h"
#include "corvane/model/ChannelScales.h"
#include "corvane/model/DeviceIds.h"
#include "corvane/model/Frames.h"
#include "corvane/model/ModelTable.h"
#include "platform/FrequencyGrid.h"

namespace corvane {

namespace detail {

// Sections of a whole-channel frame. GateTail: twelve 0 bytes, then the gate
// threshold (16 bits) and gate values D and E.
enum class Section { Name, General, Bands, Crossover, Limiter, GateTail };

struct FrameLayout;

}  // namespace detail

namespace {

using detail::FrameLayout;
using detail::Section;
using FramePtr = CFrameFamily::FramePtr;

// ---- the groups whose order differs between the families ----

void InputGeneralCompact(PayloadWriter& p, const CChInData& in)
{
    p.U8(in.mute).U8(in.switchByte).U8(in.polarity).U8(in.gain).U16(in.delay);
}

void OutputGeneralCompact(PayloadWriter& p, const CChOutData& out)
{
    p.U8(out.mute).U8(out.gain).U8(out.polarity).U8(out.sourceMask).U16(out.delay);
}

void InputGeneralWide(PayloadWriter& p, const CChInData& in)
{
    p.U8(in.mute).U8(in.polarity).U16(in.delay).Zeros(2).U16(in.gain);
}

void OutputGeneralWide(PayloadWriter& p, const CChOutData& out)
{
    p.U8(out.mute).U8(out.polarity).U16(out.delay).U8(0).U8(out.sourceMask).U16(out.gain);
}

void GateWide(PayloadWriter& p, const CChInData& in)
{
    p.U16(in.gateValueA).U8(in.gateValueB).U8(in.gateValueC).U16(in.gateThreshold)
        .U8(in.gateValueD).U8(in.gateValueE);
}

constexpr Section kInputBlockCompact[] = {Section::Name, Section::General, Section::Bands};
constexpr Section kOutputBlockCompact[] = {Section::Name, Section::General, Section::Limiter,
                                           Section::Crossover, Section::Bands};
constexpr Section kInputBlockWide[] = {Section::Bands, Section::General, Section::GateTail, Section::Name};
constexpr Section kOutputBlockWide[] = {Section::Bands, Section::General, Section::Crossover,
                                        Section::Limiter, Section::Name};

}  // namespace

namespace detail {

// What sets one family's frames apart from the other's.
struct FrameLayout {
    ProtocolVariant variant;
    std::size_t setPayload;
    std::size_t inputBlockPayload;
    std::size_t outputBlockPayload;
    std::size_t interfaceField;
    std::size_t readInterfacePayload;  // zero bytes of the interface-text read
    std::size_t nameReply;
    bool meterPollEchoesId;  // level poll: device id in [2]..[5], else in [2] only
    bool twoByteNumbers;     // frequencies and limiter threshold: 16 bits, else their low byte
    int frequencyMin;
    int frequencyMax;
    int gainZero;  // the channel gain step of 0 dB
    int delayStepMax;
    int loadedDelayMax;     // a dialog cuts a longer delay when it loads it
    int thresholdMax;       // the limiter's
    int thresholdStepTenths;
    bool outputBandAboveToMin;  // an output band above the range goes to its start
    // Parameter codes of the set frames.
    int inputBand0;
    int outputBand0;
    int general;
    int crossover;
    int limiter;
    int gate;
    // The general groups; no gate writer: the family has no gate and no
    // input-source commands.
    void (*inputGeneral)(PayloadWriter&, const CChInData&);
    void (*outputGeneral)(PayloadWriter&, const CChOutData&);
    void (*gateGroup)(PayloadWriter&, const CChInData&);
    std::span<const Section> inputBlock;
    std::span<const Section> outputBlock;
};

}  // namespace detail

namespace {

constexpr FrameLayout kCompact{
    .variant = ProtocolVariant::Compact,
    .setPayload = kSetPayloadCompact,
    .inputBlockPayload = kInputBlockPayloadCompact,
    .outputBlockPayload = kOutputBlockPayloadCompact,
    .interfaceField = kInterfaceFieldCompact,
    .readInterfacePayload = kSetPayloadCompact,
    .nameReply = kProgramNameSize,
    .meterPollEchoesId = true,
    .twoByteNumbers = false,
    .frequencyMin = 0,
    .frequencyMax = platform::kGridPoints - 1,
    .gainZero = 120,
    .delayStepMax = kDelayCompactMax,
    .loadedDelayMax = 0xFFFF,
    .thresholdMax = 80,
    .thresholdStepTenths = 5,
    .outputBandAboveToMin = true,
    .inputBand0 = code::kInputBand0Compact,
    .outputBand0 = code::kOutputBand0Compact,
    .general = code::kGeneralCompact,
    .crossover = code::kCrossoverCompact,
    .limiter = code::kLimiterCompact,
    .gate = 0,
    .inputGeneral = InputGeneralCompact,
    .outputGeneral = OutputGeneralCompact,
    .gateGroup = nullptr,
    .inputBlock = kInputBlockCompact,
    .outputBlock = kOutputBlockCompact,
};

constexpr FrameLayout kWide{
    .variant = ProtocolVariant::Wide,
    .setPayload = kSetPayloadWide,
    .inputBlockPayload = kBlockPayloadWide,
    .outputBlockPayload = kBlockPayloadWide,
    .interfaceField = kInterfaceFieldWide,
    .readInterfacePayload = kSetPayloadCompact,
    .nameReply = kNameFieldSize,
    .meterPollEchoesId = false,
    .twoByteNumbers = true,
    .frequencyMin = 20,
    .frequencyMax = 20000,
    .gainZero = 360,
    .delayStepMax = kDelayWideMax,
    .loadedDelayMax = kDelayWideMax,
    .thresholdMax = 400,
    .thresholdStepTenths = 1,
    .outputBandAboveToMin = false,
    .inputBand0 = code::kBand0Wide,
    .outputBand0 = code::kBand0Wide,
    .general = code::kGeneralWide,
    .crossover = code::kCrossoverWide,
    .limiter = code::kLimiterWide,
    .gate = code::kGateWide,
    .inputGeneral = InputGeneralWide,
    .outputGeneral = OutputGeneralWide,
    .gateGroup = GateWide,
    .inputBlock = kInputBlockWide,
    .outputBlock = kOutputBlockWide,
};

// ---- the groups laid out alike: one- or two-byte numbers, padded with 0
// bytes to the set payload ----

void Number(PayloadWriter& p, const FrameLayout& l, unsigned v)
{
    if (l.twoByteNumbers)
        p.U16(v);
    else
        p.U8(v);
}

void PadGroup(PayloadWriter& p, const FrameLayout& l, std::size_t start)
{
    p.Zeros(start + l.setPayload - p.Size());
}

// Gain and bandwidth of the current band, frequency, slope and type of band b.
void BandGroup(PayloadWriter& p, const FrameLayout& l, const CChannelData& rec, const EqBand& band)
{
    const std::size_t start = p.Size();
    p.U16(rec.GetCurBandGain());
    Number(p, l, band.frequency);
    p.U8(rec.GetCurBandBandwidth()).U8(band.slope).U8(band.type);
    PadGroup(p, l, start);
}

void CrossoverGroup(PayloadWriter& p, const FrameLayout& l, const CChOutData& out)
{
    Number(p, l, out.highPassFrequency);
    p.U8(out.highPassType).U8(out.highPassSlope);
    Number(p, l, out.lowPassFrequency);
    p.U8(out.lowPassType).U8(out.lowPassSlope);
}

void LimiterGroup(PayloadWriter& p, const FrameLayout& l, const CChOutData& out)
{
    const std::size_t start = p.Size();
    Number(p, l, out.limiterThreshold);
    p.U8(out.limiterAttack).U8(out.limiterRelease);
    PadGroup(p, l, start);
}

// ---- frame bodies ----

template <typename Write>
FramePtr SetFrame(const FrameLayout& l, const CAudioData& m, const CChannelData& rec, int code, Write write)
{
    PayloadWriter p(l.setPayload);
    write(p);
    return MakeSendData(CMD_SET, m.GetDeviceId(), 0, rec.GetChannelNumber(), code, p.Bytes());
}

// A group's set frame, group(p, record) writing its payload; none for a
// missing record.
template <typename Record, typename Group>
FramePtr GroupFrame(const FrameLayout& l, const CAudioData& m, const Record* rec, int code, Group group)
{
    if (!rec)
        return nullptr;
    return SetFrame(l, m, *rec, code, [&](PayloadWriter& p) { group(p, *rec); });
}

FramePtr BandFrame(const FrameLayout& l, const CAudioData& m, const CChannelData* rec, int band, int code0)
{
    const EqBand* eq = rec ? rec->Band(band) : nullptr;
    if (!eq)
        return nullptr;
    return SetFrame(l, m, *rec, code0 + band, [&](PayloadWriter& p) { BandGroup(p, l, *rec, *eq); });
}

// All six bands, each made current in turn so that each carries its own gain
// and bandwidth; band 5 stays current.
void AllBands(PayloadWriter& p, const FrameLayout& l, CChannelData& rec)
{
    for (int b = 0; b < kBandCount; ++b) {
        rec.SetCurBand(b);
        BandGroup(p, l, rec, *rec.Band(b));
    }
}

void General(PayloadWriter& p, const FrameLayout& l, const CChInData& in)
{
    l.inputGeneral(p, in);
}

void General(PayloadWriter& p, const FrameLayout& l, const CChOutData& out)
{
    l.outputGeneral(p, out);
}

// One section of an input's or an output's whole-channel frame; a section
// the record does not have writes nothing.
template <typename Record>
void PutSection(PayloadWriter& p, const FrameLayout& l, Section s, Record& rec)
{
    constexpr bool output = std::is_same_v<Record, CChOutData>;
    switch (s) {
    case Section::Name:
        p.Append(NameField(rec.name));
        break;
    case Section::General:
        General(p, l, rec);
        break;
    case Section::Bands:
        AllBands(p, l, rec);
        break;
    case Section::Crossover:
        if constexpr (output)
            CrossoverGroup(p, l, rec);
        break;
    case Section::Limiter:
        if constexpr (output)
            LimiterGroup(p, l, rec);
        break;
    case Section::GateTail:
        if constexpr (!output)
            p.Zeros(12).U16(rec.gateThreshold).U8(rec.gateValueD).U8(rec.gateValueE);
        break;
    }
}

template <typename Record>
FramePtr BlockFrame(const FrameLayout& l, const CAudioData& m, Record* rec, int channel, int program,
                    std::span<const Section> order, std::size_t size)
{
    if (!rec)
        return nullptr;
    PayloadWriter p(size);
    for (Section s : order)
        PutSection(p, l, s, *rec);
    return MakeSendData(CMD_STORE, m.GetDeviceId(), program, channel, 0, p.Bytes());
}

// A request whose payload is the family's set payload of zeros.
FramePtr PlainRequest(const FrameLayout& l, int command, int id, int b3, int channel, int parameter = 0)
{
    return MakeSendData(command, id, b3, channel, parameter, platform::Bytes(l.setPayload, 0));
}

// Clears a raised flag and reports whether it was raised.
bool Take(int& flag)
{
    if (!flag)
        return false;
    flag = 0;
    return true;
}

// The first raised band flag of a record, cleared and made current; -1 when
// none is raised.
int TakeBand(CChannelData& rec)
{
    for (int b = 0; b < kBandCount; ++b) {
        if (Take(rec.bands[static_cast<std::size_t>(b)].changed)) {
            rec.SetCurBand(b);
            return b;
        }
    }
    return -1;
}

// The groups inputs and outputs share, in scan order: whole channel, general,
// then the first raised band. Null when none of them is raised.
FramePtr TakeSharedGroup(const CFrameFamily& family, CAudioData& settings, CChannelData& rec, int index,
                         bool input)
{
    if (Take(rec.wholeChanged)) {
        return input ? family.BuildInputBlockFrame(settings, index, 0)
                     : family.BuildOutputBlockFrame(settings, index, 0);
    }
    if (Take(rec.generalChanged)) {
        return input ? family.BuildInputGeneralFrame(settings, index)
                     : family.BuildOutputGeneralFrame(settings, index);
    }
    if (const int b = TakeBand(rec); b >= 0) {
        return input ? family.BuildInputBandFrame(settings, index, b)
                     : family.BuildOutputBandFrame(settings, index, b);
    }
    return nullptr;
}

}  // namespace

// ---- facts ----

ProtocolVariant CFrameFamily::Variant() const { return layout_.variant; }
std::size_t CFrameFamily::SetPayloadSize() const { return layout_.setPayload; }
std::size_t CFrameFamily::InputBlockPayloadSize() const { return layout_.inputBlockPayload; }
std::size_t CFrameFamily::OutputBlockPayloadSize() const { return layout_.outputBlockPayload; }
std::size_t CFrameFamily::InterfaceFieldWidth() const { return layout_.interfaceField; }
std::size_t CFrameFamily::InterfaceTextLength() const { return layout_.interfaceField - 1; }
std::size_t CFrameFamily::NameReplySize() const { return layout_.nameReply; }
platform::ByteString CFrameFamily::HeldProgramName(const platform::ByteString& name) const
{
    const platform::Bytes field = ProgramNameField(name);
    return CleanReplyText(std::span(field).first(std::min(field.size(), layout_.nameReply)));
}
std::size_t CFrameFamily::ChannelNameSize() const { return kChannelNameSize; }
platform::ByteString CFrameFamily::HeldChannelName(const platform::ByteString& name) const
{
    return corvane::HeldChannelName(name);
}
bool CFrameFamily::HasGateAndSource() const { return layout_.gateGroup != nullptr; }
bool CFrameFamily::FrequenciesInHertz() const { return layout_.variant == ProtocolVariant::Wide; }
int CFrameFamily::FrequencyMin() const { return layout_.frequencyMin; }
int CFrameFamily::FrequencyMax() const { return layout_.frequencyMax; }
int CFrameFamily::GainZero() const { return layout_.gainZero; }
int CFrameFamily::DelayStepMax() const { return layout_.delayStepMax; }
int CFrameFamily::LoadedDelayMax() const { return layout_.loadedDelayMax; }
int CFrameFamily::ThresholdMax() const { return layout_.thresholdMax; }
int CFrameFamily::ThresholdStepTenths() const { return layout_.thresholdStepTenths; }

int CFrameFamily::RepairedBandFrequency(int frequency, bool output) const
{
    if (frequency < layout_.frequencyMin)
        return layout_.frequencyMin;
    if (frequency > layout_.frequencyMax)
        return output && layout_.outputBandAboveToMin ? layout_.frequencyMin : layout_.frequencyMax;
    return frequency;
}

double CFrameFamily::GainDb(int step) const { return (step - layout_.gainZero) / 10.0; }

// ---- set frames ----

FramePtr CFrameFamily::BuildInputBandFrame(const CAudioData& settings, int input, int band) const
{
    return BandFrame(layout_, settings, settings.GetInput(input), band, layout_.inputBand0);
}

FramePtr CFrameFamily::BuildInputGeneralFrame(const CAudioData& settings, int input) const
{
    return GroupFrame(layout_, settings, settings.GetInput(input), layout_.general, layout_.inputGeneral);
}

FramePtr CFrameFamily::BuildGateFrame(const CAudioData& settings, int input) const
{
    if (!layout_.gateGroup)
        return nullptr;
    return GroupFrame(layout_, settings, settings.GetInput(input), layout_.gate, layout_.gateGroup);
}

FramePtr CFrameFamily::BuildOutputBandFrame(CAudioData& settings, int output, int band) const
{
    CChOutData* out = settings.GetOutput(output);
    if (out && out->Band(band))
        out->SetCurBand(band);
    return BandFrame(layout_, settings, out, band, layout_.outputBand0);
}

FramePtr CFrameFamily::BuildOutputGeneralFrame(const CAudioData& settings, int output) const
{
    return GroupFrame(layout_, settings, settings.GetOutput(output), layout_.general, layout_.outputGeneral);
}

FramePtr CFrameFamily::BuildCrossoverFrame(const CAudioData& settings, int output) const
{
    return GroupFrame(layout_, settings, settings.GetOutput(output), layout_.crossover,
                      [this](PayloadWriter& p, const CChOutData& out) { CrossoverGroup(p, layout_, out); });
}

FramePtr CFrameFamily::BuildLimiterFrame(const CAudioData& settings, int output) const
{
    return GroupFrame(layout_, settings, settings.GetOutput(output), layout_.limiter,
                      [this](PayloadWriter& p, const CChOutData& out) { LimiterGroup(p, layout_, out); });
}

// ---- store frames ----

FramePtr CFrameFamily::BuildInputBlockFrame(CAudioData& settings, int input, int program) const
{
    return BlockFrame(layout_, settings, settings.GetInput(input), input, program, layout_.inputBlock,
                      layout_.inputBlockPayload);
}

FramePtr CFrameFamily::BuildOutputBlockFrame(CAudioData& settings, int output, int program) const
{
    return BlockFrame(layout_, settings, settings.GetOutput(output), output + kFirstOutputChannel, program,
                      layout_.outputBlock, layout_.outputBlockPayload);
}

FramePtr CFrameFamily::BuildProgramNameFrame(const CAudioData& settings, int program) const
{
    return MakeSendData(CMD_STORE, settings.GetDeviceId(), program, kNameChannel, 0,
                        ProgramNameField(settings.GetProgramName()));
}

// ---- requests ----

FramePtr CFrameFamily::BuildSearchPing(int id) const
{
    return MakeSendData(CMD_PING, id, 0, 0, 0, PayloadWriter().U8(static_cast<unsigned>(id)).Take());
}

FramePtr CFrameFamily::BuildChangeId(int oldId, int newId) const
{
    return MakeSendData(CMD_CHANGE_ID, oldId, 0, 0, 0, PayloadWriter().U8(static_cast<unsigned>(newId)).Take());
}

FramePtr CFrameFamily::BuildMeterPoll(const CAudioData& settings) const
{
    const int id = settings.GetDeviceId();
    const int echo = layout_.meterPollEchoesId ? id : 0;
    return PlainRequest(layout_, CMD_LEVELS, id, echo, echo, echo);
}

FramePtr CFrameFamily::BuildQueryChannel(const CAudioData& settings, int channel, int program) const
{
    return PlainRequest(layout_, CMD_QUERY, settings.GetDeviceId(), program, channel);
}

FramePtr CFrameFamily::BuildReadProgramRequest(const CAudioData& settings, int channel, int program) const
{
    return PlainRequest(layout_, CMD_READ_PROGRAM, settings.GetDeviceId(), program, channel);
}

FramePtr CFrameFamily::BuildReadProgramName(int program) const
{
    return PlainRequest(layout_, CMD_READ_PROGRAM, CurrentDeviceId(), program, kNameChannel);
}

FramePtr CFrameFamily::BuildReadInputSource(const CAudioData& settings) const
{
    if (!HasGateAndSource())
        return nullptr;
    return MakeSendData(CMD_READ_SOURCE, settings.GetDeviceId(), 0, 0, 0, platform::Bytes{0});
}

FramePtr CFrameFamily::BuildWriteInputSource(const CAudioData& settings) const
{
    if (!HasGateAndSource())
        return nullptr;
    return MakeSendData(CMD_WRITE_SOURCE, settings.GetDeviceId(), 0, 0, 0, platform::Bytes{settings.inputSource});
}

FramePtr CFrameFamily::BuildReadInterface(int id) const
{
    return MakeSendData(CMD_READ_INTERFACE, id, 0, 0, 0, platform::Bytes(layout_.readInterfacePayload, 0));
}

FramePtr CFrameFamily::BuildInterfaceFrame(int id, const platform::ByteString& text1,
                                           const platform::ByteString& text2) const
{
    const std::size_t width = layout_.interfaceField;
    PayloadWriter p(2 * width);
    p.Append(InterfaceField(text1, width)).Append(InterfaceField(text2, width));
    return MakeSendData(CMD_WRITE_INTERFACE, id, 0, 0, 0, p.Bytes());
}

// ---- scheduler ----
//
// One call clears one raised flag and builds its frame. The flags are the
// only memory of what is pending, so the scan starts afresh each call. A
// family without gate and source commands leaves those flags raised.

FramePtr CFrameFamily::NextChangedFrame(CAudioData& settings) const
{
    const bool gateAndSource = HasGateAndSource();
    for (int i = 0; i < CInDataRoute::kCount; ++i) {
        CChInData& in = *settings.GetInput(i);
        if (gateAndSource && Take(in.gateChanged))
            return BuildGateFrame(settings, i);
        if (FramePtr frame = TakeSharedGroup(*this, settings, in, i, true))
            return frame;
    }
    for (int i = 0; i < COutDataRoute::kCount; ++i) {
        CChOutData& out = *settings.GetOutput(i);
        if (FramePtr frame = TakeSharedGroup(*this, settings, out, i, false))
            return frame;
        if (Take(out.crossoverChanged))
            return BuildCrossoverFrame(settings, i);
        if (Take(out.limiterChanged))
            return BuildLimiterFrame(settings, i);
    }
    if (gateAndSource && Take(settings.sourceChanged))
        return BuildWriteInputSource(settings);
    return nullptr;
}

// ---- the two families ----

const CFrameFamily& FrameFamilyOf(ProtocolVariant variant)
{
    static const CFrameFamily compact(kCompact);
    static const CFrameFamily wide(kWide);
    return variant == ProtocolVariant::Wide ? wide : compact;
}

const CFrameFamily& CompactFamily()
{
    return FrameFamilyOf(ProtocolVariant::Compact);
}

const CFrameFamily& WideFamily()
{
    return FrameFamilyOf(ProtocolVariant::Wide);
}

const CFrameFamily& FrameFamilyOf(const ModelDescriptor& model)
{
    return FrameFamilyOf(model.family);
}

}  // namespace corvane
