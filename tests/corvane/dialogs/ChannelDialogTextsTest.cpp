// The channel dialogs' texts at the longest values their fields hold, on
// all four models, in every form an edit can hold: as the dialog opens, once
// each value is typed back and committed with Enter, after the warmest air
// and a slider move rewrite them, after a band is switched off and on again
// and after a drag on the curve display. In each, an edit without the focus
// shows the beginning of its text, every edit's text fits it whole and
// runs under no other control (a spin over the edit's end), and every label's
// text fits its own rectangle and runs under no other control. Every edit draws its
// text where its form asks: centred, or from its left end. The few
// candidates each edit is fitted to are, in its font, as wide as every text
// it can hold.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <type_traits>
#include <utility>

#include "corvane/controls/ColourEditBase.h"
#include "corvane/controls/NumEdit.h"
#include "corvane/dialogs/EditFit.h"
#include "corvane/dialogs/EQDialog.h"
#include "corvane/dialogs/InDelDialog.h"
#include "corvane/dialogs/SignalDialog.h"
#include "corvane/model/ModelKind.h"
#include "support/ChannelDialogMoves.h"
#include "support/EditTextGeometry.h"
#include "support/LongestValues.h"
#include "tests/corvane/dialogs/DialogTestSupport.h"

using namespace corvane;

namespace {

using testsupport::TextLine;
using testsupport::TextRect;

// Where a label draws its text: the text's extent aligned in its box.
QRect TextRect(const QLabel* label)
{
    const QFontMetrics metrics = label->fontMetrics();
    const QSize extent(metrics.horizontalAdvance(label->text()), metrics.ascent() + metrics.descent());
    return QStyle::alignedRect(label->layoutDirection(), label->alignment(), extent, label->geometry());
}

void CheckControls(const CChannelDialog& dlg)
{
    const std::vector<QWidget*>& controls = dlg.Controls().All();
    int edits = 0;
    for (QWidget* control : controls) {
        if (!control->isVisible())
            continue;
        // The dialog's focus edit is the one the user is in once it is
        // active; every other edit shows its beginning.
        auto* edit = qobject_cast<QLineEdit*>(control);
        if (edit && edit != dlg.focusWidget()) {
            ++edits;
            edit->grab();  // as it is drawn
            EXPECT_EQ(edit->cursorPosition(), 0) << edit->text().toStdString() << " " << edit->metaObject()->className();
        }
        if (edit) {
            const std::string text = edit->text().toStdString();
            EXPECT_LE(TextRect(edit).width(), TextLine(edit).width()) << text << " in an edit at " << edit->x();
            for (QWidget* other : controls) {
                if (other == control || !other->isVisible() || qobject_cast<QGroupBox*>(other) ||
                    qobject_cast<QLabel*>(other))
                    continue;
                EXPECT_FALSE(TextRect(edit).intersects(other->geometry()))
                    << text << " under " << other->metaObject()->className() << " at " << other->x() << ","
                    << other->y();
            }
        }
        auto* label = qobject_cast<QLabel*>(control);
        if (!label || label->text().isEmpty())
            continue;
        const std::string text = label->text().toStdString();
        EXPECT_LE(TextRect(label).width(), label->contentsRect().width()) << text;
        for (QWidget* other : controls) {
            if (other == control || !other->isVisible() || qobject_cast<QGroupBox*>(other))
                continue;
            auto* otherLabel = qobject_cast<QLabel*>(other);
            const QRect occupied = otherLabel ? TextRect(otherLabel) : other->geometry();
            EXPECT_FALSE(TextRect(label).intersects(occupied))
                << text << " under " << other->metaObject()->className() << " at " << other->x() << ","
                << other->y();
        }
    }
    EXPECT_GT(edits, 0);
}

// The user's moves, in turn, each leaving some edits in another form of
// their texts; a move a dialog has no controls for leaves it alone.
struct Move {
    const char* name;
    std::function<void(CChannelDialog&)> act;
};
const Move kMoves[] = {
    {"opened", [](CChannelDialog&) {}},
    {"every value typed back and committed", testsupport::TypeBackEveryValue},
    {"the warmest air", testsupport::WarmestAir},
    {"every slider moved in place", testsupport::MoveEverySliderInPlace},
    {"every band switched off", testsupport::ClickEveryBandOnOff},
    {"every band switched on again", testsupport::ClickEveryBandOnOff},
    {"the crossover dragged on the curves", testsupport::CrossoverDragged},
};

template <class T>
void CheckTexts(int model, int channel)
{
    dialogtest::ChannelDialogRig<T> rig;
    testsupport::SetLongestValues(rig.audio, model == MODEL_WENRO || model == MODEL_ULMO);
    rig.Open(model, channel);
    ASSERT_TRUE(rig.dlg);
    for (const Move& move : kMoves) {
        SCOPED_TRACE(move.name);
        move.act(*rig.dlg);
        CheckControls(*rig.dlg);
    }
}

// Pixels between the ends of the line an edit lays its text out on and the
// first and last columns its text colour is drawn in, as the edit draws.
struct Gaps {
    int left = -1;
    int right = -1;
};

Gaps InkGaps(CColourEditBase& edit)
{
    const QImage image = edit.grab().toImage();
    const QRect line = TextLine(&edit).translated(-edit.pos());
    const QColor text = edit.GetTextColor();
    const QColor back = edit.GetBkColor();
    // A pixel is ink when it lies nearer the text colour than the
    // background's.
    const auto ink = [&](QRgb pixel) {
        const QColor c(pixel);
        const auto distance = [&c](const QColor& to) {
            return std::abs(c.red() - to.red()) + std::abs(c.green() - to.green()) + std::abs(c.blue() - to.blue());
        };
        return distance(text) < distance(back);
    };
    int first = -1, last = -1;
    for (int x = line.left(); x <= line.right(); ++x)
        for (int y = line.top(); y <= line.bottom(); ++y)
            if (ink(image.pixel(x * image.width() / edit.width(), y * image.height() / edit.height()))) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    if (first < 0)
        return {};
    return {first - line.left(), line.right() - last};
}

template <class T>
void CheckAlignments(int model, int channel)
{
    dialogtest::ChannelDialogRig<T> rig;
    rig.Open(model, channel);
    ASSERT_TRUE(rig.dlg);
    int centred = 0;
    for (const platform::ControlSpec& spec : rig.dlg->Template().controls) {
        auto* edit = qobject_cast<CColourEditBase*>(rig.dlg->GetDlgItem(spec.id));
        if (!edit || !edit->isVisible() || edit->text().isEmpty())
            continue;
        const std::string text = edit->text().toStdString();
        const Gaps gaps = InkGaps(*edit);
        ASSERT_GE(gaps.left, 0) << text;
        if (spec.style & platform::StyleCenter) {
            ++centred;
            EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter) << text;
            EXPECT_LE(std::abs(gaps.left - gaps.right), 3) << text << " drawn " << gaps.left << " from the left, "
                                                          << gaps.right << " from the right";
        } else {
            EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft) << text;
            EXPECT_LE(gaps.left, 2) << text;
            EXPECT_GT(gaps.right, gaps.left) << text;
        }
    }
    // The signal dialog's edits are all centred; the others' none.
    EXPECT_EQ(centred > 0, (std::is_same_v<T, CSignalDialog>));
}

// An edit the dialog fits, with every text it can hold and the few
// candidates it is fitted to.
struct FittedEdit {
    const QLineEdit* edit = nullptr;
    std::vector<std::string> every;
    std::vector<std::string> candidates;
};

template <class Logic>
FittedEdit EditOf(const CChannelDialog& dlg, int id, const Logic& logic, int field)
{
    return {qobject_cast<const QLineEdit*>(dlg.GetDlgItem(id)), logic.EditTexts(field, EditValues::Every),
            logic.EditTexts(field, EditValues::Ends)};
}

std::vector<FittedEdit> FittedEdits(const CEQDialog& dlg)
{
    std::vector<FittedEdit> edits;
    for (int f = 0; f < kEqFieldCount; ++f)
        edits.push_back(EditOf(dlg, CEQDialog::EditId(0, f), dlg.Logic(), f));
    return edits;
}

std::vector<FittedEdit> FittedEdits(const CSignalDialog& dlg)
{
    std::vector<FittedEdit> edits;
    for (int t = 0; t < kSigTextCount; ++t)
        edits.push_back(EditOf(dlg, CSignalDialog::TextId(t), dlg.Logic(), t));
    return edits;
}

std::vector<FittedEdit> FittedEdits(const CInDelDialog& dlg)
{
    std::vector<FittedEdit> edits;
    const int ids[kInDelFields] = {CInDelDialog::kIdMs, CInDelDialog::kIdMetres, CInDelDialog::kIdFeet,
                                   CInDelDialog::kIdTemperature};
    for (int field = 0; field < kInDelFields; ++field)
        edits.push_back(EditOf(dlg, ids[field], dlg.Logic(), field));
    if (const auto* gate = qobject_cast<const CNumEdit*>(dlg.GetDlgItem(CInDelDialog::kIdGateThreshold)))
        edits.push_back({gate, gate->RangeTexts(EditValues::Every), gate->RangeTexts(EditValues::Ends)});
    return edits;
}

// In the font of each edit, the widest shape of its candidates is at least
// as wide as every text the edit can hold.
template <class T>
void CheckWidestShapes(int model, int channel)
{
    dialogtest::ChannelDialogRig<T> rig;
    rig.Open(model, channel);
    ASSERT_TRUE(rig.dlg);
    std::set<std::pair<QString, std::vector<std::string>>> checked;
    for (const FittedEdit& fitted : FittedEdits(*rig.dlg)) {
        ASSERT_TRUE(fitted.edit);
        // Edits alike (the two filters' edits) in the same font are checked once.
        if (!checked.emplace(fitted.edit->font().key(), fitted.candidates).second)
            continue;
        ASSERT_FALSE(fitted.every.empty());
        EXPECT_LE(fitted.candidates.size(), 32u);
        for (const int stretch : {int(QFont::Unstretched), fitted.edit->font().stretch()}) {
            QFont font = fitted.edit->font();
            font.setStretch(stretch);
            const QFontMetricsF metrics(font);
            const QString widest = WidestTextShape(font, fitted.candidates);
            const qreal widestWidth = metrics.horizontalAdvance(widest);
            for (const std::string& text : std::set<std::string>(fitted.every.begin(), fitted.every.end()))
                ASSERT_LE(metrics.horizontalAdvance(QString::fromStdString(text)), widestWidth)
                    << text << " wider than " << widest.toStdString() << " at stretch " << stretch;
        }
    }
}

// Runs check<T>(model, channel) on every channel dialog of every model: the
// output signal dialog of Out1, the equaliser dialogs of Out1 and In1 and
// the input dialog of In1.
template <class Check>
void ForEveryChannelDialog(const Check& check)
{
    for (const int model : {MODEL_TARVO, MODEL_SELKA, MODEL_WENRO, MODEL_ULMO}) {
        SCOPED_TRACE(model);
        check.template operator()<CSignalDialog>(model, 0);
        check.template operator()<CEQDialog>(model, 4);
        check.template operator()<CEQDialog>(model, 0);
        check.template operator()<CInDelDialog>(model, 0);
    }
}

}  // namespace

TEST(ChannelDialogTexts, LongestValuesInEveryFormShowTheirBeginningAndNoLabelIsCut)
{
    ForEveryChannelDialog([]<class T>(int model, int channel) { CheckTexts<T>(model, channel); });
}

TEST(ChannelDialogTexts, EditsDrawTheirTextWhereTheirFormSays)
{
    ForEveryChannelDialog([]<class T>(int model, int channel) { CheckAlignments<T>(model, channel); });
}

// An edit's texts are its family's: one model of each family stands for both.
TEST(ChannelDialogTexts, TheWidestShapeOfASignalEditsCandidatesIsAsWideAsEveryTextItHolds)
{
    for (const int model : {MODEL_TARVO, MODEL_ULMO})
        CheckWidestShapes<CSignalDialog>(model, 0);
}

TEST(ChannelDialogTexts, TheWidestShapeOfAnEqEditsCandidatesIsAsWideAsEveryTextItHolds)
{
    for (const int model : {MODEL_TARVO, MODEL_ULMO})
        CheckWidestShapes<CEQDialog>(model, 4);
}

TEST(ChannelDialogTexts, TheWidestShapeOfAnInputEditsCandidatesIsAsWideAsEveryTextItHolds)
{
    for (const int model : {MODEL_TARVO, MODEL_WENRO})
        CheckWidestShapes<CInDelDialog>(model, 0);
}

// A field's edits are narrowed alike in every band, however their rooms
// differ by a pixel: a value reads the same in each.
TEST(ChannelDialogTexts, AnEqFieldsEditsShareOneFontInEveryBand)
{
    for (const int model : {MODEL_TARVO, MODEL_SELKA, MODEL_WENRO, MODEL_ULMO}) {
        for (const int channel : {0, 4}) {
            dialogtest::ChannelDialogRig<CEQDialog> rig;
            rig.Open(model, channel);
            ASSERT_TRUE(rig.dlg);
            for (int f = 0; f < kEqFieldCount; ++f) {
                const auto* first = qobject_cast<const QLineEdit*>(rig.dlg->GetDlgItem(CEQDialog::EditId(0, f)));
                ASSERT_TRUE(first);
                for (int b = 1; b < kBandCount; ++b) {
                    const auto* edit = qobject_cast<const QLineEdit*>(rig.dlg->GetDlgItem(CEQDialog::EditId(b, f)));
                    ASSERT_TRUE(edit);
                    EXPECT_EQ(edit->font(), first->font())
                        << "model " << model << " channel " << channel << " field " << f << " band " << b;
                }
            }
        }
    }
}
