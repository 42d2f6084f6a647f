// The command frames of a Brevik program and the scheduler that turns its
// pending flags into frames, one per call.

#include <cstdint>
#include <initializer_list>

#include "brevik/model/Audio_Data.h"
#include "brevik/model/BrevikFrames.h"
#include "platform/FrameCheck.h"

namespace brevik {

namespace {

// Collects a payload; 16-bit values go low byte first, wider values are
// truncated to their field.
class Payload {
public:
    // Only the low 8 bits are kept: 0x1234 stores 0x34, and -1 stores 0xFF.
    Payload& U8(int v)
    {
        bytes_.push_back(static_cast<std::uint8_t>(v & 0xFF));
        return *this;
    }
    // Low byte first, then the next 8 bits. Gain 400 (0x0190) goes out as 0x90, 0x01; anything
    // above 16 bits is lost.
    Payload& U16(int v) { return U8(v).U8(v >> 8); }
    // Pads fixed-size payloads with zero bytes, for example the gate and limiter frames up to 8
    // bytes.
    Payload& Zeros(std::size_t n)
    {
        bytes_.insert(bytes_.end(), n, 0);
        return *this;
    }
    const platform::Bytes& Bytes() const { return bytes_; }

private:
    platform::Bytes bytes_;
};

// A whole frame: start byte, header, payload, XOR of [1] .. last payload
// byte, end byte.
CAudio_Data::Frame MakeFrame(int deviceId, std::uint8_t type, int b3, int block, int code,
                             int parameter, const platform::Bytes& payload)
{
    // Header bytes [1]..[8] are pushed in wire order: type, id, b3, block, code, parameter, a
    // fixed 0 and the payload length, each cut to its low 8 bits.
    platform::Bytes f;
    f.reserve(payload.size() + kBrevikFrameOverhead);
    f.push_back(kBrevikFrameStart);
    for (int v : {static_cast<int>(type), deviceId, b3, block, code, parameter, 0,
                  static_cast<int>(payload.size())})
        f.push_back(static_cast<std::uint8_t>(v & 0xFF));
    f.insert(f.end(), payload.begin(), payload.end());
    // SealFrame needs the two closing slots already present, so the size must reach N + 11 before
    // the call.
    f.resize(f.size() + 2);  // XOR and end byte, written by the seal
    platform::SealFrame(f);
    // The caller owns the returned send object, which holds the finished bytes.
    return std::make_unique<platform::CSendData>(std::move(f));
}

// The payload is the stored name bytes exactly as GetNameBytes gives them, so the frame length
// follows that size.
platform::Bytes NamePayload(const CChannelRecord& r)
{
    const auto& name = r.GetNameBytes();
    return platform::Bytes(name.begin(), name.end());
}

// 8 bytes: on, polarity, delay lo/hi, gain lo/hi, level aux, 0. At the defaults (on 1, gain 400,
// aux 0) this gives 01 00 00 00 90 01 00 00.
platform::Bytes LevelPayload(const CChannelRecord& r)
{
    return Payload()
        .U8(r.GetOn())
        .U8(r.GetPolarity())
        .U16(r.GetDelay())
        .U16(r.GetGain())
        .U8(r.GetLevelAux())
        .U8(0)
        .Bytes();
}

// 8 bytes: frequency, gain and bandwidth index as 16-bit pairs, then the slope byte and the type
// byte.
platform::Bytes EqBandPayload(const CFilter& f)
{
    // A flat band goes out at 0 dB whatever gain it keeps for later.
    const int gain = f.IsFlat() ? kFlatGainIndex : f.GetGainIndex();
    return Payload()
        .U16(f.GetFrequency())
        .U16(gain)
        .U16(f.GetBandwidthIndex())
        .U8(f.GetSlopeByte())
        .U8(f.GetTypeByte())
        .Bytes();
}

// Both filters travel in one 8-byte payload, high-pass first. Each uses its sent frequency, the
// value stepped so far, not its target frequency.
platform::Bytes CrossoverPayload(const CChannelRecord& r)
{
    const CFilter& hp = r.GetHighPass();
    const CFilter& lp = r.GetLowPass();
    return Payload()
        .U16(hp.GetSentFrequency())
        .U8(hp.GetAlignmentByte())
        .U8(hp.GetSlopeByte())
        .U16(lp.GetSentFrequency())
        .U8(lp.GetAlignmentByte())
        .U8(lp.GetSlopeByte())
        .Bytes();
}

}  // namespace

// ---- Builders ----

CAudio_Data::Frame CAudio_Data::BuildSourceFrame() const
{
    // The source write carries a single byte, the low 8 bits of source_, so the frame is 12 bytes
    // (11 of overhead plus 1), with parameter 0.
    return MakeFrame(deviceId_, DIR_WRITE, b3_, BLOCK_SYSTEM, SYS_SOURCE, 0, Payload().U8(source_).Bytes());
}

// The header still carries the current deviceId_. The new id goes only in the 1-byte payload, cut
// to its low 8 bits.
CAudio_Data::Frame CAudio_Data::BuildDeviceIdFrame(int newId) const
{
    return MakeFrame(deviceId_, DIR_WRITE, b3_, BLOCK_SYSTEM, SYS_DEVICE_ID, 0, Payload().U8(newId).Bytes());
}

// The b3 byte comes from the caller, not from b3_. The payload is always eight zero bytes, so the
// frame is 19 bytes.
CAudio_Data::Frame CAudio_Data::BuildReadRequest(int b3, int block, int code) const
{
    return MakeFrame(deviceId_, DIR_READ, b3, block, code, 0, Payload().Zeros(kRequestPayload).Bytes());
}

CAudio_Data::Frame CAudio_Data::BuildLevelPoll() const
{
    return BuildReadRequest(b3_, BLOCK_SYSTEM, SYS_LEVELS);
}

CAudio_Data::Frame CAudio_Data::BuildTemperaturePoll() const
{
    // The temperature poll is the only request with no payload: 11 bytes, with length byte 0.
    return MakeFrame(deviceId_, DIR_READ, b3_, BLOCK_SYSTEM, SYS_TEMPERATURE, 0, {});
}

// Byte [5] is the record's channel number and byte [6] is its name code. The input's index selects
// the record.
CAudio_Data::Frame CAudio_Data::BuildInputNameFrame(int channel) const
{
    const CAudio_InData& r = GetInput(channel);
    return MakeFrame(deviceId_, DIR_WRITE, b3_, BLOCK_INPUT, r.GetChannelNumber(), r.GetNameCode(),
                     NamePayload(r));
}

CAudio_Data::Frame CAudio_Data::BuildOutputNameFrame(int channel) const
{
    const CAudio_OutData& r = GetOutput(channel);
    return MakeFrame(deviceId_, DIR_WRITE, b3_, BLOCK_OUTPUT, r.GetChannelNumber(), r.GetNameCode(),
                     NamePayload(r));
}

// Attaches a note with the input flag, the index, the on byte sent and LevelBlockStandsFor, so
// whatever handles this frame later can tell what the level block meant.
CAudio_Data::Frame CAudio_Data::BuildInputLevelFrame(int channel) const
{
    const CAudio_InData& r = GetInput(channel);
    Frame frame = MakeFrame(deviceId_, DIR_WRITE, b3_, BLOCK_INPUT, r.GetChannelNumber(), r.GetLevelCode(),
                            LevelPayload(r));
    frame->SetBuilderNote(LevelBlockNote{true, channel, r.GetOn(), r.LevelBlockStandsFor()});
    return frame;
}

CAudio_Data::Frame CAudio_Data::BuildOutputLevelFrame(int channel) const
{
    const CAudio_OutData& r = GetOutput(channel);
    Frame frame = MakeFrame(deviceId_, DIR_WRITE, b3_, BLOCK_OUTPUT, r.GetChannelNumber(), r.GetLevelCode(),
                            LevelPayload(r));
    frame->SetBuilderNote(LevelBlockNote{false, channel, r.GetOn(), r.LevelBlockStandsFor()});
    return frame;
}

// Outputs only. Each held output gets its saved on value back and leaves the hold, but no level
// frame is raised.
void CAudio_Data::ForgetHeatHold()
{
    for (int i = 0; i < outputs_.GetCount(); ++i)
        outputs_.GetAt(i).ForgetHeatHold();
}

// band picks the filter, and that filter's own band id, not the index, becomes parameter byte [6].
CAudio_Data::Frame CAudio_Data::BuildInputEqBandFrame(int channel, int band) const
{
    const CAudio_InData& r = GetInput(channel);
    const CFilter& f = r.GetFilter(band);
    return MakeFrame(deviceId_, DIR_WRITE, b3_, BLOCK_INPUT, r.GetChannelNumber(), f.GetBandId(),
                     EqBandPayload(f));
}

CAudio_Data::Frame CAudio_Data::BuildOutputEqBandFrame(int channel, int band) const
{
    const CAudio_OutData& r = GetOutput(channel);
    const CFilter& f = r.GetFilter(band);
    return MakeFrame(deviceId_, DIR_WRITE, b3_, BLOCK_OUTPUT, r.GetChannelNumber(), f.GetBandId(),
                     EqBandPayload(f));
}

// Called whether the high-pass or the low-pass was pending, because one frame always carries both
// filters.
CAudio_Data::Frame CAudio_Data::BuildInputCrossoverFrame(int channel) const
{
    const CAudio_InData& r = GetInput(channel);
    return MakeFrame(deviceId_, DIR_WRITE, b3_, BLOCK_INPUT, r.GetChannelNumber(), r.GetCrossoverId(),
                     CrossoverPayload(r));
}

CAudio_Data::Frame CAudio_Data::BuildOutputCrossoverFrame(int channel) const
{
    const CAudio_OutData& r = GetOutput(channel);
    return MakeFrame(deviceId_, DIR_WRITE, b3_, BLOCK_OUTPUT, r.GetChannelNumber(), r.GetCrossoverId(),
                     CrossoverPayload(r));
}

// Threshold, attack and release take one byte each, then 5 zeros make the 8-byte payload.
CAudio_Data::Frame CAudio_Data::BuildInputGateFrame(int channel) const
{
    const CAudio_InData& r = GetInput(channel);
    return MakeFrame(deviceId_, DIR_WRITE, b3_, BLOCK_INPUT, r.GetChannelNumber(), r.GetDynamicsCode(),
                     Payload()
                         .U8(r.GetGateThreshold())
                         .U8(r.GetGateAttack())
                         .U8(r.GetGateRelease())
                         .Zeros(5)
                         .Bytes());
}

// The threshold is 16-bit (400 goes as 0x90 0x01), followed by attack, release and 4 zeros: 8
// bytes.
CAudio_Data::Frame CAudio_Data::BuildOutputLimiterFrame(int channel) const
{
    const CAudio_OutData& r = GetOutput(channel);
    return MakeFrame(deviceId_, DIR_WRITE, b3_, BLOCK_OUTPUT, r.GetChannelNumber(), r.GetDynamicsCode(),
                     Payload()
                         .U16(r.GetLimiterThreshold())
                         .U8(r.GetLimiterAttack())
                         .U8(r.GetLimiterRelease())
                         .Zeros(4)
                         .Bytes());
}

// ---- Scheduler ----

CAudio_Data::Frame CAudio_Data::SendNextDirty()
{
    // Returns at most one frame per call: the first pending item found. Inputs are checked before
    // outputs, in index order, and within a channel in the order name, bands, high-pass, low-pass,
    // gate, level. Each flag is cleared or stepped before the frame is built, so the next call
    // moves on.
    for (int i = 0; i < inputs_.GetCount(); ++i) {
        CAudio_InData& r = inputs_.GetAt(i);
        if (r.IsNamePending()) {
            r.SetNamePending(0);
            return BuildInputNameFrame(i);
        }
        for (int j = 0; j < r.GetBandCount(); ++j) {
            CFilter& band = r.GetFilter(j);
            if (band.IsPending()) {
                band.StepSentFrequency(0);
                return BuildInputEqBandFrame(i, j);
            }
        }
        // A crossover step leaves the new sent frequency in the filter
        // before the frame reads it; the filter stays pending until its
        // sent frequency has gone out equal to its frequency.
        if (r.GetHighPass().IsPending()) {
            r.GetHighPass().StepSentFrequency(0);
            return BuildInputCrossoverFrame(i);
        }
        if (r.GetLowPass().IsPending()) {
            r.GetLowPass().StepSentFrequency(0);
            return BuildInputCrossoverFrame(i);
        }
        if (r.IsGatePending()) {
            r.SetGatePending(0);
            return BuildInputGateFrame(i);
        }
        // Level blocks are held back while download_ is non-zero; they go out only after the scan
        // below clears it.
        if (download_ == 0 && r.IsLevelPending()) {
            r.SetLevelPending(0);
            return BuildInputLevelFrame(i);
        }
    }
    for (int i = 0; i < outputs_.GetCount(); ++i) {
        CAudio_OutData& r = outputs_.GetAt(i);
        if (r.IsNamePending()) {
            r.SetNamePending(0);
            return BuildOutputNameFrame(i);
        }
        // Outputs scan bands 0 to GetFilterCount() - 3 here.
        for (int j = 0; j < r.GetFilterCount() - 2; ++j) {
            CFilter& band = r.GetFilter(j);
            if (band.IsPending()) {
                band.StepSentFrequency(0);
                return BuildOutputEqBandFrame(i, j);
            }
        }
        if (r.GetHighPass().IsPending()) {
            r.GetHighPass().StepSentFrequency(0);
            return BuildOutputCrossoverFrame(i);
        }
        if (r.GetLowPass().IsPending()) {
            r.GetLowPass().StepSentFrequency(0);
            return BuildOutputCrossoverFrame(i);
        }
        if (r.IsLimiterPending()) {
            r.SetLimiterPending(0);
            return BuildOutputLimiterFrame(i);
        }
        // As for inputs, a pending level block waits until download_ is 0.
        if (download_ == 0 && r.IsLevelPending()) {
            r.SetLevelPending(0);
            return BuildOutputLevelFrame(i);
        }
        // Everything but the held level blocks has gone out: release them.
        if (i + 1 == outputs_.GetCount())
            download_ = 0;
    }
    // Nothing was sendable. If download_ was cleared in this pass, the next call can return the
    // held level frames.
    return nullptr;
}

// With value 1 the flags are raised and every field is marked as the user's, so a later
// TakeDeviceValues keeps them. Any other value clears the flags and marks on all 4 inputs and 8
// outputs.
void CAudio_Data::SetAllDirty(int value)
{
    // Marking covers what the main view shows (input 0, outputs 0..3);
    // clearing covers every channel.
    const int inputs = value == 1 ? 1 : inputs_.GetCount();
    for (int i = 0; i < inputs; ++i) {
        CAudio_InData& r = inputs_.GetAt(i);
        r.SetLevelPending(value);
        r.SetNamePending(value);
        r.SetGatePending(value);
        for (int j = 0; j < r.GetBandCount(); ++j)
            r.GetFilter(j).StepSentFrequency(value);
        r.SetCrossoverPending(value);
        r.SetAllUserMarks(value == 1);
    }
    // value 1 covers outputs 0..3 only; any other value covers all eight.
    const int outputs = value == 1 ? 4 : outputs_.GetCount();
    for (int i = 0; i < outputs; ++i) {
        CAudio_OutData& r = outputs_.GetAt(i);
        r.SetNamePending(value);
        r.SetLevelPending(value);
        r.SetLimiterPending(value);
        for (int j = 0; j < r.GetBandCount(); ++j)
            r.GetFilter(j).StepSentFrequency(value);
        r.SetCrossoverPending(value);
        r.SetAllUserMarks(value == 1);
    }
}

}  // namespace brevik
