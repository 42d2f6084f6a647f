/*
 * Widgetless behaviour of a model's front panel. Clicks, typed values and curve drags write the
 * document's live channel records, pass each written field to MarkUser and raise the group's
 * changed flag, then tell IPanelView what to show. Record maps a channel number to an input or
 * output record and yields null for a channel no strip shows, so every handler checks it first.
 * The arrays curveShown_, polarity_ and mute_ hold what the buttons show: refreshes set them from
 * the records and clicks flip them. OnFirstUpdate must run before any handler, since it sizes the
 * curve display and marks the curves shown.
 */
#include "corvane/panels/PanelLogic.h"

#include <algorithm>
#include <cmath>

#include "corvane/controls/DrawMapData.h"
#include "corvane/model/ChannelLayout.h"
#include "corvane/model/CorvaneDoc.h"
#include "corvane/model/FrameFamily.h"
#include "corvane/model/GloData.h"
#include "corvane/panels/PanelDescription.h"
#include "corvane/panels/PanelText.h"
#include "platform/CodePage.h"

namespace corvane {

namespace {


// Compact defaults and the same settings in Wide units.
constexpr int kCompactBandDefault = platform::kGridIndex1k;
// Compact records hold grid indexes (see FrequencyForRecord), so the Compact defaults are indexes
// and the Wide ones hertz.
constexpr int kWideBandDefault = 1000;
constexpr int kCompactHighPassDefault = kHighPassOffIndex;
constexpr int kWideHighPassDefault = 20;
constexpr int kCompactLowPassDefault = kLowPassOffIndex;
constexpr int kWideLowPassDefault = 20000;

// Band gain steps: 0.1 dB, 200 = 0 dB, dragged within +-20 dB.
constexpr int kBandGainZero = 200;
constexpr double kBandGainLimitDb = 20.0;

// Only an exact match is replaced, so a value the user or a file has already changed survives the
// conversion.
template <typename Value>
void Replace(Value& value, int from, int to)
{
    if (value == from)
        value = static_cast<Value>(to);
}

// Frequencies of one channel (record or stored part) to Wide defaults.
template <typename Channel>
void ConvertBands(Channel& channel)
{
    // A template so live records and stored program parts share it: each needs only a `bands`
    // range whose elements have a `frequency`.
    for (auto& band : channel.bands)
        Replace(band.frequency, kCompactBandDefault, kWideBandDefault);
}

template <typename Output>
void ConvertCrossover(Output& output)
{
    Replace(output.highPassFrequency, kCompactHighPassDefault, kWideHighPassDefault);
    Replace(output.lowPassFrequency, kCompactLowPassDefault, kWideLowPassDefault);
}

}  // namespace

// Gains are also mapped from the Compact zero-dB step to the Wide one, in the live records as well
// as the programs. The loops run to kInputCount and kOutputCount, not to the model's channel
// counts, so channels without a strip are converted too.
void ConvertCompactDefaultsToWide(CCorvaneDoc& document)
{
    const int compactZero = CompactFamily().GainZero();
    const int wideZero = WideFamily().GainZero();
    CAudioData& settings = document.GetSettings();
    for (int i = 0; i < kInputCount; ++i) {
        CChInData& input = *settings.GetInput(i);
        ConvertBands(input);
        Replace(input.gain, compactZero, wideZero);
    }
    for (int j = 0; j < kOutputCount; ++j) {
        CChOutData& output = *settings.GetOutput(j);
        ConvertBands(output);
        ConvertCrossover(output);
        Replace(output.gain, compactZero, wideZero);
    }
    for (ProgramRecord& program : document.GetPrograms()) {
        for (InputProgramPart& input : program.inputs) {
            ConvertBands(input);
            Replace(input.gain, compactZero, wideZero);
        }
        for (OutputProgramPart& output : program.outputs) {
            ConvertBands(output);
            ConvertCrossover(output);
            Replace(output.gain, compactZero, wideZero);
        }
    }
}

// settings_ is bound once to the document's live settings; the shown-state arrays start all false
// until OnFirstUpdate and the refreshes fill them.
CPanelLogic::CPanelLogic(const ModelDescriptor& model, CCorvaneDoc& document,
                                   CDrawMapData& curves, IPanelView& view)
    : model_(model),
      panel_(DescribePanel(model)),
      document_(document),
      settings_(document.GetSettings()),
      curves_(curves),
      view_(view)
{
}

int CPanelLogic::StripOfChannel(int channel) const
{
    const StripControls* strip = panel_.StripOfChannel(channel);
    // The strip index is the pointer's distance from the start of panel_.strips, which holds only
    // because PanelDescription::StripOfChannel points into that vector.
    return strip ? static_cast<int>(strip - panel_.strips.data()) : -1;
}

CChannelData* CPanelLogic::Record(int channel)
{
    // A channel with no strip yields null even when a record exists for it.
    if (StripOfChannel(channel) < 0)
        return nullptr;
    // Channels from kFirstOutputChannel up are outputs: kFirstOutputChannel + 2 reads output 2.
    if (channel < kFirstOutputChannel)
        return settings_.GetInput(channel);
    return settings_.GetOutput(channel - kFirstOutputChannel);
}

StripGain CPanelLogic::GainLook(int gain) const
{
    StripGain look{gain, FaderPosition(model_, gain), {}};
    // Only text-entry panels get a formatted string; others get an empty QString with the value
    // and fader position.
    if (panel_.gainEntry == GainEntry::Text)
        look.text = QString::fromStdString(FormatGainText(gain));
    return look;
}

void CPanelLogic::OnFirstUpdate(bool newDocument)
{
    // The display is sized and reset before any curve is marked shown.
    curves_.SetChannelCount(model_.inputCount, model_.outputCount);
    curves_.InitCurves();
    for (std::size_t s = 0; s < panel_.strips.size(); ++s) {
        // curveShown_ is indexed by channel, not strip, so channels without a strip stay false.
        curveShown_[static_cast<std::size_t>(panel_.strips[s].channel)] = true;
        view_.ShowCurveButton(static_cast<int>(s), true);
    }

    if (newDocument) {
        if (model_.family == ProtocolVariant::Wide)
            ConvertCompactDefaultsToWide(document_);
        if (panel_.gainsToZeroAtFirstUpdate) {
            // The zero comes from the model's own family, so it is written after the Wide
            // conversion and overrides any gain the conversion left.
            const auto zero = static_cast<std::uint16_t>(FrameFamilyOf(model_).GainZero());
            for (int i = 0; i < kInputCount; ++i)
                settings_.GetInput(i)->gain = zero;
            for (int j = 0; j < kOutputCount; ++j)
                settings_.GetOutput(j)->gain = zero;
        }
    }
    // Runs last, so the strips show the converted and zeroed values.
    RefreshAllChannels();
}

void CPanelLogic::RefreshAllChannels()
{
    for (const StripControls& strip : panel_.strips)
        RefreshChannel(strip.channel);
    RefreshChannelNames();
}

void CPanelLogic::ShowSettings(int channel, const CChannelData& record)
{
    const int s = StripOfChannel(channel);
    const auto c = static_cast<std::size_t>(channel);
    view_.ShowGain(s, GainLook(record.gain));
    // On panels without mutes, mute_ is never set and keeps its last value.
    if (panel_.mutes) {
        mute_[c] = record.mute != 0;
        view_.ShowMute(s, mute_[c]);
    }
    polarity_[c] = record.polarity != 0;
    view_.ShowPolarity(s, polarity_[c]);
}

void CPanelLogic::RefreshChannel(int channel)
{
    const CChannelData* record = Record(channel);
    if (!record)
        return;
    ShowSettings(channel, *record);
    view_.ShowDialogButtonsClosed(StripOfChannel(channel));
    // Only inputs have a delay button.
    if (channel < kFirstOutputChannel)
        RefreshDelayButton(channel);
}

void CPanelLogic::ShowCopiedChannel(int channel)
{
    const CChannelData* record = Record(channel);
    if (!record)
        return;
    ShowSettings(channel, *record);
    // Unlike RefreshChannel, only the caption is set and the dialog buttons are not reset.
    if (channel < kFirstOutputChannel)
        view_.ShowDelayCaption(StripOfChannel(channel), DelayButtonText(channel));
}

void CPanelLogic::RefreshChannelNames()
{
    if (!panel_.names.exchanged)
        return;
    for (std::size_t s = 0; s < panel_.strips.size(); ++s) {
        const int channel = panel_.strips[s].channel;
        // A name shows as the device holds it once sent, however long the
        // record's (a file's) name is.
        const platform::ByteString name = channel < kFirstOutputChannel
                                              ? settings_.GetInput(channel)->GetName()
                                              : settings_.GetOutput(channel - kFirstOutputChannel)->GetName();
        view_.ShowName(static_cast<int>(s), ShownChannelName(name, FrameFamilyOf(model_)));
    }
}

void CPanelLogic::RefreshDelayButton(int input)
{
    const int s = StripOfChannel(input);
    // Outputs and inputs without a strip are ignored.
    if (s >= 0 && input < kFirstOutputChannel)
        view_.ShowDelayText(s, DelayButtonText(input));
}

QString CPanelLogic::DelayButtonText(int input) const
{
    const CChInData* record = input < kFirstOutputChannel ? settings_.GetInput(input) : nullptr;
    // An output gets an empty string.
    return record ? QString::fromStdString(corvane::DelayButtonText(panel_, record->delay)) : QString();
}

void CPanelLogic::OnCurveButton(int channel)
{
    const int s = StripOfChannel(channel);
    if (s < 0)
        return;
    bool& shown = curveShown_[static_cast<std::size_t>(channel)];
    shown = !shown;
    view_.ShowCurveButton(s, shown);
    // Only the display's visibility changes; the redraw is what makes it appear.
    curves_.SetChannelVisible(channel, shown);
    view_.RedrawCurves();
}

// The field is a pointer to member so polarity and mute share one path. It stores 1 or 0 from the
// flipped shown state, so a shown state out of step with the record is what gets written.
bool CPanelLogic::ToggleSwitch(int channel, std::array<bool, kChannelCount>& shown,
                                    std::uint8_t CChannelData::*field)
{
    CChannelData* record = Record(channel);
    if (!record)
        return false;
    bool& on = shown[static_cast<std::size_t>(channel)];
    on = !on;
    record->*field = on ? 1 : 0;
    record->MarkUser(record->*field);
    record->SetGeneralChanged(1);
    return true;
}

void CPanelLogic::OnPolarity(int channel)
{
    if (ToggleSwitch(channel, polarity_, &CChannelData::polarity))
        view_.ShowPolarity(StripOfChannel(channel), polarity_[static_cast<std::size_t>(channel)]);
}

void CPanelLogic::OnMute(int channel)
{
    // Panels without mutes ignore the click before any record changes.
    if (panel_.mutes && ToggleSwitch(channel, mute_, &CChannelData::mute))
        view_.ShowMute(StripOfChannel(channel), mute_[static_cast<std::size_t>(channel)]);
}

void CPanelLogic::SetGain(int channel, int gain)
{
    CChannelData* record = Record(channel);
    if (!record)
        return;
    // The gain is cast to 16 bits unchecked; callers that redraw do so after this call, so the
    // curve level set here is what they draw.
    record->gain = static_cast<std::uint16_t>(gain);
    record->MarkUser(record->gain);
    record->SetGeneralChanged(1);
    UpdateCurveLevel(curves_, settings_, model_, channel, gain);
}

void CPanelLogic::OnFaderMoved(int channel, int position)
{
    const int s = StripOfChannel(channel);
    if (s < 0)
        return;
    // Position maps to gain through the model; the record gets the mapped step, not the position.
    const int gain = FaderGain(model_, position);
    // The fader already stands where the user moved it.
    view_.ShowGainText(s, GainLook(gain));
    SetGain(channel, gain);
    view_.RedrawCurves();
}

void CPanelLogic::OnGainCommitted(int channel, int step)
{
    const int s = StripOfChannel(channel);
    if (s < 0)
        return;
    // Steps below zero become 0 and steps above the model's gainMax become gainMax before the
    // record sees them.
    const int gain = std::clamp(step, 0, model_.gainMax);
    SetGain(channel, gain);
    view_.ShowGain(s, GainLook(gain));
    view_.RedrawCurves();
}

void CPanelLogic::OnGainTextCommitted(int channel, const QString& text)
{
    const int s = StripOfChannel(channel);
    if (s < 0)
        return;
    // `typed` is handed to ParseGainText and then shown, so the edit shows the string as it stands
    // after parsing, while the fader follows the parsed gain.
    std::string typed = text.toStdString();
    const int gain = ParseGainText(typed);
    SetGain(channel, gain);
    view_.ShowGain(s, {gain, FaderPosition(model_, gain), QString::fromStdString(typed)});
    view_.RedrawCurves();
}

void CPanelLogic::OnNameEdited(int channel, const QString& text)
{
    // Null both for panels whose names are not exchanged or are read-only and for channels without
    // a strip.
    CChannelData* record = panel_.names.exchanged && !panel_.names.readOnly ? Record(channel) : nullptr;
    if (!record)
        return;
    const CFrameFamily& family = FrameFamilyOf(model_);
    StoreChannelName(*record, text, family);
    const QString stored = ShownChannelName(record->name, family);
    // The edit is rewritten only when the stored name differs from what was typed, so text that
    // fits is left as it is.
    if (stored != text)
        view_.ShowName(StripOfChannel(channel), stored);
}

void CPanelLogic::OnBoxNames(std::span<const BoxNameEdit> edits)
{
    for (const BoxNameEdit& edit : edits) {
        // `edit.output` is an output index, not a channel number; an index with no record is
        // skipped.
        if (CChOutData* record = settings_.GetOutput(edit.output))
            StoreChannelName(*record, edit.name, FrameFamilyOf(model_));
    }
    // Names are stored whatever the panel's name setting, but shown only where names are
    // exchanged.
    RefreshChannelNames();
}

int CPanelLogic::FrequencyForRecord(int index, int stored, int storedIndex) const
{
    if (!FrameFamilyOf(model_).FrequenciesInHertz())
        return index;
    // Wide example: a band stored at 1000 Hz whose drag ends on the index 1000 Hz maps to keeps
    // 1000 exactly; a move to any other index stores GridHertz of that index.
    return index == storedIndex ? stored : GridHertz(index);
}

int CPanelLogic::OnBandDragged(int band)
{
    // The band belongs to the display's current channel, not to a channel the caller names.
    const int channel = curves_.GetCurChannel();
    const ChannelCurve* curve = curves_.GetCurve(channel);
    CChannelData* record = Record(channel);
    EqBand* stored = record ? record->Band(band) : nullptr;
    if (!curve || !stored)
        return -1;
    const auto b = static_cast<std::size_t>(band);
    stored->frequency = static_cast<std::uint16_t>(
        FrequencyForRecord(curve->gridIndex[b], stored->frequency, GridIndexOfHertz(stored->frequency)));
    // The gain the curve shows: a band switched off and then dragged shows
    // 0 dB. The gain parked when it was switched off comes back only through
    // the equaliser's ON button.
    const double shownDb = curve->bandOn[b] ? curve->gain[b] : 0.0;
    const double gainDb = std::clamp(shownDb, -kBandGainLimitDb, kBandGainLimitDb);
    // Steps are tenths of a dB about 200: 3.5 dB gives 35 + 200 + 0.5 = 235.5, truncated to 235.
    // The clamp keeps the result within 0 to 400.
    stored->gain = static_cast<std::uint16_t>(std::trunc(gainDb * 10 + kBandGainZero + 0.5));
    // The display holds bandwidth in octaves; the record holds the model's step.
    stored->bandwidth = static_cast<std::uint8_t>(OctavesToBandwidthStep(curve->bandwidth[b]));
    record->MarkUser(stored->frequency);
    record->MarkUser(stored->gain);
    record->MarkUser(stored->bandwidth);
    // Only this band's flag is raised, so the other bands are not sent again.
    record->SetBandChanged(band, 1);
    return channel;
}

int CPanelLogic::OnCrossoverDragged(int output, int marker)
{
    CChOutData* record = settings_.GetOutput(output);
    const CrossoverState* x = curves_.GetCrossover(output);
    if (!record || !x)
        return -1;
    if (marker == kXoverHighPass) {
        record->highPassFrequency = static_cast<std::uint16_t>(FrequencyForRecord(
            x->highPassIndex, record->highPassFrequency, HighPassIndexOfHertz(record->highPassFrequency)));
        record->highPassType = x->highPassType;
        record->highPassSlope = x->highPassSlope;
        record->MarkUser(record->highPassFrequency);
        record->MarkUser(record->highPassType);
        record->MarkUser(record->highPassSlope);
    } else if (marker == kXoverLowPass) {
        record->lowPassFrequency = static_cast<std::uint16_t>(FrequencyForRecord(
            x->lowPassIndex, record->lowPassFrequency, GridIndexOfHertz(record->lowPassFrequency)));
        record->lowPassType = x->lowPassType;
        record->lowPassSlope = x->lowPassSlope;
        record->MarkUser(record->lowPassFrequency);
        record->MarkUser(record->lowPassType);
        record->MarkUser(record->lowPassSlope);
    }
    // Raised for any marker, so a marker other than these two sends the crossover group unchanged.
    record->SetCrossoverChanged(1);
    return output;
}

}  // namespace corvane
