/*
 * Runs a channel's EQ window. The form places each band's frequency, gain and bandwidth fields,
 * each as an edit, spin and knob. Beside them go a label button, a hidden slope combo, a type menu
 * button and an ON/OFF button. BindLogic creates logic_ once a model, a channel record and a curve
 * display exist, passing it the dialog itself. From then on, edits, spins, knobs, buttons and menu
 * commands are forwarded to it while Editing() holds. The Show methods put a band's texts, knob
 * values, type, slope and on state on screen. CloseQuietly drops logic_ before the base closes, so
 * later events reach nothing.
 */
#include "corvane/dialogs/EQDialog.h"

#include <QComboBox>
#include <QFont>
#include <QPainter>
#include <QPalette>

#include <array>

#include "corvane/controls/DrawMap.h"
#include "corvane/controls/EditTrans.h"
#include "corvane/controls/KbutsliderCtrl.h"
#include "corvane/controls/StateButton.h"
#include "corvane/controls/XPButton.h"
#include "corvane/dialogs/EditFit.h"
#include "corvane/model/CorvaneMessages.h"
#include "platform/ui/ButtonST.h"
#include "platform/ui/KitDrawing.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TypedText.h"

namespace corvane {

namespace {

using platform::ControlKind;
using platform::ControlSpec;

// This is the form's id.
constexpr int kTemplateId = 154;
// Each band's ids start here: knobs +2.., type button +6, ON/OFF +7,
// edits +8..
constexpr std::array<int, kBandCount> kBandBase = {1080, 1090, 1100, 1140, 1150, 1160};
// Spins take three consecutive ids per band, so SpinId(2, f) is 1192 + 6 + f.
constexpr int kFirstSpin = 1192;
// There is one label button id per band, counting up from here. The slope combos below are
// numbered the same way.
constexpr int kFirstLabelButton = 1182;
constexpr int kFirstSlopeCombo = 1332;
// The first command of each band's type menu ("Low Shelf", then
// "Parameter EQ", then "Hi Shelf").
constexpr std::array<int, kBandCount> kMenuBase = {32803, 32806, 32818, 32809, 32812, 32815};

// These are the fill and text colours given to every ON/OFF button in OnInitDialog.
const QColor kOnFill(20, 180, 20);
const QColor kOffFill(255, 0, 0);
const QColor kOnOffText(255, 255, 255);
// The dark and light strokes of the etched band panels are drawn in OnPaint, and the EQn titles
// above them.
const QColor kFrameDark(20, 20, 20);
const QColor kFrameLight(250, 250, 250);
const QColor kTitleText(250, 255, 250);
// These margins are in pixels, around the row of panels painted in OnPaint.
constexpr int kMarginLeft = 5, kMarginTop = 1, kMarginRight = 5, kMarginBottom = 2;

// Places in dialog units, one entry per band.
using Places = std::array<QPoint, kBandCount>;
// All bands share one size per control kind; only the top-left corner differs from band to band.
struct Row {
    QSize size;
    Places at;
};
const Row kFreqLabel{{17, 8}, {{{6, 14}, {91, 14}, {177, 15}, {261, 15}, {345, 14}, {431, 15}}}};
const Row kFreqEdit{{29, 12}, {{{25, 12}, {109, 11}, {195, 13}, {279, 12}, {363, 11}, {450, 11}}}};
const Row kFreqSpin{{10, 13}, {{{53, 12}, {137, 11}, {223, 13}, {307, 12}, {391, 11}, {479, 11}}}};
const Row kFreqKnob{{27, 23}, {{{63, 6}, {147, 6}, {233, 6}, {318, 7}, {402, 7}, {489, 7}}}};
const Row kGainLabel{{11, 8}, {{{12, 37}, {97, 37}, {183, 38}, {267, 39}, {351, 39}, {437, 40}}}};
const Row kGainEdit{{29, 12}, {{{25, 34}, {109, 33}, {195, 34}, {279, 34}, {363, 34}, {450, 33}}}};
const Row kGainSpin{{10, 13}, {{{53, 34}, {137, 33}, {223, 34}, {307, 34}, {391, 34}, {479, 33}}}};
const Row kGainKnob{{27, 23}, {{{63, 29}, {147, 30}, {233, 30}, {318, 31}, {403, 31}, {489, 30}}}};
const Row kLabelButton{{16, 10}, {{{7, 58}, {92, 58}, {178, 58}, {262, 58}, {346, 58}, {432, 58}}}};
const Row kWidthEdit{{29, 12}, {{{25, 57}, {109, 57}, {195, 56}, {279, 57}, {363, 57}, {450, 57}}}};
// The slope combo sits exactly where the width edit does. ShowType shows one or the other.
const Row kSlopeCombo{{39, 30}, {{{25, 57}, {109, 57}, {195, 56}, {279, 57}, {363, 57}, {450, 57}}}};
const Row kWidthSpin{{10, 13}, {{{53, 56}, {137, 57}, {223, 56}, {307, 57}, {391, 57}, {479, 56}}}};
const Row kWidthKnob{{27, 23}, {{{63, 51}, {147, 53}, {233, 53}, {318, 53}, {403, 53}, {489, 53}}}};
const Row kTypeLabel{{12, 8}, {{{11, 81}, {96, 81}, {182, 81}, {266, 81}, {350, 81}, {436, 81}}}};
const Row kTypeButton{{26, 10}, {{{25, 80}, {110, 80}, {195, 80}, {281, 80}, {365, 80}, {451, 80}}}};
const Row kOnOffButton{{16, 10}, {{{67, 79}, {152, 79}, {237, 79}, {322, 79}, {408, 79}, {495, 79}}}};

QRect Place(const Row& row, int band)
{
    // For example, Place(kFreqEdit, 1) is QRect(109, 11, 29, 12) in dialog units.
    return QRect(row.at[band], row.size);
}

// Band and field of a control id in one of the three per-field families,
// or false.
bool FieldOf(int id, int (*idOf)(int, int), int& band, int& field)
{
    // This searches every band and field in turn and stops at the first match. For example,
    // EditId(0, f) is 1088 + f, which is found as band 0.
    for (int b = 0; b < kBandCount; ++b)
        for (int f = 0; f < kEqFieldCount; ++f)
            if (idOf(b, f) == id) {
                band = b;
                field = f;
                return true;
            }
    return false;
}

int BandOf(int id, int (*idOf)(int))
{
    // This is the same search for ids that come once per band; -1 means the id belongs to no band.
    for (int b = 0; b < kBandCount; ++b)
        if (idOf(b) == id)
            return b;
    return -1;
}

}  // namespace

// For example, EditId(1, 0) is 1090 + 8 + 0 = 1098, and KnobId(1, 0) is 1092.
int CEQDialog::EditId(int band, int field) { return kBandBase[band] + 8 + field; }
int CEQDialog::SpinId(int band, int field) { return kFirstSpin + 3 * band + field; }
int CEQDialog::KnobId(int band, int field) { return kBandBase[band] + 2 + field; }
int CEQDialog::TypeButtonId(int band) { return kBandBase[band] + 6; }
int CEQDialog::OnOffId(int band) { return kBandBase[band] + 7; }
int CEQDialog::LabelButtonId(int band) { return kFirstLabelButton + band; }
int CEQDialog::SlopeComboId(int band) { return kFirstSlopeCombo + band; }

int CEQDialog::TypeCommand(int band, int type)
{
    // Menu order: low shelf, peaking, high shelf.
    static constexpr int kOffset[] = {1, 0, 2};
    // Type 0 is peaking, type 1 low shelf and type 2 high shelf, so type must be 0..2. For
    // example, TypeCommand(0, 0) is 32803 + 1 = 32804.
    return kMenuBase[band] + kOffset[type];
}

platform::FormTemplate CEQDialog::Form()
{
    platform::FormTemplate form;
    form.id = kTemplateId;
    form.caption = QStringLiteral("EQ");
    form.units = QSize(523, 94);
    form.font = platform::FormFont::Arial9();
    auto& c = form.controls;
    const QString custom;
    // The lambda captures b, so each add places the control in this band's column. Each control is
    // given a class name only when one is passed.
    for (int b = 0; b < kBandCount; ++b) {
        const auto add = [&](int id, ControlKind kind, const QString& caption, const Row& row,
                             const char* cls = nullptr, unsigned style = 0) {
            c.emplace_back(id, kind, caption, Place(row, b), style, cls ? QString::fromLatin1(cls) : QString());
        };
        add(platform::IDC_STATIC, ControlKind::Label, QStringLiteral("Freq:"), kFreqLabel);
        add(EditId(b, kEqFrequency), ControlKind::Custom, {}, kFreqEdit, "CEditTrans");
        add(SpinId(b, kEqFrequency), ControlKind::Custom, {}, kFreqSpin, "CSpinButton");
        add(KnobId(b, kEqFrequency), ControlKind::Custom, {}, kFreqKnob, "CKbutsliderCtrl");
        add(platform::IDC_STATIC, ControlKind::Label, QStringLiteral("dB:"), kGainLabel);
        add(EditId(b, kEqGain), ControlKind::Custom, {}, kGainEdit, "CEditTrans");
        add(SpinId(b, kEqGain), ControlKind::Custom, {}, kGainSpin, "CSpinButton");
        add(KnobId(b, kEqGain), ControlKind::Custom, {}, kGainKnob, "CKbutsliderCtrl");
        add(LabelButtonId(b), ControlKind::Custom, {}, kLabelButton, "CXPButton");
        add(EditId(b, kEqBandwidth), ControlKind::Custom, {}, kWidthEdit, "CEditTrans");
        // The combo starts hidden, and ShowType shows it for shelf types.
        add(SlopeComboId(b), ControlKind::ComboDropDown, {}, kSlopeCombo, nullptr, platform::StyleHidden);
        add(SpinId(b, kEqBandwidth), ControlKind::Custom, {}, kWidthSpin, "CSpinButton");
        add(KnobId(b, kEqBandwidth), ControlKind::Custom, {}, kWidthKnob, "CKbutsliderCtrl");
        add(platform::IDC_STATIC, ControlKind::Label, QStringLiteral("EQ:"), kTypeLabel);
        add(TypeButtonId(b), ControlKind::KitButton, {}, kTypeButton);
        add(OnOffId(b), ControlKind::Custom, QStringLiteral("ON"), kOnOffButton, "CStateButton");
    }
    return form;
}

QImage CEQDialog::TypePicture(int type, bool hover, QSize size)
{
    static const char* const kLetters[] = {"PEQ", "LO", "HI"};
    // The size is raised to at least 1x1, so the image is never empty.
    QImage picture(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    // Blue face, yellow letters; the hover look is the brighter one.
    const QColor face = hover ? QColor(40, 90, 230) : QColor(20, 50, 160);
    const QColor letters = hover ? QColor(255, 255, 120) : QColor(240, 210, 0);
    picture.fill(face);
    QPainter p(&picture);
    platform::DrawEdgeLines(p, picture.rect(), face.lighter(150), face.darker(170));
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    // A picture 20 px high gets 16 px letters. Six is the smallest size used.
    font.setPixelSize(qMax(6, picture.height() - 4));
    p.setFont(font);
    p.setPen(letters);
    // A type outside 0..2 draws "PEQ".
    p.drawText(picture.rect(), Qt::AlignCenter, QString::fromLatin1(kLetters[type >= 0 && type <= 2 ? type : 0]));
    return picture;
}

CEQDialog::CEQDialog(QWidget* parent) : CChannelDialog(ChannelDialogKind::Eq, Form(), parent) {}

CEQDialog::~CEQDialog() = default;

CEditTrans* CEQDialog::Edit(int band, int field) const { return Item<CEditTrans>(EditId(band, field)); }
CKbutsliderCtrl* CEQDialog::Knob(int band, int field) const { return Item<CKbutsliderCtrl>(KnobId(band, field)); }
platform::CSpinButton* CEQDialog::Spin(int band, int field) const
{
    return Item<platform::CSpinButton>(SpinId(band, field));
}
platform::CButtonST* CEQDialog::TypeButton(int band) const { return Item<platform::CButtonST>(TypeButtonId(band)); }
CStateButton* CEQDialog::OnOff(int band) const { return Item<CStateButton>(OnOffId(band)); }
CXPButton* CEQDialog::LabelButton(int band) const { return Item<CXPButton>(LabelButtonId(band)); }
QComboBox* CEQDialog::SlopeCombo(int band) const { return Item<QComboBox>(SlopeComboId(band)); }

void CEQDialog::BindLogic()
{
    // Without a model, a channel it has and a curve display, the window
    // shows nothing.
    if (!logic_ && Model() && CurveDisplay() && (InputRecord() || OutputRecord()))
        logic_.emplace(*Model(), *Settings(), Channel(), *this, CurveDisplay()->Data());
}

bool CEQDialog::Editing() const
{
    // Every input handler checks this, so nothing is forwarded before the logic exists or once
    // closing has begun.
    return logic_ && !IsClosing();
}

bool CEQDialog::OnInitDialog()
{
    if (!CChannelDialog::OnInitDialog())
        return false;
    BindLogic();
    // Every edit shows each text it can come to hold whole, clear of its spin.
    if (logic_)
        for (int f = 0; f < kEqFieldCount; ++f) {
            std::vector<EditToFit> edits;
            for (int b = 0; b < kBandCount; ++b)
                if (CEditTrans* edit = Edit(b, f))
                    edits.push_back({edit, Spin(b, f)});
            // Each field is fitted across all bands at once. The logic supplies the texts through
            // the callback.
            FitEditsToTexts(edits, [&] { return logic_->EditTexts(f, EditValues::Ends); });
        }
    // Every band's widgets are set up even without logic. Only the knob ranges, the edit fitting
    // and spin forwarding need it.
    for (int b = 0; b < kBandCount; ++b) {
        if (QComboBox* combo = SlopeCombo(b)) {
            combo->addItem(QStringLiteral(" 6dB"));
            combo->addItem(QStringLiteral("12dB"));
            // Entry 0 is " 6dB" and entry 1 is "12dB", which matches ShowSlope and the index
            // passed to OnSlope.
            combo->setCurrentIndex(0);
            // The drop button in the combo's colours too.
            QPalette palette = combo->palette();
            palette.setColor(QPalette::Button, kEditIdleBack);
            palette.setColor(QPalette::ButtonText, kEditIdleText);
            combo->setPalette(palette);
        }
        if (platform::CButtonST* type = TypeButton(b)) {
            // The entries follow the menu's own order, low shelf, peaking, high shelf, which is
            // the order kOffset encodes.
            std::vector<platform::CButtonST::MenuItem> menu = {
                {TypeCommand(b, 1), QStringLiteral("Low Shelf")},
                {TypeCommand(b, 0), QStringLiteral("Parameter EQ")},
                {TypeCommand(b, 2), QStringLiteral("Hi Shelf")},
            };
            type->SetMenu(std::move(menu), this);
        }
        if (CStateButton* onOff = OnOff(b)) {
            onOff->SetColors(kOnFill, kOffFill);
            onOff->SetTextColor(kOnOffText);
        }
        for (int f = 0; f < kEqFieldCount; ++f) {
            if (CEditTrans* edit = Edit(b, f)) {
                edit->SetBkColor(kEditIdleBack);
                edit->SetTextColor(kEditIdleText);
            }
            // Ranges before any value reaches a knob.
            if (CKbutsliderCtrl* knob = Knob(b, f); knob && logic_)
                knob->SetRange(logic_->KnobMin(f), logic_->KnobMax(f));
            if (platform::CSpinButton* spin = Spin(b, f))
                connect(spin, &platform::CSpinButton::stepped, this, [this, b, f](int delta) {
                    if (Editing())
                        logic_->OnSpin(b, f, delta > 0 ? 1 : -1);
                });
        }
        if (CXPButton* label = LabelButton(b)) {
            label->SetSelectedBitmap(IDB_EQ_OCT);
            label->SetNormalBitmap(IDB_EQ_DB);
            label->SetExtraBitmap(IDB_EQ_OCT);
        }
        // Each band shows peaking and ON until the logic refreshes it.
        ShowType(b, 0);
        ShowBandOn(b, true);
    }
    return true;
}

void CEQDialog::OnOpened()
{
    BindLogic();
    if (!logic_)
        return;
    logic_->Open();
    // Refresh is given kBandCount rather than a band index here, as it is in Reload.
    logic_->Refresh(kBandCount);
}

void CEQDialog::Reload()
{
    if (!Editing())
        return;
    // The refresh rewrites the edits first. Any text the user is still typing is then fed back to
    // the logic, so its pending state matches the screen.
    logic_->Refresh(kBandCount);
    // A value the user is typing stays typed, waiting for Enter or Esc.
    for (int b = 0; b < kBandCount; ++b)
        for (int f = 0; f < kEqFieldCount; ++f)
            if (CEditTrans* edit = Edit(b, f); edit && platform::KeepsTypedText(*edit))
                logic_->OnTextChanged(b, f, edit->text().toStdString());
}

void CEQDialog::Refresh(int band)
{
    if (Editing())
        logic_->Refresh(band);
}

void CEQDialog::CommitTypedValues()
{
    // This needs only the logic, not Editing(), so it still commits typed values while closing.
    if (logic_)
        logic_->CommitTyped();
}

void CEQDialog::CloseQuietly()
{
    // The logic goes first, so any event the base's close produces finds Editing() false.
    logic_.reset();
    CChannelDialog::CloseQuietly();
}

platform::LRESULT CEQDialog::OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam)
{
    // wParam carries the knob's id, and the value is read from the knob itself. Both messages
    // return 0 even when nothing matches, so the base never sees them.
    if (msg == WM_KBUTSLIDER_MOVED || msg == WM_KBUTSLIDER_KEY) {
        int band = 0, field = 0;
        if (Editing() && FieldOf(static_cast<int>(wParam), &CEQDialog::KnobId, band, field))
            if (CKbutsliderCtrl* knob = Knob(band, field))
                logic_->OnKnob(band, field, knob->GetValue());
        return 0;
    }
    return CChannelDialog::OnMessage(msg, wParam, lParam);
}

bool CEQDialog::OnCommand(int id, unsigned code)
{
    if (!Editing())
        return CChannelDialog::OnCommand(id, code);
    int band = 0, field = 0;
    // Only edit changes are handled here. Spins and knobs arrive through their own paths.
    if (code == platform::EN_CHANGE && FieldOf(id, &CEQDialog::EditId, band, field)) {
        logic_->OnTextChanged(band, field, Edit(band, field)->text().toStdString());
        return true;
    }
    if (code == platform::BN_CLICKED) {
        if (const int b = BandOf(id, &CEQDialog::OnOffId); b >= 0) {
            logic_->OnBandOnOff(b);
            return true;
        }
    }
    if (code == platform::CBN_SELCHANGE) {
        if (const int b = BandOf(id, &CEQDialog::SlopeComboId); b >= 0) {
            logic_->OnSlope(b, SlopeCombo(b)->currentIndex());
            return true;
        }
    }
    // Typed text is handled only for band 0's slope combo. Edit changes from the other bands'
    // combos go to the base.
    if (code == platform::CBN_EDITCHANGE && id == SlopeComboId(0)) {
        logic_->OnSlopeTyped();
        return true;
    }
    // The type menus share this code, so the command id is looked up across every band and all
    // three types.
    if (code == platform::CMD_MENU)
        for (int b = 0; b < kBandCount; ++b)
            for (int type = 0; type < 3; ++type)
                if (id == TypeCommand(b, type)) {
                    logic_->OnTypeMenu(b, type);
                    return true;
                }
    return CChannelDialog::OnCommand(id, code);
}

void CEQDialog::ShowTexts(int band, const EqBandTexts& texts)
{
    for (int f = 0; f < kEqFieldCount; ++f)
        if (CEditTrans* edit = Edit(band, f)) {
            const QString text = QString::fromStdString(texts[f]);
            // The edit is rewritten only when its text differs. When it already matches and the
            // user is not keeping typed text, the modified flag is cleared.
            if (edit->text() != text)
                platform::ShowProgramText(*edit, text);
            else if (!platform::KeepsTypedText(*edit))
                edit->setModified(false);  // the text shown is the program's now
        }
}

void CEQDialog::ShowKnobs(int band, const EqBandKnobs& values)
{
    for (int f = 0; f < kEqFieldCount; ++f)
        if (CKbutsliderCtrl* knob = Knob(band, f))
            knob->SetValue(values[f]);
}

void CEQDialog::ShowType(int band, int type)
{
    // For the shelf types, the bandwidth edit, spin and knob are hidden and the slope combo is
    // shown in their place. The label button gets state 0 for shelves and 1 for peaking.
    const bool shelf = type == 1 || type == 2;
    if (platform::CButtonST* button = TypeButton(band)) {
        // Both pictures are drawn at the button's current size, the hover one first.
        const QSize size = button->size();
        button->SetBitmaps(TypePicture(type, true, size), QColor(0, 255, 0), TypePicture(type, false, size),
                           QColor(0, 0, 0));
    }
    if (CXPButton* label = LabelButton(band))
        label->SetState(shelf ? 0 : 1);
    if (QComboBox* combo = SlopeCombo(band))
        combo->setVisible(shelf);
    if (CEditTrans* edit = Edit(band, kEqBandwidth))
        edit->setVisible(!shelf);
    if (platform::CSpinButton* spin = Spin(band, kEqBandwidth))
        spin->setVisible(!shelf);
    if (CKbutsliderCtrl* knob = Knob(band, kEqBandwidth))
        knob->setVisible(!shelf);
}

void CEQDialog::ShowSlope(int band, int slope)
{
    if (QComboBox* combo = SlopeCombo(band))
        combo->setCurrentIndex(slope == 1 ? 1 : 0);
}

void CEQDialog::ShowBandOn(int band, bool on)
{
    if (CStateButton* button = OnOff(band)) {
        // Caption and state follow on together: "ON" with state 1, "OFF" with state 0.
        button->SetText(on ? QStringLiteral("ON") : QStringLiteral("OFF"));
        button->SetState(on ? 1 : 0);
        button->update();
    }
}

void CEQDialog::ShowCurves()
{
    if (CDrawMap* curves = CurveDisplay())
        curves->PaintEqView();
}

bool CEQDialog::OnCtlColor(int id, QWidget* control, platform::CtlColor& colours)
{
    // The spins draw their own arrows; the slope boxes read as the edits
    // they stand in for.
    if (qobject_cast<platform::CSpinButton*>(control))
        return false;
    // Slope combos take the edits' idle colours. Every other control gets its colours from the
    // base.
    if (BandOf(id, &CEQDialog::SlopeComboId) >= 0) {
        colours.text = kEditIdleText;
        colours.background = kEditIdleBack;
        return true;
    }
    return CChannelDialog::OnCtlColor(id, control, colours);
}

void CEQDialog::OnPaint(QPainter& painter)
{
    CChannelDialog::OnPaint(painter);
    const QRect client = Canvas() ? Canvas()->rect() : rect();
    // This is each panel's width. For a client 496 px wide, w is 486 / kBandCount.
    const int w = (client.width() - kMarginLeft - kMarginRight) / kBandCount;
    const int h = client.height() - kMarginTop - kMarginBottom;
    painter.save();
    for (int k = 0; k < kBandCount; ++k) {
        // Etched panels; neighbours share a column of pixels.
        const int x = client.left() + kMarginLeft + k * (w - 1);
        const int y = client.top() + kMarginTop;
        painter.setPen(kFrameDark);
        painter.drawLine(x, y, x + w - 2, y);
        painter.drawLine(x, y, x, y + h - 2);
        painter.drawLine(x, y + h - 1, x + w - 2, y + h - 1);
        painter.drawLine(x + w - 1, y, x + w - 1, y + h - 2);
        painter.setPen(kFrameLight);
        painter.drawLine(x + 1, y + 1, x + w - 3, y + 1);
        painter.drawLine(x + 1, y + 1, x + 1, y + h - 3);
        // These light strokes run one pixel outside the dark frame on the bottom and right, giving
        // the etched look.
        painter.drawLine(x, y + h, x + w, y + h);
        painter.drawLine(x + w, y, x + w, y + h - 1);
    }
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(15);
    font.setWeight(QFont::Normal);
    painter.setFont(font);
    painter.setPen(kTitleText);
    const QFontMetrics metrics(font);
    for (int k = 0; k < kBandCount; ++k)
        painter.drawText(client.left() + k * w + 10, client.top() + 1 + metrics.ascent(),
                         QStringLiteral("EQ%1").arg(k + 1));
    painter.restore();
}

}  // namespace corvane
