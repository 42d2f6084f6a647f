/*
 * Fills two gallery rows with numeric edits, colour edits, level lamps, group boxes and buttons,
 * each set up in the state its caption names. Edits walks a table of formats and copies step,
 * offset, kind and range into each edit. It then gives the starting index either to the edit or to
 * a spin tied to it. Colour edits keep their construction colours or take the clicked or left
 * pair. LampsFramesButtons carries one column counter through lamps, group boxes and buttons, so
 * they sit side by side in one row.
 */
#include "tools/gallery/BrevikRows.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include "brevik/ui/EditTrans.h"
#include "brevik/ui/NumEdit.h"
#include "brevik/ui/NumSpin.h"
#include "brevik/ui/SLamp.h"
#include "brevik/ui/SxGroupBox.h"
#include "brevik/ui/XPStyleButton.h"
#include "tools/gallery/Gallery.h"

namespace gallery {

namespace {

using namespace brevik;

void Edits(Gallery& g, int row)
{
    g.Title(row, "Brevik edits");
    struct Edit {
        const char* caption;
        NumEditFormat format;
        int index;
        bool spin;
    };
    const Edit edits[] = {
        {"delay ms 1901", {NUMEDIT_DELAY_MS, 0, 3799}, 1901, false},
        {"delay cm 1000", {NUMEDIT_DELAY_CM, 0, 3799}, 1000, false},
        {"delay ft 3799", {NUMEDIT_DELAY_FEET, 0, 3799}, 3799, false},
        {"gain 0 dB", {NUMEDIT_GAIN_DB, 0, 520, 0.1, 40.0}, 400, false},
        {"band Hz + spin", {NUMEDIT_INTEGER, 20, 20000}, 1000, true},
        {"band gain + spin", {NUMEDIT_GAIN_DB, 0, 450, 0.1, 30.0}, 300, true},
        {"width + spin", {NUMEDIT_BANDWIDTH, 0, 295}, 118, true},
        {"high-pass at min", {NUMEDIT_FREQ_RANGE, 20, 20000}, 20, true},
        {"attack 3", {NUMEDIT_ATTACK, 0, 106}, 3, true},
        {"gate -45 dBu", {NUMEDIT_LEVEL_DBU, 0, 80, 1.0, 80.0}, 35, true},
    };
    // One column counter runs through both tables, so the colour edits follow the ten numeric
    // edits in the same row.
    int column = 1;
    for (const Edit& e : edits) {
        auto* edit = g.Cell<CNumEdit>(row, column++, e.caption, QSize(70, 20));
        edit->SetStep(e.format.step);
        edit->SetOffset(e.format.offset);
        edit->SetKind(e.format.kind);
        edit->SetRange(e.format.minimum, e.format.maximum);
        // Without a spin the edit takes the index itself; with a spin, the spin is given the range
        // and the index instead.
        if (!e.spin) {
            edit->SetValue(e.index);
            continue;
        }
        // The spin is made outside Cell, so it has no grid cell or caption of its own; as a child
        // of the edit's holder that is never moved, it sits at the holder's top-left corner.
        auto* spin = new CNumSpin(edit->parentWidget());
        spin->resize(14, 20);
        spin->SetBuddy(edit);
        spin->SetRange(e.format.minimum, e.format.maximum);
        spin->SetPos(e.index);
    }
    const struct {
        const char* caption;
        int state;  // 0 new, 1 clicked, 2 left
    } colours[] = {{"colour edit, new", 0}, {"clicked", 1}, {"left", 2}};
    for (const auto& c : colours) {
        auto* edit = g.Cell<CEditTrans>(row, column++, c.caption, QSize(60, 20));
        edit->setText("Box1");
        // State 0 sets nothing, so that edit shows the colours it was built with.
        if (c.state == 1) {
            edit->SetBkColor(CEditTrans::kClickedBack);
            edit->SetTextColor(CEditTrans::kClickedText);
        } else if (c.state == 2) {
            edit->SetBkColor(CEditTrans::kLeftBack);
            edit->SetTextColor(CEditTrans::kLeftText);
        }
    }
}

void LampsFramesButtons(Gallery& g, int row)
{
    g.Title(row, "Brevik lamps, frames, buttons");
    int column = 1;
    for (int level : {0, 3, 5, 12, 15}) {
        auto* lamp = g.Cell<CSLamp>(row, column++, QStringLiteral("level %1").arg(level), QSize(60, 10));
        lamp->InitLayout();
        lamp->SetLevel(level);
    }
    const struct {
        const char* caption;
        CSxGroupBox::Align align;
    } boxes[] = {{"EQ1", CSxGroupBox::Align::Centre}, {"Hpf", CSxGroupBox::Align::Left},
                 {"Lpf", CSxGroupBox::Align::Right}};
    for (const auto& b : boxes) {
        auto* holder = g.Cell<QWidget>(row, column++, QStringLiteral("group box %1").arg(b.caption), QSize(90, 50));
        // The group box is a child of the plain QWidget that Cell made and is given the same 90 x
        // 50 size.
        auto* box = new CSxGroupBox(b.caption, b.align, holder);
        box->setGeometry(0, 0, 90, 50);
    }
    const struct {
        const char* caption;
        const char* text;
        QColor colour;
        bool active;
        bool down;
    } buttons[] = {
        {"CHA active", "CHA", QColor(255, 0, 0), true, false},
        {"CH1 inactive", "CH1", QColor(0, 255, 0), false, false},
        {"CH2 pressed", "CH2", QColor(255, 255, 0), true, true},
        {"CH4 disabled", "CH4", QColor(0, 255, 255), true, false},
    };
    for (const auto& b : buttons) {
        auto* button = g.Cell<CXPStyleButton>(row, column++, b.caption, QSize(48, 22));
        button->setText(b.text);
        button->SetActiveColor(b.colour);
        button->SetActive(b.active);
        button->setDown(b.down);
        // The table has no enabled flag, so the one disabled button is picked out by its text.
        if (QLatin1String(b.text) == QLatin1String("CH4"))
            button->setEnabled(false);
    }
}

}  // namespace

// The second row starts at row + 1, which is why kBrevikRowCount is 2.
void BrevikRows(Gallery& g, int row)
{
    Edits(g, row);
    LampsFramesButtons(g, row + 1);
}

}  // namespace gallery
