/*
 * Formats and reads the front-panel strip texts and maps gain steps to fader positions, dB and
 * curve levels, so the widgets only show the results. The Tarvo gain text is built around
 * TextZero, the frame family's 0 dB step; FormatGainText and ParseGainText write the same form, so
 * a typed text comes back as a step plus its rewritten text. ShownPortName shortens a port name
 * against a caller-given width measure.
 */
#include "corvane/panels/PanelText.h"

#include <algorithm>

#include "corvane/controls/DrawMapData.h"
#include "corvane/model/AudioData.h"
#include "corvane/model/FrameFamily.h"
#include "corvane/model/ModelTable.h"
#include "corvane/panels/PanelDescription.h"
#include "platform/NumberText.h"

namespace corvane {

namespace {

constexpr int kTextMagnitude = 12;  // the Tarvo gain text's largest whole dB either way

// The Tarvo gain text's 0 dB step: its frame family's.
int TextZero()
{
    // Taken from the Tarvo family each time, so the text's zero always follows that family's table
    // (120 per the header).
    return FrameFamilyOf(Describe(ModelId::Tarvo)).GainZero();
}

}  // namespace

std::string FormatGainText(int step)
{
    // Step 115 is 115 - 120 = -5 tenths, written "-0.5dB".
    return SignedTenthsText(step - TextZero(), "dB");
}

std::vector<std::string> GainTexts(EditValues values)
{
    std::vector<std::string> texts;
    // Steps run 0..2*zero, so the texts are symmetric about 0 dB.
    for (const int step : ValuesOf(0, 2 * TextZero(), values))
        texts.push_back(FormatGainText(step));
    return texts;
}

int ParseGainText(std::string& text)
{
    // Leading blanks come before the sign; a comma reads as the point.
    std::string typed = text.substr(std::min(text.find_first_not_of(" \t"), text.size()));
    std::replace(typed.begin(), typed.end(), ',', '.');
    const TypedNumber scan = ScanNumber(typed, kTextMagnitude, 2);
    // A scan over the limit drops the tenth; only the first fraction digit counts, so "1.57" keeps
    // 5.
    const int tenth = scan.overLimit || scan.fraction.empty() ? 0 : scan.fraction[0] - '0';
    // The magnitude is in tenths and capped at 12.0 dB: "12.9" gives 12*10+9 = 129, held to 120.
    const int magnitude = std::min(std::min(scan.whole, kTextMagnitude) * 10 + tenth, kTextMagnitude * 10);
    text = TenthsText(scan.negative, magnitude / 10, magnitude % 10, "dB");
    // "-1.5" gives magnitude 15 and step 120 - 15 = 105; the result stays within 0..240.
    return scan.negative ? TextZero() - magnitude : TextZero() + magnitude;
}

int FaderPosition(const ModelDescriptor& model, int gain)
{
    // A gain above gainMax clamps to position 0 (top); gain 0 gives position gainMax.
    return std::clamp(model.gainMax - gain, 0, model.gainMax);
}

int FaderGain(const ModelDescriptor& model, int position)
{
    return model.gainMax - std::clamp(position, 0, model.gainMax);
}

double GainToDb(const ModelDescriptor& model, int gain)
{
    return FrameFamilyOf(model).GainDb(gain);
}

std::string DelayButtonText(const PanelDescription& panel, int step)
{
    return platform::FixedText(DelayStepToMs(step, panel.Model().family), 2) + panel.delayUnit;
}

std::vector<std::string> DelayButtonTexts(const PanelDescription& panel, EditValues values)
{
    std::vector<std::string> texts;
    for (const int step : ValuesOf(0, DelayStepMax(panel.Model().family), values))
        texts.push_back(DelayButtonText(panel, step));
    return texts;
}

void UpdateCurveLevel(CDrawMapData& curves, const CAudioData& settings, const ModelDescriptor& model,
                      int channel, int gain)
{
    const int output = channel - kFirstOutputChannel;
    // A negative index means an input strip, which has no crossover; an output without a record is
    // skipped too.
    if (const CChOutData* record = output >= 0 ? settings.GetOutput(output) : nullptr)
        curves.LoadCrossover(output, *record);
    curves.SetLevel(channel, GainToDb(model, gain));
}

QString ShownPortName(const QString& port, int room, const std::function<int(const QString&)>& width)
{
    if (width(port) <= room)
        return port;
    const QString ellipsis(QChar(0x2026));
    // Whole parts of the path first, the more the better; a cut at the
    // leading '/' would be the whole name again.
    QString shown;
    // Walks the slashes from the last one backwards, so each candidate holds one more whole part;
    // slash 0 is excluded.
    for (qsizetype slash = port.lastIndexOf(u'/'); slash > 0; slash = port.lastIndexOf(u'/', slash - 1)) {
        const QString candidate = ellipsis + port.mid(slash);
        // Candidates only grow, so the first one too wide ends the search and shown keeps the
        // widest that fit.
        if (width(candidate) > room)
            break;
        shown = candidate;
    }
    if (!shown.isEmpty())
        return shown;
    // Then the last characters, never half of a character written in two.
    for (qsizetype keep = port.size() - 1; keep > 1; --keep) {
        // Starting the kept text on a low surrogate would split a pair, so that length is skipped.
        if (port.at(port.size() - keep).isLowSurrogate())
            continue;
        const QString candidate = ellipsis + port.right(keep);
        if (width(candidate) <= room)
            return candidate;
    }
    // Nothing fits: the ellipsis and the last character, or the last two when it ends a surrogate
    // pair.
    return ellipsis + port.right(port.isEmpty() || port.back().isLowSurrogate() ? 2 : 1);
}

}  // namespace corvane
