// The channel dialogs' texts at the longest values their fields hold, on
// both frame families: an edit without the focus shows the beginning of its
// text, every edit's text fits its box whole and runs under no other control
// (a spin over the box's end), and every label's text fits its own box and
// runs under no other control.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

#include "corvane/dialogs/EQDialog.h"
#include "corvane/dialogs/InDelDialog.h"
#include "corvane/dialogs/SignalDialog.h"
#include "corvane/model/ModelKind.h"
#include "support/LongestValues.h"
#include "tests/corvane/dialogs/DialogTestSupport.h"

using namespace corvane;

namespace {

// Where a label draws its text: the text's extent aligned in its box.
QRect TextRect(const QLabel* label)
{
    const QFontMetrics metrics = label->fontMetrics();
    const QSize extent(metrics.horizontalAdvance(label->text()), metrics.ascent() + metrics.descent());
    return QStyle::alignedRect(label->layoutDirection(), label->alignment(), extent, label->geometry());
}

// Where an edit lays out its text: its contents less its text margins and
// the two pixels the edit keeps on each side.
QRect TextLine(const QLineEdit* edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    return contents.marginsRemoved(edit->textMargins()).adjusted(2, 0, -2, 0).translated(edit->pos());
}

// Where an edit draws its whole text, with the cursor after it.
QRect TextRect(const QLineEdit* edit)
{
    const QFontMetricsF metrics(edit->font());
    const QSize extent(static_cast<int>(std::ceil(metrics.horizontalAdvance(edit->text()))) + 1,
                       static_cast<int>(std::ceil(metrics.height())));
    return QStyle::alignedRect(edit->layoutDirection(), QStyle::visualAlignment(edit->layoutDirection(),
                                                                                edit->alignment()),
                               extent, TextLine(edit));
}

template <class T>
void CheckTexts(int model, int channel)
{
    dialogtest::ChannelDialogRig<T> rig;
    testsupport::SetLongestValues(rig.audio, model == MODEL_WENRO || model == MODEL_ULMO);
    rig.Open(model, channel);
    ASSERT_TRUE(rig.dlg);
    const std::vector<QWidget*>& controls = rig.dlg->Controls().All();
    int edits = 0;
    for (QWidget* control : controls) {
        if (!control->isVisible())
            continue;
        // The dialog's focus edit is the one the user is in once it is
        // active; every other edit shows its beginning.
        auto* edit = qobject_cast<QLineEdit*>(control);
        if (edit && edit != rig.dlg->focusWidget()) {
            ++edits;
            edit->grab();  // as it is drawn
            EXPECT_EQ(edit->cursorPosition(), 0) << edit->text().toStdString() << " " << edit->metaObject()->className();
        }
        if (edit) {
            const std::string text = edit->text().toStdString();
            EXPECT_LE(TextRect(edit).width(), TextLine(edit).width()) << text << " in a box at " << edit->x();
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

}  // namespace

TEST(ChannelDialogTexts, LongestValuesShowTheirBeginningAndNoLabelIsCut)
{
    for (const int model : {MODEL_TARVO, MODEL_SELKA, MODEL_WENRO, MODEL_ULMO}) {
        SCOPED_TRACE(model);
        CheckTexts<CSignalDialog>(model, 0);
        CheckTexts<CEQDialog>(model, 4);
        CheckTexts<CEQDialog>(model, 0);
        CheckTexts<CInDelDialog>(model, 0);
    }
}
