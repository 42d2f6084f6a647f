#include "corvane/dialogs/EditFit.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// What a line edit keeps beside its text: a margin on each side inside its
// contents, and one pixel for the cursor after the last character.
constexpr int kLineEditMargin = 2;
constexpr int kCursorWidth = 1;
// The narrowest font tried, in percent of the normal width.
constexpr int kNarrowestStretch = 60;

// The width the edit has for its text.
int TextRoom(const QLineEdit& edit)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const QMargins margins = edit.textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * kLineEditMargin - kCursorWidth;
}

}  // namespace

void FitEditToValues(QLineEdit& edit, const QWidget* over, const ValueText& text, int first, int last)
{
    if (over && !over->isHidden() && over->parentWidget() == edit.parentWidget() &&
        over->geometry().intersects(edit.geometry())) {
        const int covered = edit.geometry().right() + 1 - over->geometry().left();
        if (covered > 0 && covered < edit.width())
            edit.setTextMargins(0, 0, covered, 0);
    }
    // The widest text at the normal width is the widest at every width: the
    // font is only scaled across.
    QFont font = edit.font();
    font.setStretch(QFont::Unstretched);
    const QFontMetricsF normal(font);
    QString widest;
    qreal widestWidth = 0;
    for (int value = first; value <= last; ++value) {
        const QString shown = QString::fromStdString(text(value));
        const qreal width = normal.horizontalAdvance(shown);
        if (width > widestWidth) {
            widest = shown;
            widestWidth = width;
        }
    }
    const int room = TextRoom(edit);
    int stretch = QFont::Unstretched;
    for (; stretch > kNarrowestStretch; --stretch) {
        font.setStretch(stretch);
        if (std::ceil(QFontMetricsF(font).horizontalAdvance(widest)) <= room)
            break;
    }
    font.setStretch(stretch);
    edit.setFont(font);
}

}  // namespace corvane
