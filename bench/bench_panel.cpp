// A front panel's first update against the model chooser's: building the
// form, the first update and the first paint into an off-screen image. The
// 12-strip Tarvo panel is the largest; its time over the chooser's is the
// figure to watch (goal: under 3x).
//
// The Google Benchmark runs report each of the three apart. The verdict is
// measured after them: the Tarvo panel's first update and the chooser's in
// turn, pair after pair, in the user-interface thread's CPU time, and the
// goal judged on the median of the pairs' ratios with its interval, by the
// rule all the benchmarks share (bench/PairedVerdict.h): met, missed, or
// too noisy to tell when the goal lies inside the interval.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/PairedVerdict.h"
#include "bench/WidgetBenchMain.h"
#include "corvane/app/CorvaneView.h"
#include "corvane/controls/ShellDocument.h"
#include "corvane/panels/FaceViews.h"

using namespace corvane;

namespace {

// Creates the view over a fresh document, runs its first update and paints
// it once, whole, into an image of its own size. False when the view could
// not be made.
template <class Make>
bool OneFirstUpdate(Make make)
{
    CShellDocument document;
    document.OnNewDocument();
    std::unique_ptr<platform::CFormView> view = make();
    view->SetDocument(&document);
    if (!view->Create())
        return false;
    view->resize(view->Template().PixelSize());
    view->OnInitialUpdate();
    QImage image(view->size(), QImage::Format_RGB32);
    view->render(&image);
    benchmark::DoNotOptimize(image.constBits());
    return true;
}

template <class Make>
void FirstUpdate(benchmark::State& state, Make make)
{
    for (auto _ : state)
        if (!OneFirstUpdate(make)) {
            state.SkipWithError("view not created");
            return;
        }
}

std::unique_ptr<platform::CFormView> MakeChooser()
{
    return std::make_unique<CCorvaneView>();
}

std::unique_ptr<platform::CFormView> MakeTarvo()
{
    return MakeFacePanel(ModelId::Tarvo);
}

void BM_ChooserFirstUpdate(benchmark::State& state)
{
    FirstUpdate(state, MakeChooser);
}

void BM_TarvoPanelFirstUpdate(benchmark::State& state)
{
    FirstUpdate(state, MakeTarvo);
}

void BM_WenroPanelFirstUpdate(benchmark::State& state)
{
    FirstUpdate(state, [] { return MakeFacePanel(ModelId::Wenro); });
}

// The Tarvo panel's first update may take less than this many times the
// chooser's.
constexpr double kGoalRatio = 3.0;
// Pairs measured for the verdict, about a fiftieth of a second each.
constexpr int kPairs = 100;

// One first update's milliseconds, or -1 when the view could not be made.
template <class Make>
double TimedFirstUpdate(Make make)
{
    const double start = benchverdict::ThreadCpuMs();
    return OneFirstUpdate(make) ? benchverdict::ThreadCpuMs() - start : -1.0;
}

void MeasureAndJudge()
{
    using namespace benchverdict;
    std::printf("\nGoal: the Tarvo panel's first update takes under %.0fx the model chooser's (CPU time).\n",
                kGoalRatio);
    // Neither side's first first update counts: it sets up what all share.
    if (TimedFirstUpdate(MakeChooser) < 0 || TimedFirstUpdate(MakeTarvo) < 0) {
        std::printf("No verdict: the chooser or the Tarvo panel was not made.\n");
        return;
    }
    std::vector<double> tarvo, chooser;
    MeasureInTurn(kPairs, [] { return TimedFirstUpdate(MakeTarvo); }, [] { return TimedFirstUpdate(MakeChooser); },
                  tarvo, chooser);
    const MedianInterval ratio = MedianWithInterval(BalancedRatios(tarvo, chooser));
    const Outcome outcome = Judge(ratio, kGoalRatio);
    std::printf("The two in turn, %d pairs (user-interface thread CPU time, medians):\n", kPairs);
    std::printf("  Tarvo panel %.2f ms, chooser %.2f ms\n", MedianWithInterval(tarvo).median,
                MedianWithInterval(chooser).median);
    std::printf("  ratio %sx, interval %sx .. %sx (the median of %zu figures of two pairs each, %.1f%% sure\n"
                "  to hold the true median)\n",
                ShownBeside(ratio.median, kGoalRatio).c_str(), ShownBeside(ratio.lower, kGoalRatio).c_str(),
                ShownBeside(ratio.upper, kGoalRatio).c_str(), ratio.count, 100.0 * ratio.coverage);
    switch (outcome) {
    case Outcome::Met:
        std::printf("Goal met.\n");
        break;
    case Outcome::Missed:
        std::printf("GOAL MISSED.\n");
        break;
    case Outcome::TooNoisy:
        std::printf("Too noisy to tell: the goal lies inside the interval. Run again on a quiet machine.\n");
        break;
    }
}

}  // namespace

BENCHMARK(BM_ChooserFirstUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TarvoPanelFirstUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WenroPanelFirstUpdate)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv, MeasureAndJudge);
}
