// The benchmark programs and the start-up timing as a user starts them: each
// answers --help with its usage on standard output and refuses an option it
// does not know, before it measures anything.
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

#include "support/ToolRun.h"

TEST(BenchOptions, StartupScript)
{
    testsupport::ExpectHelpAndRefusal(QStringLiteral(BENCH_SOURCE_DIR "/startup.sh"),
                                      QStringLiteral("usage: bench/startup.sh"));
}

// The programs built on Google Benchmark print the library's usage, which
// names its flags.
TEST(BenchOptions, BenchmarkPrograms)
{
#ifdef BENCH_PROGRAMS
    const QStringList programs = QStringLiteral(BENCH_PROGRAMS).split(u',', Qt::SkipEmptyParts);
    ASSERT_FALSE(programs.isEmpty());
    for (const QString& program : programs)
        testsupport::ExpectHelpAndRefusal(QStringLiteral(TOOLS_BIN_DIR "/") + program,
                                          QStringLiteral("--benchmark_filter"));
#else
    GTEST_SKIP() << "the benchmark programs are built with -DBUILD_BENCH=ON";
#endif
}

// The programs bench/startup.sh runs beside Corvane, each with its own usage.
TEST(BenchOptions, StartupTools)
{
#ifdef BENCH_TOOLS
    const QStringList tools = QStringLiteral(BENCH_TOOLS).split(u',', Qt::SkipEmptyParts);
    ASSERT_FALSE(tools.isEmpty());
    for (const QString& tool : tools)
        testsupport::ExpectHelpAndRefusal(QStringLiteral(TOOLS_BIN_DIR "/") + tool, QStringLiteral("usage: ") + tool);
#else
    GTEST_SKIP() << "the start-up tools are built with -DBUILD_BENCH=ON";
#endif
}

// The start-up timing's verdict: the pairs it reads, each in its own line,
// the first time over the second, each two lines in a row one figure. Taken
// one by one the first case's ratios lie on both sides of the goal; each two
// in a row make 1.2.
TEST(BenchOptions, RatioVerdictReadsPairs)
{
#ifdef BENCH_TOOLS
    struct Case {
        QByteArray pairs;
        QString line;  // what it prints
    };
    QByteArray slow, balanced;
    for (int i = 0; i < 20; ++i) {
        slow += "1000 500\n";
        balanced += i % 2 ? "80 100\n" : "180 100\n";
    }
    for (const Case& c : {Case{balanced, QStringLiteral("10 130 100 1.2 1.2 1.2 97.9 met\n")},
                          Case{slow, QStringLiteral("10 1000 500 2 2 2 97.9 missed\n")}}) {
        QProcess tool;
        tool.start(QStringLiteral(TOOLS_BIN_DIR "/ratio_verdict"), {QStringLiteral("1.5")});
        ASSERT_TRUE(tool.waitForStarted(60000));
        tool.write(c.pairs);
        tool.closeWriteChannel();
        ASSERT_TRUE(tool.waitForFinished(60000));
        EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
        EXPECT_EQ(QString::fromLatin1(tool.readAllStandardOutput()), c.line);
    }
    QProcess garbled;
    garbled.start(QStringLiteral(TOOLS_BIN_DIR "/ratio_verdict"), {QStringLiteral("1.5")});
    ASSERT_TRUE(garbled.waitForStarted(60000));
    garbled.write("100 80\n100 x\n");
    garbled.closeWriteChannel();
    ASSERT_TRUE(garbled.waitForFinished(60000));
    EXPECT_NE(garbled.exitCode(), 0);
    EXPECT_TRUE(garbled.readAllStandardError().contains("line 2"));
#else
    GTEST_SKIP() << "the start-up tools are built with -DBUILD_BENCH=ON";
#endif
}
