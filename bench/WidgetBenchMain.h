#pragma once
// The main function of a benchmark program that measures widgets: they need
// an application that outlives every widget, so it lives on main's stack
// rather than in a static torn down after Qt's own globals. Without a
// display named, widgets are drawn off-screen.
#include <benchmark/benchmark.h>

#include <QApplication>

inline int RunWidgetBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
