// The group box, the curve button and the colour edit, drawn and driven as
// a user sees them; and all of Brevik's controls built from a form.
#include <gtest/gtest.h>

#include "brevik/ui/ControlClasses.h"
#include "brevik/ui/EditTrans.h"
#include "brevik/ui/NumEdit.h"
#include "brevik/ui/NumSpin.h"
#include "brevik/ui/SLamp.h"
#include "brevik/ui/SxGroupBox.h"
#include "brevik/ui/XPStyleButton.h"
#include "platform/ui/FormBuilder.h"
#include "support/WidgetEvents.h"

namespace brevik {
namespace {

using testsupport::FocusOut;
using testsupport::Holder;
using testsupport::Mouse;

// A grey that is neither white nor black, so any pixel a control leaves unpainted can be told from
// one it drew.
const QColor kHolderBack(200, 200, 200);

struct SmallControls : testing::Test {
    SmallControls()
    {
        QPalette pal = holder.palette();
        pal.setColor(QPalette::Window, kHolderBack);
        holder.setPalette(pal);
        // Without auto-fill, the palette's Window colour is not painted into the grab, and
        // "unpainted" pixels would not read kHolderBack.
        holder.setAutoFillBackground(true);
    }
    // The grab includes the child widgets in holder coordinates, so a child's pixel is its
    // geometry offset plus its own position.
    QImage Shot() { return holder.grab().toImage(); }

    Holder holder;
};

TEST_F(SmallControls, GroupBoxBreaksItsTopLineExactlyWhereTheCaptionStands)
{
    auto* box = new CSxGroupBox("EQ1", CSxGroupBox::Align::Centre, &holder);
    box->setGeometry(10, 10, 120, 80);
    const QImage shot = Shot();
    // TopLineY and the caption edges are in box coordinates, so 10 is added from the box's
    // geometry.
    const int y = 10 + box->TopLineY();
    const int x1 = 10 + box->CaptionLeft();
    const int x2 = 10 + box->CaptionRight();
    // The box is 120 wide, so a centred caption has its middle near 60.
    EXPECT_NEAR((box->CaptionLeft() + box->CaptionRight()) / 2.0, 60.0, 1.0) << "centred";
    EXPECT_EQ(shot.pixelColor(x1 - 1, y), CSxGroupBox::kLineColour);
    EXPECT_EQ(shot.pixelColor(x2 + 1, y), CSxGroupBox::kLineColour);
    EXPECT_NE(shot.pixelColor(x1 + 1, y), CSxGroupBox::kLineColour) << "the padding blank breaks the line";
    EXPECT_NE(shot.pixelColor(x2 - 2, y), CSxGroupBox::kLineColour);
    EXPECT_EQ(shot.pixelColor(12, y), CSxGroupBox::kLineColour);
    // The sides are at x = 10 and 10+120-1 = 129, and the bottom is at 10+80-1 = 89.
    EXPECT_EQ(shot.pixelColor(10, 60), CSxGroupBox::kLineColour) << "left side";
    EXPECT_EQ(shot.pixelColor(129, 60), CSxGroupBox::kLineColour) << "right side";
    EXPECT_EQ(shot.pixelColor(60, 89), CSxGroupBox::kLineColour) << "bottom";
    EXPECT_EQ(shot.pixelColor(60, 60), kHolderBack) << "inside stays the holder's";
    // Counts every pixel in the gap, from 8 rows above the line to 8 rows below, that differs from
    // the holder's grey.
    int captionPixels = 0;
    for (int x = x1; x < x2; ++x)
        for (int dy = -8; dy <= 8; ++dy)
            if (shot.pixelColor(x, y + dy) != kHolderBack)
                ++captionPixels;
    EXPECT_GT(captionPixels, 20) << "the caption is drawn in the gap";
    EXPECT_EQ(box->CaptionFont().family(), "Arial");
    EXPECT_TRUE(box->CaptionFont().bold());

    // Only the width matters for the caption's place, so these boxes are resized rather than
    // positioned.
    auto* left = new CSxGroupBox("Hpf", CSxGroupBox::Align::Left, &holder);
    left->resize(120, 80);
    EXPECT_EQ(left->CaptionLeft(), CSxGroupBox::kMargin);
    auto* right = new CSxGroupBox("Lpf", CSxGroupBox::Align::Right, &holder);
    right->resize(120, 80);
    EXPECT_EQ(right->CaptionRight(), 120 - CSxGroupBox::kMargin);
}

TEST_F(SmallControls, CurveButtonShowsItsColourWhileActiveAndGreyOtherwise)
{
    auto* button = new CXPStyleButton(&holder);
    button->setText("CH1");
    button->setGeometry(20, 20, 48, 22);
    // Three pixels in from the left, at the middle row of the 22-pixel-high button.
    const QPoint faceLeft(20 + 3, 20 + 11);
    EXPECT_EQ(Shot().pixelColor(faceLeft), CXPStyleButton::kDefaultActive);
    // The top edge at the button's middle column draws the outline colour.
    EXPECT_EQ(Shot().pixelColor(20 + 24, 20), CXPStyleButton::kOutline);

    // The new colour is set while the button is made inactive, so the face shows kInactive until
    // SetActive(true) brings the colour in.
    button->SetActiveColor(QColor(255, 128, 0));
    button->SetActive(false);
    EXPECT_EQ(Shot().pixelColor(faceLeft), CXPStyleButton::kInactive);
    button->SetActive(true);
    EXPECT_EQ(Shot().pixelColor(faceLeft), QColor(255, 128, 0));

    int captionPixels = 0;
    const QImage shot = Shot();
    // The scan stays inside the button, which covers 20..67 by 20..41.
    for (int x = 24; x < 64; ++x)
        for (int y = 24; y < 38; ++y)
            if (shot.pixelColor(x, y) == CXPStyleButton::kCaption)
                ++captionPixels;
    EXPECT_GT(captionPixels, 10) << "white caption";

    // A pale curve colour (output 3's) would hide a white caption.
    button->SetActiveColor(QColor(255, 255, 200));
    // The pale colour switches the caption to kDarkCaption, both in the getter and in the pixels
    // counted below.
    EXPECT_EQ(button->CaptionColour(), CXPStyleButton::kDarkCaption);
    const QImage pale = Shot();
    int darkPixels = 0;
    for (int x = 24; x < 64; ++x)
        for (int y = 24; y < 38; ++y)
            if (pale.pixelColor(x, y) == CXPStyleButton::kDarkCaption)
                ++darkPixels;
    EXPECT_GT(darkPixels, 10) << "dark caption on a light face";
}

TEST_F(SmallControls, ColourEditFollowsClickAndFocus)
{
    auto* edit = new CEditTrans(&holder);
    edit->setGeometry(10, 10, 80, 22);
    EXPECT_EQ(edit->GetTextColor(), QColor(Qt::black));
    EXPECT_EQ(edit->GetBkColor(), QColor(Qt::white));
    // A click is a press followed by a release at the same point.
    Mouse(*edit, QEvent::MouseButtonPress, {5, 5});
    Mouse(*edit, QEvent::MouseButtonRelease, {5, 5});
    EXPECT_EQ(edit->GetTextColor(), CEditTrans::kClickedText);
    EXPECT_EQ(edit->GetBkColor(), CEditTrans::kClickedBack);
    edit->insert("42");
    FocusOut(*edit);
    EXPECT_EQ(edit->GetTextColor(), CEditTrans::kLeftText);
    EXPECT_EQ(edit->GetBkColor(), CEditTrans::kLeftBack);
    // (80, 21) lies near the edit's right end, away from the typed "42", so it shows the
    // background colour.
    EXPECT_EQ(Shot().pixelColor(10 + 70, 10 + 11), CEditTrans::kLeftBack);

    auto* fixed = new CEditTrans(&holder);
    // With following turned off, click and focus loss leave whatever colours were set, including
    // the default white background.
    fixed->SetFollowsFocus(false);
    fixed->SetTextColor(QColor(255, 0, 0));
    Mouse(*fixed, QEvent::MouseButtonPress, {5, 5});
    FocusOut(*fixed);
    EXPECT_EQ(fixed->GetTextColor(), QColor(255, 0, 0));
    EXPECT_EQ(fixed->GetBkColor(), QColor(Qt::white));
}

// The edit's context menu leaves it the focus widget: it keeps the colours
// of typing until the focus really goes.
TEST_F(SmallControls, ColourEditKeepsItsTypingColoursUnderAPopup)
{
    auto* edit = new CEditTrans(&holder);
    Mouse(*edit, QEvent::MouseButtonPress, {5, 5});
    Mouse(*edit, QEvent::MouseButtonRelease, {5, 5});
    // A focus loss whose reason is a popup leaves the typing colours; only the plain FocusOut
    // below changes them.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(edit, &popup);
    EXPECT_EQ(edit->GetTextColor(), CEditTrans::kClickedText);
    EXPECT_EQ(edit->GetBkColor(), CEditTrans::kClickedBack);
    FocusOut(*edit);
    EXPECT_EQ(edit->GetTextColor(), CEditTrans::kLeftText);
}

TEST_F(SmallControls, FormsMakeEveryBrevikClassAndButtonsReportClicks)
{
    // Registers the class names the form's custom entries name, before BuildControls looks them
    // up.
    RegisterControlClasses();
    using platform::ControlKind;
    platform::FormTemplate form;
    form.units = {200, 120};
    form.controls = {
        {1001, ControlKind::Custom, "", {5, 5, 40, 12}, 0, "brevik::CNumEdit"},
        {1002, ControlKind::Custom, "", {45, 5, 10, 12}, 0, "brevik::CNumSpin"},
        {1003, ControlKind::Custom, "abc", {5, 20, 40, 12}, 0, "brevik::CEditTrans"},
        {1004, ControlKind::Custom, "", {5, 35, 40, 8}, 0, "brevik::CSLamp"},
        {1005, ControlKind::Custom, "EQ1", {60, 5, 60, 60}, platform::StyleCenter, "brevik::CSxGroupBox"},
        {1006, ControlKind::OwnerDrawButton, "CHA", {5, 50, 30, 14}, 0, "brevik::CXPStyleButton"},
    };
    // The holder is both the controls' parent and the target of their commands.
    const platform::FormControls controls = platform::BuildControls(form, &holder, &holder);
    EXPECT_NE(controls.As<CNumEdit>(1001), nullptr);
    EXPECT_NE(controls.As<CNumSpin>(1002), nullptr);
    ASSERT_NE(controls.As<CEditTrans>(1003), nullptr);
    EXPECT_EQ(controls.As<CEditTrans>(1003)->text(), "abc");
    EXPECT_NE(controls.As<CSLamp>(1004), nullptr);
    ASSERT_NE(controls.As<CSxGroupBox>(1005), nullptr);
    EXPECT_EQ(controls.As<CSxGroupBox>(1005)->Caption(), "EQ1");
    auto* button = controls.As<CXPStyleButton>(1006);
    ASSERT_NE(button, nullptr);
    button->click();
    // One click reports the button's id to the holder exactly once.
    EXPECT_EQ(holder.Commands(), std::vector<int>{1006});
}

}  // namespace
}  // namespace brevik
