// Gallery of the drawn controls, Corvane's, Brevik's and the platform
// kits: each control in its states, side by side, so a person can look at
// all of them at once. The window fits the screen and scrolls (the whole
// gallery is about 3100 x 2900 pixels). With --png FILE the whole gallery
// is drawn into that PNG file instead of being shown.
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "corvane/controls/DrawMap.h"
#include "platform/ui/DynamicLED.h"
#include "corvane/controls/EditTrans.h"
#include "corvane/controls/KbutsliderCtrl.h"
#include "corvane/controls/NumEdit.h"
#include "corvane/controls/PanelBitmaps.h"
#include "corvane/controls/SLamp.h"
#include "corvane/controls/StateButton.h"
#include "corvane/controls/StaticTrans.h"
#include "corvane/controls/XPButton.h"
#include "corvane/model/ChInData.h"
#include "corvane/model/ChOutData.h"
#include "platform/ui/BitmapSlider.h"
#include "platform/ui/ButtonST.h"
#include "platform/ui/ScrollBarCtrl.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TabSheet.h"
#include "tools/gallery/BrevikGraphRows.h"
#include "tools/gallery/BrevikRows.h"
#include "tools/gallery/Gallery.h"

namespace {

using namespace corvane;
using gallery::Gallery;
using gallery::kSlate;

// Sends a left-button press straight to the control with no release after it, so the control is
// left in its pressed state; the point is passed as both the local and the global position.
void PressAt(QWidget* control, QPoint p)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), QPointF(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(control, &press);
}

// Four knobs on the range 0..400: both ends, halfway, and one caught mid-drag.
void Knobs(Gallery& g, int row)
{
    g.Title(row, "Knob");
    struct State {
        const char* caption;
        int value;
        bool drag;
    };
    const State states[] = {{"min (0)", 0, false},
                            {"200 of 0..400", 200, false},
                            {"max (400)", 400, false},
                            {"100, dragging", 100, true}};
    int column = 1;
    for (const State& s : states) {
        auto* knob = g.Cell<CKbutsliderCtrl>(row, column++, s.caption, QSize(40, 40));
        knob->SetRange(0, 400);
        knob->SetValue(s.value);
        // The press point comes from the knob's current angle, so it falls where the knob for
        // value 100 is drawn.
        if (s.drag) {
            // A press on the track starts a drag (yellow dot rim).
            PressAt(knob, knob->PointOfAngle(knob->KnobAngle()));
        }
    }
}

void Edits(Gallery& g, int row)
{
    g.Title(row, "Edits");
    struct NumSetUp {
        const char* caption;
        int max;
        double step, offset;
        int kind;
        int index;
        bool editing;
    };
    // Each entry gives one edit's range top, step, offset, kind and starting index, and whether it
    // is drawn as if being edited.
    const NumSetUp setUps[] = {
        {"gain 0..560, idle", 560, 0.1, 36.0, NUMEDIT_GAIN_DB, 236, false},
        {"gain 0..240, editing", 240, 0.1, 12.0, NUMEDIT_GAIN_DB, 150, true},
        {"gate 0..80, idle", 80, 1.0, 120.0, NUMEDIT_LEVEL_DBU, 69, false},
    };
    int column = 1;
    for (const NumSetUp& s : setUps) {
        auto* edit = g.Cell<CNumEdit>(row, column++, s.caption, QSize(60, 20));
        // Every edit first takes the slate and the idle text colour; the editing one has these
        // replaced by the active pair after its value and format are set.
        edit->SetBkColor(kSlate);
        edit->SetTextColor(QColor(255, 230, 255));
        edit->SetRange(0, s.max);
        edit->SetValue(s.index);
        edit->SetStep(s.step);
        edit->SetOffset(s.offset);
        edit->SetKind(s.kind);
        // Editing is shown by colours alone; no focus or key input is sent.
        if (s.editing) {
            edit->SetBkColor(kEditActiveBack);
            edit->SetTextColor(kEditActiveText);
        }
    }
    // This edit keeps the colours it was built with, for comparison with the idle and editing
    // pairs beside it.
    auto* constructed = g.Cell<CEditTrans>(row, column++, "colour edit, new", QSize(60, 20));
    constructed->setText("Box1");
    auto* idle = g.Cell<CEditTrans>(row, column++, "colour edit, idle", QSize(60, 20));
    idle->SetBkColor(kEditIdleBack);
    idle->SetTextColor(kEditIdleText);
    idle->setText("Box2");
    auto* editing = g.Cell<CEditTrans>(row, column++, "colour edit, editing", QSize(60, 20));
    editing->SetBkColor(kEditActiveBack);
    editing->SetTextColor(kEditActiveText);
    editing->setText("Box3");
    auto* black = g.Cell<CStaticTrans>(row, column++, "label, own colours", QSize(60, 20));
    black->setText("Threshold");
    // This label differs from the one before it only in its white text colour.
    auto* white = g.Cell<CStaticTrans>(row, column++, "label, holder's white", QSize(60, 20));
    white->setText("Threshold");
    white->SetTextColor(Qt::white);
}

void Lamps(Gallery& g, int row)
{
    g.Title(row, "LED and lamps");
    struct Led {
        const char* caption;
        int colour;
        int ticks;
    };
    // The tick count sets which phase each LED is caught in: two ticks for the bright captions,
    // one for the dark ones.
    const Led leds[] = {{"green bright", platform::LED_COLOR_GREEN, 2},
                        {"green dark", platform::LED_COLOR_GREEN, 1},
                        {"red bright", platform::LED_COLOR_RED, 2},
                        {"red dark", platform::LED_COLOR_RED, 1}};
    int column = 1;
    for (const Led& l : leds) {
        auto* led = g.Cell<platform::CDynamicLED>(row, column++, l.caption, QSize(16, 15));
        // The LED is passed itself as the first argument, with the round shape.
        led->SetLED(led, l.colour, platform::LED_SHAPE_ROUND, 600);
        for (int i = 0; i < l.ticks; ++i)
            led->Tick();
    }
    struct Level {
        const char* caption;
        int level;
    };
    // Five levels from 0x00 up to 0x7E, one lamp each.
    const Level levels[] = {{"level 0x00", 0x00}, {"0x40", 0x40}, {"0x60", 0x60},
                            {"0x78", 0x78},       {"0x7E", 0x7E}};
    for (const Level& l : levels) {
        auto* lamp = g.Cell<CSLamp>(row, column++, l.caption, QSize(14, 70));
        lamp->InitLayout();
        lamp->SetLevel(l.level);
    }
}

void Buttons(Gallery& g, int row)
{
    g.Title(row, "Buttons");
    int column = 1;
    struct StateCase {
        const char* caption;
        const char* text;
        int state;
        int offset;
        QColor textColour;
    };
    // A null text skips SetText, so the third button shows a button that was never given a
    // caption.
    const StateCase states[] = {
        {"state 1", "Program", 1, 14, {255, 250, 250}},
        {"state 0, red text", "Program", 0, 14, {255, 0, 0}},
        {"never captioned", nullptr, 1, 8, {255, 250, 250}},
        {"ESC, offset 4", "ESC", 1, 4, {255, 250, 250}},
    };
    for (const StateCase& s : states) {
        auto* button = g.Cell<CStateButton>(row, column++, s.caption, QSize(70, 24));
        if (s.text)
            button->SetText(s.text);
        // Offset, colour and state are set after the optional text, in the same order for every
        // case.
        button->SetTextOffset(s.offset);
        button->SetTextColor(s.textColour);
        button->SetState(s.state);
    }
    struct XpCase {
        const char* caption;
        unsigned normal, selected;
        int state;
        const char* text;
        QSize size;
    };
    // The three delay cases share one bitmap pair and differ in state and text; the last two use
    // the dB and Oct pair with empty text and a smaller size.
    const XpCase xps[] = {
        {"delay, closed", IDB_DELAY_NORMAL, IDB_DELAY_SELECTED, 0, "12.50ms", {63, 20}},
        {"delay, open", IDB_DELAY_NORMAL, IDB_DELAY_SELECTED, 1, "12.50ms", {63, 20}},
        {"long caption", IDB_DELAY_NORMAL, IDB_DELAY_SELECTED, 0, "Delay 12.50ms 4.29m", {63, 20}},
        {"dB: / Oct: off", IDB_EQ_DB, IDB_EQ_OCT, 0, "", {28, 18}},
        {"dB: / Oct: on", IDB_EQ_DB, IDB_EQ_OCT, 1, "", {28, 18}},
    };
    for (const XpCase& x : xps) {
        auto* button = g.Cell<CXPButton>(row, column++, x.caption, x.size);
        button->SetText(x.text);
        button->SetState(x.state);
        button->SetSelectedBitmap(x.selected);
        button->SetNormalBitmap(x.normal);
        // The selected bitmap id is passed again as the extra bitmap.
        button->SetExtraBitmap(x.selected);
    }
    // The red caption text is set on top of the window text; the next button keeps only the window
    // text.
    auto* link = g.Cell<platform::CButtonST>(row, column++, "kit button, caption text", QSize(70, 20));
    link->setText("Link/Unlink");
    link->SetCaptionText("UnLink", QColor(255, 0, 0));
    auto* plain = g.Cell<platform::CButtonST>(row, column++, "kit button, window text", QSize(70, 20));
    plain->setText("Link/Unlink");
}

// Sample settings for the curve display: a few bands on two inputs and two
// outputs, crossovers on the outputs.
struct Sample {
    // The inputs are loaded into map channels 0 and 1.
    CChInData in[2];
    // The outputs carry channel numbers 4 and 5 and are loaded into those map channels.
    CChOutData out[2];

    // Bands and fields not set here keep whatever the channel data was built with.
    Sample()
    {
        in[0].SetChannelNumber(0);
        in[0].bands[0] = MakeBand(56, 260, 19, 0);   // 100 Hz, +6 dB, 1 octave
        in[0].bands[1] = MakeBand(160, 120, 9, 0);   // 2 kHz, -8 dB, 0.5 octave
        in[1].SetChannelNumber(1);
        in[1].bands[0] = MakeBand(80, 300, 0, 1);    // low shelf at 198 Hz, +10 dB
        in[1].gain = 150;                            // +3 dB
        out[0].SetChannelNumber(4);
        out[0].highPassFrequency = 40;               // 62.5 Hz
        out[0].highPassSlope = 2;                    // 24 dB/oct L-R
        out[0].lowPassFrequency = 200;               // 6350 Hz
        out[0].lowPassType = 2;                      // Butterworth
        out[0].lowPassSlope = 1;
        out[0].bands[2] = MakeBand(136, 80, 29, 0);  // 1 kHz, -12 dB, 1.5 octaves
        out[1].SetChannelNumber(5);
        out[1].bands[0] = MakeBand(200, 320, 5, 2);  // high shelf, +12 dB
        out[1].highPassFrequency = 120;
        out[1].highPassType = 1;
        out[1].highPassSlope = 3;
        out[1].gain = 90;                            // -3 dB
    }

    // The static_casts narrow each value to its field's width; every value used here fits, the
    // largest being a gain of 320 in 16 bits and a bandwidth of 29 in 8 bits.
    static EqBand MakeBand(int index, int gain, int bandwidth, int type)
    {
        EqBand b;
        b.frequency = static_cast<std::uint16_t>(index);
        b.gain = static_cast<std::uint16_t>(gain);
        b.bandwidth = static_cast<std::uint8_t>(bandwidth);
        b.type = static_cast<std::uint8_t>(type);
        return b;
    }

    // Sets the model, four inputs and eight outputs, the layout and the curves before any channel
    // is loaded. Each channel is made current before its own load call. Each output's crossover
    // goes into the data before LoadOutputChannel runs. Because the method is const, the one
    // shared sample can be loaded into several maps.
    void Load(CDrawMap& map) const
    {
        map.SetModel(corvane::Describe(corvane::ModelId::Tarvo));
        CDrawMapData& data = map.Data();
        data.SetChannelCount(4, 8);
        map.CalcLayout();
        data.InitCurves();
        for (int i = 0; i < 2; ++i) {
            map.SetCurChannel(i);
            map.LoadInputChannel(i, in[i]);
        }
        for (int j = 0; j < 2; ++j) {
            map.SetCurChannel(4 + j);
            data.LoadCrossover(out[j]);
            map.LoadOutputChannel(4 + j, out[j]);
        }
    }
};

void CurveDisplays(Gallery& g, int row)
{
    // Built once, on the first call, and shared by the four maps below.
    static const Sample sample;
    const QSize size(908, 328);  // the Tarvo panel's curve area
    g.Title(row, "Curve display");
    // The map spans ten grid columns, so its width is spread across them instead of widening
    // column 1 alone.
    auto* eq = g.Cell<CDrawMap>(row, 1, "EQ view: input 1 current, band 1 selected", size, 10);
    sample.Load(*eq);
    eq->SetCurChannel(0);
    eq->SetCurBand(0);
    eq->PaintEqView();

    g.Title(row + 1, "");
    // Each map gets its own Load followed by its own current channel and selection, so the four
    // views differ only in those calls.
    auto* none = g.Cell<CDrawMap>(row + 1, 1, "EQ view: output 1 current, no band", size, 10);
    sample.Load(*none);
    none->SetCurChannel(4);
    // Band index 6 is the state the caption calls no band.
    none->SetCurBand(6);
    none->PaintEqView();

    g.Title(row + 2, "");
    auto* hp = g.Cell<CDrawMap>(row + 2, 1, "Crossover view: output 1, high-pass selected", size, 10);
    sample.Load(*hp);
    hp->SetCurChannel(4);
    // ShowCrossover and SetXoverSelection both take 0 here and 1 for the low-pass map below,
    // matching the output used and the part named in each caption.
    hp->ShowCrossover(0, sample.out[0]);
    hp->SetXoverSelection(0);
    hp->PaintCrossoverView();

    g.Title(row + 3, "");
    auto* lp = g.Cell<CDrawMap>(row + 3, 1, "Crossover view: output 2, low-pass selected", size, 10);
    sample.Load(*lp);
    lp->SetCurChannel(5);
    lp->ShowCrossover(1, sample.out[1]);
    lp->SetXoverSelection(1);
    lp->PaintCrossoverView();
}

// The colours the platform kits take from their palette, on the slate.
void KitPalette(QWidget* control)
{
    // Copies the control's palette, overrides four roles and sets it back, so every other role
    // keeps its value.
    QPalette pal = control->palette();
    pal.setColor(QPalette::Window, kSlate);
    pal.setColor(QPalette::WindowText, Qt::white);
    pal.setColor(QPalette::Button, QColor(84, 94, 116));
    pal.setColor(QPalette::ButtonText, Qt::white);
    control->setPalette(pal);
}

// A fader's channel picture as a program would hand it in: a slot with
// scale marks on the slate.
QImage FaderChannel(QSize size)
{
    // RGB32 has no alpha channel, so the whole image is filled first.
    QImage image(size, QImage::Format_RGB32);
    image.fill(kSlate);
    QPainter p(&image);
    // For the 24 x 110 channel used here, x is 14. The dark slot spans x 12..15 and y 6..103, and
    // its light edge is drawn at x 16. Scale marks fall every 10 pixels from y 8 to y 98, ten in
    // all.
    const int x = size.width() / 2 + 2;
    p.fillRect(QRect(x - 2, 6, 4, size.height() - 12), QColor(20, 22, 28));
    p.setPen(QColor(110, 120, 140));
    p.drawLine(x + 2, 6, x + 2, size.height() - 7);
    p.setPen(QColor(150, 160, 180));
    for (int y = 8; y < size.height() - 6; y += 10)
        p.drawLine(1, y, 4, y);
    return image;
}

// A fader's thumb picture: a cap with a white line, its corners in the key
// colour magenta.
QImage FaderThumb()
{
    // The two overlapping rectangles cover every pixel except the four corners (0,0), (15,0),
    // (0,9) and (15,9), which keep the magenta fill.
    QImage image(16, 10, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    QPainter p(&image);
    QLinearGradient fill(0, 0, 0, 10);
    fill.setColorAt(0, QColor(200, 205, 215));
    fill.setColorAt(1, QColor(110, 115, 130));
    p.fillRect(QRect(1, 0, 14, 10), fill);
    p.fillRect(QRect(0, 1, 16, 8), fill);
    p.setPen(Qt::white);
    p.drawLine(2, 4, 13, 4);
    return image;
}

void Kits(Gallery& g, int row)
{
    using namespace platform;
    g.Title(row, "Platform kits");
    int column = 1;
    auto* plain = g.Cell<CBitmapSlider>(row, column++, "fader, kit look", QSize(24, 110));
    KitPalette(plain);
    plain->SetVertical(true);
    plain->SetRange(0, 240);
    plain->SetPos(80);
    auto* pictured = g.Cell<CBitmapSlider>(row, column++, "fader, pictures", QSize(24, 110));
    // The channel picture is made at the cell's own size.
    pictured->SetBitmapChannel(FaderChannel({24, 110}));
    const QImage thumb = FaderThumb();
    // The key colour is read from the corner pixel (0,0), which is magenta.
    pictured->SetBitmapThumb(thumb, thumb.pixelColor(0, 0));
    pictured->SetMargin(4, 0, 0, 2);
    pictured->SetVertical(true);
    pictured->SetRange(0, 240);
    pictured->SetPos(120);
    auto* across = g.Cell<CBitmapSlider>(row, column++, "fader, horizontal", QSize(110, 24));
    KitPalette(across);
    across->SetRange(0, 100);
    across->SetPos(70);

    auto* spin = g.Cell<CSpinButton>(row, column++, "spin", QSize(16, 24));
    KitPalette(spin);
    auto* held = g.Cell<CSpinButton>(row, column++, "spin, up held", QSize(16, 24));
    KitPalette(held);
    held->Repeat().SetTiming(1 << 30, 1 << 30);  // a still picture: no repeats
    // The press lands on the centre of the up arrow and is never released, so the arrow is drawn
    // held.
    PressAt(held, held->ArrowRect(CSpinButton::Arrow::Up).center());

    auto* upright = g.Cell<CScrollBarCtrl>(row, column++, "scroll bar, page 10", QSize(16, 110));
    KitPalette(upright);
    upright->SetScrollRange(0, 100);
    upright->SetPageSize(10);
    upright->SetScrollPos(30);
    auto* dragged = g.Cell<CScrollBarCtrl>(row, column++, "thumb dragged", QSize(16, 110));
    KitPalette(dragged);
    dragged->SetScrollRange(0, 100);
    dragged->SetScrollPos(60);
    // Pressing the centre of the thumb puts the bar into its dragging state at position 60.
    PressAt(dragged, dragged->PartRect(CScrollBarCtrl::Part::Thumb).center());
    // Unlike the upright bar, this bar gets no page size.
    auto* lying = g.Cell<CScrollBarCtrl>(row, column++, "horizontal, no page", QSize(110, 16));
    KitPalette(lying);
    lying->SetOrientation(Qt::Horizontal);
    lying->SetScrollRange(0, 3799);
    lying->SetScrollPos(500);

    // The sheet spans three columns, so its 260-pixel width is shared among them.
    auto* sheet = g.Cell<CTabSheet>(row, column++, "tab sheet, second tab", QSize(260, 110), 3);
    KitPalette(sheet);
    for (const char* text : {"Gain", "Delay", "XOver", "Limit", "EQ"}) {
        auto* page = new QLabel(QStringLiteral("%1 page").arg(QLatin1String(text)));
        page->setAlignment(Qt::AlignCenter);
        sheet->AddPage(QLatin1String(text), page);
    }
    // Index 1 selects the second page, Delay.
    sheet->SetCurSel(1);
}

// The front panels' pictures in the kits that show them, keyed as the
// panels key them: strip buttons at the Tarvo size, faders at three places.
void PanelPictures(Gallery& g, int row)
{
    using platform::CBitmapSlider;
    using platform::CButtonST;
    const QColor green(0, 255, 0);
    const QColor black(0, 0, 0);
    const QSize strip(53, 15);
    // Each picture is given for both button states with the same key colour; the border is turned
    // off and transparent drawing is turned on.
    auto button = [&](int r, int column, const QString& caption, unsigned id, QColor key, QSize size) {
        auto* b = g.Cell<CButtonST>(r, column, caption, size);
        b->SetBitmaps(PanelBitmap(id), key, PanelBitmap(id), key, false);
        b->DrawBorder(false);
        b->DrawTransparent();
    };
    g.Title(row, "Panel pictures");
    int column = 1;
    // Ids 222..233 cover channels 0..11; for c = 3 the caption reads 225 ch3 and picture 225 is
    // used.
    for (unsigned c = 0; c < 12; ++c)
        button(row, column++, QStringLiteral("%1 ch%2").arg(222 + c).arg(c), 222 + c, green, strip);
    // Picture 234 is keyed on black; the rest of this row is keyed on green.
    button(row, column++, "234 hidden", 234, black, strip);
    button(row, column++, "235 hover", 235, green, strip);

    g.Title(row + 1, "");
    column = 1;
    const struct {
        const char* caption;
        unsigned id;
        QColor key;
        QSize size;
    } states[] = {
        {"282 polarity", 282, green, strip}, {"283 inverted", 283, green, strip},
        {"264 EQ", 264, black, strip},       {"262 EQ hover", 262, green, strip},
        {"266 EQ open", 266, green, strip},  {"265 signal", 265, black, strip},
        {"263 sig. hover", 263, green, strip}, {"267 sig. open", 267, green, strip},
        {"273 mute off", 273, black, {21, 19}}, {"274 muted", 274, black, {21, 19}},
    };
    for (const auto& s : states)
        button(row + 1, column++, s.caption, s.id, s.key, s.size);

    g.Title(row + 2, "");
    column = 1;
    const struct {
        const char* caption;
        unsigned channel;
        QSize size;
        int pos;
    } faders[] = {
        {"134 top", 134, {32, 137}, 0},     {"134 0 dB", 134, {32, 137}, 120},
        {"134 bottom", 134, {32, 137}, 240}, {"171 input", 171, {26, 118}, 60},
        {"134 Selka", 134, {30, 128}, 180},
    };
    // Every fader takes picture 135 as its thumb, keyed by its pixel (0,0), on the channel picture
    // its entry names.
    for (const auto& f : faders) {
        auto* fader = g.Cell<CBitmapSlider>(row + 2, column++, f.caption, f.size);
        fader->SetBitmapChannel(PanelBitmap(f.channel));
        const QImage thumb = PanelBitmap(135);
        fader->SetBitmapThumb(thumb, thumb.pixelColor(0, 0));
        fader->SetMargin(4, 0, 0, 2);
        fader->SetVertical(true);
        fader->SetRange(0, 240);
        // Positions 0, 120 and 240 put the first three thumbs at the top, the 0 dB mark and the
        // bottom of 0..240, as their captions say.
        fader->SetPos(f.pos);
    }
}

// The rows --only picks, in the order the whole gallery shows them.
constexpr const char* kRows[] = {"small", "buttons", "kits", "panel", "brevik", "graph", "curves"};

// The usage, on standard output when asked for (--help), else on standard
// error after a mistake; returns the program's exit status.
int Usage(FILE* to = stderr)
{
    std::fprintf(to,
                 "usage: gallery [--png FILE] [--crop X,Y,W,H] [--zoom N] [--only ROW]\n"
                 "Shows every drawn control in its states in a window, or with --png writes\n"
                 "the gallery (or the part --crop cuts, blown up --zoom times) to FILE.\n"
                 "  ROW:");
    for (const char* row : kRows)
        std::fprintf(to, " %s", row);
    std::fprintf(to, "\n");
    // Returns 0 when help was asked for and 2 after a mistake; main returns 1 only when the
    // picture cannot be written.
    return to == stdout ? 0 : 2;
}

bool IsRow(const char* name)
{
    // Exact, case-sensitive match against the row names.
    return std::any_of(std::begin(kRows), std::end(kRows),
                       [name](const char* row) { return std::strcmp(row, name) == 0; });
}

}  // namespace

int main(int argc, char** argv)
{
    const char* png = nullptr;
    const char* only = nullptr;
    int zoom = 1;
    // A default QRect is invalid, so no crop is made unless --crop gives a valid one.
    QRect crop;
    for (int i = 1; i < argc; ++i) {
        // Help is checked on every argument, so it wins wherever it stands, unless an earlier
        // argument has already failed.
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return Usage(stdout);
        // A value option takes the next argument only when there is one; as the last argument it
        // falls through to the error branch below.
        if (std::strcmp(argv[i], "--png") == 0 && i + 1 < argc)
            png = argv[++i];
        else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            only = argv[++i];
        else if (std::strcmp(argv[i], "--crop") == 0 && i + 1 < argc) {
            int x = 0, y = 0, w = 0, h = 0;
            // All four numbers are needed, as in --crop 0,0,800,600; a zero or negative width or
            // height still parses but gives an invalid rect, which is ignored later.
            if (std::sscanf(argv[++i], "%d,%d,%d,%d", &x, &y, &w, &h) != 4)
                return Usage();
            crop = QRect(x, y, w, h);
        } else if (std::strcmp(argv[i], "--zoom") == 0 && i + 1 < argc)
            zoom = std::clamp(std::atoi(argv[++i]), 1, 8);
        else {
            // Telling a value option with no value apart from a stray option or word only changes
            // the message; each case returns the usage status 2.
            const bool known = std::strcmp(argv[i], "--png") == 0 || std::strcmp(argv[i], "--only") == 0 ||
                               std::strcmp(argv[i], "--crop") == 0 || std::strcmp(argv[i], "--zoom") == 0;
            std::fprintf(stderr, "gallery: %s %s\n",
                         known ? "no value for" : (argv[i][0] == '-' ? "unknown option" : "unexpected argument"),
                         argv[i]);
            return Usage();
        }
    }
    // The row name is checked before QApplication is created, so a wrong name fails without
    // starting Qt.
    if (only && !IsRow(only)) {
        std::fprintf(stderr, "gallery: there is no row \"%s\"\n", only);
        return Usage();
    }
    // Writing a picture needs no screen.
    if (png && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application is created after the environment variable is set, because Qt picks its
    // platform plugin when the application object is constructed.
    QApplication app(argc, argv);

    auto gallery = std::make_unique<Gallery>();
    // With no --only every group is on; with it, exactly one group is on, since IsRow has already
    // checked the name.
    const bool small = !only || std::strcmp(only, "small") == 0;
    const bool curves = !only || std::strcmp(only, "curves") == 0;
    const bool buttons = !only || std::strcmp(only, "buttons") == 0;
    const bool kits = !only || std::strcmp(only, "kits") == 0;
    const bool panel = !only || std::strcmp(only, "panel") == 0;
    const bool brevik = !only || std::strcmp(only, "brevik") == 0;
    const bool graph = !only || std::strcmp(only, "graph") == 0;
    // Counts gallery rows; Gallery puts row r at grid rows 2r and 2r + 1.
    int row = 0;
    if (small) {
        Knobs(*gallery, row++);
        Edits(*gallery, row++);
        Lamps(*gallery, row++);
    }
    if (buttons)
        Buttons(*gallery, row++);
    if (kits)
        Kits(*gallery, row++);
    if (panel) {
        PanelPictures(*gallery, row);
        // PanelPictures fills three rows.
        row += 3;
    }
    if (brevik) {
        gallery::BrevikRows(*gallery, row);
        row += gallery::kBrevikRowCount;
    }
    if (graph) {
        gallery::BrevikGraphRows(*gallery, row);
        row += gallery::kBrevikGraphRowCount;
    }
    // Curves come last, so the four rows they use need no advance of row.
    if (curves)
        CurveDisplays(*gallery, row);
    // adjustSize sets the gallery's size from its layout before it is grabbed or its size is read
    // for the window.
    gallery->adjustSize();

    if (png) {
        // grab draws the widget into a pixmap without it being shown.
        QPixmap picture = gallery->grab();
        // The crop is cut in gallery pixels before zooming, so --crop 100,100,50,40 with --zoom 4
        // writes a 200 x 160 picture.
        if (crop.isValid())
            picture = picture.copy(crop);
        // Pixels blown up as squares, to look at single pixels.
        if (zoom > 1)
            picture = picture.scaled(picture.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // Any save failure, such as an unwritable path, exits with status 1.
        if (!picture.save(QString::fromLocal8Bit(png), "PNG")) {
            std::fprintf(stderr, "gallery: cannot write %s\n", png);
            return 1;
        }
        return 0;
    }
    // On screen the gallery scrolls in a window no bigger than the screen,
    // less room for the window's title bar and borders.
    QScrollArea window;
    window.setWindowTitle("Corvane and Brevik controls");
    window.setFrameShape(QFrame::NoFrame);
    // The window takes the gallery's slate palette, so any area around the gallery matches it.
    window.setPalette(gallery->palette());
    window.setBackgroundRole(QPalette::Window);
    // The size is read before setWidget hands the gallery to the scroll area, which then owns it.
    const QSize content = gallery->size();
    window.setWidget(gallery.release());
    const QRect screen = window.screen()->availableGeometry();
    // boundedTo takes the smaller of each dimension: with 1920 x 1040 of available screen the
    // bound is 1904 x 992, and the full gallery gets a window of exactly that size.
    window.resize(content.boundedTo(screen.size() - QSize(16, 48)));
    window.move(screen.topLeft());
    window.show();
    // Runs the event loop; the window, and the gallery it owns, live until it returns.
    return app.exec();
}
