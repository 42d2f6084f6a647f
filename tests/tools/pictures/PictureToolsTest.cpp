// The picture tools as a user starts them: a row the gallery does not have
// is refused with the list of rows, and no picture is written; each tool
// answers --help with its usage and refuses an option it does not know.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "support/ToolRun.h"

namespace {

const QString kBin = QStringLiteral(TOOLS_BIN_DIR);

}  // namespace

TEST(GalleryTool, AnUnknownRowIsRefusedWithTheRowsThatExist)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString png = folder.filePath(QStringLiteral("row.png"));
    const testsupport::ToolRun run = testsupport::RunTool(
        kBin + QStringLiteral("/gallery"), {QStringLiteral("--only"), QStringLiteral("knobs"), QStringLiteral("--png"), png});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_FALSE(QFileInfo::exists(png));
    EXPECT_TRUE(run.err.contains(QStringLiteral("knobs"))) << run.err.toStdString();
    for (const char* row : {"small", "buttons", "kits", "panel", "brevik", "graph", "curves"})
        EXPECT_TRUE(run.err.contains(QLatin1String(row))) << row << ": " << run.err.toStdString();
}

TEST(PictureTools, HelpPrintsTheUsageAndAnUnknownOptionIsRefused)
{
    testsupport::ExpectHelpAndRefusal(kBin + QStringLiteral("/gallery"), QStringLiteral("usage: gallery"));
    testsupport::ExpectHelpAndRefusal(kBin + QStringLiteral("/shots"), QStringLiteral("usage: shots"));
}
