/*
 * Builds, once per model, the panel description each front panel is made from: the strips' control
 * ids and channels, the header and command ids, the painted labels and bands, and a form template
 * of controls in dialog units. Each model's function first makes its strips with MakeStrips, then
 * numbers their ids and places their name edits, then adds controls to the form through AddHeader,
 * AddCommands and AddStrip. Make then stamps the form id, font and size from the model descriptor.
 * DescribePanel builds all four descriptions at its first call and hands out references to them
 * after that. The remaining members place bands on screen and look strips up by channel or by
 * control id.
 */
#include "corvane/panels/PanelDescription.h"

#include <algorithm>

namespace corvane {

namespace {

using platform::ControlKind;
using platform::IDC_STATIC;
using platform::Point;
using platform::Rect;

// Classes the panel's controls are made of (registered by the controls).
const QString kCurveClass = QStringLiteral("CDrawMap");
const QString kCommandClass = QStringLiteral("CStateButton");
const QString kDelayClass = QStringLiteral("CXPButton");
const QString kTextEditClass = QStringLiteral("CEditTrans");
const QString kNumEditClass = QStringLiteral("CNumEdit");
const QString kLampClass = QStringLiteral("CSLamp");
const QString kLedClass = QStringLiteral("CDynamicLED");
const QString kFaderClass = QStringLiteral("CBitmapSlider");

// x, y, width, height in dialog units.
struct Units {
    // Zero by default, so a place a strip never sets is an empty rectangle at the origin.
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// Appends one control to the form's list, so the list follows the order of the calls; units go
// straight into the QRect as x, y, width and height, with no conversion here.
void Add(platform::FormTemplate& form, int id, ControlKind kind, const QString& caption, Units p,
         unsigned style = platform::StyleNone, const QString& customClass = {})
{
    form.controls.emplace_back(id, kind, caption, QRect(p.x, p.y, p.w, p.h), style, customClass);
}

// Where one strip's controls sit on the form.
struct StripPlaces {
    Units curve, polarity, eq, dialog, gain, fader, lamp, mute, name;
    // A strip that does not set its own fader caption keeps this one; Tarvo sets its inputs'
    // caption separately.
    QString faderCaption = QStringLiteral("#134");
    // Empty unless the model's function sets it: Tarvo numbers the strips, Selka, Wenro and Ulmo
    // take the caption from a table.
    QString lampCaption;
};

// A strip column: curve, polarity, EQ and delay or signal buttons `step`
// apart from `top`, then the gain edit, all as wide as the column.
void PlaceColumn(StripPlaces& at, int x, int top, int step, Units button, int gainY)
{
    // With Tarvo's top 204 and step 9, the four buttons sit at y 204, 213, 222 and 231 and the
    // gain edit at 240, all 30 wide; the gain edit is always 12 high, whatever the button height.
    at.curve = {x, top, button.w, button.h};
    at.polarity = {x, top + step, button.w, button.h};
    at.eq = {x, top + 2 * step, button.w, button.h};
    at.dialog = {x, top + 3 * step, button.w, button.h};
    at.gain = {x, gainY, button.w, 12};
}

void AddStrip(platform::FormTemplate& form, const PanelDescription& panel, const StripControls& strip,
              const StripPlaces& at)
{
    // Each strip adds its controls in this order: curve, polarity, EQ, dialog button, gain edit,
    // fader, lamp label, mute if there is one, and name edit.
    Add(form, strip.curveButton, ControlKind::KitButton, {}, at.curve);
    Add(form, strip.polarity, ControlKind::KitButton, {}, at.polarity);
    Add(form, strip.eq, ControlKind::KitButton, {}, at.eq);
    // Input strips get an owner-drawn button of the delay class as their dialog button; output
    // strips get a plain button.
    if (strip.input)
        Add(form, strip.dialogButton, ControlKind::OwnerDrawButton, {}, at.dialog, platform::StyleNone, kDelayClass);
    else
        Add(form, strip.dialogButton, ControlKind::KitButton, {}, at.dialog);
    // Only a typed-gain panel (GainEntry::Text) gives its gain edits the text edit class; every
    // other panel gives them the numeric edit class.
    Add(form, strip.gainEdit, ControlKind::Edit, {}, at.gain, platform::StyleCenter,
        panel.gainEntry == GainEntry::Text ? kTextEditClass : kNumEditClass);
    Add(form, strip.fader, ControlKind::Custom, at.faderCaption, at.fader, platform::StyleNone, kFaderClass);
    // Without a lamp the form's label stays a plain label.
    const int lampId = strip.lamp != kNoControl ? strip.lamp : IDC_STATIC;
    // The label is added in both cases, so a strip without a lamp still shows its lamp caption,
    // but it carries no custom class.
    Add(form, lampId, ControlKind::Label, at.lampCaption, at.lamp, platform::StyleNone,
        strip.lamp != kNoControl ? kLampClass : QString());
    // Ulmo's strips hold kNoControl here, so they get no mute button at all.
    if (strip.mute != kNoControl)
        Add(form, strip.mute, ControlKind::KitButton, {}, at.mute);
    // The name edit is read-only wherever the panel's names are (Ulmo), so names shown there
    // cannot be typed over.
    Add(form, strip.nameEdit, ControlKind::Edit, {}, at.name,
        platform::StyleCenter | (panel.names.readOnly ? platform::StyleReadOnly : platform::StyleNone),
        kTextEditClass);
}

// Places for the header row: three labels, four text buttons on the one baseline buttonY, and the
// LED; only the model button takes modelStyle.
struct HeaderPlaces {
    const char* labels[3];
    Units label[3];
    const char* modelCaption;
    const char* linkCaption;
    int buttonX[4];
    int buttonY;
    Units buttonSize;  // width and height
    unsigned modelStyle;
    Units led;
};

void AddHeader(platform::FormTemplate& form, const HeaderControls& h, const HeaderPlaces& at)
{
    // The ids run model, device, port, in the same order as labels[] and label[].
    const int labelIds[] = {h.modelLabel, h.deviceLabel, h.portLabel};
    for (int i = 0; i < 3; ++i)
        Add(form, labelIds[i], ControlKind::Label, QString::fromLatin1(at.labels[i]), at.label[i]);
    const int buttonIds[] = {h.modelText, h.deviceText, h.portText, h.linkText};
    for (int i = 0; i < 4; ++i) {
        // Button 0 (the model) and button 3 (the link) take their own captions; the device and
        // port buttons start as a row of asterisks.
        const QString caption = QString::fromLatin1(i == 0 ? at.modelCaption : (i == 3 ? at.linkCaption : "*****"));
        Add(form, buttonIds[i], ControlKind::KitButton, caption,
            {at.buttonX[i], at.buttonY, at.buttonSize.w, at.buttonSize.h}, i == 0 ? at.modelStyle : 0u);
    }
    Add(form, h.led, ControlKind::BlackFrame, {}, at.led, platform::StyleNone, kLedClass);
}

// The command column: six commands at x from the ys given, then the
// progress bar and ESC.
void AddCommands(platform::FormTemplate& form, const PanelDescription& panel, const QString& firstCaption,
                 int x, const int (&ys)[6], Units size, Units progress, Units esc, const QString& escCaption)
{
    // The six commands are laid out in panel.commands order, so ys must be given in that order
    // too. Only the first takes firstCaption; the others start blank.
    for (int i = 0; i < 6; ++i)
        Add(form, panel.commands[static_cast<std::size_t>(i)], ControlKind::OwnerDrawButton,
            i == 0 ? firstCaption : QString(), {x, ys[i], size.w, size.h}, platform::StyleNone, kCommandClass);
    // The progress bar sits between the six commands and ESC, and ESC is the commands entry at
    // CmdEsc.
    Add(form, panel.progressBar, ControlKind::Progress, QStringLiteral("Progress1"), progress);
    Add(form, panel.commands[CmdEsc], ControlKind::OwnerDrawButton, escCaption, esc, platform::StyleNone,
        kCommandClass);
}

// Row labels: polarity, EQ, delay, gain, then nine scale rows 15 apart; the
// inputs' group, then the outputs'.
struct LabelRows {
    int firstX[2];  // polarity, EQ and delay rows: inputs, outputs
    int gainX[2];   // gain and scale rows
    int y[5];       // polarity, EQ, delay, gain, first scale row
    // The four row titles of each group, top to bottom; the outputs' third row reads Curve where
    // the inputs' reads Delay.
    const char* rows[2][4];
    const char* scale[2][9];
};

// Emits 13 labels per group, 26 in all. The first three rows use firstX and the gain row and scale
// use gainX; for example, Tarvo's scale rows fall at y 475, 490 and so on down to 595.
std::vector<PanelLabel> Labels(const LabelRows& r)
{
    std::vector<PanelLabel> labels;
    for (int group = 0; group < 2; ++group) {
        for (int row = 0; row < 4; ++row)
            labels.push_back({{row < 3 ? r.firstX[group] : r.gainX[group], r.y[row]}, r.rows[group][row]});
        for (int row = 0; row < 9; ++row)
            labels.push_back({{r.gainX[group], r.y[4] + 15 * row}, r.scale[group][row]});
    }
    return labels;
}

constexpr BandEdge Top(int y)
{
    // An edge measured down from the top of the form, so it moves as the form scrolls vertically
    // (see PanelBand::Place).
    return {y, false};
}
constexpr BandEdge Bottom(int above)
{
    // An edge that lies `above` units up from the client's bottom and ignores scrolling.
    return {above, true};
}

// Curve, polarity, EQ and delay or signal button of strip s at consecutive
// ids from first + stride * s.
void NumberStripButtons(StripControls& c, int s, int first, int stride)
{
    // With Selka's first 1218 and stride 4, strip 2 gets 1226 to 1229. Wenro and Ulmo use stride
    // 5, which leaves the fifth id of each block for the mute (1108 + 5s).
    c.curveButton = first + stride * s;
    c.polarity = c.curveButton + 1;
    c.eq = c.curveButton + 2;
    c.dialogButton = c.curveButton + 3;
}

// Strips with their channels; ids and name places filled by the caller.
void MakeStrips(PanelDescription& panel)
{
    const ModelDescriptor& m = panel.Model();
    // Inputs come first and take channels 0 upward; outputs take channels from 4 whatever the
    // input count. With Selka's three inputs, strip 3 is channel 4 and strip 8 is channel 9.
    for (int c = 0; c < m.inputCount + m.outputCount; ++c) {
        StripControls strip;
        strip.input = c < m.inputCount;
        strip.channel = strip.input ? c : 4 + c - m.inputCount;
        panel.strips.push_back(strip);
    }
}

// Name edits: one row at y, inputs and outputs each with their own size.
void PlaceNames(PanelDescription& panel, const std::vector<int>& xs, int y, Point inputSize, Point outputSize)
{
    // xs must hold one x for each strip, in strip order. namePlace is left, top, right, bottom, so
    // Tarvo's first input name spans 60 to 129 across and 622 to 640 down.
    for (std::size_t s = 0; s < panel.strips.size(); ++s) {
        const Point size = panel.strips[s].input ? inputSize : outputSize;
        panel.strips[s].namePlace = {xs[s], y, xs[s] + size.x, y + size.y};
    }
}

PanelDescription Tarvo()
{
    PanelDescription p;
    p.id = ModelId::Tarvo;
    MakeStrips(p);
    // Tarvo's four input strips take their ids from these tables, indexed by strip.
    const int inPolarity[] = {1008, 1013, 1020, 1026};
    const int inMute[] = {1007, 1012, 1019, 1025};
    const int inGain[] = {1010, 1015, 1022, 1028};
    const int inFader[] = {1006, 1011, 1018, 1024};
    const int inLamp[] = {1016, 1017, 1023, 1029};
    for (int i = 0; i < 4; ++i) {
        StripControls& s = p.strips[static_cast<std::size_t>(i)];
        s.curveButton = 1137 + i;
        s.polarity = inPolarity[i];
        s.eq = 1079 + i;
        s.dialogButton = 1091 + i;
        s.mute = inMute[i];
        s.gainEdit = inGain[i];
        s.fader = inFader[i];
        s.lamp = inLamp[i];
        s.nameEdit = 1109 + i;
    }
    // The outputs are strips 4 to 11. Each takes its fader, mute, polarity, gain and lamp at
    // offsets 0, 1, 2, 4 and 5 of a six-id block from 1030, so output 1 has fader 1036 and lamp
    // 1041.
    for (int k = 0; k < 8; ++k) {
        StripControls& s = p.strips[static_cast<std::size_t>(4 + k)];
        s.curveButton = 1129 + k;
        s.polarity = 1032 + 6 * k;
        s.eq = 1083 + k;
        s.dialogButton = 1095 + k;
        s.mute = 1031 + 6 * k;
        s.gainEdit = 1034 + 6 * k;
        s.fader = 1030 + 6 * k;
        s.lamp = 1035 + 6 * k;
        s.nameEdit = 1298 + k;
    }
    // Twelve x positions, one per strip; output names are one unit narrower than input names.
    PlaceNames(p, {60, 130, 200, 270, 417, 486, 555, 625, 695, 764, 834, 903}, 622, {69, 18}, {68, 18});
    p.header = {
        .modelLabel = 1291,
        .deviceLabel = 1293,
        .portLabel = 1295,
        .modelText = 1182,
        .deviceText = 1292,
        .portText = 1294,
        .led = 1297,
        .linkText = 1296,
    };
    // Six command ids and then the model's ESC id, in the order AddCommands lays them out.
    p.commands = {1078, 1126, 1127, 1173, 1128, 1176, p.Model().escId};
    p.progressBar = 1181;
    p.curveDisplay = 1005;
    p.groupBoxes = {1190, 1191};

    // Of the models here, only Tarvo sets typed gain entry, a delay unit and strip frames.
    p.gainEntry = GainEntry::Text;
    p.delayUnit = "mS";
    p.drawsStripFrames = true;
    // One offset per command, ESC last; a caption that would not fit is moved left of its offset.
    p.captionOffsets = {25, 19, 10, 18, 20, 22, 6};

    // Inputs and outputs share their scale texts here and differ only in x.
    p.labels = Labels({
        .firstX = {20, 380},
        .gainX = {20, 380},
        .y = {399, 417, 434, 453, 475},
        .rows = {{" Polar", "    EQ", " Delay", "  Gain"}, {" Polar", "    EQ", " Curve", "  Gain"}},
        .scale = {{"  12dB", "   9dB", "   6dB", "   3dB", "   0dB", "  -3dB", "  -6dB", "  -9dB", " -12dB"},
                  {"  12dB", "   9dB", "   6dB", "   3dB", "   0dB", "  -3dB", "  -6dB", "  -9dB", " -12dB"}},
    });
    // Top edges are fixed form positions and Bottom edges follow the client's bottom, so bands
    // with a Bottom edge track the window's bottom as it resizes.
    p.bands = {
        {.left = 988, .top = Top(0), .right = 1988, .bottom = Bottom(0)},
        {.left = 920, .top = Top(0), .right = 1988, .bottom = Top(362)},
        {.left = 12, .top = Top(353), .right = 1012, .bottom = Top(362)},
        {.left = 0, .top = Top(0), .right = 12, .bottom = Top(368)},
        {.left = 0, .top = Top(0), .right = 1000, .bottom = Top(24)},
        {.left = 0, .top = Top(360), .right = 12, .bottom = Top(1026)},
        {.left = 0, .top = Bottom(12), .right = 1000, .bottom = Bottom(0)},
    };
    const int frameX[] = {60, 129, 198, 267, 417, 486, 555, 624, 693, 762, 831, 900};
    // One frame per strip, 70 wide, from y 378 to 617, used together with drawsStripFrames.
    for (int x : frameX)
        p.stripFrames.push_back({x, 378, x + 70, 617});

    // Form 133.
    platform::FormTemplate& f = p.form;
    // Each table is indexed by strip, inputs then outputs, in dialog units.
    const int columns[] = {40, 79, 119, 158, 243, 283, 322, 362, 401, 441, 480, 520};
    const int faderX[] = {53, 93, 132, 173, 255, 295, 334, 374, 413, 453, 491, 532};
    const int lampX[] = {41, 81, 120, 160, 244, 284, 323, 363, 402, 442, 480, 521};
    const int muteX[] = {38, 78, 117, 157, 243, 283, 322, 362, 401, 441, 480, 521};
    const int nameX[] = {36, 78, 119, 159, 235, 275, 315, 355, 395, 435, 475, 516};
    // These two boxes carry the ids listed in groupBoxes.
    Add(f, 1190, ControlKind::GroupBox, QStringLiteral("INPUT"), {12, 195, 185, 152});
    Add(f, 1191, ControlKind::GroupBox, QStringLiteral("OUTPUT"), {208, 195, 353, 152});
    Add(f, p.curveDisplay, ControlKind::Custom, {}, {7, 13, 519, 175}, platform::StyleNone, kCurveClass);
    AddHeader(f, p.header, {
        .labels = {"Model:", "Deviceid:", "Com Port:"},
        .label = {{30, 1, 22, 8}, {142, 1, 30, 8}, {252, 1, 32, 8}},
        .modelCaption = "*****",
        .linkCaption = "Link/Unlink",
        .buttonX = {65, 177, 286, 370},
        .buttonY = 1,
        .buttonSize = {.w = 50, .h = 10},
        .modelStyle = 0,
        .led = {355, 1, 9, 8},
    });
    // Tarvo gives no caption to the first command or to ESC, so both start blank; the command rows
    // step 16 apart.
    AddCommands(f, p, {}, 528, {14, 30, 46, 62, 78, 94}, {.w = 40, .h = 14}, {528, 159, 40, 7}, {528, 170, 40, 15}, {});
    for (std::size_t s = 0; s < p.strips.size(); ++s) {
        const int x = columns[s];
        StripPlaces at;
        PlaceColumn(at, x, 204, 9, {.w = 30, .h = 8}, 240);
        const bool input = p.strips[s].input;
        // Input faders are 15 by 63 and output faders 18 by 73, both from y 254.
        at.fader = input ? Units{faderX[s], 254, 15, 63} : Units{faderX[s], 254, 18, 73};
        at.faderCaption = input ? QStringLiteral("#171") : QStringLiteral("#134");
        at.lamp = {lampX[s], 270, 9, 46};
        // Lamps are numbered from 1 across all twelve strips, so the outputs read 5 to 12.
        at.lampCaption = QString::number(s + 1);
        at.mute = {muteX[s], 318, 12, 10};
        // Strip 0's name edit sits one unit lower and is 12 high; the others are 14 high.
        at.name = s == 0 ? Units{nameX[s], 330, 40, 12} : Units{nameX[s], 329, 40, 14};
        AddStrip(f, p, p.strips[s], at);
    }
    return p;
}

PanelDescription Selka()
{
    PanelDescription p;
    p.id = ModelId::Selka;
    MakeStrips(p);
    // Input faders and lamps come from these tables; output faders and lamps pair up from 1261
    // instead (fader 1261 + 2k, lamp 1262 + 2k).
    const int inFader[] = {1255, 1257, 1260};
    const int inLamp[] = {1256, 1258, 1259};
    const int outMute[] = {1104, 1105, 1107, 1109, 1111, 1113};
    const int outGain[] = {1099, 1100, 1106, 1108, 1110, 1112};
    for (std::size_t i = 0; i < p.strips.size(); ++i) {
        const int s = static_cast<int>(i);
        StripControls& c = p.strips[i];
        // All nine strips number their four buttons in blocks of four from 1218, and their name
        // edits from 1314.
        NumberStripButtons(c, s, 1218, 4);
        c.nameEdit = 1314 + s;
        if (c.input) {
            // The three inputs take mute 1101 + s and gain 1096 + s.
            c.mute = 1101 + s;
            c.gainEdit = 1096 + s;
            c.fader = inFader[s];
            c.lamp = inLamp[s];
        } else {
            // k counts outputs from 0, which relies on the three inputs that the input tables
            // hold.
            const int k = s - 3;
            c.mute = outMute[k];
            c.gainEdit = outGain[k];
            c.fader = 1261 + 2 * k;
            c.lamp = 1262 + 2 * k;
        }
    }
    // All nine name edits are 75 by 18.
    PlaceNames(p, {81, 163, 245, 451, 534, 616, 698, 781, 863}, 622, {75, 18}, {75, 18});
    p.header = {
        .modelLabel = 1307,
        .deviceLabel = 1309,
        .portLabel = 1311,
        .modelText = 1306,
        .deviceText = 1308,
        .portText = 1310,
        .led = 1313,
        .linkText = 1312,
    };
    p.commands = {1183, 1184, 1185, 1186, 1187, 1188, p.Model().escId};
    p.progressBar = 1254;
    p.curveDisplay = 1217;
    // Only IDC_STATIC is listed, because this form's group boxes carry no ids of their own.
    p.groupBoxes = {IDC_STATIC};

    p.captionOffsets = {22, 18, 8, 18, 20, 22, 6};

    p.labels = Labels({
        .firstX = {30, 390},
        .gainX = {30, 390},
        .y = {409, 425, 440, 458, 480},
        .rows = {{"  Polar", "     EQ", "  Delay", "   Gain"}, {"   Polar", "      EQ", "   Curve", "    Gain"}},
        .scale = {{"   12dB", "    9dB", "    6dB", "    3dB", "    0dB", "   -3dB", "   -6dB", "   -9dB", "  -12dB"},
                  {"    12dB", "     9dB", "     6dB", "     3dB", "     0dB", "    -3dB", "    -6dB", "    -9dB",
                   "   -12dB"}},
    });
    p.bands = {
        {.left = 340, .top = Top(350), .right = 370, .bottom = Bottom(11)},
        {.left = 0, .top = Top(0), .right = 1000, .bottom = Top(24)},
        {.left = 915, .top = Top(0), .right = 1915, .bottom = Top(367)},
        {.left = 955, .top = Top(367), .right = 1955, .bottom = Bottom(0)},
        {.left = 12, .top = Top(342), .right = 1012, .bottom = Top(369)},
        {.left = 0, .top = Bottom(12), .right = 1000, .bottom = Bottom(0)},
        {.left = 0, .top = Top(0), .right = 15, .bottom = Top(368)},
        {.left = 0, .top = Top(368), .right = 15, .bottom = Top(1034)},
    };

    // Form 281.
    platform::FormTemplate& f = p.form;
    const int columns[] = {51, 97, 145, 262, 309, 357, 404, 451, 498};
    // Lamp captions by strip; the last four strips show none.
    const char* lampCaptions[] = {"Static", "2", "3", "1", "2", "", "", "", ""};
    const int nameX[] = {46, 93, 142, 257, 305, 353, 399, 446, 493};
    const int nameY[] = {325, 325, 323, 324, 324, 324, 324, 325, 324};
    const int frameX[] = {47, 93, 140, 258, 305, 352, 399, 446, 493};
    // Besides the two labelled boxes, each strip gets an unlabelled 42 by 124 box at its frameX.
    Add(f, IDC_STATIC, ControlKind::GroupBox, QStringLiteral("InPut"), {12, 200, 174, 146});
    Add(f, IDC_STATIC, ControlKind::GroupBox, QStringLiteral("OutPut"), {218, 200, 321, 146});
    for (int x : frameX)
        Add(f, IDC_STATIC, ControlKind::GroupBox, {}, {x, 203, 42, 124});
    Add(f, p.curveDisplay, ControlKind::Custom, QStringLiteral("Static"), {8, 13, 515, 169}, platform::StyleNone,
        kCurveClass);
    AddHeader(f, p.header, {
        .labels = {"Model:", "Deviceid:", "ComPort:"},
        .label = {{33, 1, 23, 8}, {153, 1, 31, 8}, {250, 1, 32, 8}},
        .modelCaption = "*****",
        .linkCaption = "Link/UnLink",
        .buttonX = {69, 184, 285, 373},
        .buttonY = 1,
        .buttonSize = {.w = 50, .h = 10},
        .modelStyle = 0,
        .led = {354, 1, 10, 8},
    });
    // Selka's commands step 15 apart, and ESC is captioned.
    AddCommands(f, p, {}, 525, {14, 29, 44, 59, 74, 89}, {.w = 43, .h = 14}, {525, 150, 43, 6}, {525, 158, 43, 14},
                QStringLiteral("ESC"));
    for (std::size_t s = 0; s < p.strips.size(); ++s) {
        const int x = columns[s];
        StripPlaces at;
        PlaceColumn(at, x, 210, 8, {.w = 32, .h = 7}, 241);
        // Only the strip whose gain edit is 1108 (strip 6) moves its gain edit, from the column's
        // 404 to 405; its other controls keep the column x.
        if (p.strips[s].gainEdit == 1108)
            at.gain.x = 405;
        // The fader, lamp and mute sit at fixed offsets from the column x: the fader 13 to the
        // right, the lamp 1 to the right, the mute on it.
        at.fader = {x + 13, 254, 17, 68};
        at.lamp = {x + 1, 271, 9, 36};
        at.lampCaption = QString::fromLatin1(lampCaptions[s]);
        at.mute = {x, 312, 11, 10};
        // Strip 0's name edit is 12 high; the rest are 14 high.
        at.name = {nameX[s], nameY[s], 40, s == 0 ? 12 : 14};
        AddStrip(f, p, p.strips[s], at);
    }
    return p;
}

// Wenro and Ulmo share their strip ids, drawing and most of their forms.
PanelDescription WenroOrUlmo(ModelId id)
{
    // This flag alone decides where Ulmo and Wenro differ below: commands, curve display id,
    // lamps, mutes, name flags, link state and command column.
    const bool ulmo = id == ModelId::Ulmo;
    PanelDescription p;
    p.id = id;
    MakeStrips(p);
    // Gains and lamps come from these tables by strip; faders run 1211 + s and name edits 1277 +
    // s.
    const int gain[] = {1096, 1097, 1098, 1099, 1100, 1134};
    const int lamp[] = {1206, 1207, 1205, 1208, 1209, 1210};
    for (std::size_t i = 0; i < p.strips.size(); ++i) {
        const int s = static_cast<int>(i);
        StripControls& c = p.strips[i];
        NumberStripButtons(c, s, 1104, 5);
        // Ulmo's strips have no mute and no lamp (kNoControl), so AddStrip leaves the mute out and
        // makes the lamp a plain label.
        c.mute = ulmo ? kNoControl : 1108 + 5 * s;
        c.gainEdit = gain[i];
        c.fader = 1211 + s;
        c.lamp = ulmo ? kNoControl : lamp[i];
        c.nameEdit = 1277 + s;
    }
    // Six x positions, one per strip; input names are 78 wide and output names 77.
    PlaceNames(p, {85, 208, 476, 586, 695, 805}, 626, {78, 18}, {77, 18});
    p.header = {
        .modelLabel = 1283,
        .deviceLabel = 1289,
        .portLabel = 1290,
        .modelText = 1284,
        .deviceText = 1285,
        .portText = 1286,
        .led = 1287,
        .linkText = 1288,
    };
    // The two models differ only in their first three command ids; the next three are shared, and
    // ESC's id comes from each model.
    p.commands = ulmo ? std::array<int, kPanelCommandCount>{1327, 1328, 1331, 1101, 1102, 1103, p.Model().escId}
                      : std::array<int, kPanelCommandCount>{1201, 1202, 1203, 1101, 1102, 1103, p.Model().escId};
    p.progressBar = 1204;
    p.curveDisplay = ulmo ? 1326 : 1200;
    p.groupBoxes = {IDC_STATIC};

    // Ulmo has no lamps or mutes and its names are read-only. Wenro sets its names exchanged and
    // takes its link state at the first update, and both models zero their gains at the first
    // update.
    p.lamps = p.mutes = !ulmo;
    p.names.readOnly = ulmo;
    p.names.exchanged = !ulmo;
    p.gainsToZeroAtFirstUpdate = true;
    p.linkStateAtFirstUpdate = !ulmo;
    // ESC keeps the default offset, where Tarvo and Selka give it 6.
    p.captionOffsets = {22, 18, 8, 18, 20, 22, kDefaultCaptionOffset};

    // Unlike Tarvo and Selka, the gain and scale rows here sit to the right of the first three
    // rows.
    p.labels = Labels({
        .firstX = {23, 410},
        .gainX = {40, 423},
        .y = {410, 425, 438, 457, 477},
        .rows = {{"     Polar", "        EQ", "     Delay", "   Gain"},
                 {"    Polar", "       EQ", "    Curve", "   Gain"}},
        .scale = {{"   20dB", "   14dB", "    7dB", "    0dB", "   -7dB", "  -14dB", "  -21dB", "  -28dB", "  -36dB"},
                  {"   20dB", "   14dB", "    7dB", "    0dB", "   -7dB", "  -14dB", "  -21dB", "  -28dB", "  -36dB"}},
    });
    p.bands = {
        {.left = 320, .top = Top(354), .right = 400, .bottom = Bottom(11)},
        {.left = 0, .top = Top(0), .right = 1000, .bottom = Top(27)},
        {.left = 915, .top = Top(0), .right = 1915, .bottom = Bottom(0)},
        {.left = 12, .top = Top(353), .right = 1012, .bottom = Top(364)},
        {.left = 0, .top = Bottom(12), .right = 1000, .bottom = Bottom(0)},
        {.left = 0, .top = Top(0), .right = 15, .bottom = Top(368)},
        {.left = 0, .top = Top(353), .right = 20, .bottom = Top(1019)},
    };

    // Forms 279 and 286.
    platform::FormTemplate& f = p.form;
    const int columns[] = {55, 125, 277, 341, 403, 466};
    const int faderX[] = {68, 138, 290, 355, 416, 479};
    const int lampX[] = {56, 126, 278, 343, 404, 467};
    const char* lampCaptions[] = {"1", "2", "1", "2", "3", "4"};
    const int frameX[] = {49, 119, 272, 335, 397, 460};
    // Each strip also gets an unlabelled 44 by 129 box at its frameX.
    Add(f, IDC_STATIC, ControlKind::GroupBox, QStringLiteral("Input"), {21, 197, 156, 150});
    Add(f, IDC_STATIC, ControlKind::GroupBox, QStringLiteral("Output"), {238, 197, 274, 150});
    for (int x : frameX)
        Add(f, IDC_STATIC, ControlKind::GroupBox, {}, {x, 202, 44, 129});
    // Ulmo's curve display is captioned and one unit narrower than Wenro's.
    Add(f, p.curveDisplay, ControlKind::Custom, ulmo ? QStringLiteral("Static") : QString(),
        {8, 14, ulmo ? 515 : 516, 174}, platform::StyleCenter, kCurveClass);
    AddHeader(f, p.header, {
        .labels = {"Model:", "Deviceid:", "Com port:"},
        .label = {{37, 1, 23, 8}, {189, 1, 31, 8}, {312, 1, 34, 8}},
        .modelCaption = "******",
        .linkCaption = "Link/Unlink",
        .buttonX = {66, 229, 349, 447},
        .buttonY = 1,
        .buttonSize = {.w = 50, .h = 9},
        .modelStyle = platform::StyleCenter | platform::StyleVCenter,
        .led = {432, 3, 8, 7},
    });
    // Ulmo's command column sits one unit further left than Wenro's, with buttons 44 wide and 15
    // apart; Wenro's are 42 wide and 14 apart.
    if (ulmo)
        AddCommands(f, p, QStringLiteral("connection"), 526, {18, 33, 48, 63, 78, 93}, {.w = 44, .h = 13},
                    {526, 153, 44, 7}, {526, 162, 44, 13}, QStringLiteral("ESC"));
    else
        AddCommands(f, p, QStringLiteral("Connection"), 527, {15, 29, 43, 57, 71, 85}, {.w = 42, .h = 13},
                    {527, 151, 43, 7}, {527, 159, 42, 13}, QStringLiteral("ESC"));
    for (std::size_t s = 0; s < p.strips.size(); ++s) {
        const int x = columns[s];
        StripPlaces at;
        PlaceColumn(at, x, 210, 8, {.w = 32, .h = 7}, 241);
        at.fader = {faderX[s], 254, 17, 73};
        at.lamp = {lampX[s], 276, 9, 37};
        at.lampCaption = QString::fromLatin1(lampCaptions[s]);
        at.mute = {x, 317, 12, 10};
        // The name edits take the frame boxes' x and width, 44, so each one lines up under its
        // frame.
        at.name = {frameX[s], 331, 44, 12};
        AddStrip(f, p, p.strips[s], at);
    }
    return p;
}

PanelDescription Make(ModelId id)
{
    // Each model's function returns the strips, ids and layout; the form's id, font and size are
    // then set from the model descriptor, over whatever the function left in them.
    PanelDescription p;
    switch (id) {
    case ModelId::Tarvo: p = Tarvo(); break;
    case ModelId::Selka: p = Selka(); break;
    case ModelId::Wenro:
    case ModelId::Ulmo: p = WenroOrUlmo(id); break;
    }
    const ModelDescriptor& m = p.Model();
    p.form.id = m.formId;
    p.form.font = platform::FormFont::Arial9();
    p.form.units = QSize(m.formSize.width, m.formSize.height);
    return p;
}

}  // namespace

Rect PanelBand::Place(int clientBottom, Point scroll) const
{
    // Converts a band to client coordinates. x always shifts by the horizontal scroll; a Top edge
    // shifts by the vertical scroll; a Bottom edge is measured up from clientBottom whatever the
    // scroll. For example, Bottom(12) with clientBottom 700 gives y 688, and Top(24) scrolled by
    // 10 gives 14.
    const auto y = [&](BandEdge e) { return e.fromBottom ? clientBottom - e.value : e.value - scroll.y; };
    return {left - scroll.x, y(top), right - scroll.x, y(bottom)};
}

std::span<const StripControls> PanelDescription::Inputs() const
{
    // The first inputCount strips, which relies on MakeStrips putting the inputs first.
    return std::span<const StripControls>(strips).first(static_cast<std::size_t>(Model().inputCount));
}

std::span<const StripControls> PanelDescription::Outputs() const
{
    // Everything after the inputs, in the same order as MakeStrips.
    return std::span<const StripControls>(strips).subspan(static_cast<std::size_t>(Model().inputCount));
}

const StripControls* PanelDescription::StripOfChannel(int channel) const
{
    // The first strip on that channel, or nullptr if none. For example, channel 3 on Selka returns
    // nullptr, since its inputs are channels 0 to 2 and its outputs start at 4.
    const auto it = std::find_if(strips.begin(), strips.end(),
                                 [channel](const StripControls& s) { return s.channel == channel; });
    return it == strips.end() ? nullptr : &*it;
}

const StripControls* PanelDescription::StripWith(int StripControls::*member, int id) const
{
    // kNoControl is turned away at once: several strips can hold it as their mute or lamp (Ulmo),
    // and a search would just return the first of them.
    if (id == kNoControl)
        return nullptr;
    // member picks the id field to match, for example &StripControls::gainEdit, so one search
    // serves every kind of strip control.
    const auto it = std::find_if(strips.begin(), strips.end(),
                                 [member, id](const StripControls& s) { return s.*member == id; });
    return it == strips.end() ? nullptr : &*it;
}

const PanelDescription& DescribePanel(ModelId id)
{
    // Built once, at the first call, under the language's rules for local statics, and kept for
    // the program's life, so the references returned stay valid. Indexing by the id's value needs
    // the enum's order to match this array's.
    static const std::array<PanelDescription, 4> panels{Make(ModelId::Tarvo), Make(ModelId::Selka),
                                                        Make(ModelId::Wenro), Make(ModelId::Ulmo)};
    return panels[static_cast<std::size_t>(id)];
}

const PanelDescription& DescribePanel(const ModelDescriptor& model)
{
    // Looks the panel up by the descriptor's id, so a descriptor and its id give the same
    // description.
    return DescribePanel(model.id);
}

}  // namespace corvane
