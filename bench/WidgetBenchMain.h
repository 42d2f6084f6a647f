#pragma once
// The main function of a benchmark program that measures widgets: they need
// an application that outlives every widget, so it lives on main's stack
// rather than in a static torn down after Qt's own globals. Without a
// display named, widgets are drawn off-screen.
//
// The benchmark library reads its flags first and answers --help itself (its
// usage on standard output, then the program ends, before any window is
// made); Qt takes its own options when the application is made, and an
// argument neither knows is refused on standard error.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <functional>

// `afterRuns`, when given, runs after the benchmarks while the application
// still lives: a program that measures its verdict apart does it there.
inline int RunWidgetBenchmarks(int argc, char** argv, const std::function<void()>& afterRuns = {})
{
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (afterRuns)
        afterRuns();
    return 0;
}
