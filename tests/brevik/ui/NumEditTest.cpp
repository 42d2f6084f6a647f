/*
 * Drives a CNumEdit set up as a 0.1 dB gain control through typing, focus loss, popups and owner
 * calls. It checks the text the edit shows, the index it keeps, the command ids its holder records
 * and the message boxes raised. Each test builds its edit with MakeGain or from a form template,
 * replaces the text as a user would, then ends editing with a focus loss. The number shown is
 * index × 0.1 − 40, so index 400 shows 0.0 and index 4 shows −39.6.
 */
#include "brevik/ui/NumEdit.h"

#include <gtest/gtest.h>

#include "brevik/ui/ControlClasses.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/MessageBoxes.h"
#include "support/WidgetEvents.h"

namespace brevik {
namespace {

using testsupport::FocusOut;
using testsupport::Holder;

// Control id the edit reports with; holder.Commands() lists the ids it received, in order.
constexpr int kGainId = 1010;

struct NumEditFixture : testing::Test {
    // The gain page's edit: 0..520, 0.1 dB a step, 0 dB at 400.
    CNumEdit* MakeGain(int value)
    {
        // The edit's parent is the fixture's holder, which records each command id sent to it.
        auto* edit = new CNumEdit(&holder);
        edit->SetDlgCtrlID(kGainId);
        edit->SetRange(0, 520);
        edit->SetStep(0.1);
        // With range 0..520 and step 0.1, this offset puts 0 dB at index 400 and the top index,
        // 520, at 12.0 dB.
        edit->SetOffset(40.0);
        edit->SetKind(NUMEDIT_GAIN_DB);
        edit->SetValue(value);
        return edit;
    }
    // Replacing the whole text counts as typing, so the edit is modified; the focus loss that
    // follows is an ordinary one, which commits.
    static void TypeAndLeave(CNumEdit& edit, const QString& text)
    {
        edit.selectAll();
        edit.insert(text);
        FocusOut(edit);
    }

    Holder holder;
    platform::ScopedRecordingMessageBoxes boxes;
};

TEST_F(NumEditFixture, CommitStoresTheIndexRewritesAndTellsTheOwnerAtOnce)
{
    CNumEdit* edit = MakeGain(400);
    EXPECT_EQ(edit->text(), "0.0");
    edit->selectAll();
    edit->insert("-39.6");
    EXPECT_TRUE(edit->IsModified());
    FocusOut(*edit);
    EXPECT_EQ(holder.Commands(), std::vector<int>{kGainId});
    EXPECT_EQ(edit->text(), "-39.6");
    EXPECT_FALSE(edit->IsModified());
    // (−39.6 + 40) / 0.1 = 4.
    EXPECT_EQ(edit->GetValue(), 4) << "the committed index is final";
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(NumEditFixture, OutOfRangeShowsTheBoxKeepsTheValueAndTellsTheOwner)
{
    CNumEdit* edit = MakeGain(400);
    // 12.1 dB would be index 521, one past the top of 0..520.
    TypeAndLeave(*edit, "12.1");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Out of Range");
    EXPECT_EQ(edit->text(), "0.0");
    EXPECT_EQ(edit->GetValue(), 400);
    // A rejected entry still reports to the owner once.
    EXPECT_EQ(holder.Commands(), std::vector<int>{kGainId});
}

// The box runs a modal loop: by then the edit shows its value again and a
// second loss of focus inside that loop commits nothing more.
TEST_F(NumEditFixture, TheBoxComesAfterTheValueIsShownAgain)
{
    // Replaces the box service: it records what the edit shows when the box opens and, on the
    // first box only, sends a second focus loss from inside it.
    struct Peek : platform::MessageBoxes {
        int Show(QWidget*, const QString&, const QString&, unsigned) override
        {
            seen = edit->text();
            if (++shows == 1)
                FocusOut(*edit);
            return platform::IDOK;
        }
        CNumEdit* edit = nullptr;
        QString seen;
        int shows = 0;
    } peek;
    peek.edit = MakeGain(400);
    // The previous service is restored right after the typing, so peek, which lives only in this
    // test, is not left installed.
    platform::MessageBoxes* previous = platform::SetMessageBoxes(&peek);
    TypeAndLeave(*peek.edit, "99");
    platform::SetMessageBoxes(previous);
    // 99 dB is far past 12.0, so the edit has already restored 0.0 before the box opens.
    EXPECT_EQ(peek.seen, "0.0");
    EXPECT_EQ(peek.shows, 1);
    EXPECT_EQ(holder.Commands(), std::vector<int>{kGainId});
}

TEST_F(NumEditFixture, LeavingWithoutTypingOrWithoutANumberTellsNobody)
{
    CNumEdit* edit = MakeGain(420);
    // Index 420 shows 2.0; a focus loss with nothing typed reports nothing.
    FocusOut(*edit);
    // A lone minus sign does not parse as a number, so it is neither committed nor met with a box.
    TypeAndLeave(*edit, "-");
    EXPECT_EQ(edit->text(), "2.0") << "the value is shown again";
    EXPECT_EQ(edit->GetValue(), 420);
    EXPECT_TRUE(holder.Commands().empty());
    EXPECT_TRUE(boxes.shown.empty());
}

// A popup (the edit's own context menu, a menu of the window) takes the
// keys for a while but leaves the edit the focus widget: the typed text
// stays as it is until the edit really loses the focus.
TEST_F(NumEditFixture, APopupOverTheEditCommitsNothing)
{
    CNumEdit* edit = MakeGain(400);
    edit->selectAll();
    edit->insert("12.1");
    // A popup's focus loss, sent straight to the edit.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(edit, &popup);
    EXPECT_EQ(edit->text(), "12.1");
    EXPECT_TRUE(edit->IsModified());
    EXPECT_TRUE(holder.Commands().empty());
    EXPECT_TRUE(boxes.shown.empty());

    FocusOut(*edit);
    EXPECT_EQ(holder.Commands(), std::vector<int>{kGainId});
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(NumEditFixture, OwnerSettingsNeverCountAsTyping)
{
    CNumEdit* edit = MakeGain(400);
    // 600 would be 20.0 dB, above the 520 top.
    edit->SetValue(600);  // outside the range: ignored
    EXPECT_EQ(edit->text(), "0.0");
    edit->SetValueClamped(600);
    // Clamped to 520: 52.0 − 40 = 12.0.
    EXPECT_EQ(edit->text(), "12.0");
    edit->setText("5.0");  // an owner's own text
    EXPECT_FALSE(edit->IsModified());
    // Text set by the owner is not read back: the stored index stays 520.
    EXPECT_EQ(edit->GetValue(), 520);
    FocusOut(*edit);
    EXPECT_TRUE(holder.Commands().empty());
}

TEST_F(NumEditFixture, QuietReadOfTypedTextWithoutCommit)
{
    CNumEdit* edit = MakeGain(400);
    edit->selectAll();
    edit->insert("-3");
    // −3 dB is (−3 + 40) / 0.1 = 370; the read clears the modified flag but leaves the text as
    // typed and the holder untold.
    EXPECT_EQ(edit->GetValue(), 370);
    EXPECT_FALSE(edit->IsModified());
    EXPECT_EQ(edit->text(), "-3") << "a quiet read writes nothing";
    EXPECT_TRUE(holder.Commands().empty());
}

TEST_F(NumEditFixture, FormsBuildTheEditUnderItsPrefixedClass)
{
    RegisterControlClasses();
    RegisterControlClasses();  // twice is harmless
    platform::FormTemplate form;
    form.units = {100, 40};
    // The custom control names the class RegisterControlClasses registers CNumEdit under, so
    // BuildControls makes one.
    form.controls.push_back({kGainId, platform::ControlKind::Custom, "", {5, 5, 40, 12}, 0, "brevik::CNumEdit"});
    const platform::FormControls controls = platform::BuildControls(form, &holder, &holder);
    auto* edit = controls.As<CNumEdit>(kGainId);
    ASSERT_NE(edit, nullptr);
    // A form-built edit has no scale of its own, so the test gives it the gain scale.
    edit->SetRange(0, 520);
    edit->SetStep(0.1);
    edit->SetOffset(40.0);
    edit->SetKind(NUMEDIT_GAIN_DB);
    TypeAndLeave(*edit, "-40");
    EXPECT_EQ(holder.Commands(), std::vector<int>{kGainId});
    // −40 dB is index 0, the bottom of the range.
    EXPECT_EQ(edit->GetValue(), 0);
}

}  // namespace
}  // namespace brevik
