// One drag step of an equaliser band on Brevik's response graph at the size
// the main view gives it (473 x 186 dialog units, 828 x 349 pixels): the
// mouse moves, the band follows (frequency, gain, handles and response),
// the channel's curve is summed again and the graph repainted into an
// image. Every mouse move of a drag costs this.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "bench/WidgetBenchMain.h"
#include "brevik/model/Audio_Data.h"
#include "brevik/ui/FStatic.h"

using namespace brevik;

namespace {

void SendMouse(QWidget& w, QEvent::Type type, QPoint p)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(p), QPointF(w.mapToGlobal(p)), button, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &event);
}

// Output 1 on its EQ tab with all six bands at work, band 3 grabbed.
struct Graph {
    CAudio_Data data;
    CFStatic graph;
    QImage image{828, 349, QImage::Format_RGB32};
    QPoint grab;

    Graph()
    {
        graph.resize(image.size());
        graph.AttachData(&data);
        graph.InitGraph();
        graph.SelectOutput(0);
        graph.SetDisplayMode(GRAPH_OUTPUT_EQ);
        CAudio_OutData& out = data.GetOutput(0);
        for (int b = 0; b < kBandsPerChannel; ++b) {
            CFilter& band = out.GetFilter(b);
            band.SetType(b % 3);
            band.SetFrequency(40 << b);
            band.SetGainIndex(kFlatGainIndex + 40 - 15 * b);
            band.SetFlat(false);
            band.SetBandwidthIndex(30 + 20 * b);
        }
        out.GetHighPass().SetFrequency(40);
        out.GetLowPass().SetFrequency(16000);
        const Rect& marker = out.GetFilter(2).GetBandHandle();
        grab = QPoint(marker.Center().x, marker.Center().y);
        SendMouse(graph, QEvent::MouseMove, grab);
        SendMouse(graph, QEvent::MouseButtonPress, grab);
    }
};

void BM_GraphBandDragStep(benchmark::State& state)
{
    Graph g;
    int step = 0;
    for (auto _ : state) {
        // Back and forth over about two octaves and 10 dB.
        step = (step + 1) % 48;
        const int dx = step < 24 ? step : 48 - step;
        SendMouse(g.graph, QEvent::MouseMove, g.grab + QPoint(dx * 6, -dx * 2));
        QPainter painter(&g.image);
        g.graph.Render(painter);
        painter.end();
        benchmark::DoNotOptimize(g.image.constBits());
    }
}
BENCHMARK(BM_GraphBandDragStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
