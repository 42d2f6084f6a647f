#include "corvane/panels/PanelText.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "corvane/controls/DrawMapData.h"
#include "corvane/model/AudioData.h"
#include "corvane/panels/PanelDescription.h"

namespace corvane {

namespace {

constexpr int kTextZero = 120;      // the Tarvo gain text's 0 dB step
constexpr int kTextMagnitude = 12;  // its largest whole dB either way

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "%d.%ddB", with a '-' before it when `minus`.
std::string DbText(bool minus, int whole, int tenth)
{
    std::string text = minus ? "-" : "";
    text += std::to_string(whole);
    text += '.';
    text += static_cast<char>('0' + tenth);
    text += "dB";
    return text;
}

}  // namespace

std::string FormatGainText(int step)
{
    return SignedTenthsText(step - kTextZero, "dB");
}

int ParseGainText(std::string& text)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    const bool negative = i < n && text[i] == '-';
    if (i < n && !IsDigit(text[i]))
        ++i;

    int whole = 0;
    int tenth = 0;
    bool inFraction = false;
    bool haveTenth = false;
    int afterPoint = 0;
    for (; i < n; ++i) {
        const char c = text[i] == ',' ? '.' : text[i];
        if (inFraction) {
            if (IsDigit(c) && !haveTenth) {
                tenth = c - '0';
                haveTenth = true;
            }
            if (++afterPoint == 2)
                break;
        } else if (IsDigit(c)) {
            whole = whole * 10 + (c - '0');
            if (whole > kTextMagnitude)
                break;
        } else if (c == '.') {
            inFraction = true;
        }
    }
    if (whole > kTextMagnitude) {
        whole = kTextMagnitude;
        tenth = 0;
    }
    const int magnitude = std::min(whole * 10 + tenth, kTextMagnitude * 10);
    text = DbText(negative, magnitude / 10, magnitude % 10);
    return negative ? kTextZero - magnitude : kTextZero + magnitude;
}

int FaderPosition(const ModelDescriptor& model, int gain)
{
    return std::clamp(model.gainMax - gain, 0, model.gainMax);
}

int FaderGain(const ModelDescriptor& model, int position)
{
    return model.gainMax - std::clamp(position, 0, model.gainMax);
}

double GainToDb(const ModelDescriptor& model, int gain)
{
    return (gain - model.gainZero) / 10.0;
}

std::string DelayButtonText(const PanelDescription& panel, int step)
{
    const double ms = DelayStepToMs(step, panel.Model().family);
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, ms, std::chars_format::fixed, 2);
    return std::string(buffer, result.ptr) + panel.delayUnit;
}

void UpdateCurveLevel(CDrawMapData& curves, const CAudioData& audio, const ModelDescriptor& model,
                      int channel, int gain)
{
    curves.SetLevel(channel, GainToDb(model, gain));
    const int output = channel - kFirstOutputChannel;
    if (const CChOutData* record = output >= 0 ? audio.GetOutput(output) : nullptr) {
        curves.LoadCrossover(output, *record);
        curves.CalcCrossoverCurves(output);
    }
    const int saved = curves.GetCurChannel();
    curves.SetCurChannel(channel);
    curves.RecalcTotal();
    curves.SetCurChannel(saved);
}

}  // namespace corvane
