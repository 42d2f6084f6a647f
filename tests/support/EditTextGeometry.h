#pragma once
// Where a line edit lays out and draws its text, for the checks that a
// text shows whole.
#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

namespace testsupport {

// Where an edit lays out its text: its contents less its text margins and
// the two pixels the edit keeps on each side, in its parent's pixels.
inline QRect TextLine(const QLineEdit* edit)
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
inline QRect TextRect(const QLineEdit* edit)
{
    const QFontMetricsF metrics(edit->font());
    const QSize extent(static_cast<int>(std::ceil(metrics.horizontalAdvance(edit->text()))) + 1,
                       static_cast<int>(std::ceil(metrics.height())));
    return QStyle::alignedRect(edit->layoutDirection(), QStyle::visualAlignment(edit->layoutDirection(),
                                                                                edit->alignment()),
                               extent, TextLine(edit));
}

}  // namespace testsupport
