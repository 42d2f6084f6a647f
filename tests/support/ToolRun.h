#pragma once
// A developer program (a tool or a benchmark) run as a user starts it, on the
// offscreen platform, and the check every one of them passes: --help prints
// its usage on standard output and succeeds, an option it does not know is
// refused on standard error, and neither writes anything.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

struct ToolRun {
    int exitCode = -1;  // -1: it crashed or did not end in time
    QString out;
    QString err;
};

// Runs `program` with `args` in `folder` (the current one when empty) and
// waits for it to end.
inline ToolRun RunTool(const QString& program, const QStringList& args, const QString& folder = {},
                       int timeoutMs = 240000)
{
    QProcess process;
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(program, args);
    ToolRun run;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// --help answers with a usage that contains `usage` on standard output and
// exit status 0; an unknown option is named on standard error with a non-zero
// status. Both run in an empty folder, which stays empty.
inline void ExpectHelpAndRefusal(const QString& program, const QString& usage)
{
    SCOPED_TRACE(program.toStdString());
    for (const QString& option : {QStringLiteral("--help"), QStringLiteral("--no-such-option")}) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        // Bounded well below a real run: a program that took the option for
        // something else would still be at work.
        const ToolRun run = RunTool(program, {option}, folder.path(), 60000);
        if (option == QStringLiteral("--help")) {
            EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
            EXPECT_TRUE(run.out.contains(usage)) << run.out.toStdString();
        } else {
            EXPECT_GT(run.exitCode, 0) << run.out.toStdString();
            EXPECT_TRUE(run.err.contains(option)) << run.err.toStdString();
        }
        EXPECT_TRUE(QDir(folder.path()).isEmpty()) << "after " << option.toStdString() << ": "
                                                    << QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).join(u' ').toStdString();
    }
}

}  // namespace testsupport
