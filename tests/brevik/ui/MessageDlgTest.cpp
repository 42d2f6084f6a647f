// The "Warning" dialog as the view uses it: created once, given the message
// and shown without activating at each alarm, hidden by OK.
#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "brevik/ui/EditTrans.h"
#include "brevik/ui/MessageDlg.h"
#include "support/EventLoop.h"

namespace brevik {
namespace {

// Pixels of `colour` inside `area` of `image`.
int Count(const QImage& image, const QRect& area, QColor colour)
{
    int n = 0;
    // QRect's right() and bottom() are the last column and row inside it, so both loops include
    // them; rgb() always gives full alpha, so only red, green and blue are compared.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y).rgb() == colour.rgb();
    return n;
}

class MessageDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.resize(200, 100);
        // The view is shown and active first, so a test can check that showing the dialog leaves
        // the view active.
        view.show();
        view.activateWindow();
        testsupport::PumpUntil([&] { return view.isActiveWindow(); }, 2000);
    }
    // The text box as the dialog draws it.
    QImage MessageImage()
    {
        CEditTrans* edit = dlg.Item<CEditTrans>(CMessageDlg::IDC_MESSAGE);
        // Grabs the whole dialog and crops it to the edit's rectangle, mapped into the dialog's
        // coordinates.
        return dlg.grab().toImage().copy(QRect(edit->mapTo(&dlg, QPoint(0, 0)), edit->size()));
    }
    void ExpectRedOnYellow()
    {
        const QImage box = MessageImage();
        // The 3-pixel inset leaves out the box's frame, so only the fill and the text are counted.
        const QRect inside = box.rect().adjusted(3, 3, -3, -3);
        const int area = inside.width() * inside.height();
        const int yellow = Count(box, inside, QColor(255, 255, 0));
        const int red = Count(box, inside, QColor(255, 0, 0));
        EXPECT_GT(yellow, area / 2) << "the box is yellow";
        EXPECT_GT(red, 20) << "the text is red";
        EXPECT_EQ(Count(box, inside, Qt::white), 0);
    }

    QWidget view;
    CMessageDlg dlg{&view};
};

TEST_F(MessageDlgTest, ShowsTheMessageInRedCapitalsOnYellowAtItsPlaceWithoutTakingTheFocus)
{
    // Mixed case in; the edit is expected to show it in capitals.
    dlg.SetMessage("WARNING!!! DEVICE(3) Has Protection!! Please Check It!!");
    ASSERT_TRUE(dlg.Create());
    dlg.ShowWindow(platform::SW_SHOWNA);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return dlg.isVisible(); }));

    EXPECT_EQ(dlg.windowTitle(), "Warning");
    EXPECT_EQ(dlg.pos(), QPoint(300, 220));
    EXPECT_EQ(dlg.Item<CEditTrans>(CMessageDlg::IDC_MESSAGE)->text(),
              "WARNING!!! DEVICE(3) HAS PROTECTION!! PLEASE CHECK IT!!");
    EXPECT_TRUE(dlg.Item<CEditTrans>(CMessageDlg::IDC_MESSAGE)->isReadOnly());
    // The view is still active, so SW_SHOWNA showed the dialog without taking activation.
    EXPECT_TRUE(view.isActiveWindow());
    ExpectRedOnYellow();

    // A click into the text and the focus leaving it change neither the
    // text nor its colours.
    CEditTrans* edit = dlg.Item<CEditTrans>(CMessageDlg::IDC_MESSAGE);
    dlg.activateWindow();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // A synthetic left click at (10, 5) in the edit; the press carries the left button, the
        // release none.
        QMouseEvent click(type, QPointF(10, 5), edit->mapToGlobal(QPointF(10, 5)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &click);
    }
    edit->setFocus();
    ExpectRedOnYellow();
    dlg.GetDlgItem(platform::IDOK)->setFocus();
    QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
    // An explicit focus-out is sent to the edit, so the edit gets the event whichever way the
    // focus moved.
    QApplication::sendEvent(edit, &left);
    ExpectRedOnYellow();
    EXPECT_EQ(edit->text(), "WARNING!!! DEVICE(3) HAS PROTECTION!! PLEASE CHECK IT!!");
}

TEST_F(MessageDlgTest, OkHidesItAndTheSameDialogShowsAgainWithItsNewText)
{
    dlg.SetMessage("first");
    dlg.Create();
    dlg.ShowWindow(platform::SW_SHOWNA);
    // OK hides the dialog and keeps it, so the same object can be shown again without another
    // Create.
    qobject_cast<QAbstractButton*>(dlg.GetDlgItem(platform::IDOK))->click();
    EXPECT_FALSE(dlg.isVisible());

    // New text on the same dialog, shown again with no second Create.
    dlg.SetMessage("WARNING!!! DEVICE(7) Has Protection!! Please Check It!!");
    dlg.ShowWindow(platform::SW_SHOWNA);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.Item<CEditTrans>(CMessageDlg::IDC_MESSAGE)->text(),
              "WARNING!!! DEVICE(7) HAS PROTECTION!! PLEASE CHECK IT!!");
    dlg.close();
    EXPECT_FALSE(dlg.isVisible());
    // Closing hides the dialog but leaves it created.
    EXPECT_TRUE(dlg.IsCreated());
}

}  // namespace
}  // namespace brevik
