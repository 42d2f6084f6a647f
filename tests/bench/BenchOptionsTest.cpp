// The benchmark programs and the start-up timing as a user starts them: each
// answers --help with its usage on standard output and refuses an option it
// does not know, before it measures anything.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "support/ToolRun.h"

TEST(BenchOptions, StartupScript)
{
    testsupport::ExpectHelpAndRefusal(QStringLiteral(BENCH_SOURCE_DIR "/startup.sh"),
                                      QStringLiteral("usage: bench/startup.sh"));
}

// The script that writes the response-math tests' reference magnitudes
// answers --help without SciPy, which only its table needs.
TEST(BenchOptions, ReferenceDataScript)
{
    testsupport::ExpectHelpAndRefusal(QStringLiteral(BENCH_SOURCE_DIR "/../tools/refdata/response_reference.py"),
                                      QStringLiteral("usage: response_reference.py"));
}

// A build folder that is not there is refused with the usage.
TEST(BenchOptions, StartupScriptRefusesAMissingBuildFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const testsupport::ToolRun run =
        testsupport::RunTool(QStringLiteral(BENCH_SOURCE_DIR "/startup.sh"), {QStringLiteral("nosuchdir")}, folder.path());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("startup.sh: no build folder nosuchdir\nusage: bench/startup.sh")))
        << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
}

// The script shows the ratio and its interval so that the verdict beside
// them can be read from them: a bound next to the goal keeps the digits that
// put it on its own side. The programs it times stand in as scripts that
// start and end at once, and the verdict's tool as one that gives the line
// of each case.
TEST(BenchOptions, StartupScriptShowsTheVerdictInItsNumbers)
{
    struct Case {
        const char* judged;  // the line the verdict's tool prints
        const char* interval;
        const char* ratio;
    };
    const Case cases[] = {
        {"15 1000 700 1.4 1.2 1.4996 95.7 met", "1.20 .. 1.4996", "1.40"},
        {"15 1000 700 1.4999 1.4996 1.7 95.7 noisy", "1.4996 .. 1.70", "1.4999"},
        {"15 1000 700 1.5 1.5 1.53 95.7 missed", "1.50 .. 1.53", "1.50"},
        {"15 1000 700 1.52 1.50004 1.53 95.7 missed", "1.50 .. 1.53", "1.52"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.judged);
        QTemporaryDir build;
        ASSERT_TRUE(build.isValid());
        ASSERT_TRUE(QDir(build.path()).mkdir(QStringLiteral("bin")));
        const auto script = [&build](const char* name, const QByteArray& body) {
            QFile file(build.path() + QStringLiteral("/bin/") + QLatin1String(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("#!/bin/sh\n" + body);
            file.close();
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        };
        script("corvane", "exit 0\n");
        script("startup_baseline", "exit 0\n");
        script("ratio_verdict", QByteArray("cat >/dev/null\necho '") + c.judged + "'\n");
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":stand-in"));  // answers: the stand-ins never ask it
        run.setProcessEnvironment(env);
        run.start(QStringLiteral(BENCH_SOURCE_DIR "/startup.sh"), {build.path(), QStringLiteral("4")});
        ASSERT_TRUE(run.waitForFinished(120000));
        EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
        const QString out = QString::fromLatin1(run.readAllStandardOutput());
        EXPECT_TRUE(out.contains(QStringLiteral("  interval  ") + QLatin1String(c.interval) + QStringLiteral("  (")))
            << out.toStdString();
        EXPECT_TRUE(out.contains(QStringLiteral("  ratio     ") + QStringLiteral("%1").arg(QLatin1String(c.ratio), 10)))
            << out.toStdString();
    }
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

// Listing the benchmarks, or a filter that names none of them, measures
// nothing: neither the library's runs nor the verdict measured after them.
TEST(BenchOptions, ListingOrFindingNothingMeasuresNothing)
{
#ifdef BENCH_PROGRAMS
    const QStringList programs = QStringLiteral(BENCH_PROGRAMS).split(u',', Qt::SkipEmptyParts);
    ASSERT_FALSE(programs.isEmpty());
    for (const QString& program : programs) {
        SCOPED_TRACE(program.toStdString());
        const QString path = QStringLiteral(TOOLS_BIN_DIR "/") + program;
        // Bounded well below a measurement, which takes minutes.
        const testsupport::ToolRun listed = testsupport::RunTool(path, {QStringLiteral("--benchmark_list_tests")}, {}, 60000);
        EXPECT_EQ(listed.exitCode, 0) << listed.err.toStdString();
        EXPECT_TRUE(listed.out.startsWith(QStringLiteral("BM_"))) << listed.out.toStdString();
        EXPECT_FALSE(listed.out.contains(QStringLiteral("Goal"))) << listed.out.toStdString();
        EXPECT_FALSE(listed.out.contains(QStringLiteral("Iterations"))) << listed.out.toStdString();

        const testsupport::ToolRun none =
            testsupport::RunTool(path, {QStringLiteral("--benchmark_filter=NoSuchBenchmark")}, {}, 60000);
        EXPECT_GE(none.exitCode, 0) << none.out.toStdString();
        EXPECT_TRUE(none.err.contains(QStringLiteral("NoSuchBenchmark"))) << none.err.toStdString();
        EXPECT_TRUE(none.out.isEmpty()) << none.out.toStdString();
    }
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
    QByteArray slow, balanced, justUnder;
    for (int i = 0; i < 20; ++i) {
        slow += "1000 500\n";
        balanced += i % 2 ? "80 100\n" : "180 100\n";
        justUnder += "14999996 10000000\n";
    }
    // Six digits would show the last case's ratio as 1.5 beside "met".
    for (const Case& c : {Case{balanced, QStringLiteral("10 130 100 1.2 1.2 1.2 97.9 met\n")},
                          Case{slow, QStringLiteral("10 1000 500 2 2 2 97.9 missed\n")},
                          Case{justUnder, QStringLiteral("10 1.5e+07 1e+07 1.4999996 1.4999996 1.4999996 97.9 met\n")}}) {
        QProcess tool;
        tool.start(QStringLiteral(TOOLS_BIN_DIR "/ratio_verdict"), {QStringLiteral("1.5")});
        ASSERT_TRUE(tool.waitForStarted(60000));
        tool.write(c.pairs);
        tool.closeWriteChannel();
        ASSERT_TRUE(tool.waitForFinished(60000));
        EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
        EXPECT_EQ(tool.readAllStandardOutput().toStdString(), c.line.toStdString());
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
