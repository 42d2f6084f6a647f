/*
 * Tests of the two-state button's drawn fill, bevel and caption, and of when its changes reach the
 * screen; of the bitmap button's pictures, state colours and caption fitting; and of building
 * registered control classes from a form template. Drawn images from RenderLook or Face are probed
 * pixel by pixel, and LeftmostOf locates where a caption of a given colour starts. The form test
 * checks that notifications go to the owner given to BuildControls rather than to the parent
 * widget.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>

#include "corvane/controls/ControlClasses.h"
#include "corvane/controls/KbutsliderCtrl.h"
#include "corvane/controls/NumEdit.h"
#include "corvane/controls/StateButton.h"
#include "corvane/controls/XPButton.h"
#include "platform/ui/FormBuilder.h"
#include "corvane/model/CorvaneMessages.h"
#include "support/WidgetEvents.h"

namespace {

using corvane::CStateButton;
using corvane::CXPButton;

// Leftmost column holding a pixel of the colour (within a tolerance), -1 for
// none; a border of `inset` pixels is left out.
int LeftmostOf(const QImage& image, const QColor& colour, int tolerance = 60, int inset = 0)
{
    // Columns are scanned left to right and each one top to bottom, so the first hit is the
    // leftmost column. The colour distance is the sum of the channel differences, e.g. (250, 245,
    // 250) against (255, 250, 250) gives 5 + 5 + 0 = 10, within the default 60.
    for (int x = inset; x < image.width() - inset; ++x)
        for (int y = inset; y < image.height() - inset; ++y) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <=
                tolerance)
                return x;
        }
    // -1 also results when the inset leaves no columns, i.e. when twice the inset is at least the
    // width.
    return -1;
}

bool Has(const QImage& image, const QColor& colour)
{
    // A tolerance of 0 demands an exact colour match.
    return LeftmostOf(image, colour, 0) >= 0;
}

// ---- Two-state button ---------------------------------------------------------

TEST(StateButton, StatesFillAndBevel)
{
    struct Case {
        int state;
        QColor fill, topLeft, inner, rightBottom;
    };
    // States 1, 2 and -1 are expected to look the same; only state 0 swaps to a light fill with a
    // dark top-left bevel.
    const Case cases[] = {
        {1, {48, 54, 68}, {200, 200, 200}, {240, 240, 240}, {60, 60, 60}},
        {2, {48, 54, 68}, {200, 200, 200}, {240, 240, 240}, {60, 60, 60}},
        {-1, {48, 54, 68}, {200, 200, 200}, {240, 240, 240}, {60, 60, 60}},
        {0, {207, 207, 215}, {60, 60, 60}, {80, 80, 80}, {220, 220, 220}},
    };
    CStateButton button;
    button.resize(56, 20);
    // The caption is emptied so that no text falls on the probed pixels.
    button.SetText(QString());
    for (const Case& c : cases) {
        button.SetState(c.state);
        const QImage look = button.RenderLook();
        EXPECT_EQ(look.pixelColor(30, 10), c.fill) << c.state;
        // The outer top row and left column take the top-left bevel colour; the row and column
        // just inside take the inner colour.
        EXPECT_EQ(look.pixelColor(0, 0), c.topLeft) << c.state;
        EXPECT_EQ(look.pixelColor(20, 0), c.topLeft) << c.state;
        EXPECT_EQ(look.pixelColor(0, 10), c.topLeft) << c.state;
        EXPECT_EQ(look.pixelColor(1, 1), c.inner) << c.state;
        EXPECT_EQ(look.pixelColor(20, 1), c.inner) << c.state;
        EXPECT_EQ(look.pixelColor(1, 10), c.inner) << c.state;
        EXPECT_EQ(look.pixelColor(55, 0), c.rightBottom) << c.state;  // drawn over the top row
        EXPECT_EQ(look.pixelColor(55, 10), c.rightBottom) << c.state;
        EXPECT_EQ(look.pixelColor(20, 19), c.rightBottom) << c.state;
        // The bottom-left corner takes the right-bottom colour, as the top-right corner does.
        EXPECT_EQ(look.pixelColor(0, 19), c.rightBottom) << c.state;
    }
    // The first colour fills states other than 0 and the second fills state 0, as the two checks
    // below show.
    button.SetColors(QColor(10, 20, 30), QColor(1, 2, 3));
    button.SetState(0);
    EXPECT_EQ(button.RenderLook().pixelColor(30, 10), QColor(1, 2, 3));
    button.SetState(1);
    EXPECT_EQ(button.RenderLook().pixelColor(30, 10), QColor(10, 20, 30));
}

TEST(StateButton, CaptionSitsAsOneCentredDigitMovedLeftByTheOffset)
{
    CStateButton button;
    button.resize(56, 20);
    // A new button starts with the caption "dafd" and a text offset of 8.
    EXPECT_EQ(button.GetText(), "dafd");
    EXPECT_EQ(button.GetTextOffset(), 8);
    const QColor text(255, 250, 250);
    // The caption inside the bevel.
    auto captionAt = [&](const QColor& colour) {
        // An inset of 2 keeps the bevel out of the caption search.
        return LeftmostOf(button.RenderLook(), colour, 60, 2);
    };
    ASSERT_GE(captionAt(text), 0) << "the default caption shows";

    button.SetText(QStringLiteral("4"));
    button.SetTextOffset(0);
    const int centred = captionAt(text);
    const QFontMetrics fm(button.font());
    const int digit = fm.horizontalAdvance(QStringLiteral("4"));
    // With no offset, the caption starts where a lone digit would be centred: e.g. a 7-pixel-wide
    // "4" gives (56 - 7) / 2 = 24, give or take 2 pixels.
    EXPECT_NEAR(centred, (56 - digit) / 2, 2);
    button.SetTextOffset(8);
    // The offset moves the caption left by exactly that many pixels.
    EXPECT_EQ(captionAt(text), centred - 8);
    // A longer caption starts at the same place and runs on to the right.
    button.SetText(QStringLiteral("4Program"));
    // The start is set by the one-digit centring, not by the whole caption's width, so the longer
    // text starts in the same column.
    EXPECT_EQ(captionAt(text), centred - 8);
    button.SetTextColor(QColor(255, 0, 0));
    EXPECT_EQ(captionAt(QColor(255, 0, 0)), centred - 8);
}

TEST(StateButton, StateAndOffsetRepaintTextAndColoursWaitForTheNextRepaint)
{
    // The button is shown inside a holder so that paint events run and Face holds the last painted
    // image.
    testsupport::Holder holder;
    auto* button = new CStateButton(&holder);
    button->setGeometry(10, 10, 56, 20);
    holder.show();
    testsupport::Deliver();
    ASSERT_FALSE(button->Face().isNull());
    const QImage before = button->Face();

    button->SetText(QStringLiteral("ESC"));
    button->SetColors(QColor(1, 2, 3), QColor(4, 5, 6));
    button->SetTextColor(QColor(255, 0, 0));
    testsupport::Deliver();
    // Setting the text, the fill colours and the text colour queues no repaint; the face stays as
    // it was.
    EXPECT_EQ(button->Face(), before) << "nothing repainted yet";

    // A state change repaints, and picks up every pending change at once: the state-0 fill at (52,
    // 16) is the second colour set above.
    button->SetState(0);
    testsupport::Deliver();
    EXPECT_EQ(button->Face().pixelColor(52, 16), QColor(4, 5, 6));
    EXPECT_GE(LeftmostOf(button->Face(), QColor(255, 0, 0), 60, 2), 0) << "the new caption colour";
    const QImage sunk = button->Face();
    // Changing the offset also repaints.
    button->SetTextOffset(0);
    testsupport::Deliver();
    EXPECT_NE(button->Face(), sunk);
    holder.hide();
}

// ---- Bitmap button -------------------------------------------------------------

TEST(XPButton, PicturesOfTheIds)
{
    struct Case {
        unsigned id;
        QSize size;
        QColor corner;
        bool text;
    };
    // For each bitmap id the test checks its size, its top-left pixel, and whether it holds
    // caption-coloured pixels.
    const Case cases[] = {
        {corvane::IDB_DELAY_SELECTED, {63, 20}, {207, 207, 215}, false},
        {corvane::IDB_DELAY_NORMAL, {63, 20}, {128, 128, 128}, false},
        {corvane::IDB_EQ_DB, {28, 18}, {48, 54, 68}, true},
        {corvane::IDB_EQ_OCT, {26, 18}, {48, 54, 68}, true},
    };
    for (const Case& c : cases) {
        const QImage picture = corvane::XPButtonBitmap(c.id);
        EXPECT_EQ(picture.size(), c.size) << c.id;
        EXPECT_EQ(picture.pixelColor(0, 0), c.corner) << c.id;
        EXPECT_EQ(LeftmostOf(picture, QColor(255, 250, 250)) >= 0, c.text) << c.id;
    }
    // Ids 0 and 286 give null images.
    EXPECT_TRUE(corvane::XPButtonBitmap(0).isNull());
    EXPECT_TRUE(corvane::XPButtonBitmap(286).isNull());
}

TEST(XPButton, DrawsNothingUntilAllThreePicturesAreSet)
{
    CXPButton button;
    button.resize(63, 20);
    button.setText(QStringLiteral("0.00ms"));
    button.SetSelectedBitmap(corvane::IDB_DELAY_SELECTED);
    button.SetNormalBitmap(corvane::IDB_DELAY_NORMAL);
    // With only two of the three pictures set the button cannot draw, and both Face and RenderLook
    // are null.
    EXPECT_FALSE(button.CanDraw());
    EXPECT_TRUE(button.Face().isNull());
    EXPECT_TRUE(button.RenderLook().isNull());
    // Setting the third picture gives a face at once, without a paint event, showing the normal
    // picture's grey.
    button.SetExtraBitmap(corvane::IDB_DELAY_SELECTED);
    ASSERT_FALSE(button.Face().isNull());
    EXPECT_EQ(button.Face().pixelColor(1, 1), QColor(128, 128, 128));
}

TEST(XPButton, StateChoosesPictureAndCaptionColour)
{
    struct Case {
        int state;
        QColor picture, caption;
    };
    // States 1 and 2 both show the selected picture with a red caption; state 0 shows the normal
    // picture with a white one.
    const Case cases[] = {
        {0, {128, 128, 128}, {255, 255, 255}},
        {1, {207, 207, 215}, {255, 0, 0}},
        {2, {207, 207, 215}, {255, 0, 0}},
    };
    CXPButton button;
    // The 63 x 20 pictures are scaled to the widget. The probes near opposite corners, (2, 2) and
    // (87, 21), check that the picture covers the whole face.
    button.resize(90, 24);  // stretched from 63 x 20
    button.SetSelectedBitmap(corvane::IDB_DELAY_SELECTED);
    button.SetNormalBitmap(corvane::IDB_DELAY_NORMAL);
    button.SetExtraBitmap(corvane::IDB_DELAY_SELECTED);
    button.SetText(QStringLiteral("12.50ms"));
    for (const Case& c : cases) {
        button.SetState(c.state);
        const QImage& face = button.Face();
        EXPECT_EQ(face.size(), QSize(90, 24));
        EXPECT_EQ(face.pixelColor(2, 2), c.picture) << c.state;
        EXPECT_EQ(face.pixelColor(87, 21), c.picture) << c.state;
        EXPECT_GE(LeftmostOf(face, c.caption, 0), 5) << c.state;
    }
}

TEST(XPButton, CaptionTextRules)
{
    CXPButton button;
    button.resize(63, 20);
    // setText sets the shown caption directly, while SetText below waits for the next redraw.
    button.setText(QStringLiteral("window"));
    EXPECT_EQ(button.ShownText(), "window");
    button.SetSelectedBitmap(corvane::IDB_DELAY_SELECTED);
    button.SetNormalBitmap(corvane::IDB_DELAY_NORMAL);
    button.SetExtraBitmap(corvane::IDB_DELAY_SELECTED);
    EXPECT_TRUE(Has(button.Face(), QColor(255, 255, 255)));

    // The caption waits for the next redraw.
    const QImage before = button.Face();
    button.SetText(QString());
    EXPECT_EQ(button.Face(), before);
    // SetState redraws and takes the empty caption, which leaves no white text on the face.
    button.SetState(0);
    EXPECT_EQ(button.ShownText(), "");
    EXPECT_FALSE(Has(button.Face(), QColor(255, 255, 255))) << "an empty caption hides the window text";

    // Too long for the width less 10 pixels: cut at a word end.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    const QFontMetrics fm(font);
    const QString text = QStringLiteral("Delay 12.50ms 4.29m 14.1ft");
    // The width is exactly that of "Delay 12.50ms...", so the text is cut after the word "12.50ms"
    // and three dots are added.
    const QString fitted = CXPButton::FitCaption(text, fm, fm.horizontalAdvance("Delay 12.50ms..."));
    EXPECT_EQ(fitted, "Delay 12.50ms...");
    EXPECT_EQ(CXPButton::FitCaption(text, fm, 1000), text);
    // A single word that cannot be cut at a word end still gets an ellipsis, either the one
    // character or three dots, and fits in 30 pixels.
    const QString cut = CXPButton::FitCaption(QStringLiteral("Unbreakable"), fm, 30);
    EXPECT_TRUE(cut.endsWith(QChar(0x2026)) || cut.endsWith("...")) << cut.toStdString();
    EXPECT_LE(fm.horizontalAdvance(cut), 30);
}

// ---- Forms ---------------------------------------------------------------------------

TEST(ControlClasses, FormsBuildTheControlsWithTheirIdsAndOwner)
{
    // The classes the template names as strings are registered before BuildControls runs.
    corvane::RegisterControlClasses();
    platform::FormTemplate form;
    form.units = QSize(200, 100);
    form.controls = {
        {1030, platform::ControlKind::Custom, {}, QRect(0, 0, 20, 20), platform::StyleNone,
         "CKbutsliderCtrl"},
        {1078, platform::ControlKind::OwnerDrawButton, "Connection", QRect(30, 0, 40, 14),
         platform::StyleNone, "CStateButton"},
        {1096, platform::ControlKind::Custom, {}, QRect(0, 30, 40, 12), platform::StyleNone,
         "CNumEdit"},
    };
    testsupport::Holder holder;
    platform::RecordingTarget owner;
    // The owner is a separate recording target from the parent `holder`, so the test can tell
    // which of the two gets the notifications.
    const platform::FormControls controls = platform::BuildControls(form, &holder, &owner);

    auto* knob = controls.As<corvane::CKbutsliderCtrl>(1030);
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->GetDlgCtrlID(), 1030);
    knob->SetRange(0, 10);
    // With range 0 to 10, End sends a single WM_KBUTSLIDER_KEY carrying the control id as wParam
    // and 10 as lParam.
    testsupport::Key(*knob, Qt::Key_End);
    testsupport::Deliver();
    const auto keys = owner.Received(corvane::WM_KBUTSLIDER_KEY);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].wParam, 1030u);
    EXPECT_EQ(keys[0].lParam, 10);
    EXPECT_TRUE(holder.messages.empty()) << "the owner is told, not the parent widget";

    auto* button = controls.As<CStateButton>(1078);
    ASSERT_NE(button, nullptr);
    button->click();
    const auto clicks = owner.Received(platform::WM_COMMAND);
    ASSERT_EQ(clicks.size(), 1u);
    // The WM_COMMAND wParam carries the control id in its low word and BN_CLICKED in its high
    // word.
    EXPECT_EQ(platform::LoWord(clicks[0].wParam), 1078u);
    EXPECT_EQ(platform::HiWord(clicks[0].wParam), platform::BN_CLICKED);
    EXPECT_EQ(button->GetState(), 1) << "a click does not change the state";

    auto* edit = controls.As<corvane::CNumEdit>(1096);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetDlgCtrlID(), 1096);
}

}  // namespace
