/*
 * Tests of the transparent edit box's colours as it gains and loses focus and is clicked; of how
 * it scrolls a wide text back to its start when the box has no focus; and of the label's text and
 * background colours. The colour steps run in order on one box, and each step's expected colours
 * depend on the steps before it.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <functional>

#include "support/EventLoop.h"
#include "corvane/controls/EditTrans.h"
#include "corvane/controls/StaticTrans.h"
#include "support/WidgetEvents.h"

namespace {

using corvane::CEditTrans;
using corvane::CStaticTrans;

// Idle colours are light text on slate; active colours are red text on white.
const QColor kIdleText(255, 230, 255), kIdleBack(48, 54, 68);
const QColor kActiveText(255, 83, 83), kActiveBack(255, 255, 255);

TEST(EditTrans, ColoursFollowTheUsersAttention)
{
    testsupport::Holder holder;
    auto* edit = new CEditTrans(&holder);
    // Construction: light text on a transparent background.
    EXPECT_EQ(edit->GetTextColor(), kIdleText);
    EXPECT_TRUE(edit->IsTransparent());
    // Being transparent shows as a Base palette colour with alpha 0.
    EXPECT_EQ(edit->palette().color(QPalette::Base).alpha(), 0);

    struct Step {
        const char* what;
        std::function<void()> act;
        QColor text;
        // The steps' order matters: tabbing in keeps the box transparent, but the first focus loss
        // turns it slate.
        QColor back;  // invalid: transparent
    };
    const Step steps[] = {
        {"tabbing in keeps the colours", [&] { testsupport::FocusIn(*edit); }, kIdleText, QColor()},
        {"the first focus loss turns it slate", [&] { testsupport::FocusOut(*edit); }, kIdleText,
         kIdleBack},
        {"a click turns it red on white", [&] { testsupport::Press(*edit, {3, 3}); }, kActiveText,
         kActiveBack},
        {"a second click keeps that", [&] { testsupport::Press(*edit, {4, 3}); }, kActiveText,
         kActiveBack},
        {"typing changes no colour", [&] { edit->insert("Box1"); }, kActiveText, kActiveBack},
        {"its context menu leaves it the focus and the colours",
         [&] {
             // A focus loss caused by a popup is sent straight to the box; the test expects it to
             // keep its colours.
             QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
             QCoreApplication::sendEvent(edit, &popup);
         },
         kActiveText, kActiveBack},
        {"leaving sets the idle colours", [&] { testsupport::FocusOut(*edit); }, kIdleText,
         kIdleBack},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(edit->GetTextColor(), s.text) << s.what;
        // The background is checked both through the getter and through the palette's Base entry.
        if (s.back.isValid()) {
            EXPECT_EQ(edit->GetBkColor(), s.back) << s.what;
            EXPECT_EQ(edit->palette().color(QPalette::Base), s.back) << s.what;
        } else {
            EXPECT_TRUE(edit->IsTransparent()) << s.what;
        }
        EXPECT_EQ(edit->palette().color(QPalette::Text), s.text) << s.what;
    }
    // No colour step changes the text typed earlier.
    EXPECT_EQ(edit->text(), "Box1");
}

// A text wider than its box shows its beginning while the box has no focus:
// a text given then, and the user's text once the focus goes elsewhere. While
// the user is in the box the cursor stays where the typing put it.
TEST(EditTrans, WithoutTheFocusAWideTextShowsItsBeginning)
{
    testsupport::Holder holder;
    auto* edit = new CEditTrans(&holder);
    auto* other = new CEditTrans(&holder);
    edit->setGeometry(0, 0, 30, 20);
    other->setGeometry(40, 0, 30, 20);
    holder.show();
    holder.activateWindow();
    // The window is activated and the test waits for that, because the focus changes below need an
    // active window.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return holder.isActiveWindow(); }));
    const QString wide = QStringLiteral("20000.0Hz");
    // The test only holds if the text is wider than the 30-pixel box.
    ASSERT_GT(edit->fontMetrics().horizontalAdvance(wide), edit->width());
    other->setFocus();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return other->hasFocus(); }));

    edit->setText(wide);
    // A text set while the box has no focus leaves the cursor at 0, so the beginning shows.
    EXPECT_EQ(edit->cursorPosition(), 0);

    edit->setFocus();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return edit->hasFocus(); }));
    edit->end(false);
    edit->insert(QStringLiteral("5"));
    // While the box has the focus, the cursor stays after the typed character: 9 + 1 = 10.
    EXPECT_EQ(edit->cursorPosition(), wide.size() + 1);

    other->setFocus();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return other->hasFocus(); }));
    // Once the focus moves to the other box, the cursor goes back to 0 and the text is kept.
    EXPECT_EQ(edit->cursorPosition(), 0);
    EXPECT_EQ(edit->text(), wide + QStringLiteral("5"));
}

TEST(StaticTrans, BlackOnTransparentUnlessTheHolderSaysOtherwise)
{
    testsupport::Holder holder;
    auto* label = new CStaticTrans("Threshold", &holder);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    // The label starts black with no background fill.
    EXPECT_FALSE(label->autoFillBackground());
    label->SetTextColor(Qt::white);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    label->SetBkColor(kIdleBack);
    // A valid background colour turns the fill on, and an invalid QColor turns it off again.
    EXPECT_TRUE(label->autoFillBackground());
    label->SetBkColor(QColor());
    EXPECT_FALSE(label->autoFillBackground());
}

}  // namespace
