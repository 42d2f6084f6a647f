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

// The font at its normal width. A font that asks for no width of its own is
// kept as it is: asking for the normal width by name would be another
// request, looked up again in the font database the first time.
QFont Unstretched(QFont font)
{
    if (font.stretch() != QFont::AnyStretch && font.stretch() != QFont::Unstretched)
        font.setStretch(QFont::AnyStretch);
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

int Advance(const QFont& font, const QString& text)
{
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

int Advance(QFont font, int stretch, const QString& text)
{
    font.setStretch(stretch);
    return Advance(font, text);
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

namespace {

// FittingStretch of candidates made already.
int StretchToFit(const QFont& font, const std::vector<std::string>& candidates, int room)
{
    const QFont normal = Unstretched(font);
    const QString widest = WidestTextShape(normal, candidates);
    auto& known = Caches().stretch;
    auto key = std::make_tuple(normal.key(), widest, room);
    if (const auto it = known.find(key); it != known.end())
        return it->second;
    const int full = Advance(normal, widest);
    int stretch = QFont::Unstretched;
    if (full > room) {
        // The width follows the stretch nearly in proportion: start at the
        // proportional stretch and narrow further only while the rounding of
        // the glyphs leaves the shape too wide. Every stretch tried is a font
        // set up the first time, so the first one tried is the likeliest.
        stretch = std::clamp(room * QFont::Unstretched / std::max(full, 1), kNarrowestStretch,
                             QFont::Unstretched - 1);
        while (stretch > kNarrowestStretch && Advance(normal, stretch, widest) > room)
            --stretch;
    }
    return known.emplace(std::move(key), stretch).first->second;
}

}  // namespace

int FittingStretch(const QFont& font, const MakeCandidates& candidates, int room)
{
    return fitting ? StretchToFit(font, candidates(), room) : int(QFont::Unstretched);
}

void DropTextFitCaches()
{
    Caches() = FitCaches{};
}

void EnableTextFitting(bool on)
{
    fitting = on;
}

void FitEditsToTexts(const std::vector<EditToFit>& edits, const MakeCandidates& makeCandidates)
{
    if (!fitting)
        return;
    const std::vector<std::string> candidates = makeCandidates();
    int stretch = QFont::Unstretched;
    for (const EditToFit& fit : edits) {
        QLineEdit& edit = *fit.edit;
        const QWidget* over = fit.over;
        if (over && !over->isHidden() && over->parentWidget() == edit.parentWidget() &&
            over->geometry().intersects(edit.geometry())) {
            const int covered = edit.geometry().right() + 1 - over->geometry().left();
            if (covered > 0 && covered < edit.width())
                edit.setTextMargins(0, 0, covered, 0);
        }
        stretch = std::min(stretch, StretchToFit(edit.font(), candidates, TextRoom(edit)));
    }
    // Edits whose texts fit keep their fonts as they are (narrowed no longer,
    // if an earlier fitting narrowed them).
    for (const EditToFit& fit : edits) {
        QFont font = fit.edit->font();
        if (stretch < QFont::Unstretched)
            font.setStretch(stretch);
        else
            font = Unstretched(font);
        if (font != fit.edit->font())
            fit.edit->setFont(font);
    }
}

void FitEditToTexts(QLineEdit& edit, const QWidget* over, const MakeCandidates& candidates)
{
    FitEditsToTexts({{&edit, over}}, candidates);
}

}  // namespace corvane
