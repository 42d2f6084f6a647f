// Command-frame builders and next-change schedulers of CAudioData. The byte
// layout of every frame is described in Frames.h; the payloads below list
// their bytes in frame order.

#include "corvane/model/AudioData.h"
#include "corvane/model/DeviceIds.h"
#include "corvane/model/Frames.h"

namespace corvane {

namespace {

using FramePtr = CAudioData::FramePtr;

// ---- payloads shared by the set frames and the whole-channel frames ----

// Gain and bandwidth of the current band, frequency, slope and type of band b.
void BandCompact(PayloadWriter& p, const CChannelData& rec, const EqBand& band)
{
    p.U16(rec.GetCurBandGain()).U8(band.frequency).U8(rec.GetCurBandBandwidth())
        .U8(band.slope).U8(band.type);
}

void BandWide(PayloadWriter& p, const CChannelData& rec, const EqBand& band)
{
    p.U16(rec.GetCurBandGain()).U16(band.frequency).U8(rec.GetCurBandBandwidth())
        .U8(band.slope).U8(band.type).U8(0);
}

void InputGeneralCompact(PayloadWriter& p, const CChInData& in)
{
    p.U8(in.mute).U8(in.switchByte).U8(in.polarity).U8(in.gain).U16(in.delay);
}

void OutputGeneralCompact(PayloadWriter& p, const CChOutData& out)
{
    p.U8(out.mute).U8(out.gain).U8(out.polarity).U8(out.sourceMask).U16(out.delay);
}

void CrossoverCompact(PayloadWriter& p, const CChOutData& out)
{
    p.U8(out.highPassFrequency).U8(out.highPassType).U8(out.highPassSlope)
        .U8(out.lowPassFrequency).U8(out.lowPassType).U8(out.lowPassSlope);
}

void LimiterCompact(PayloadWriter& p, const CChOutData& out)
{
    p.U8(out.limiterThreshold).U8(out.limiterAttack).U8(out.limiterRelease).Zeros(3);
}

void InputGeneralWide(PayloadWriter& p, const CChInData& in)
{
    p.U8(in.mute).U8(in.polarity).U16(in.delay).Zeros(2).U16(in.gain);
}

void OutputGeneralWide(PayloadWriter& p, const CChOutData& out)
{
    p.U8(out.mute).U8(out.polarity).U16(out.delay).U8(0).U8(out.sourceMask).U16(out.gain);
}

void CrossoverWide(PayloadWriter& p, const CChOutData& out)
{
    p.U16(out.highPassFrequency).U8(out.highPassType).U8(out.highPassSlope)
        .U16(out.lowPassFrequency).U8(out.lowPassType).U8(out.lowPassSlope);
}

void LimiterWide(PayloadWriter& p, const CChOutData& out)
{
    p.U16(out.limiterThreshold).U8(out.limiterAttack).U8(out.limiterRelease).Zeros(4);
}

void GateWide(PayloadWriter& p, const CChInData& in)
{
    p.U16(in.gateValueA).U8(in.gateValueB).U8(in.gateValueC).U16(in.gateThreshold)
        .U8(in.gateValueD).U8(in.gateValueE);
}

// All six bands, each made current in turn so that each carries its own gain
// and bandwidth; band 5 stays current.
template <typename BandFn>
void AllBands(PayloadWriter& p, CChannelData& rec, BandFn band)
{
    for (int b = 0; b < CChannelData::kBandCount; ++b) {
        rec.SetCurBand(b);
        band(p, rec, *rec.Band(b));
    }
}

FramePtr SetFrame(int id, const CChannelData& rec, int code, const PayloadWriter& p)
{
    return MakeSendData(CMD_SET, id, 0, rec.GetChannelNumber(), code, p.Bytes());
}

}  // namespace

// ---- Compact family ----

FramePtr CAudioData::BuildInputBandFrameCompact(int input, int band)
{
    CChInData* in = GetInput(input);
    const EqBand* eq = in ? in->Band(band) : nullptr;
    if (!eq)
        return nullptr;
    PayloadWriter p(kSetPayloadCompact);
    BandCompact(p, *in, *eq);
    return SetFrame(deviceId, *in, code::kInputBand0Compact + band, p);
}

FramePtr CAudioData::BuildInputGeneralFrameCompact(int input)
{
    CChInData* in = GetInput(input);
    if (!in)
        return nullptr;
    PayloadWriter p(kSetPayloadCompact);
    InputGeneralCompact(p, *in);
    return SetFrame(deviceId, *in, code::kGeneralCompact, p);
}

FramePtr CAudioData::BuildInputBlockFrameCompact(int input, int program)
{
    CChInData* in = GetInput(input);
    if (!in)
        return nullptr;
    PayloadWriter p(kInputBlockPayloadCompact);
    p.Append(NameField(in->GetName()));
    InputGeneralCompact(p, *in);
    AllBands(p, *in, BandCompact);
    return MakeSendData(CMD_STORE, deviceId, program, input, 0, p.Bytes());
}

FramePtr CAudioData::BuildOutputBandFrameCompact(int output, int band)
{
    CChOutData* out = GetOutput(output);
    const EqBand* eq = out ? out->Band(band) : nullptr;
    if (!eq)
        return nullptr;
    out->SetCurBand(band);
    PayloadWriter p(kSetPayloadCompact);
    BandCompact(p, *out, *eq);
    return SetFrame(deviceId, *out, code::kOutputBand0Compact + band, p);
}

FramePtr CAudioData::BuildOutputGeneralFrameCompact(int output)
{
    CChOutData* out = GetOutput(output);
    if (!out)
        return nullptr;
    PayloadWriter p(kSetPayloadCompact);
    OutputGeneralCompact(p, *out);
    return SetFrame(deviceId, *out, code::kGeneralCompact, p);
}

FramePtr CAudioData::BuildCrossoverFrameCompact(int output)
{
    CChOutData* out = GetOutput(output);
    if (!out)
        return nullptr;
    PayloadWriter p(kSetPayloadCompact);
    CrossoverCompact(p, *out);
    return SetFrame(deviceId, *out, code::kCrossoverCompact, p);
}

FramePtr CAudioData::BuildLimiterFrameCompact(int output)
{
    CChOutData* out = GetOutput(output);
    if (!out)
        return nullptr;
    PayloadWriter p(kSetPayloadCompact);
    LimiterCompact(p, *out);
    return SetFrame(deviceId, *out, code::kLimiterCompact, p);
}

FramePtr CAudioData::BuildOutputBlockFrameCompact(int output, int program)
{
    CChOutData* out = GetOutput(output);
    if (!out)
        return nullptr;
    PayloadWriter p(kOutputBlockPayloadCompact);
    p.Append(NameField(out->GetName()));
    OutputGeneralCompact(p, *out);
    LimiterCompact(p, *out);
    CrossoverCompact(p, *out);
    AllBands(p, *out, BandCompact);
    return MakeSendData(CMD_STORE, deviceId, program, output + kFirstOutputChannel, 0, p.Bytes());
}

FramePtr CAudioData::BuildMeterPollCompact() const
{
    return MakeSendData(CMD_LEVELS, deviceId, deviceId, deviceId, deviceId,
                        platform::Bytes(kSetPayloadCompact, 0));
}

FramePtr CAudioData::BuildQueryChannelCompact(int channel, int program) const
{
    return MakeSendData(CMD_QUERY, deviceId, program, channel, 0, platform::Bytes(kSetPayloadCompact, 0));
}

FramePtr CAudioData::BuildReadProgramRequestCompact(int channel, int program) const
{
    return MakeSendData(CMD_READ_PROGRAM, deviceId, program, channel, 0,
                        platform::Bytes(kSetPayloadCompact, 0));
}

FramePtr CAudioData::BuildReadProgramNameCompact(int program) const
{
    return MakeSendData(CMD_READ_PROGRAM, CurrentDeviceId(), program, kNameChannel, 0,
                        platform::Bytes(kSetPayloadCompact, 0));
}

// ---- Wide family ----

FramePtr CAudioData::BuildInputBandFrameWide(int input, int band)
{
    CChInData* in = GetInput(input);
    const EqBand* eq = in ? in->Band(band) : nullptr;
    if (!eq)
        return nullptr;
    PayloadWriter p(kSetPayloadWide);
    BandWide(p, *in, *eq);
    return SetFrame(deviceId, *in, code::kBand0Wide + band, p);
}

FramePtr CAudioData::BuildInputGeneralFrameWide(int input)
{
    CChInData* in = GetInput(input);
    if (!in)
        return nullptr;
    PayloadWriter p(kSetPayloadWide);
    InputGeneralWide(p, *in);
    return SetFrame(deviceId, *in, code::kGeneralWide, p);
}

FramePtr CAudioData::BuildGateFrameWide(int input)
{
    CChInData* in = GetInput(input);
    if (!in)
        return nullptr;
    PayloadWriter p(kSetPayloadWide);
    GateWide(p, *in);
    return SetFrame(deviceId, *in, code::kGateWide, p);
}

FramePtr CAudioData::BuildInputBlockFrameWide(int input, int program)
{
    CChInData* in = GetInput(input);
    if (!in)
        return nullptr;
    PayloadWriter p(kBlockPayloadWide);
    AllBands(p, *in, BandWide);
    InputGeneralWide(p, *in);
    p.Zeros(12).U16(in->gateThreshold).U8(in->gateValueD).U8(in->gateValueE);
    p.Append(NameField(in->GetName()));
    return MakeSendData(CMD_STORE, deviceId, program, input, 0, p.Bytes());
}

FramePtr CAudioData::BuildOutputBandFrameWide(int output, int band)
{
    CChOutData* out = GetOutput(output);
    const EqBand* eq = out ? out->Band(band) : nullptr;
    if (!eq)
        return nullptr;
    out->SetCurBand(band);
    PayloadWriter p(kSetPayloadWide);
    BandWide(p, *out, *eq);
    return SetFrame(deviceId, *out, code::kBand0Wide + band, p);
}

FramePtr CAudioData::BuildOutputGeneralFrameWide(int output)
{
    CChOutData* out = GetOutput(output);
    if (!out)
        return nullptr;
    PayloadWriter p(kSetPayloadWide);
    OutputGeneralWide(p, *out);
    return SetFrame(deviceId, *out, code::kGeneralWide, p);
}

FramePtr CAudioData::BuildCrossoverFrameWide(int output)
{
    CChOutData* out = GetOutput(output);
    if (!out)
        return nullptr;
    PayloadWriter p(kSetPayloadWide);
    CrossoverWide(p, *out);
    return SetFrame(deviceId, *out, code::kCrossoverWide, p);
}

FramePtr CAudioData::BuildLimiterFrameWide(int output)
{
    CChOutData* out = GetOutput(output);
    if (!out)
        return nullptr;
    PayloadWriter p(kSetPayloadWide);
    LimiterWide(p, *out);
    return SetFrame(deviceId, *out, code::kLimiterWide, p);
}

FramePtr CAudioData::BuildOutputBlockFrameWide(int output, int program)
{
    CChOutData* out = GetOutput(output);
    if (!out)
        return nullptr;
    PayloadWriter p(kBlockPayloadWide);
    AllBands(p, *out, BandWide);
    OutputGeneralWide(p, *out);
    CrossoverWide(p, *out);
    LimiterWide(p, *out);
    p.Append(NameField(out->GetName()));
    return MakeSendData(CMD_STORE, deviceId, program, output + kFirstOutputChannel, 0, p.Bytes());
}

FramePtr CAudioData::BuildMeterPollWide() const
{
    return MakeSendData(CMD_LEVELS, deviceId, 0, 0, 0, platform::Bytes(kSetPayloadWide, 0));
}

FramePtr CAudioData::BuildQueryChannelWide(int channel, int program) const
{
    return MakeSendData(CMD_QUERY, deviceId, program, channel, 0, platform::Bytes(kSetPayloadWide, 0));
}

FramePtr CAudioData::BuildReadProgramRequestWide(int channel, int program) const
{
    return MakeSendData(CMD_READ_PROGRAM, deviceId, program, channel, 0,
                        platform::Bytes(kSetPayloadWide, 0));
}

FramePtr CAudioData::BuildReadProgramNameWide(int program) const
{
    return MakeSendData(CMD_READ_PROGRAM, CurrentDeviceId(), program, kNameChannel, 0,
                        platform::Bytes(kSetPayloadWide, 0));
}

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

// ---- schedulers ----
//
// One call clears one raised flag and builds its frame. The flags are the
// only memory of what is pending, so the scan starts afresh each call.

namespace {

// The builders one family's scan calls, and its two extra groups.
struct CompactFamily {
    static constexpr bool kGateAndSource = false;
    static constexpr auto kInputBlock = &CAudioData::BuildInputBlockFrameCompact;
    static constexpr auto kInputGeneral = &CAudioData::BuildInputGeneralFrameCompact;
    static constexpr auto kInputBand = &CAudioData::BuildInputBandFrameCompact;
    static constexpr auto kOutputBlock = &CAudioData::BuildOutputBlockFrameCompact;
    static constexpr auto kOutputGeneral = &CAudioData::BuildOutputGeneralFrameCompact;
    static constexpr auto kOutputBand = &CAudioData::BuildOutputBandFrameCompact;
    static constexpr auto kCrossover = &CAudioData::BuildCrossoverFrameCompact;
    static constexpr auto kLimiter = &CAudioData::BuildLimiterFrameCompact;
};

struct WideFamily {
    static constexpr bool kGateAndSource = true;
    static constexpr auto kGate = &CAudioData::BuildGateFrameWide;
    static constexpr auto kInputBlock = &CAudioData::BuildInputBlockFrameWide;
    static constexpr auto kInputGeneral = &CAudioData::BuildInputGeneralFrameWide;
    static constexpr auto kInputBand = &CAudioData::BuildInputBandFrameWide;
    static constexpr auto kOutputBlock = &CAudioData::BuildOutputBlockFrameWide;
    static constexpr auto kOutputGeneral = &CAudioData::BuildOutputGeneralFrameWide;
    static constexpr auto kOutputBand = &CAudioData::BuildOutputBandFrameWide;
    static constexpr auto kCrossover = &CAudioData::BuildCrossoverFrameWide;
    static constexpr auto kLimiter = &CAudioData::BuildLimiterFrameWide;
};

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
    for (int b = 0; b < CChannelData::kBandCount; ++b) {
        if (Take(rec.bands[static_cast<std::size_t>(b)].changed)) {
            rec.SetCurBand(b);
            return b;
        }
    }
    return -1;
}

template <typename Family>
FramePtr NextChanged(CAudioData& model)
{
    for (int i = 0; i < CInDataRoute::kCount; ++i) {
        CChInData& in = *model.GetInput(i);
        if constexpr (Family::kGateAndSource) {
            if (Take(in.gateChanged))
                return (model.*Family::kGate)(i);
        }
        if (Take(in.wholeChanged))
            return (model.*Family::kInputBlock)(i, 0);
        if (Take(in.generalChanged))
            return (model.*Family::kInputGeneral)(i);
        if (const int b = TakeBand(in); b >= 0)
            return (model.*Family::kInputBand)(i, b);
    }
    for (int i = 0; i < COutDataRoute::kCount; ++i) {
        CChOutData& out = *model.GetOutput(i);
        if (Take(out.wholeChanged))
            return (model.*Family::kOutputBlock)(i, 0);
        if (Take(out.generalChanged))
            return (model.*Family::kOutputGeneral)(i);
        if (const int b = TakeBand(out); b >= 0)
            return (model.*Family::kOutputBand)(i, b);
        if (Take(out.crossoverChanged))
            return (model.*Family::kCrossover)(i);
        if (Take(out.limiterChanged))
            return (model.*Family::kLimiter)(i);
    }
    if constexpr (Family::kGateAndSource) {
        if (Take(model.sourceChanged))
            return model.BuildWriteInputSource();
    }
    return nullptr;
}

}  // namespace

FramePtr CAudioData::NextChangedFrameCompact()
{
    return NextChanged<CompactFamily>(*this);
}

FramePtr CAudioData::NextChangedFrameWide()
{
    return NextChanged<WideFamily>(*this);
}

}  // namespace corvane
