#include "corvane/panels/ProgramFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "corvane/model/CorvaneDoc.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/UiMessages.h"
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

// Storing over a file replaces it once the user says yes; the bank loads
// back into the document.
TEST(ProgramFilesTest, OverwriteAndLoadBack)
{
    Bench b;
    const QString bank = b.In(QStringLiteral("bank.dat"));
    b.doc.GetPrograms()[3].programName = "First";
    b.dialogs.answers = {bank, bank, bank};
    b.boxes.answer = platform::IDYES;
    ASSERT_TRUE(b.files.StoreAllProgramsFile());
    EXPECT_TRUE(b.boxes.shown.empty());
    b.doc.GetPrograms()[3].programName = "Second";
    ASSERT_TRUE(b.files.StoreAllProgramsFile());
    ASSERT_EQ(b.boxes.shown.size(), 1u);
    EXPECT_EQ(b.boxes.shown[0].text, platform::ReplaceQuestion(bank));
    b.doc.GetPrograms()[3].programName = "Edited";
    ASSERT_TRUE(b.files.LoadAllProgramsFile());
    EXPECT_EQ(b.doc.GetPrograms()[3].programName, "Second");
    EXPECT_EQ(b.boxes.shown.size(), 1u);
}

// A stored file's name gets ".dia" (".dat") unless it holds that text
// somewhere, in this case; the file written is the one the dialog starts at
// next time.
TEST(ProgramFilesTest, AStoredNameGetsItsSuffixUnlessItHoldsIt)
{
    struct Case {
        const char* chosen;
        bool bank;
        const char* written;
    } cases[] = {
        {"x", false, "x.dia"},
        {"x.DIA", false, "x.DIA.dia"},
        {"live.txt", false, "live.txt.dia"},
        {"a.dia.txt", false, "a.dia.txt"},
        {"live.dia", false, "live.dia"},
        {"x.dat", false, "x.dat.dia"},
        {"bank", true, "bank.dat"},
        {"bank.DAT", true, "bank.DAT.dat"},
        {"b.dat.old", true, "b.dat.old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        Bench b;
        b.dialogs.answers = {b.In(QString::fromLatin1(c.chosen))};
        ASSERT_TRUE(c.bank ? b.files.StoreAllProgramsFile() : b.files.StoreProgramFile());
        const QString written = b.In(QString::fromLatin1(c.written));
        EXPECT_TRUE(QFileInfo(written).isFile());
        EXPECT_EQ(QDir(b.files.MusicFolder()).entryList(QDir::Files), QStringList{QString::fromLatin1(c.written)});
        EXPECT_EQ(c.bank ? b.files.BankStorePath() : b.files.LiveSettingsPath(), written);
        EXPECT_FALSE(b.dialogs.requests.back().asksBeforeReplacing);
    }
}

// The question before replacing is about the file that will be written:
// none for "x.DIA" standing there (x.DIA.dia is written), one about
// x.DIA.dia once that exists. No shows the dialog again at the chosen name
// and writes nothing.
TEST(ProgramFilesTest, TheReplaceQuestionIsAboutTheFileWritten)
{
    Bench b;
    QDir().mkpath(b.files.MusicFolder());
    const QString chosen = b.In(QStringLiteral("x.DIA"));
    const QString written = b.In(QStringLiteral("x.DIA.dia"));
    {
        QFile other(chosen);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        ASSERT_EQ(other.write("\x01\x02\x03", 3), 3);
    }
    b.dialogs.answers = {chosen};
    ASSERT_TRUE(b.files.StoreProgramFile());
    EXPECT_TRUE(b.boxes.shown.empty());
    EXPECT_EQ(testsupport::ReadFileBytes(chosen.toStdString()), testsupport::B({1, 2, 3}));
    const testsupport::Bytes stored = testsupport::ReadFileBytes(written.toStdString());

    b.doc.GetSettings().GetOutput(0)->gain = 7;
    b.boxes.answer = platform::IDNO;
    b.dialogs.answers = {chosen, QString()};
    EXPECT_FALSE(b.files.StoreProgramFile());
    ASSERT_EQ(b.boxes.shown.size(), 1u);
    EXPECT_EQ(b.boxes.shown[0].text, platform::ReplaceQuestion(written));
    EXPECT_TRUE(b.boxes.shown[0].text.contains(QStringLiteral("x.DIA.dia")));
    ASSERT_EQ(b.dialogs.requests.size(), 3u);
    EXPECT_EQ(b.dialogs.requests[2].startPath, chosen);
    EXPECT_EQ(testsupport::ReadFileBytes(written.toStdString()), stored);

    b.boxes.answer = platform::IDYES;
    b.dialogs.answers = {chosen};
    ASSERT_TRUE(b.files.StoreProgramFile());
    EXPECT_EQ(b.boxes.shown.size(), 2u);
    EXPECT_NE(testsupport::ReadFileBytes(written.toStdString()), stored);
    EXPECT_EQ(testsupport::ReadFileBytes(chosen.toStdString()), testsupport::B({1, 2, 3}));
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
        b.boxes.answer = platform::IDYES;  // replace the old file
        EXPECT_FALSE(b.files.StoreAllProgramsFile());
        QFile::setPermissions(b.files.MusicFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_FALSE(b.boxes.shown.empty());
        EXPECT_EQ(b.boxes.shown.back().text, kTextMusicFileWriteError);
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
