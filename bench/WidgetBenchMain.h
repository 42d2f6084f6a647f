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

// `display`, when given, shows the results in place of the library's console
// report (a program that judges its results after the run keeps them so).
inline int RunWidgetBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter* display = nullptr)
{
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (display)
        benchmark::RunSpecifiedBenchmarks(display);
    else
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
