// What a new user meets first: the main window's title, the name a saved
// file gets, and what a file that is not a ".dia" does.
#include <QFile>
#include <QGuiApplication>
#include <QWindow>
#include <random>

#include "corvane/controls/ShellDocument.h"
#include "corvane/model/CommandIds.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "tests/corvane/app/ShellFixture.h"

using namespace corvane;
using shelltest::ShellFixture;

namespace {

// The title as the window system shows it: Qt's window-system plugins
// append the application's display name to a title that does not already
// end with it.
QString ShownTitle(const QWidget& window)
{
    // An empty display name leaves the title as it is, and so does a title that already ends with
    // the name; otherwise the name is added after a dash, so with the name "Corvane" the title
    // "[Tarvo]" would be shown as "[Tarvo] — Corvane".
    const QString name = QGuiApplication::applicationDisplayName();
    const QString title = window.windowTitle();
    return name.isEmpty() || title.endsWith(name) ? title : title + QStringLiteral(" \u2014 ") + name;
}

using ShellTitle = ShellFixture;

TEST_F(ShellTitle, NamesTheProgramOnceBeforeTheShownModel)
{
    // ShownTitle reads the display name, so it has to be set before the frame gets its first
    // title.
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
    // The caption comes from the program, not from the text passed in.
    platform::AfxMessageBox(QStringLiteral("MusicFile read Error"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Corvane"));
}

using ShellFileNames = ShellFixture;

TEST_F(ShellFileNames, ANameTypedWithoutSuffixIsSavedAsADiaTheOpenDialogLists)
{
    Start();
    GetCorvaneDoc(Frame()->GetActiveDocument())->GetSettings().GetOutput(1)->gain = 33;
    {
        platform::ScriptedFileDialogs dialogs;
        // The answer has no suffix, so the save path must add ".dia" itself.
        dialogs.answers = {QDir(Work()).filePath(QStringLiteral("live"))};
        platform::SendMessage(Frame(), platform::WM_COMMAND, platform::CommandWParam(platform::ID_FILE_SAVE, 0), 0);
        ASSERT_EQ(dialogs.requests.size(), 1u);
    }
    const QString saved = QDir(Work()).filePath(QStringLiteral("live.dia"));
    // Only "live.dia" exists and no file without the suffix was written, so the suffix was added
    // before writing and not by renaming afterwards.
    EXPECT_EQ(QDir(Work()).entryList({QStringLiteral("*.dia")}, QDir::Files), QStringList{QStringLiteral("live.dia")});
    EXPECT_FALSE(QFile::exists(QDir(Work()).filePath(QStringLiteral("live"))));
    EXPECT_EQ(Frame()->GetActiveDocument()->GetPathName(), saved);
    EXPECT_EQ(Frame()->GetActiveDocument()->GetTitle(), QStringLiteral("live.dia"));
    ASSERT_EQ(app_->GetRecentFileList()->Count(), 1);
    EXPECT_EQ((*app_->GetRecentFileList())[0], saved);
    CCorvaneDoc reread;
    ASSERT_TRUE(reread.LoadLiveSettingsFile(saved));
    EXPECT_EQ(reread.GetSettings().GetOutput(1)->gain, 33);
}

using ShellForeignFiles = ShellFixture;

TEST_F(ShellForeignFiles, AreRefusedAndStayOffTheRecentList)
{
    CCorvaneDoc stored;
    // A valid stored document with one extra byte is refused as well, so a valid prefix is not
    // enough for a load to succeed.
    platform::Bytes longer = stored.StoreLiveSettings();
    longer.push_back(0);
    // The fixed seed makes the 100 KiB of noise the same on every run.
    std::mt19937 rng(7);
    platform::Bytes noise(100 * 1024);
    for (std::uint8_t& b : noise)
        b = static_cast<std::uint8_t>(rng());
    const struct {
        const char* name;
        platform::Bytes bytes;
    } files[] = {{"noise.dia", noise}, {"longer.dia", longer}};

    Start();
    platform::CDocument* before = Frame()->GetActiveDocument();
    platform::ScopedRecordingMessageBoxes boxes;
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const QString path = QDir(Work()).filePath(QString::fromLatin1(f.name));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(reinterpret_cast<const char*>(f.bytes.data()), static_cast<qint64>(f.bytes.size()));
        }
        platform::ScriptedFileDialogs dialogs;
        dialogs.answers = {path};
        platform::SendMessage(Frame(), platform::WM_COMMAND, platform::CommandWParam(platform::ID_FILE_OPEN, 0), 0);
        Settle();
        // Each refused file leaves the document shown before and adds nothing to the recent list.
        EXPECT_EQ(Frame()->GetActiveDocument(), before);
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_EQ(boxes.shown.back().text, QStringLiteral("MusicFile read Error"));
        EXPECT_EQ(app_->GetRecentFileList()->Count(), 0);
    }
    // Exactly one box for each of the two files.
    EXPECT_EQ(boxes.shown.size(), 2u);
}

}  // namespace
