// A front panel's first update against the model chooser's, measured side by
// side in one run: building the form, the first update and the first paint
// into an off-screen image. The 12-strip Tarvo panel is the largest; its
// time over the chooser's is the figure to watch (goal: under 3x), and the
// program ends by saying whether the goal was met.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/WidgetBenchMain.h"
#include "corvane/app/CorvaneView.h"
#include "corvane/controls/ShellDocument.h"
#include "corvane/panels/FaceViews.h"

using namespace corvane;

namespace {

// Creates the view over a fresh document, runs its first update and paints
// it once, whole, into an image of its own size.
template <class Make>
void FirstUpdate(benchmark::State& state, Make make)
{
    for (auto _ : state) {
        CShellDocument document;
        document.OnNewDocument();
        std::unique_ptr<platform::CFormView> view = make();
        view->SetDocument(&document);
        if (!view->Create()) {
            state.SkipWithError("view not created");
            return;
        }
        view->resize(view->Template().PixelSize());
        view->OnInitialUpdate();
        QImage image(view->size(), QImage::Format_RGB32);
        view->render(&image);
        benchmark::DoNotOptimize(image.constBits());
        view.reset();
    }
}

void BM_ChooserFirstUpdate(benchmark::State& state)
{
    FirstUpdate(state, [] { return std::make_unique<CCorvaneView>(); });
}

void BM_TarvoPanelFirstUpdate(benchmark::State& state)
{
    FirstUpdate(state, [] { return MakeFacePanel(ModelId::Tarvo); });
}

void BM_WenroPanelFirstUpdate(benchmark::State& state)
{
    FirstUpdate(state, [] { return MakeFacePanel(ModelId::Wenro); });
}

// The Tarvo panel's first update may take less than this many times the
// chooser's.
constexpr double kGoalRatio = 3.0;

// The console report, keeping each benchmark's CPU times per iteration for
// the verdict.
class VerdictReporter : public benchmark::ConsoleReporter {
public:
    // In colour on a terminal only, as the library's own report.
    VerdictReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times_[run.benchmark_name()].push_back(run.GetAdjustedCPUTime());
        ConsoleReporter::ReportRuns(runs);
    }

    // The median of the benchmark's times (of its repetitions), or a
    // negative number when it did not run.
    double Median(const std::string& name) const
    {
        const auto found = times_.find(name);
        if (found == times_.end() || found->second.empty())
            return -1.0;
        std::vector<double> times = found->second;
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }

private:
    std::map<std::string, std::vector<double>> times_;
};

void PrintVerdict(const VerdictReporter& results)
{
    const double chooser = results.Median("BM_ChooserFirstUpdate");
    const double tarvo = results.Median("BM_TarvoPanelFirstUpdate");
    std::printf("\nGoal: the Tarvo panel's first update takes under %.0fx the model chooser's (CPU time).\n",
                kGoalRatio);
    if (chooser <= 0.0 || tarvo < 0.0) {
        std::printf("No verdict: the chooser and the Tarvo panel must both run.\n");
        return;
    }
    const double ratio = tarvo / chooser;
    std::printf("Tarvo panel %.2f ms, chooser %.2f ms: %.2fx. %s\n", tarvo, chooser, ratio,
                ratio < kGoalRatio ? "Goal met." : "GOAL MISSED.");
}

}  // namespace

BENCHMARK(BM_ChooserFirstUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TarvoPanelFirstUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WenroPanelFirstUpdate)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    VerdictReporter results;
    const int status = RunWidgetBenchmarks(argc, argv, &results);
    if (status == 0)
        PrintVerdict(results);
    return status;
}
