// A front panel's first update against the model chooser's, measured side by
// side in one run: building the form, the first update and the first paint
// into an off-screen image. The 12-strip Tarvo panel is the largest; its
// time over the chooser's is the figure to watch (goal: under 3x).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <memory>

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

}  // namespace

BENCHMARK(BM_ChooserFirstUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TarvoPanelFirstUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WenroPanelFirstUpdate)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
