#include "corvane/dialogs/EditFit.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace corvane {

namespace {

// What a line edit keeps beside its text: a margin on each side inside its
// contents, and one pixel for the cursor after the last character.
constexpr int kLineEditMargin = 2;
constexpr int kCursorWidth = 1;
// The narrowest font tried, in percent of the normal width.
constexpr int kNarrowestStretch = 60;

bool fitting = true;

// What is kept: for each font (its key at the normal width) the widest
// digit, the widest shape of each list of candidates, and the stretch that
// fits a shape into a room.
struct FitCaches {
    std::map<QString, QChar> widestDigit;
    std::map<std::pair<QString, std::vector<std::string>>, QString> widestShape;
    std::map<std::tuple<QString, QString, int>, int> stretch;
};

FitCaches& Caches()
{
    static FitCaches caches;
    return caches;
}

QFont Unstretched(QFont font)
{
    font.setStretch(QFont::Unstretched);
    return font;
}

QChar WidestDigit(const QFont& font, const QString& fontKey)
{
    auto& known = Caches().widestDigit;
    if (const auto it = known.find(fontKey); it != known.end())
        return it->second;
    const QFontMetricsF metrics(font);
    QChar widest = u'0';
    for (char16_t digit = u'1'; digit <= u'9'; ++digit)
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest))
            widest = QChar(digit);
    return known.emplace(fontKey, widest).first->second;
}

int Advance(const QFont& font, int stretch, const QString& text)
{
    QFont stretched = font;
    stretched.setStretch(stretch);
    return static_cast<int>(std::ceil(QFontMetricsF(stretched).horizontalAdvance(text)));
}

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

QString WidestTextShape(const QFont& font, const std::vector<std::string>& candidates)
{
    // The widest shape at the normal width is the widest at every width: the
    // font is only scaled across.
    const QFont normal = Unstretched(font);
    const QString fontKey = normal.key();
    auto& known = Caches().widestShape;
    auto key = std::make_pair(fontKey, candidates);
    if (const auto it = known.find(key); it != known.end())
        return it->second;
    const QChar digit = WidestDigit(normal, fontKey);
    const QFontMetricsF metrics(normal);
    QString widest;
    qreal widestWidth = -1;
    for (const std::string& candidate : candidates) {
        QString shape = QString::fromStdString(candidate);
        for (QChar& c : shape)
            if (c.isDigit())
                c = digit;
        const qreal width = metrics.horizontalAdvance(shape);
        if (width > widestWidth) {
            widest = shape;
            widestWidth = width;
        }
    }
    return known.emplace(std::move(key), widest).first->second;
}

int FittingStretch(const QFont& font, const std::vector<std::string>& candidates, int room)
{
    if (!fitting)
        return QFont::Unstretched;
    const QFont normal = Unstretched(font);
    const QString widest = WidestTextShape(normal, candidates);
    auto& known = Caches().stretch;
    auto key = std::make_tuple(normal.key(), widest, room);
    if (const auto it = known.find(key); it != known.end())
        return it->second;
    const int full = Advance(normal, QFont::Unstretched, widest);
    int stretch = QFont::Unstretched;
    if (full > room) {
        // The width follows the stretch nearly in proportion: start just
        // above the proportional stretch and narrow until the shape fits.
        stretch = std::clamp(room * QFont::Unstretched / std::max(full, 1) + 2, kNarrowestStretch,
                             QFont::Unstretched - 1);
        while (stretch > kNarrowestStretch && Advance(normal, stretch, widest) > room)
            --stretch;
    }
    return known.emplace(std::move(key), stretch).first->second;
}

void DropTextFitCaches()
{
    Caches() = FitCaches{};
}

void EnableTextFitting(bool on)
{
    fitting = on;
}

void FitEditToTexts(QLineEdit& edit, const QWidget* over, const std::vector<std::string>& candidates)
{
    if (!fitting)
        return;
    if (over && !over->isHidden() && over->parentWidget() == edit.parentWidget() &&
        over->geometry().intersects(edit.geometry())) {
        const int covered = edit.geometry().right() + 1 - over->geometry().left();
        if (covered > 0 && covered < edit.width())
            edit.setTextMargins(0, 0, covered, 0);
    }
    QFont font = edit.font();
    font.setStretch(FittingStretch(font, candidates, TextRoom(edit)));
    edit.setFont(font);
}

}  // namespace corvane
