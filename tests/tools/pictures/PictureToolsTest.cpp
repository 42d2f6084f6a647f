// The picture tools as a user starts them: a row the gallery does not have
// is refused with the list of rows, and no picture is written.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

const QString kBin = QStringLiteral(TOOLS_BIN_DIR);

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ToolRun Start(const QString& program, const QStringList& args, const QString& folder = {})
{
    QProcess process;
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.setProcessEnvironment([] {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }());
    process.start(kBin + QLatin1Char('/') + program, args);
    ToolRun run;
    if (!process.waitForFinished(240000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

}  // namespace

TEST(GalleryTool, AnUnknownRowIsRefusedWithTheRowsThatExist)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString png = folder.filePath(QStringLiteral("row.png"));
    const ToolRun run = Start(QStringLiteral("gallery"), {QStringLiteral("--only"), QStringLiteral("knobs"),
                                                      QStringLiteral("--png"), png});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_FALSE(QFileInfo::exists(png));
    EXPECT_TRUE(run.err.contains(QStringLiteral("knobs"))) << run.err.toStdString();
    for (const char* row : {"small", "buttons", "kits", "panel", "brevik", "graph", "curves"})
        EXPECT_TRUE(run.err.contains(QLatin1String(row))) << row << ": " << run.err.toStdString();
}
