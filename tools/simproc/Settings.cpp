/*
 * Renders a simulated device's stored settings as plain text, for each channel the raw values its
 * frames carry, each followed in brackets or on a "shown" row by the text the program's windows
 * would display, made by those windows' own formatting functions. The two DescribeSettings
 * overloads, one per device kind, write a device header and then one block per channel through
 * Corvane or Brevik; those share Quoted for stored text fields and Pad, BandHeader, BandRow and
 * BandTextRow for the aligned band table. An empty channel name asks for the header and every
 * channel; any other name picks the matching channel without regard to case, and a name that
 * matches none gives an empty string.
 */
#include "tools/simproc/Settings.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

#include "brevik/ui/core/DynamicsPageLogic.h"
#include "brevik/ui/core/EqPageLogic.h"
#include "brevik/ui/core/LevelPageLogic.h"
#include "brevik/ui/core/NumEditText.h"
#include "corvane/controls/NumEditText.h"
#include "corvane/model/ChannelLayout.h"
#include "corvane/model/ChannelScales.h"
#include "corvane/model/FrameFamily.h"
#include "corvane/model/ModelTable.h"
#include "tools/simproc/BrevikDevice.h"
#include "tools/simproc/CorvaneDevice.h"

namespace simproc {

namespace {

std::string Lower(std::string text)
{
    // Each char goes through unsigned char, so tolower never receives a negative value, which is
    // undefined for bytes above 0x7F in a signed char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A stored text field in quotes: up to its first zero byte, trailing spaces
// kept visible by the quotes, other bytes outside printable ASCII as \xNN.
template <class Range>
std::string Quoted(const Range& field)
{
    std::string out = "\"";
    for (const std::uint8_t b : field) {
        if (b == 0)
            break;
        // The quote and the backslash are escaped too, so a field cannot end the quotes early:
        // bytes 'A', 0x07, 0, 'B' give "A\x07", and the 'B' after the zero is never read.
        if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\') {
            out.push_back(static_cast<char>(b));
        } else {
            char hex[8];
            // "\xNN" plus its terminator is five bytes, well within the eight of hex.
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        }
    }
    return out + "\"";
}

// A text padded on the left (right: on the right) to `width` characters.
std::string Pad(const std::string& text, std::size_t width, bool right = false)
{
    // The fill is zero when the text is already as wide or wider, so no unsigned underflow:
    // Pad("12", 5) is "   12", with right set "12   ", and a ten-character text comes back whole.
    const std::string fill(text.size() < width ? width - text.size() : 0, ' ');
    return right ? text + fill : fill + text;
}

// Width of a column of the band table.
constexpr std::size_t kBandColumn = 9;

// One row of the band table: a label, then the six bands' texts.
template <class Bands, class Text>
void BandTextRow(std::ostringstream& out, const char* label, const Bands& bands, Text text)
{
    // Two spaces plus a label padded to 9 take the same 11 characters as the header's "  band
    // ", so the values line up under the band numbers.
    out << "  " << Pad(label, 9, true);
    for (const auto& band : bands)
        out << Pad(text(band), kBandColumn);
    out << "\n";
}

// A row of the device's values.
template <class Bands, class Get>
void BandRow(std::ostringstream& out, const char* label, const Bands& bands, Get get)
{
    // The getter's value is cast to int before to_string, so whatever integral or enum type the
    // field has prints as its number.
    BandTextRow(out, label, bands, [&](const auto& band) { return std::to_string(static_cast<int>(get(band))); });
}

template <class Bands>
void BandHeader(std::ostringstream& out, const Bands& bands)
{
    out << "  band     ";
    // Bands are numbered from 1, each right-aligned in its own column.
    for (std::size_t b = 0; b < bands.size(); ++b)
        out << Pad(std::to_string(b + 1), kBandColumn);
    out << "\n";
}

// A device value and, in brackets, the text the window shows for it.
template <class Value>
std::string Shown(Value value, const std::string& text)
{
    // Shown(7, "abc") gives "7 (abc)": the stored number first, the window's text after it.
    return std::to_string(static_cast<int>(value)) + " (" + text + ")";
}

// ---- Corvane: the texts of the panels and the channel dialogs --------------

const corvane::ModelDescriptor& Descriptor(Model model)
{
    // Ulmo, and any value the switch does not list, falls through to the Ulmo descriptor after it,
    // so a descriptor is always returned.
    switch (model) {
    case Model::Tarvo: return corvane::Describe(corvane::ModelId::Tarvo);
    case Model::Selka: return corvane::Describe(corvane::ModelId::Selka);
    case Model::Wenro: return corvane::Describe(corvane::ModelId::Wenro);
    case Model::Ulmo: break;
    }
    return corvane::Describe(corvane::ModelId::Ulmo);
}

void Corvane(std::ostringstream& out, const SimChannel& ch, const std::string& name, bool input,
             const corvane::CFrameFamily& family)
{
    using namespace corvane;
    // The variant decides how delay, crossover and equalizer frequencies and limiter thresholds
    // are turned into text.
    const ProtocolVariant variant = family.Variant();
    // The input dialog and the output (signal) dialog spell the delay's unit
    // differently; each channel's is the one its dialog shows.
    const DelayTextForm delayForm = input ? DelayTextForm::InputShown : DelayTextForm::SignalShown;
    // Only the milliseconds text of the formatted delay is kept.
    const std::string delay = FormatDelayTexts(DelayOfStep(ch.delay, variant, kOpeningCelsius), delayForm).ms;
    // The gain's text is relative to the family's zero step: the difference from GainZero is
    // written as signed tenths with "dB".
    out << name << " " << Quoted(ch.nameField) << "  gain "
        << Shown(ch.gain, SignedTenthsText(ch.gain - family.GainZero(), "dB")) << "  mute " << int(ch.mute)
        << "  polarity " << int(ch.polarity) << "  delay " << Shown(ch.delay, delay);
    if (input) {
        out << "  switch " << int(ch.flagByte) << "\n";
        // The input dialog shows the gate on the models that have one, an
        // index above its scale as the scale's top.
        if (family.HasGateAndSource())
            out << "  gate threshold "
                << Shown(ch.gateThreshold,
                         FormatNumEditText(NUMEDIT_LEVEL_DBU, std::min<int>(ch.gateThreshold, kGateThresholdMax),
                                           kGateThresholdStep, kGateThresholdOffset))
                << "\n";
    } else {
        // Mask bits 0 to 3 stand for In1 to In4: a mask of 5 (bits 0 and 2) prints " In1 In3 (mask
        // 5)".
        out << "  sources";
        for (int i = 0; i < 4; ++i)
            if (ch.sourceMask & (1 << i))
                out << " In" << i + 1;
        out << " (mask " << int(ch.sourceMask) << ")\n";
        // The limiter's release text depends on its attack as well, so both are passed.
        out << "  high-pass freq " << Shown(ch.hpFreq, FormatCrossoverFrequencyText(ch.hpFreq, variant))
            << " type " << int(ch.hpType) << " slope " << Shown(ch.hpSlope, FormatSlopeText(ch.hpSlope))
            << "\n  low-pass freq " << Shown(ch.lpFreq, FormatCrossoverFrequencyText(ch.lpFreq, variant))
            << " type " << int(ch.lpType) << " slope " << Shown(ch.lpSlope, FormatSlopeText(ch.lpSlope))
            << "\n  limiter threshold " << Shown(ch.limThreshold, FormatThresholdText(ch.limThreshold, variant))
            << " attack " << Shown(ch.limAttack, FormatAttackText(ch.limAttack)) << " release "
            << Shown(ch.limRelease, FormatReleaseText(ch.limRelease, ch.limAttack)) << "\n";
    }
    // Type and slope get raw rows only; frequency, gain and width also get the window's text on a
    // "shown" row, the frequency's depending on the variant.
    BandHeader(out, ch.bands);
    BandRow(out, "freq", ch.bands, [](const SimBand& b) { return b.freq; });
    BandTextRow(out, "  shown", ch.bands, [&](const SimBand& b) { return EqFrequencyText(variant, b.freq); });
    BandRow(out, "gain", ch.bands, [](const SimBand& b) { return b.gain; });
    BandTextRow(out, "  shown", ch.bands, [](const SimBand& b) { return EqGainText(b.gain); });
    BandRow(out, "width", ch.bands, [](const SimBand& b) { return b.bandwidth; });
    BandTextRow(out, "  shown", ch.bands, [](const SimBand& b) { return EqBandwidthText(b.bandwidth); });
    BandRow(out, "type", ch.bands, [](const SimBand& b) { return b.type; });
    BandRow(out, "slope", ch.bands, [](const SimBand& b) { return b.slope; });
}

// ---- Brevik: the texts of the channel pages' edits, with their units -------

std::string EditText(const brevik::NumEditFormat& format, int index, const char* unit)
{
    // When NumEditText yields no text, the result is the unit alone, so a row keeps its column.
    return brevik::NumEditText(format, index).value_or(std::string()) + unit;
}

void Brevik(std::ostringstream& out, const BrevikChannel& ch, const std::string& name, bool input)
{
    using namespace brevik;
    // Only the kind is set; the other fields of each format keep their defaults.
    const NumEditFormat delayMs{.kind = NUMEDIT_DELAY_MS};
    const NumEditFormat attack{.kind = NUMEDIT_ATTACK};
    const NumEditFormat bandwidth{.kind = NUMEDIT_BANDWIDTH};
    out << name << " " << Quoted(ch.name) << "  gain " << Shown(ch.gain, EditText(GainEditFormat(), ch.gain, " dB"))
        << "  on " << int(ch.on) << "  polarity " << int(ch.polarity) << "  delay "
        << Shown(ch.delay, EditText(delayMs, ch.delay, " ms")) << "\n";
    // Crossovers are printed raw, with no window text; both share one line ended after the
    // low-pass.
    const auto crossover = [&](const char* label, const BrevikCrossover& x) {
        out << label << " freq " << x.frequency << " Hz alignment " << int(x.alignment) << " slope "
            << int(x.slope);
    };
    crossover("  high-pass", ch.highPass);
    crossover("  low-pass", ch.lowPass);
    out << "\n";
    // The release text is made from the attack index and the release together, then converted with
    // toStdString.
    const auto dynamics = [&](const char* label, DynamicsKind kind, int threshold, int attackIndex, int release) {
        out << label << " threshold " << Shown(threshold, EditText(ThresholdEditFormat(kind), threshold, " dBu"))
            << " attack " << Shown(attackIndex, EditText(attack, attackIndex, " ms")) << " release "
            << Shown(release, ReleaseText(attackIndex, release).toStdString()) << "\n";
    };
    // Inputs are described with their gate, outputs with their limiter.
    if (input)
        dynamics("  gate", DynamicsKind::Gate, ch.gateThreshold, ch.gateAttack, ch.gateRelease);
    else
        dynamics("  limiter", DynamicsKind::Limiter, ch.limiterThreshold, ch.limiterAttack, ch.limiterRelease);
    BandHeader(out, ch.bands);
    BandRow(out, "freq Hz", ch.bands, [](const BrevikBand& b) { return b.frequency; });
    BandRow(out, "gain", ch.bands, [](const BrevikBand& b) { return b.gain; });
    BandTextRow(out, "  shown", ch.bands, [](const BrevikBand& b) { return EditText(EqGainEditFormat(), b.gain, ""); });
    BandRow(out, "width", ch.bands, [](const BrevikBand& b) { return b.bandwidth; });
    BandTextRow(out, "  shown", ch.bands, [&](const BrevikBand& b) { return EditText(bandwidth, b.bandwidth, ""); });
    BandRow(out, "type", ch.bands, [](const BrevikBand& b) { return b.type; });
    BandRow(out, "slope", ch.bands, [](const BrevikBand& b) { return b.slope; });
}

}  // namespace

std::string DescribeSettings(const CorvaneDevice& device, const std::string& channel)
{
    const std::string wanted = Lower(channel);
    std::ostringstream out;
    // Compact frames carry band and crossover frequencies as grid indexes, others in Hz; the note
    // below says which.
    const bool compact = device.family() == Family::Compact;
    const corvane::ModelDescriptor& model = Descriptor(device.model());
    const corvane::CFrameFamily& family = corvane::FrameFamilyOf(model);
    // The device header is written only when every channel is asked for.
    if (wanted.empty()) {
        out << ModelName(device.model()) << " (" << (compact ? "Compact" : "Wide") << " frames), ids";
        for (const std::uint8_t id : device.ids)
            out << " " << int(id);
        if (family.HasGateAndSource())
            out << ", input source " << int(device.source);
        out << "\n";
        out << "interface texts " << Quoted(device.interface1) << " " << Quoted(device.interface2)
            << "\nlive program name " << Quoted(device.liveProgramName) << "\n";
        // Program slots start at 1, and a slot is listed only when its name holds a byte other
        // than space or zero, so blank slots are skipped.
        for (std::size_t p = 1; p < device.programs.size(); ++p) {
            const auto& name = device.programs[p].name;
            if (std::any_of(name.begin(), name.end(), [](std::uint8_t b) { return b != 0x20 && b != 0; }))
                out << "program " << p << " " << Quoted(name) << "\n";
        }
        out << "the device's values: gain and band gain in steps, delay in steps, band and crossover freq "
            << (compact ? "as grid index 0..240" : "in Hz")
            << ", width as bandwidth step; in brackets and on the \"shown\" rows as the window shows them\n";
    }
    // The device keeps all 12 channels; the model's panel shows its first
    // inputs and outputs only. The others are listed by name, and shown
    // when asked for one by one.
    std::string absent;
    bool any = false;
    for (std::size_t c = 0; c < device.live.size(); ++c) {
        // Indexes below kFirstOutputChannel are inputs; outputs are numbered from 1 again, so
        // index kFirstOutputChannel is Out1.
        const bool input = c < corvane::kFirstOutputChannel;
        const int number = static_cast<int>(input ? c : c - corvane::kFirstOutputChannel) + 1;
        const std::string name = (input ? "In" : "Out") + std::to_string(number);
        // A channel is on the model when its number is within the model's input or output count.
        const bool onModel = number <= (input ? model.inputCount : model.outputCount);
        // A requested channel is matched against the lowercased name, so "OUT2" and "out2" both
        // pick Out2.
        if (!wanted.empty() && Lower(name) != wanted)
            continue;
        // When all channels are listed, those off the model are only named at the end; asked for
        // by name, one is described in full after a warning line.
        if (!onModel && wanted.empty()) {
            absent += " " + name;
            continue;
        }
        if (!onModel)
            out << name << " is not on a " << model.title << ": no window shows it; the device keeps\n";
        Corvane(out, device.live[c], name, input, family);
        any = true;
    }
    if (!absent.empty())
        out << "not on a " << model.title << ", kept by the device but shown by no window:" << absent << "\n";
    // Nothing matched, so the header already written is dropped too and the result is empty.
    return any ? out.str() : std::string();
}

std::string DescribeSettings(const BrevikDevice& device, const std::string& channel)
{
    const std::string wanted = Lower(channel);
    std::ostringstream out;
    if (wanted.empty()) {
        out << "Brevik, id " << int(device.id) << ", input source " << int(device.source) << ", temperature "
            << int(device.temperature) << " C, protection " << int(device.protection) << "\n";
        out << "the device's values: gain, band gain, width and thresholds as the indexes the frames carry; "
               "in brackets and on the \"shown\" rows as the window shows them\n";
    }
    bool any = false;
    for (std::size_t i = 0; i < device.inputs.size(); ++i) {
        // Inputs are named by letter from A and may be asked for as "a" or "in1"; outputs are
        // named by number and asked for as "1" or "out1", so a bare "1" never picks an input.
        const std::string letter(1, static_cast<char>('A' + i));
        if (!wanted.empty() && wanted != Lower(letter) && wanted != "in" + std::to_string(i + 1))
            continue;
        Brevik(out, device.inputs[i], "In " + letter, true);
        any = true;
    }
    for (std::size_t j = 0; j < device.outputs.size(); ++j) {
        const std::string number = std::to_string(j + 1);
        if (!wanted.empty() && wanted != number && wanted != "out" + number)
            continue;
        Brevik(out, device.outputs[j], "Out " + number, false);
        any = true;
    }
    // As for Corvane, a name that matches no channel gives an empty string.
    return any ? out.str() : std::string();
}

}  // namespace simproc
