/*
 * Tests the numeric edit and its text helpers: an index in 0..max is shown as index × step −
 * offset with one decimal and the kind's unit, and typed text is read back to an index. The free
 * functions FormatNumEditText, ReadLeadingNumber and NumberToStep are checked on their own. The
 * fixture then builds CNumEdit controls on a Holder that records posted messages. Committing means
 * typing and losing the focus: the edit limits the index to its range, stores it, rewrites its
 * text and posts the index under its control id.
 */
#include "corvane/controls/NumEdit.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <clocale>
#include <string>

#include "corvane/model/CorvaneMessages.h"
#include "support/WidgetEvents.h"

namespace {

using testsupport::Deliver;
using testsupport::Holder;
using corvane::CNumEdit;

// One edit's configuration, with the texts expected at index 0 and at index max; for example,
// Wenro shows 560 × 0.1 − 36 = 20.0dB at its top.
struct EditSetUp {
    const char* name;
    int max;
    double step;
    double offset;
    int kind;
    const char* lowest;
    const char* highest;
};

// The edits in use: the Selka gain edits, the Wenro and Ulmo gain edits and
// the noise-gate threshold.
const EditSetUp kSetUps[] = {
    {"Selka gain", 240, 0.1, 12.0, corvane::NUMEDIT_GAIN_DB, "-12.0dB", "12.0dB"},
    {"Wenro gain", 560, 0.1, 36.0, corvane::NUMEDIT_GAIN_DB, "-36.0dB", "20.0dB"},
    {"gate threshold", 80, 1.0, 120.0, corvane::NUMEDIT_LEVEL_DBU, "-120.0dBu", "-40.0dBu"},
};

struct NumEditFixture : testing::Test {
    // SetRange comes before SetValue because SetValue leaves the value unchanged for an index
    // outside the range, as the set-up test shows.
    CNumEdit* Make(const EditSetUp& s, int index, int id = 1096)
    {
        auto* edit = new CNumEdit(&holder);
        edit->SetDlgCtrlID(id);
        edit->SetBkColor(QColor(48, 54, 68));
        edit->SetTextColor(QColor(255, 230, 255));
        edit->SetRange(0, s.max);
        edit->SetValue(index);
        edit->SetStep(s.step);
        edit->SetOffset(s.offset);
        edit->SetKind(s.kind);
        return edit;
    }
    // The user replaces the text and leaves the edit.
    static void TypeAndLeave(CNumEdit& edit, const QString& text)
    {
        edit.selectAll();
        edit.insert(text);
        testsupport::FocusOut(edit);
    }
    // The index the commit posted, or -1 when nothing was posted.
    int Committed(int id = 1096)
    {
        Deliver();
        const auto posted = holder.Received(corvane::NumEditCommitMessage(id));
        holder.messages.clear();
        if (posted.empty())
            return -1;
        // The commit carries the control id in wParam and the step index in lParam.
        EXPECT_EQ(posted.back().wParam, static_cast<platform::WPARAM>(id));
        return static_cast<int>(posted.back().lParam);
    }
    Holder holder;
};

TEST(NumEditText, EveryStepsTextReadsBackToThatStep)
{
    for (const EditSetUp& s : kSetUps) {
        // The end points must match the texts in the table exactly, not just read back to the same
        // index.
        EXPECT_EQ(corvane::FormatNumEditText(s.kind, 0, s.step, s.offset), s.lowest) << s.name;
        EXPECT_EQ(corvane::FormatNumEditText(s.kind, s.max, s.step, s.offset), s.highest) << s.name;
        // Every index, read back from its own text, must give that index again. This holds only if
        // rounding to one decimal and the step rule agree at every step.
        for (int index = 0; index <= s.max; ++index) {
            const std::string text = corvane::FormatNumEditText(s.kind, index, s.step, s.offset);
            const double number = corvane::ReadLeadingNumber(text);
            EXPECT_EQ(corvane::NumberToStep(number, s.step, s.offset), index) << s.name << " " << text;
        }
    }
}

TEST(NumEditText, ReadsTheLeadingNumberLeniently)
{
    struct Case {
        const char* text;
        double want;
    };
    // The expected values show leading blanks and a sign being skipped. Reading stops at the first
    // character that cannot continue a number, and a dangling exponent is ignored. Overflow gives
    // ±DBL_MAX and underflow gives 0. Text with no digits, such as "inf", "nan" or "0x", gives 0.
    // A comma ends the number.
    const Case cases[] = {
        {"3dB", 3.0},        {"-12.3dB", -12.3}, {"  +4.5", 4.5},     {"abc", 0.0},
        {"", 0.0},           {"-", 0.0},         {".5dB", 0.5},       {"-.", 0.0},
        {"7.", 7.0},         {"1e2x", 100.0},    {"2e", 2.0},         {"2e-", 2.0},
        {"1.5E+1", 15.0},    {"12,5", 12.0},     {"--3", 0.0},        {"1e999", 1.7976931348623157e308},
        {"-1e999", -1.7976931348623157e308},     {"1e-999", 0.0},     {"inf", 0.0},
        {"nan", 0.0},        {"0x10", 0.0},      {"\t-0.25dBu", -0.25},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(corvane::ReadLeadingNumber(c.text), c.want) << '"' << c.text << '"';
}

TEST(NumEditText, StepsOfNumbersBetweenAndOnSteps)
{
    // On a step: that step, also where the plain division falls just short.
    EXPECT_EQ(corvane::NumberToStep(-35.7, 0.1, 36.0), 3);
    EXPECT_EQ(corvane::NumberToStep(-11.9, 0.1, 12.0), 1);
    // Between two steps: the lower one.
    EXPECT_EQ(corvane::NumberToStep(-12.35, 0.1, 36.0), 236);
    EXPECT_EQ(corvane::NumberToStep(-50.5, 1.0, 120.0), 69);
    // No step to be had.
    EXPECT_FALSE(corvane::NumberToStep(1.0, 0.0, 0.0).has_value());
    EXPECT_FALSE(corvane::NumberToStep(1.0, -0.1, 0.0).has_value());
    EXPECT_FALSE(corvane::NumberToStep(1e300, 0.1, 0.0).has_value());
}

TEST(NumEditText, FormatsInTheCLocaleWhateverTheUsersLocale)
{
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // Falls back to a second comma-decimal locale. If neither is installed, the test runs in the
    // previous locale and checks less.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    // 236 × 0.1 − 36 = −12.4, written with a point even under a comma locale.
    EXPECT_EQ(corvane::FormatNumEditText(corvane::NUMEDIT_GAIN_DB, 236, 0.1, 36.0), "-12.4dB");
    EXPECT_DOUBLE_EQ(corvane::ReadLeadingNumber("-12.4dB"), -12.4);
    // Restores the locale saved above so later tests are not affected.
    std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST_F(NumEditFixture, SetUpShowsTheIndexInTheKindsFormat)
{
    // 360 × 0.1 − 36 = 0.0dB.
    CNumEdit* edit = Make(kSetUps[1], 360);
    EXPECT_EQ(edit->text(), "0.0dB");
    EXPECT_FALSE(edit->IsTyped());
    edit->SetValue(600);  // outside the range: nothing changes
    EXPECT_EQ(edit->GetValue(), 360);
    EXPECT_EQ(edit->text(), "0.0dB");
    edit->SetValue(-1);
    EXPECT_EQ(edit->GetValue(), 360);
    edit->SetValue(560);
    EXPECT_EQ(edit->text(), "20.0dB");
    EXPECT_FALSE(edit->IsTyped()) << "our own text is not the user's edit";
}

// A popup over the edit (its context menu, a window's menu) leaves it the
// focus: the typed text is neither committed nor recoloured until the edit
// really loses the focus.
TEST_F(NumEditFixture, APopupOverTheEditCommitsNothing)
{
    CNumEdit* edit = Make(kSetUps[1], 360);
    // Pressing the edit switches it to the editing colours, white with red text. The checks below
    // show the popup focus loss leaves these in place.
    testsupport::Press(*edit, {3, 3});
    edit->selectAll();
    edit->insert("6.5");
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(edit, &popup);
    EXPECT_EQ(Committed(), -1);
    EXPECT_EQ(edit->text(), "6.5");
    EXPECT_EQ(edit->GetTextColor(), QColor(255, 83, 83));
    EXPECT_EQ(edit->GetBkColor(), QColor(255, 255, 255));

    testsupport::FocusOut(*edit);
    // (6.5 + 36) / 0.1 = 425, and the text is rewritten with its unit.
    EXPECT_EQ(Committed(), 425);
    EXPECT_EQ(edit->text(), "6.5dB");
    EXPECT_EQ(edit->GetTextColor(), QColor(255, 230, 255));
}

TEST_F(NumEditFixture, CommitLimitsStoresRewritesAndPosts)
{
    struct Case {
        int setUp;
        const char* typed;
        const char* shown;
        int index;
    };
    // Each case gives the set-up, the typed text, the rewritten text and the committed index.
    // Out-of-range numbers are limited to the range: Wenro "25" gives 610 and is held at 560; gate
    // "" reads 0, gives 120 and is held at 80. Text with no number reads as 0.
    const Case cases[] = {
        {1, "25", "20.0dB", 560},    {1, "-50", "-36.0dB", 0},    {1, "loud", "0.0dB", 360},
        {1, "-12.35", "-12.4dB", 236}, {1, "-35.7", "-35.7dB", 3}, {0, "-11.9", "-11.9dB", 1},
        {0, "3dB", "3.0dB", 150},    {2, "-50.5", "-51.0dBu", 69}, {2, "-10", "-40.0dBu", 80},
        {2, "", "-40.0dBu", 80},     {1, "1e400", "20.0dB", 560},
    };
    for (const Case& c : cases) {
        CNumEdit* edit = Make(kSetUps[c.setUp], 100);
        TypeAndLeave(*edit, c.typed);
        EXPECT_EQ(edit->text().toStdString(), c.shown) << kSetUps[c.setUp].name << " typed " << c.typed;
        EXPECT_EQ(Committed(), c.index) << kSetUps[c.setUp].name << " typed " << c.typed;
        EXPECT_EQ(edit->GetValue(), c.index);
        EXPECT_FALSE(edit->IsTyped());
        // Each case gets a fresh edit, so the index 100 start and the colours do not carry over.
        delete edit;
    }
}

TEST_F(NumEditFixture, EveryStepCommittedAndReadSilentlyStaysThatStep)
{
    for (const EditSetUp& s : kSetUps) {
        CNumEdit* edit = Make(s, 0);
        for (int index = 0; index <= s.max; ++index) {
            edit->SetValue(index);
            const QString text = edit->text();
            // The commit of the edit's own text.
            TypeAndLeave(*edit, text);
            ASSERT_EQ(edit->text(), text) << s.name;
            ASSERT_EQ(Committed(), index) << s.name << " " << text.toStdString();
            // Committing the same value again keeps it.
            TypeAndLeave(*edit, edit->text());
            ASSERT_EQ(Committed(), index) << s.name << " again " << text.toStdString();
            // The silent read of GetValue.
            edit->SetValue(s.max - index);
            edit->selectAll();
            edit->insert(text);
            // GetValue parses the typed text without posting or rewriting it.
            ASSERT_EQ(edit->GetValue(), index) << s.name << " silent " << text.toStdString();
        }
        delete edit;
    }
}

TEST_F(NumEditFixture, LeavingWithoutTypingPostsNothingAndRestoresTheIdleColours)
{
    // 200 × 0.1 − 36 = −16.0dB.
    CNumEdit* edit = Make(kSetUps[1], 200);
    testsupport::Press(*edit, {5, 5});
    EXPECT_EQ(edit->GetBkColor(), QColor(255, 255, 255));
    EXPECT_EQ(edit->GetTextColor(), QColor(255, 83, 83));
    testsupport::FocusOut(*edit);
    EXPECT_EQ(Committed(), -1);
    EXPECT_EQ(edit->text(), "-16.0dB");
    EXPECT_EQ(edit->GetBkColor(), QColor(48, 54, 68));
    EXPECT_EQ(edit->GetTextColor(), QColor(255, 230, 255));
}

TEST_F(NumEditFixture, TheSilentReadIgnoresNumbersOutsideTheRangeAndPostsNothing)
{
    CNumEdit* edit = Make(kSetUps[1], 200);
    edit->selectAll();
    edit->insert("30");
    EXPECT_TRUE(edit->IsTyped());
    // 30 dB gives (30 + 36) / 0.1 = 660, which is above 560, so the stored 200 stays. The typed
    // flag is still cleared.
    EXPECT_EQ(edit->GetValue(), 200);
    EXPECT_FALSE(edit->IsTyped());
    EXPECT_EQ(edit->text(), "30") << "the silent read writes nothing";
    edit->selectAll();
    edit->insert("-1.5");
    // (−1.5 + 36) / 0.1 = 345, which is in range and taken without a post.
    EXPECT_EQ(edit->GetValue(), 345);
    EXPECT_EQ(Committed(), -1);
}

TEST_F(NumEditFixture, TheCommitMessageIsTheControlIdsOwnNumber)
{
    CNumEdit* edit = Make(kSetUps[2], 10, 1134);
    TypeAndLeave(*edit, "-100");
    Deliver();
    // The expected message number is given outright, rather than through NumEditCommitMessage, for
    // control id 1134.
    const auto posted = holder.Received(platform::WM_USER + 110);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].wParam, 1134u);
    // −100 + 120 = 20 with a step of 1.
    EXPECT_EQ(posted[0].lParam, 20);
}

TEST_F(NumEditFixture, AnEditNotYetSetUpCommitsNothingFromAZeroStep)
{
    auto* edit = new CNumEdit(&holder);
    edit->SetDlgCtrlID(1096);
    // With no step set, NumberToStep has nothing to return, so the commit neither posts nor
    // changes the value.
    TypeAndLeave(*edit, "5");
    EXPECT_EQ(Committed(), -1);
    EXPECT_EQ(edit->GetValue(), 0);
}

}  // namespace
