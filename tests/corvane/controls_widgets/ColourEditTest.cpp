#include <gtest/gtest.h>

#include <functional>

#include "corvane/controls/EditTrans.h"
#include "corvane/controls/StaticTrans.h"
#include "support/WidgetEvents.h"

namespace {

using corvane::CEditTrans;
using corvane::CStaticTrans;

const QColor kIdleText(255, 230, 255), kIdleBack(48, 54, 68);
const QColor kActiveText(255, 83, 83), kActiveBack(255, 255, 255);

TEST(EditTrans, ColoursFollowTheUsersAttention)
{
    testsupport::Holder holder;
    auto* edit = new CEditTrans(&holder);
    // Construction: light text on a transparent background.
    EXPECT_EQ(edit->GetTextColor(), kIdleText);
    EXPECT_TRUE(edit->IsTransparent());
    EXPECT_EQ(edit->palette().color(QPalette::Base).alpha(), 0);

    struct Step {
        const char* what;
        std::function<void()> act;
        QColor text;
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
        {"leaving sets the idle colours", [&] { testsupport::FocusOut(*edit); }, kIdleText,
         kIdleBack},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(edit->GetTextColor(), s.text) << s.what;
        if (s.back.isValid()) {
            EXPECT_EQ(edit->GetBkColor(), s.back) << s.what;
            EXPECT_EQ(edit->palette().color(QPalette::Base), s.back) << s.what;
        } else {
            EXPECT_TRUE(edit->IsTransparent()) << s.what;
        }
        EXPECT_EQ(edit->palette().color(QPalette::Text), s.text) << s.what;
    }
    EXPECT_EQ(edit->text(), "Box1");
}

TEST(StaticTrans, BlackOnTransparentUnlessTheHolderSaysOtherwise)
{
    testsupport::Holder holder;
    auto* label = new CStaticTrans("Threshold", &holder);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_FALSE(label->autoFillBackground());
    label->SetTextColor(Qt::white);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    label->SetBkColor(kIdleBack);
    EXPECT_TRUE(label->autoFillBackground());
    label->SetBkColor(QColor());
    EXPECT_FALSE(label->autoFillBackground());
}

}  // namespace
