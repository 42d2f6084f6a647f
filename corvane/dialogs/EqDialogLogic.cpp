/*
 * Implements CEqDialogLogic by keeping, for each band, its texts, knob values,
 * typed-but-uncommitted flags, ON state and parked gain beside the channel record found at
 * construction. A knob move, a spin click or a commit of typed text goes through SetField, which
 * writes the record, marks the value as user-set, raises the band's changed flag and updates the
 * band's text and knob. The caller then reloads the curve display from the settings and reports
 * the band to the view. Switching a band off parks its gain and writes the zero-gain step, and
 * SwitchOn puts back either the parked gain or the gain the curve display holds. Public handlers
 * return without effect for a band, field, type or slope out of range.
 */
#include "corvane/dialogs/EqDialogLogic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "corvane/controls/DrawMapData.h"
#include "corvane/model/AudioData.h"
#include "corvane/model/ChannelScales.h"
#include "corvane/model/FrameFamily.h"
#include "corvane/model/ModelTable.h"

namespace corvane {

namespace {

// Loading repairs any stored type at or above this count to 0, and the type menu rejects such
// types.
constexpr int kTypeCount = 3;  // peaking, low shelf, high shelf: all the device knows

bool ValidBand(int band)
{
    return band >= 0 && band < kBandCount;
}

bool ValidField(int field)
{
    return field >= 0 && field < kEqFieldCount;
}

// Turns an index into a std::array subscript; every caller checks the range first.
std::size_t U(int i)
{
    return static_cast<std::size_t>(i);
}

// The slope combo has two items; the curve display reads any other code as
// the nearest one.
int SlopeItem(int slope)
{
    return std::min(slope, 1);
}

// Channels below kFirstOutputChannel are inputs, and later ones are outputs counted from
// kFirstOutputChannel. A channel out of both ranges, or a null record, throws before the logic is
// built.
CChannelData& RecordOf(CAudioData& settings, int channel)
{
    CChannelData* record = nullptr;
    if (channel >= 0 && channel < kFirstOutputChannel)
        record = settings.GetInput(channel);
    else if (channel >= kFirstOutputChannel && channel < kChannelCount)
        record = settings.GetOutput(channel - kFirstOutputChannel);
    if (!record)
        throw std::out_of_range("equaliser channel");
    return *record;
}

}  // namespace

CEqDialogLogic::CEqDialogLogic(const ModelDescriptor& model, CAudioData& settings, int channel, IEqDialogView& view,
                               CDrawMapData& curves)
    : model_(model), settings_(settings), channel_(channel), record_(RecordOf(settings, channel)), view_(view), curves_(curves)
{
}

ProtocolVariant CEqDialogLogic::Variant() const
{
    return model_.family;
}

bool CEqDialogLogic::IsInput() const
{
    return channel_ < kFirstOutputChannel;
}

// Frequency knobs span the frame family's range, while gain and bandwidth start at 0.
int CEqDialogLogic::KnobMin(int field) const
{
    return field == kEqFrequency ? FrameFamilyOf(model_).FrequencyMin() : 0;
}

int CEqDialogLogic::KnobMax(int field) const
{
    switch (field) {
    case kEqFrequency:
        return FrameFamilyOf(model_).FrequencyMax();
    case kEqGain:
        return kEqGainMax;
    default:
        return kEqBandwidthMax;
    }
}

// ValuesOf picks every value or only the run ends. Each text is kept as it is shown, and the typed
// forms are also kept as Enter rewrites them, so the edit is sized for both.
std::vector<std::string> CEqDialogLogic::EditTexts(int field, EditValues values) const
{
    std::vector<std::string> texts;
    // The read call rewrites its copy of the text the way Enter does, and only the rewritten form
    // is kept.
    const auto typed = [&texts](std::string text, const auto& read) {
        read(text);
        texts.push_back(std::move(text));
    };
    switch (field) {
    case kEqFrequency:
        for (const int value : ValuesOf(KnobMin(field), KnobMax(field), values)) {
            texts.push_back(EqFrequencyText(Variant(), value));
            // The shown text is copied into typed's parameter before the push_back, so the later
            // push does not touch a reference into the vector.
            typed(texts.back(), [this](std::string& text) { ReadEqFrequencyText(Variant(), text); });
        }
        break;
    case kEqGain:
        for (const int step : ValuesOf(kEqGainMin, kEqGainMax, values)) {
            const std::string number = EqGainNumberText(step);
            texts.push_back(EqGainText(step));
            texts.push_back(number);
            typed(number, ReadEqGainText);
            typed("-" + number, ReadEqGainText);  // "-0" stays negative: "-0.0dB"
        }
        break;
    case kEqBandwidth:
        for (const int step : ValuesOf(0, kEqBandwidthMax, values))
            texts.push_back(EqBandwidthText(step));
        for (const int hundredths : ValuesOf(0, 399, values)) {
            char text[16];
            // Covers typed bandwidths from 0.00 to 3.99; 125 hundredths gives "1.25".
            std::snprintf(text, sizeof text, "%d.%02d", hundredths / 100, hundredths % 100);
            typed(text, ReadEqBandwidthText);
        }
        break;
    default:
        break;
    }
    return texts;
}

void CEqDialogLogic::Open()
{
    // Every band starts ON whatever state it was left in, and only then is the record loaded.
    for (int b = 0; b < kBandCount; ++b) {
        bands_[U(b)].on = true;
        view_.ShowBandOn(b, true);
    }
    LoadFromRecord();
}

void CEqDialogLogic::LoadFromRecord()
{
    const ProtocolVariant variant = Variant();
    const CFrameFamily& family = FrameFamilyOf(model_);
    for (int b = 0; b < kBandCount; ++b) {
        EqBand& band = record_.bands[U(b)];
        bool repaired = false;
        // Whether the channel is an output is passed along, because the repaired frequency can
        // depend on it.
        if (const int frequency = family.RepairedBandFrequency(band.frequency, !IsInput());
            frequency != band.frequency) {
            band.frequency = static_cast<std::uint16_t>(frequency);
            repaired = true;
        }
        if (band.gain > kEqGainMax) {
            band.gain = kEqGainMax;
            repaired = true;
        }
        if (band.bandwidth > kEqBandwidthMax) {
            band.bandwidth = kEqBandwidthMax;
            repaired = true;
        }
        if (band.type >= kTypeCount) {
            band.type = 0;
            repaired = true;
        }
        // A repaired band is flagged like an edit, so the corrected values are sent as well.
        if (repaired)
            record_.SetBandChanged(b, 1);
        Band& state = bands_[U(b)];
        // Texts and knobs are rebuilt from the record, replacing whatever the band showed before.
        state.texts = {EqFrequencyText(variant, band.frequency), EqGainText(band.gain),
                       EqBandwidthText(band.bandwidth)};
        state.knobs = {band.frequency, band.gain, band.bandwidth};
        view_.ShowType(b, band.type);
        view_.ShowSlope(b, SlopeItem(band.slope));
        ShowBand(b);
    }
}

void CEqDialogLogic::Refresh(int band)
{
    LoadFromRecord();
    if (ValidBand(band) && !bands_[U(band)].on) {
        // The band was dragged while off: the display holds its new gain
        // (a handle drag leaves it flat), and the gain parked at OFF is
        // dropped there too.
        bands_[U(band)].parkedGain.reset();
        // SwitchOn finds no parked gain here, so it takes this dragged display gain as the band's
        // gain.
        curves_.SetBandGain(channel_, band, ShownGain(band));
        SwitchOn(band);
    }
}

// The channel is one the curve display has (the constructor checked it).
double CEqDialogLogic::ShownGain(int band) const
{
    return curves_.GetCurve(channel_)->gain[U(band)];
}

// Reloads the whole channel from the settings, not just one band, and then asks the view to
// repaint.
void CEqDialogLogic::ReloadCurves()
{
    if (IsInput())
        curves_.LoadInputChannel(channel_, *settings_.GetInput(channel_));
    else
        curves_.LoadOutputChannel(channel_, *settings_.GetOutput(channel_ - kFirstOutputChannel));
    view_.ShowCurves();
}

void CEqDialogLogic::ShowBand(int band)
{
    const Band& state = bands_[U(band)];
    view_.ShowTexts(band, state.texts);
    view_.ShowKnobs(band, state.knobs);
}

// Expects a value already within the field's range; the casts narrow it to the record's field
// widths. Neither the curves nor the view are updated here, so callers do both.
void CEqDialogLogic::SetField(int band, int field, int value, std::string text)
{
    EqBand& b = record_.bands[U(band)];
    Band& state = bands_[U(band)];
    switch (field) {
    case kEqFrequency:
        b.frequency = static_cast<std::uint16_t>(value);
        record_.MarkUser(b.frequency);
        break;
    case kEqGain:
        b.gain = static_cast<std::uint16_t>(value);
        record_.MarkUser(b.gain);
        state.parkedGain.reset();
        curves_.SetBandOn(channel_, band, true);
        break;
    default:
        b.bandwidth = static_cast<std::uint8_t>(value);
        record_.MarkUser(b.bandwidth);
        break;
    }
    record_.SetBandChanged(band, 1);
    state.texts[U(field)] = std::move(text);
    state.knobs[U(field)] = value;
}

void CEqDialogLogic::SwitchOn(int band)
{
    Band& state = bands_[U(band)];
    state.on = true;
    view_.ShowBandOn(band, true);
    int gain = record_.bands[U(band)].gain;
    if (state.parkedGain)
        gain = *state.parkedGain;
    curves_.SetBandOn(channel_, band, true);
    // A parked step goes to the display in dB as (step - kEqGainZero) / 10, so kEqGainZero + 35
    // gives 3.5 dB.
    if (state.parkedGain)
        curves_.SetBandGain(channel_, band, (gain - kEqGainZero) / 10.0);
    else
        gain = std::clamp(static_cast<int>(std::lround(ShownGain(band) * 10.0)) + kEqGainZero, kEqGainMin,
                          kEqGainMax);
    view_.ShowCurves();
    state.parkedGain.reset();
    record_.bands[U(band)].gain = static_cast<std::uint16_t>(gain);
    record_.MarkUser(record_.bands[U(band)].gain);
    record_.SetBandChanged(band, 1);
    // Shows the gain's number alone, which is one of the texts EditTexts sizes the edit for.
    state.texts[kEqGain] = EqGainNumberText(gain);
    state.knobs[kEqGain] = gain;
    ShowBand(band);
}

void CEqDialogLogic::OnKnob(int band, int field, int value)
{
    if (!ValidBand(band) || !ValidField(field))
        return;
    // An out-of-range value is held at the nearer end, so a value past the maximum becomes the
    // maximum.
    const int v = std::clamp(value, KnobMin(field), KnobMax(field));
    std::string text = field == kEqFrequency ? EqFrequencyText(Variant(), v)
                       : field == kEqGain    ? EqGainText(v)
                                             : EqBandwidthText(v);
    SetField(band, field, v, std::move(text));
    // Makes this band the display's current one before the reload.
    curves_.SetCurBand(band);
    ReloadCurves();
    ShowBand(band);
}

void CEqDialogLogic::OnSpin(int band, int field, int direction)
{
    if (!ValidBand(band) || !ValidField(field) || direction == 0)
        return;
    // Steps one from the band's knob value; OnKnob then clamps it, so a spin at either end leaves
    // the value where it is.
    OnKnob(band, field, bands_[U(band)].knobs[U(field)] + (direction > 0 ? 1 : -1));
}

void CEqDialogLogic::OnTextChanged(int band, int field, const std::string& text)
{
    if (!ValidBand(band) || !ValidField(field))
        return;
    // Only stored here; the record and the display wait for CommitTyped.
    bands_[U(band)].texts[U(field)] = text;
    bands_[U(band)].pending[U(field)] = true;
}

void CEqDialogLogic::CommitTyped()
{
    for (int b = 0; b < kBandCount; ++b) {
        Band& state = bands_[U(b)];
        for (int f = 0; f < kEqFieldCount; ++f) {
            if (!state.pending[U(f)])
                continue;
            std::string text = state.texts[U(f)];
            const int v = f == kEqFrequency ? ReadEqFrequencyText(Variant(), text)
                          : f == kEqGain    ? ReadEqGainText(text)
                                            : ReadEqBandwidthText(text);
            // Cleared before SetField, so each typed field is committed only once.
            state.pending[U(f)] = false;
            SetField(b, f, v, std::move(text));
        }
    }
    // The display is reloaded once after every band is written, and then every band is shown.
    ReloadCurves();
    for (int b = 0; b < kBandCount; ++b)
        ShowBand(b);
}

void CEqDialogLogic::OnTypeMenu(int band, int type)
{
    if (!ValidBand(band) || type < 0 || type >= kTypeCount)
        return;
    // The view and the display change before the record.
    view_.ShowType(band, type);
    curves_.SetBandType(channel_, band, type);
    view_.ShowCurves();
    EqBand& b = record_.bands[U(band)];
    b.type = static_cast<std::uint8_t>(type);
    record_.MarkUser(b.type);
    record_.SetBandChanged(band, 1);
    // The slope combo is refreshed only for the shelf types, since peaking shows the bandwidth
    // controls instead.
    if (type != 0)
        view_.ShowSlope(band, SlopeItem(b.slope));
}

void CEqDialogLogic::OnBandOnOff(int band)
{
    if (!ValidBand(band))
        return;
    Band& state = bands_[U(band)];
    if (!state.on) {
        SwitchOn(band);
        return;
    }
    state.on = false;
    view_.ShowBandOn(band, false);
    curves_.SetBandOn(channel_, band, false);
    view_.ShowCurves();
    EqBand& b = record_.bands[U(band)];
    // The parked gain stays until SwitchOn or a gain edit drops it.
    state.parkedGain = b.gain;
    // An OFF band is stored at the zero-gain step, so the device gets a flat band.
    b.gain = kEqGainZero;
    record_.MarkUser(b.gain);
    record_.SetBandChanged(band, 1);
    state.texts[kEqGain] = EqGainNumberText(kEqGainZero);
    state.knobs[kEqGain] = kEqGainZero;
    ShowBand(band);
}

void CEqDialogLogic::OnSlope(int band, int slope)
{
    if (!ValidBand(band) || slope < 0 || slope > 1)
        return;
    record_.bands[U(band)].slope = static_cast<std::uint8_t>(slope);
    record_.MarkUser(record_.bands[U(band)].slope);
    record_.SetBandChanged(band, 1);
    OnSlopeTyped();
}

// Resets the display to this channel's first band; it is also the last step of OnSlope.
void CEqDialogLogic::OnSlopeTyped()
{
    curves_.SetCurChannel(channel_);
    curves_.SetCurBand(0);
    ReloadCurves();
}

const std::string& CEqDialogLogic::Text(int band, int field) const
{
    // Out-of-range arguments get a reference to this static empty string, which stays valid for
    // every caller.
    static const std::string empty;
    return ValidBand(band) && ValidField(field) ? bands_[U(band)].texts[U(field)] : empty;
}

int CEqDialogLogic::Knob(int band, int field) const
{
    return ValidBand(band) && ValidField(field) ? bands_[U(band)].knobs[U(field)] : 0;
}

bool CEqDialogLogic::Pending(int band, int field) const
{
    return ValidBand(band) && ValidField(field) && bands_[U(band)].pending[U(field)];
}

bool CEqDialogLogic::BandOn(int band) const
{
    return ValidBand(band) && bands_[U(band)].on;
}

std::optional<int> CEqDialogLogic::ParkedGain(int band) const
{
    return ValidBand(band) ? bands_[U(band)].parkedGain : std::nullopt;
}

}  // namespace corvane
