#include "tools/simproc/Settings.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

#include "tools/simproc/BrevikDevice.h"
#include "tools/simproc/CorvaneDevice.h"

namespace simproc {

namespace {

std::string Lower(std::string text)
{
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
        if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\') {
            out.push_back(static_cast<char>(b));
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        }
    }
    return out + "\"";
}

// A text padded on the left (right: on the right) to `width` characters.
std::string Pad(const std::string& text, std::size_t width, bool right = false)
{
    const std::string fill(text.size() < width ? width - text.size() : 0, ' ');
    return right ? text + fill : fill + text;
}

// One row of the band table: a label, then the six bands' values.
template <class Bands, class Get>
void BandRow(std::ostringstream& out, const char* label, const Bands& bands, Get get)
{
    out << "  " << Pad(label, 9, true);
    for (const auto& band : bands)
        out << Pad(std::to_string(static_cast<int>(get(band))), 7);
    out << "\n";
}

template <class Bands>
void BandHeader(std::ostringstream& out, const Bands& bands)
{
    out << "  band     ";
    for (std::size_t b = 0; b < bands.size(); ++b)
        out << Pad(std::to_string(b + 1), 7);
    out << "\n";
}

void Corvane(std::ostringstream& out, const SimChannel& ch, const std::string& name, bool input)
{
    out << name << " " << Quoted(ch.nameField) << "  gain " << ch.gain << "  mute " << int(ch.mute)
        << "  polarity " << int(ch.polarity) << "  delay " << ch.delay;
    if (input) {
        out << "  switch " << int(ch.flagByte) << "\n  gate threshold " << ch.gateThreshold << " (fields "
            << ch.gateA << " " << int(ch.gateB) << " " << int(ch.gateC) << " " << int(ch.gateD) << " "
            << int(ch.gateE) << ")\n";
    } else {
        out << "  sources";
        for (int i = 0; i < 4; ++i)
            if (ch.sourceMask & (1 << i))
                out << " In" << i + 1;
        out << " (mask " << int(ch.sourceMask) << ")\n";
        out << "  high-pass freq " << ch.hpFreq << " type " << int(ch.hpType) << " slope " << int(ch.hpSlope)
            << "  low-pass freq " << ch.lpFreq << " type " << int(ch.lpType) << " slope " << int(ch.lpSlope)
            << "\n  limiter threshold " << ch.limThreshold << " attack " << int(ch.limAttack) << " release "
            << int(ch.limRelease) << "\n";
    }
    BandHeader(out, ch.bands);
    BandRow(out, "freq", ch.bands, [](const SimBand& b) { return b.freq; });
    BandRow(out, "gain", ch.bands, [](const SimBand& b) { return b.gain; });
    BandRow(out, "width", ch.bands, [](const SimBand& b) { return b.bandwidth; });
    BandRow(out, "type", ch.bands, [](const SimBand& b) { return b.type; });
    BandRow(out, "slope", ch.bands, [](const SimBand& b) { return b.slope; });
}

void Brevik(std::ostringstream& out, const BrevikChannel& ch, const std::string& name, bool input)
{
    out << name << " " << Quoted(ch.name) << "  gain " << ch.gain << "  on " << int(ch.on) << "  polarity "
        << int(ch.polarity) << "  delay " << ch.delay << "\n";
    const auto crossover = [&](const char* label, const BrevikCrossover& x) {
        out << label << " freq " << x.frequency << " Hz alignment " << int(x.alignment) << " slope "
            << int(x.slope);
    };
    crossover("  high-pass", ch.highPass);
    crossover("  low-pass", ch.lowPass);
    out << "\n";
    if (input)
        out << "  gate threshold " << int(ch.gateThreshold) << " attack " << int(ch.gateAttack) << " release "
            << int(ch.gateRelease) << "\n";
    else
        out << "  limiter threshold " << ch.limiterThreshold << " attack " << int(ch.limiterAttack)
            << " release " << int(ch.limiterRelease) << "\n";
    BandHeader(out, ch.bands);
    BandRow(out, "freq Hz", ch.bands, [](const BrevikBand& b) { return b.frequency; });
    BandRow(out, "gain", ch.bands, [](const BrevikBand& b) { return b.gain; });
    BandRow(out, "width", ch.bands, [](const BrevikBand& b) { return b.bandwidth; });
    BandRow(out, "type", ch.bands, [](const BrevikBand& b) { return b.type; });
    BandRow(out, "slope", ch.bands, [](const BrevikBand& b) { return b.slope; });
}

}  // namespace

std::string DescribeSettings(const CorvaneDevice& device, const std::string& channel)
{
    const std::string wanted = Lower(channel);
    std::ostringstream out;
    const bool compact = device.family() == Family::Compact;
    if (wanted.empty()) {
        out << ModelName(device.model()) << " (" << (compact ? "Compact" : "Wide") << " frames), ids";
        for (const std::uint8_t id : device.ids)
            out << " " << int(id);
        out << ", input source " << int(device.source) << "\n";
        out << "interface texts " << Quoted(device.interface1) << " " << Quoted(device.interface2)
            << "\nlive program name " << Quoted(device.liveProgramName) << "\n";
        for (std::size_t p = 1; p < device.programs.size(); ++p) {
            const auto& name = device.programs[p].name;
            if (std::any_of(name.begin(), name.end(), [](std::uint8_t b) { return b != 0x20 && b != 0; }))
                out << "program " << p << " " << Quoted(name) << "\n";
        }
        out << "gain and band gain in steps, delay in steps, band and crossover freq "
            << (compact ? "as grid index 0..240" : "in Hz") << ", width as bandwidth step\n";
    }
    bool any = false;
    for (std::size_t c = 0; c < device.live.size(); ++c) {
        const bool input = c < 4;
        const std::string name = input ? "In" + std::to_string(c + 1) : "Out" + std::to_string(c - 3);
        if (!wanted.empty() && Lower(name) != wanted)
            continue;
        Corvane(out, device.live[c], name, input);
        any = true;
    }
    return any ? out.str() : std::string();
}

std::string DescribeSettings(const BrevikDevice& device, const std::string& channel)
{
    const std::string wanted = Lower(channel);
    std::ostringstream out;
    if (wanted.empty()) {
        out << "Brevik, id " << int(device.id) << ", input source " << int(device.source) << ", temperature "
            << int(device.temperature) << " C, protection " << int(device.protection) << "\n";
        out << "gain, band gain, width and thresholds as the indexes the frames carry\n";
    }
    bool any = false;
    for (std::size_t i = 0; i < device.inputs.size(); ++i) {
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
    return any ? out.str() : std::string();
}

}  // namespace simproc
