// A refresh that writes an edit's text keeps what the user selected in it,
// while the edit has the focus: all selected stays all selected, a caret
// keeps its place and a selection its start and length, cut at the new
// text's end. An edit without the focus, and a write outside a refresh,
// show the new text as any written text.
#include <QLineEdit>
#include <gtest/gtest.h>

#include <optional>

#include "platform/ui/TypedText.h"
#include "support/EventLoop.h"
#include "support/WidgetEvents.h"

namespace {

TEST(TypedText, ARefreshKeepsTheSelectionOfTheFocusedEditOnTheNewText)
{
    testsupport::Holder holder;
    auto* edit = new QLineEdit(&holder);
    auto* other = new QLineEdit(&holder);
    edit->setGeometry(0, 0, 100, 20);
    other->setGeometry(0, 30, 100, 20);
    platform::TrackTyping(*edit);
    holder.show();
    holder.activateWindow();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return holder.isActiveWindow(); }));

    struct Row {
        const char* what;
        bool focused;
        bool refresh;
        const char* before;
        int start, length;  // a negative length: the caret at the selection's start
        const char* after;
        int shownStart, shownLength, caret;  // no selection: a start of -1, a length of 0
    };
    const Row rows[] = {
        {"all selected stays all selected", true, true, "-12.0dB", 0, 7, "6.0dB", 0, 5, 5},
        {"all selected of a longer text", true, true, "6.0dB", 0, 5, "-12.0dB", 0, 7, 7},
        {"all selected, the caret at the start", true, true, "6.0dB", 5, -5, "-12.0dB", 0, 7, 0},
        {"a caret in the middle keeps its place", true, true, "-7.0dB", 2, 0, "-12.0dB", -1, 0, 2},
        {"a caret at the end past the new length", true, true, "-12.0dB", 7, 0, "6.0dB", -1, 0, 5},
        {"a partial selection keeps its start and length", true, true, "1000Hz", 1, 3, "2500Hz", 1, 3, 4},
        {"a partial selection cut at the new end", true, true, "1000Hz", 2, 4, "80Hz", 2, 2, 4},
        {"a partial selection with the caret at its start", true, true, "1000Hz", 4, -3, "2500Hz", 1, 3, 1},
        {"a selection past the new end leaves a caret at the end", true, true, "-12.0dB", 5, 2, "6dB", -1, 0, 3},
        {"without the focus the new text is only written", false, true, "-12.0dB", 0, 7, "6.0dB", -1, 0, 5},
        {"outside a refresh the new text is only written", true, false, "-12.0dB", 0, 7, "6.0dB", -1, 0, 5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        QLineEdit* focus = r.focused ? edit : other;
        focus->setFocus();
        ASSERT_TRUE(testsupport::PumpUntil([&] { return focus->hasFocus(); }));
        edit->setText(QString::fromUtf8(r.before));
        if (r.length == 0)
            edit->setCursorPosition(r.start);
        else
            edit->setSelection(r.start, r.length);
        std::optional<platform::CTextRefresh> refresh;
        if (r.refresh)
            refresh.emplace();
        EXPECT_TRUE(platform::ShowProgramText(*edit, QString::fromUtf8(r.after)));
        refresh.reset();
        EXPECT_EQ(edit->text(), QString::fromUtf8(r.after));
        EXPECT_EQ(edit->selectionStart(), r.shownStart);
        EXPECT_EQ(edit->selectionLength(), r.shownLength);
        EXPECT_EQ(edit->cursorPosition(), r.caret);
    }

    // The text being typed stays as the user left it, selection and all.
    edit->setFocus();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return edit->hasFocus(); }));
    edit->setText(QStringLiteral("-7.0dB"));
    edit->selectAll();
    edit->insert(QStringLiteral("6.05"));
    edit->setSelection(2, 2);
    {
        const platform::CTextRefresh refresh;
        EXPECT_FALSE(platform::ShowProgramText(*edit, QStringLiteral("-12.0dB")));
    }
    EXPECT_EQ(edit->text(), QStringLiteral("6.05"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("05"));
}

}  // namespace
