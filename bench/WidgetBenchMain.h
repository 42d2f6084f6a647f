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
#include <memory>
#include <vector>

namespace benchmain {

// The reporter the library would have made (--benchmark_format), told
// whether the benchmarks were run: the library reports their context only
// when it runs them, not when it only lists them (--benchmark_list_tests)
// or finds none that --benchmark_filter names.
class RunWatch : public benchmark::BenchmarkReporter {
public:
    bool Ran() const { return ran_; }

    bool ReportContext(const Context& context) override
    {
        ran_ = true;
        return shown_->ReportContext(context);
    }
    void ReportRuns(const std::vector<Run>& report) override { shown_->ReportRuns(report); }
    void Finalize() override { shown_->Finalize(); }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> shown_{benchmark::CreateDefaultDisplayReporter()};
    bool ran_ = false;
};

}  // namespace benchmain

// `afterRuns`, when given, runs after the benchmarks while the application
// still lives: a program that measures its verdict apart does it there, and
// only when the benchmarks were run: not when they were only listed, nor
// when the filter named none of them (the library says so on standard
// error, and the program ends as the library's own main does).
inline int RunWidgetBenchmarks(int argc, char** argv, const std::function<void()>& afterRuns = {})
{
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmain::RunWatch watch;
    benchmark::RunSpecifiedBenchmarks(&watch);
    benchmark::Shutdown();
    if (afterRuns && watch.Ran())
        afterRuns();
    return 0;
}
