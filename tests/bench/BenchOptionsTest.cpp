// The benchmark programs and the start-up timing as a user starts them: each
// answers --help with its usage on standard output and refuses an option it
// does not know, before it measures anything.
#include <gtest/gtest.h>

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
