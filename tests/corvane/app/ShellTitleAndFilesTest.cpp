// What a new user meets first: the main window's title, the name a saved
// file gets, and what a file that is not a ".dia" does.
#include <QGuiApplication>
#include <QWindow>

#include "ShellFixture.h"
#include "corvane/model/CommandIds.h"
#include "platform/ui/MessageBoxes.h"

using namespace corvane;
using shelltest::ShellFixture;

namespace {

// The title as the window system shows it: Qt's window-system plugins
// append the application's display name to a title that does not already
// end with it.
QString ShownTitle(const QWidget& window)
{
    const QString name = QGuiApplication::applicationDisplayName();
    const QString title = window.windowTitle();
    return name.isEmpty() || title.endsWith(name) ? title : title + QStringLiteral(" \u2014 ") + name;
}

using ShellTitle = ShellFixture;

TEST_F(ShellTitle, NamesTheProgramOnceBeforeTheShownModel)
{
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Corvane"));  // as the program's main does
    Start();
    EXPECT_EQ(ShownTitle(*Frame()), QStringLiteral("Corvane - [Corvane1]"));
    platform::PostMessage(Frame(), platform::WM_COMMAND, platform::CommandWParam(ID_OPEN_TARVO, 0), 0);
    Settle();
    EXPECT_EQ(ShownTitle(*Frame()), QStringLiteral("Corvane - [Tarvo]"));
    ASSERT_NE(Frame()->windowHandle(), nullptr);
    EXPECT_EQ(Frame()->windowHandle()->title(), QStringLiteral("Corvane - [Tarvo]"));

    // Message boxes still carry the program's name.
    platform::ScopedRecordingMessageBoxes boxes;
    platform::AfxMessageBox(QStringLiteral("MusicFile read Error"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Corvane"));
}

}  // namespace
