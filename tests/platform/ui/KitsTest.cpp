// The button kit, the progress bar kit and the message boxes.
#include <QEnterEvent>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include "platform/ui/ButtonST.h"
#include "platform/ui/GradientProgressCtrl.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/UiMessages.h"

using namespace platform;

namespace {

// Sends a real enter or leave event to the widget, as a pointer crossing its edge would, so the
// hover tests reach the button through its own event handling.
void Hover(QWidget* w, bool in)
{
    if (in) {
        QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(w, &event);
    } else {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(w, &event);
    }
}

// An opaque RGB32 image of one colour; the tests then change single pixels to mark where a look's
// transparent colour sits.
QImage Solid(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The caption set by SetCaptionText replaces the widget text only while it is non-empty. An empty
// caption brings back the text from setText, whatever colour comes with it.
TEST(ButtonKit, CaptionTextReplacesTheWindowTextWhileNotEmpty)
{
    CButtonST button;
    button.setText(QStringLiteral("Link/Unlink"));
    EXPECT_EQ(button.DisplayText(), QStringLiteral("Link/Unlink"));
    button.SetCaptionText(QStringLiteral("UnLink"), QColor(0, 0, 0));
    EXPECT_EQ(button.DisplayText(), QStringLiteral("UnLink"));
    EXPECT_EQ(button.GetCaptionColor(), QColor(0, 0, 0));
    button.SetCaptionText(QString(), QColor(255, 0, 0));
    EXPECT_EQ(button.DisplayText(), QStringLiteral("Link/Unlink"));
}

TEST(ButtonKit, HoverAndNormalLooksWithTheirTransparentColours)
{
    QWidget parent;
    CButtonST button(&parent);
    button.resize(20, 10);
    QImage normal = Solid(QSize(20, 10), QColor(0, 0, 255));
    normal.setPixelColor(0, 0, QColor(0, 0, 0));  // transparent colour of the normal look
    QImage hover = Solid(QSize(20, 10), QColor(255, 255, 0));
    hover.setPixelColor(5, 5, QColor(0, 255, 0));  // transparent colour of the hover look
    // SetBitmaps takes the hover bitmap and its transparent colour first, then the normal bitmap
    // and its own.
    button.SetBitmaps(hover, QColor(0, 255, 0), normal, QColor(0, 0, 0));
    button.DrawTransparent();
    button.DrawBorder(false);

    QImage look = button.RenderLook();
    EXPECT_EQ(look.pixelColor(10, 5), QColor(0, 0, 255));
    // Pixel (0,0) was set to the normal look's transparent colour, black, so the render leaves it
    // fully transparent.
    EXPECT_EQ(look.pixelColor(0, 0).alpha(), 0);

    Hover(&button, true);
    EXPECT_TRUE(button.IsHovering());
    look = button.RenderLook();
    EXPECT_EQ(look.pixelColor(10, 2), QColor(255, 255, 0));
    // In the hover look it is pixel (5,5), holding the hover look's green, that renders
    // transparent.
    EXPECT_EQ(look.pixelColor(5, 5).alpha(), 0);

    Hover(&button, false);
    EXPECT_EQ(button.RenderLook().pixelColor(10, 5), QColor(0, 0, 255));
}

TEST(ButtonKit, CaptionColoursFollowTheHoverState)
{
    CButtonST button;
    button.resize(80, 24);
    button.setText(QStringLiteral("MMMM"));
    button.DrawBorder(false);
    // Both background colours are the same, so a red pixel can only come from the caption text.
    button.SetColor(CButtonST::BTNST_COLOR_BK_OUT, QColor(48, 54, 68));
    button.SetColor(CButtonST::BTNST_COLOR_BK_IN, QColor(48, 54, 68));
    button.SetColor(CButtonST::BTNST_COLOR_FG_OUT, QColor(255, 255, 255));
    button.SetColor(CButtonST::BTNST_COLOR_FG_IN, QColor(255, 0, 0));
    // Looks for one exact match anywhere in the image. Softened glyph edges may blend colours, so
    // only the presence of a pixel is checked, not its count.
    const auto hasColour = [](const QImage& image, QColor colour) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == colour)
                    return true;
        return false;
    };
    EXPECT_TRUE(hasColour(button.RenderLook(), QColor(255, 255, 255)));
    EXPECT_FALSE(hasColour(button.RenderLook(), QColor(255, 0, 0)));
    Hover(&button, true);
    EXPECT_TRUE(hasColour(button.RenderLook(), QColor(255, 0, 0)));
}

// The bar is 102 pixels wide with a range of 0 to 42. Position 21 is half the range, so the
// gradient runs from green at the left edge to blue near x 50, and the red background shows beyond
// it.
TEST(GradientProgress, FillsUpToThePositionAndShowsTheFaceOutsideTheRange)
{
    CGradientProgressCtrl bar;
    bar.resize(102, 10);
    bar.SetBkColor(QColor(255, 0, 0));
    bar.SetRange(0, 42);
    bar.SetStartColor(QColor(0, 255, 0));
    bar.SetEndColor(QColor(0, 0, 255));
    // Taken before any position is set, this look is later compared with the looks for
    // out-of-range positions.
    const QColor face = bar.RenderLook().pixelColor(50, 5);

    EXPECT_EQ(bar.SetPos(21), 0);
    QImage look = bar.RenderLook();
    EXPECT_GT(look.pixelColor(1, 5).green(), 240);          // gradient start
    EXPECT_LT(look.pixelColor(1, 5).blue(), 10);
    EXPECT_EQ(look.pixelColor(75, 5), QColor(255, 0, 0));   // after the position
    EXPECT_LT(look.pixelColor(49, 5).green(), 20);          // the gradient ends at the position

    // At the top of the range the gradient spans the whole bar, so pixel 99 is near the end blue
    // and has no red.
    bar.SetPos(42);
    EXPECT_EQ(bar.RenderLook().pixelColor(99, 5).red(), 0);
    // 43 and -1 both lie outside 0..42; the bar then draws the same face as with no position,
    // neither fill nor background.
    bar.SetPos(43);
    EXPECT_EQ(bar.RenderLook().pixelColor(50, 5), face);
    bar.SetPos(-1);
    EXPECT_EQ(bar.RenderLook().pixelColor(50, 5), face);
    EXPECT_NE(face, QColor(255, 0, 0));
}

TEST(MessageBoxes, ARecordingImplementationAnswersInsteadOfABox)
{
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Corvane"));
    {
        // For its lifetime the recorder takes every box: it records text, caption and flags and
        // returns `answer`. A box given no caption is recorded with the application display name.
        ScopedRecordingMessageBoxes boxes;
        boxes.answer = IDCANCEL;
        EXPECT_EQ(MessageBox(nullptr, QStringLiteral("Unable to open COM-port")), IDCANCEL);
        EXPECT_EQ(AfxMessageBox(QStringLiteral("Out of Range"), MB_OKCANCEL), IDCANCEL);
        ASSERT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Unable to open COM-port"));
        EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Corvane"));
        EXPECT_EQ(boxes.shown[1].flags, static_cast<unsigned>(MB_OKCANCEL));
        {
            // Recorders nest: the inner one takes the calls while it lives. When it is destroyed,
            // the outer one receives calls again, and it never saw the call made in between.
            ScopedRecordingMessageBoxes inner;
            MessageBox(nullptr, QStringLiteral("x"), QStringLiteral("caption"));
            EXPECT_EQ(inner.shown.size(), 1u);
        }
        MessageBox(nullptr, QStringLiteral("back to the outer one"));
        EXPECT_EQ(boxes.shown.size(), 3u);
    }
    EXPECT_EQ(SetMessageBoxes(nullptr), nullptr);  // the real boxes are back
}

}  // namespace
