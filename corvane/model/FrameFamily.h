#pragma once
// One frame family (Compact: Selka, Tarvo; Wide: Wenro, Ulmo) as a single
// object: every command frame a panel, dialog or link builds, and the facts
// about the family's layouts that callers need. A caller takes the family of
// its model once and never chooses between the two by hand:
//
//   const CFrameFamily& family = FrameFamilyOf(Describe(ModelId::Wenro));
//   link.Enqueue(family.BuildMeterPoll(settings));
//
// Every builder returns a new frame for the caller to queue and keeps nothing.
// Inputs are 0..3, outputs 0..7, bands 0..5; an index outside its range gives
// no frame. A group the family does not have (gate, input source on Compact)
// gives no frame either.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "corvane/model/ModelKind.h"
#include "platform/Archive.h"
#include "platform/SendData.h"

namespace corvane {

class CAudioData;
struct ModelDescriptor;
namespace detail {
struct FrameLayout;
}

class CFrameFamily {
public:
    using FramePtr = std::unique_ptr<platform::CSendData>;

    CFrameFamily(const CFrameFamily&) = delete;
    CFrameFamily& operator=(const CFrameFamily&) = delete;

    // ---- facts ----
    ProtocolVariant Variant() const;
    // Payload bytes of a set frame and of the plain requests ('W', 'Q', 'w'):
    // 6 or 8 (frames of 15 or 17 bytes).
    std::size_t SetPayloadSize() const;
    // Payload bytes of a whole-channel store frame and of a channel reply:
    // Compact input 50, output 62; Wide 80 both.
    std::size_t InputBlockPayloadSize() const;
    std::size_t OutputBlockPayloadSize() const;
    // Width of an interface-text field (25 or 16) and the longest text it
    // carries (24 or 15).
    std::size_t InterfaceFieldWidth() const;
    std::size_t InterfaceTextLength() const;
    // Bytes of a program name in the device's name reply: 12 or 8.
    std::size_t NameReplySize() const;
    // What the device's name reply gives back of a program name once its
    // name frame is stored: the frame's field cut to the reply's size and
    // cleaned as a reply is (CleanReplyText).
    platform::ByteString HeldProgramName(const platform::ByteString& name) const;
    // The longest channel name the device holds, in code-page bytes: the
    // whole-channel frame's name field less its closing 0, 7 in both
    // families. HeldChannelName is what the device holds of a name once its
    // channel is sent: a longer name cut to that size at a whole character,
    // as the frame carries it.
    std::size_t ChannelNameSize() const;
    platform::ByteString HeldChannelName(const platform::ByteString& name) const;
    // The noise-gate set frame and the input-source requests (Wide only).
    bool HasGateAndSource() const;
    // Band and crossover frequencies: grid indexes 0..240 (Compact) or
    // hertz 20..20000 (Wide); the smallest and largest value a record may
    // hold.
    bool FrequenciesInHertz() const;
    int FrequencyMin() const;
    int FrequencyMax() const;
    // The largest delay step: 2555 (999.992 ms) or 1465 (999 ms).
    int DelayStepMax() const;
    // The longest delay a channel dialog keeps when it loads a record: Wide
    // cuts a longer one to DelayStepMax(); Compact keeps every delay as it
    // is.
    int LoadedDelayMax() const;
    // The largest limiter threshold: 80 (0.5 dB steps) or 400 (0.1 dB
    // steps); the middle of the range is 0 dBu.
    int ThresholdMax() const;
    // Tenths of a dB in one limiter-threshold step: 5 or 1.
    int ThresholdStepTenths() const;
    // What the equaliser dialog puts in place of a band frequency outside
    // FrequencyMin()..FrequencyMax(): the nearer end, but a Compact output
    // band above the grid goes back to its start. A frequency in range
    // stays.
    int RepairedBandFrequency(int frequency, bool output) const;
    // The channel gain step of 0 dB (0.1 dB per step): 120 or 360.
    int GainZero() const;
    // The dB a channel gain step stands for: (step - GainZero()) / 10.
    double GainDb(int step) const;

    // ---- set frames ('R') ----
    // Band frames: frequency, slope and type of band b, gain and bandwidth of
    // the record's current band; the output builder makes b current first.
    FramePtr BuildInputBandFrame(const CAudioData& settings, int input, int band) const;
    FramePtr BuildInputGeneralFrame(const CAudioData& settings, int input) const;
    FramePtr BuildGateFrame(const CAudioData& settings, int input) const;  // none on Compact
    FramePtr BuildOutputBandFrame(CAudioData& settings, int output, int band) const;
    FramePtr BuildOutputGeneralFrame(const CAudioData& settings, int output) const;
    FramePtr BuildCrossoverFrame(const CAudioData& settings, int output) const;
    FramePtr BuildLimiterFrame(const CAudioData& settings, int output) const;

    // ---- store frames ('X') ----
    // Whole channel into program p (0 = live settings); each band is made
    // current in turn and band 5 stays current.
    FramePtr BuildInputBlockFrame(CAudioData& settings, int input, int program) const;
    FramePtr BuildOutputBlockFrame(CAudioData& settings, int output, int program) const;
    // The live settings' program name (12 bytes, padded with spaces) as the name of
    // program p; the same bytes in both families.
    FramePtr BuildProgramNameFrame(const CAudioData& settings, int program) const;

    // ---- requests ----
    // 's': is device `id` there? One payload byte, the same id. The same
    // bytes in both families.
    FramePtr BuildSearchPing(int id) const;
    // 't': device `oldId` takes `newId`. One payload byte, the new id; the
    // same bytes in both families.
    FramePtr BuildChangeId(int oldId, int newId) const;
    FramePtr BuildMeterPoll(const CAudioData& settings) const;
    FramePtr BuildQueryChannel(const CAudioData& settings, int channel, int program) const;
    FramePtr BuildReadProgramRequest(const CAudioData& settings, int channel, int program) const;
    // Carries the process-wide CurrentDeviceId, not a model's id.
    FramePtr BuildReadProgramName(int program) const;
    // The input source: the read carries one 0 byte, the write the settings'
    // source. None on Compact.
    FramePtr BuildReadInputSource(const CAudioData& settings) const;
    FramePtr BuildWriteInputSource(const CAudioData& settings) const;
    // 'u' carries six zero bytes in both families (the Compact set payload);
    // 'v' centres each text in the family's field, cut to the longest text
    // it carries.
    FramePtr BuildReadInterface(int id) const;
    FramePtr BuildInterfaceFrame(int id, const platform::ByteString& text1,
                                 const platform::ByteString& text2) const;

    // ---- scheduler ----
    // Clears the first raised flag in the fixed scan order (inputs 0..3, then
    // outputs 0..7; per channel whole, general, bands 0..5, then crossover and
    // limiter for outputs) and returns its frame; null when nothing is
    // raised. Band frames are built with their band made current. The Wide
    // scan looks at each input's gate flag first and serves the source flag
    // only when no channel flag is left.
    FramePtr NextChangedFrame(CAudioData& settings) const;

private:
    explicit CFrameFamily(const detail::FrameLayout& layout) : layout_(layout) {}
    friend const CFrameFamily& FrameFamilyOf(ProtocolVariant variant);

    const detail::FrameLayout& layout_;
};

const CFrameFamily& CompactFamily();
const CFrameFamily& WideFamily();
const CFrameFamily& FrameFamilyOf(ProtocolVariant variant);
// The family a model speaks, by its table entry.
const CFrameFamily& FrameFamilyOf(const ModelDescriptor& model);

}  // namespace corvane
