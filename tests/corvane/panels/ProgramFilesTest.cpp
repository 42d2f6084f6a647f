#include "corvane/panels/ProgramFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "corvane/model/CorvaneDoc.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "support/TestSupport.h"

using namespace corvane;

namespace {

struct Bench {
    Bench() : files(doc) { files.OnFirstUpdate(root); }
    ~Bench() { QDir(root).removeRecursively(); }
    QString In(const QString& name) const { return QDir(files.MusicFolder()).filePath(name); }

    QString root = QString::fromStdString(testsupport::MakeTempDir());
    CCorvaneDoc doc;
    CProgramFiles files;
    platform::ScriptedFileDialogs dialogs;
    platform::ScopedRecordingMessageBoxes boxes;
};

// Whether a file can be created in a folder (not when it is read-only,
// unless the tests run with rights that ignore that).
bool Writable(const QString& folder)
{
    QFile probe(QDir(folder).filePath(QStringLiteral("probe")));
    const bool ok = probe.open(QIODevice::WriteOnly);
    probe.remove();
    return ok;
}

}  // namespace

// The first store makes "MusicFile" and starts the dialog there; a name
// without suffix gets it; the default files have their known sizes; the
// next dialog starts at the file chosen before.
TEST(ProgramFilesTest, StoresDefaultFilesInMusicFile)
{
    Bench b;
    EXPECT_FALSE(QFileInfo::exists(b.files.MusicFolder()));
    b.dialogs.answers = {b.In(QStringLiteral("live")), b.In(QStringLiteral("bank"))};
    ASSERT_TRUE(b.files.StoreProgramFile());
    ASSERT_TRUE(b.files.StoreAllProgramsFile());
    EXPECT_TRUE(QFileInfo(b.files.MusicFolder()).isDir());
    ASSERT_EQ(b.dialogs.requests.size(), 2u);
    EXPECT_EQ(b.dialogs.requests[0].startPath, b.In(QStringLiteral("*.dia")));
    EXPECT_EQ(b.dialogs.requests[1].startPath, b.In(QStringLiteral("*.dat")));
    EXPECT_EQ(QFileInfo(b.In(QStringLiteral("live.dia"))).size(), 1440);
    EXPECT_EQ(QFileInfo(b.In(QStringLiteral("bank.dat"))).size(), 24630);
    EXPECT_EQ(b.files.LiveSettingsPath(), b.In(QStringLiteral("live.dia")));
    EXPECT_EQ(b.files.BankLoadPath(), b.In(QStringLiteral("*.dat")));
    EXPECT_TRUE(b.boxes.shown.empty());

    // Cancel touches nothing.
    EXPECT_FALSE(b.files.StoreProgramFile());
    EXPECT_EQ(b.dialogs.requests.back().startPath, b.In(QStringLiteral("live.dia")));
    EXPECT_TRUE(b.boxes.shown.empty());
}

// Storing over a file replaces it; the bank loads back into the document.
TEST(ProgramFilesTest, OverwriteAndLoadBack)
{
    Bench b;
    const QString bank = b.In(QStringLiteral("bank.dat"));
    b.doc.GetPrograms()[3].programName = "First";
    b.dialogs.answers = {bank, bank, bank};
    ASSERT_TRUE(b.files.StoreAllProgramsFile());
    b.doc.GetPrograms()[3].programName = "Second";
    ASSERT_TRUE(b.files.StoreAllProgramsFile());
    b.doc.GetPrograms()[3].programName = "Edited";
    ASSERT_TRUE(b.files.LoadAllProgramsFile());
    EXPECT_EQ(b.doc.GetPrograms()[3].programName, "Second");
    EXPECT_TRUE(b.boxes.shown.empty());
}

// A store that cannot write says "MusicFile Write Error" and leaves the old
// file as it was.
TEST(ProgramFilesTest, FailedWriteKeepsTheOldFile)
{
    struct Case {
        const char* what;
        bool readOnlyFolder;
    } cases[] = {{"read-only folder", true}, {"a folder in the way", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench b;
        const QString bank = b.In(QStringLiteral("bank.dat"));
        b.dialogs.answers = {bank};
        ASSERT_TRUE(b.files.StoreAllProgramsFile());
        const testsupport::Bytes old = testsupport::ReadFileBytes(bank.toStdString());
        QString target = bank;
        if (c.readOnlyFolder) {
            QFile::setPermissions(b.files.MusicFolder(), QFile::ReadOwner | QFile::ExeOwner);
            if (Writable(b.files.MusicFolder())) {
                QFile::setPermissions(b.files.MusicFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                continue;  // these rights write anyway
            }
        } else {
            target = b.In(QStringLiteral("sub.dat"));
            QDir().mkpath(target);
        }
        b.doc.GetPrograms()[0].programName = "New";
        b.dialogs.answers = {target};
        EXPECT_FALSE(b.files.StoreAllProgramsFile());
        QFile::setPermissions(b.files.MusicFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_EQ(b.boxes.shown.size(), 1u);
        EXPECT_EQ(b.boxes.shown[0].text, kTextMusicFileWriteError);
        EXPECT_EQ(testsupport::ReadFileBytes(bank.toStdString()), old);
    }
}

// A bank that is short or has bytes left over says "MusicFile read Error"
// and changes nothing.
TEST(ProgramFilesTest, BadBankChangesNothing)
{
    for (int delta : {-1, -5000, 1}) {
        SCOPED_TRACE(delta);
        Bench b;
        testsupport::Bytes bytes = b.doc.StorePrograms();
        bytes.resize(static_cast<std::size_t>(static_cast<int>(bytes.size()) + delta), 0);
        QDir().mkpath(b.files.MusicFolder());
        const QString bank = b.In(QStringLiteral("bad.dat"));
        QFile file(bank);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        file.close();
        b.doc.GetPrograms()[0].programName = "Kept";
        const CCorvaneDoc::ProgramBank before = b.doc.GetPrograms();
        b.dialogs.answers = {bank};
        EXPECT_FALSE(b.files.LoadAllProgramsFile());
        EXPECT_EQ(b.doc.GetPrograms(), before);
        ASSERT_EQ(b.boxes.shown.size(), 1u);
        EXPECT_EQ(b.boxes.shown[0].text, kTextMusicFileReadError);
    }
}
