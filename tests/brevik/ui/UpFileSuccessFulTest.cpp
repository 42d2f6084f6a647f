// The read-back notice: its text, its place, and OK hiding it for the next
// showing.
#include <QAbstractButton>
#include <QLabel>
#include <gtest/gtest.h>

#include "brevik/ui/UpFileSuccessFul.h"
#include "support/EventLoop.h"

namespace brevik {
namespace {

TEST(UpFileSuccessFul, TellsTheReadBackSucceededAtItsPlaceUntilOk)
{
    CUpFileSuccessFul dlg;
    // Create builds the dialog hidden; showing it is a separate step.
    ASSERT_TRUE(dlg.Create());
    EXPECT_FALSE(dlg.isVisible());
    dlg.ShowWindow(platform::SW_SHOWNA);
    // Showing finishes through the event loop, so the test pumps until the dialog is visible.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return dlg.isVisible(); }));

    EXPECT_EQ(dlg.windowTitle(), "UpSuccessFul");
    EXPECT_EQ(dlg.pos(), QPoint(300, 220));
    QStringList texts;
    for (const QLabel* label : dlg.findChildren<QLabel*>())
        if (label->isVisible())
            texts << label->text();
    // Only visible labels are gathered, and only the one notice text is shown.
    EXPECT_EQ(texts, QStringList({"UpFileSuccessFul"}));

    // Both OK and Cancel hide the dialog but keep it created, so it can be shown again on each
    // pass of the loop.
    for (int button : {platform::IDOK, platform::IDCANCEL}) {
        dlg.ShowWindow(platform::SW_SHOWNA);
        qobject_cast<QAbstractButton*>(dlg.GetDlgItem(button))->click();
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_TRUE(dlg.IsCreated());
    }
}

}  // namespace
}  // namespace brevik
