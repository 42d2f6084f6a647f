#include "corvane/dialogs/EditFit.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_set>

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

// The widest of the texts in the font. Every channel dialog that opens asks
// it again of the same texts in the same font, and its six bands or two
// filters ask it alike, so each answer is kept.
QString WidestText(const QFont& font, const std::vector<std::string>& texts)
{
    struct Known {
        QString fontKey;
        std::vector<std::string> texts;
        QString widest;
    };
    static std::vector<Known> known;
    const QString fontKey = font.key();
    for (const Known& k : known)
        if (k.fontKey == fontKey && k.texts == texts)
            return k.widest;
    const QFontMetricsF metrics(font);
    QString widest;
    qreal widestWidth = 0;
    std::unordered_set<std::string_view> measured;
    for (const std::string& text : texts) {
        if (!measured.insert(text).second)
            continue;
        const QString shown = QString::fromStdString(text);
        const qreal width = metrics.horizontalAdvance(shown);
        if (width > widestWidth) {
            widest = shown;
            widestWidth = width;
        }
    }
    known.push_back({fontKey, texts, widest});
    return widest;
}

}  // namespace

void FitEditToTexts(QLineEdit& edit, const QWidget* over, const std::vector<std::string>& texts)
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
    const QString widest = WidestText(font, texts);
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
