#pragma once
// Rules of the front-panel strips without widgets: the Tarvo gain text, the
// fader scale, the delay button's caption and the curve level a gain gives.
// Numbers are written and read in the C locale whatever the user's locale is.
// What a name edit keeps is in corvane/model/ChannelNames.h.
#include <functional>
#include <string>
#include <vector>

#include <QString>

#include "corvane/model/ChannelScales.h"
#include "corvane/model/ModelKind.h"
#include "corvane/model/ModelTable.h"

namespace corvane {

class CAudioData;
class CDrawMapData;
struct PanelDescription;

// --- Tarvo gain text (0 dB = step 120, 0.1 dB steps) ----------------------

// The dB value of a step with one decimal and the unit: 0 gives "-12.0dB",
// 115 "-0.5dB", 120 "0.0dB", 250 "13.0dB".
std::string FormatGainText(int step);

// The gain texts of the Tarvo steps 0..240 (or of the two ends, see
// EditValues), for sizing the gain edits: a typed text is rewritten in the
// same form.
std::vector<std::string> GainTexts(EditValues values);

// Reads a typed gain text, rewrites it as "%d.%ddB" (with a leading '-' when
// typed negative) and returns the step 0..240. Leading blanks are skipped;
// then a '-' makes the value negative, and the first character is skipped
// when it is not a digit. Digits build the whole dB until the first point
// (',' reads as '.'); of the two characters after the point the first digit
// is the tenth. Anything else is ignored, and the magnitude is held at 12.0.
int ParseGainText(std::string& text);

// --- fader and gain scale -------------------------------------------------

// The fader runs 0..gainMax with the highest gain at the top (position 0).
// Both directions hold their result within 0..gainMax.
int FaderPosition(const ModelDescriptor& model, int gain);
int FaderGain(const ModelDescriptor& model, int position);

// The dB a gain step stands for in the model's family.
double GainToDb(const ModelDescriptor& model, int gain);

// --- delay ----------------------------------------------------------------

// The milliseconds of a delay step (DelayStepToMs) are the channel dialogs'
// scale, in corvane/model/ChannelScales.h.

// The input delay button's caption: the milliseconds with two decimals and
// the panel's unit ("10.08mS" on the Tarvo panel, "11.00ms" on a Wenro one).
std::string DelayButtonText(const PanelDescription& panel, int step);
// The captions of every step of the panel's family (or of the first and the
// last, see EditValues), for sizing the caption.
std::vector<std::string> DelayButtonTexts(const PanelDescription& panel, EditValues values);

// --- curve ----------------------------------------------------------------

// Puts a strip's new gain on its curve: the channel's level becomes the
// gain's dB; an output first takes its own high-pass and low-pass from its
// record; then the channel's total is recomputed. The display's current
// channel is the same afterwards. The caller paints.
void UpdateCurveLevel(CDrawMapData& curves, const CAudioData& settings, const ModelDescriptor& model,
                      int channel, int gain);

// --- port -----------------------------------------------------------------

// The header's port box: the port's name whole when it fits `room` pixels,
// else its end behind an ellipsis, the end a user knows the line by: the
// last parts of the path that fit ("…/simproc-line"), or where not even the
// last part fits, as many of the name's last characters as fit
// ("…mproc-line"). `width` measures a text in the box's font.
QString ShownPortName(const QString& port, int room, const std::function<int(const QString&)>& width);

}  // namespace corvane
