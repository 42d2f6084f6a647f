// One drag step of a band on the curve display of a 12-channel panel (the
// Tarvo panel's 908 x 328 curve area): the pointer moves, the band's marker,
// handles and response are recomputed, the channel re-totalled and the EQ
// view with all twelve curves repainted into the off-screen image. Every
// mouse move of a drag costs this, so it must stay well under a frame.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/WidgetBenchMain.h"
#include "corvane/controls/DrawMap.h"
#include "corvane/model/ChInData.h"
#include "corvane/model/ChOutData.h"
#include "corvane/model/GloData.h"

using namespace corvane;

namespace {

EqBand Band(int index, int gain, int bandwidth, int type)
{
    EqBand b;
    b.frequency = static_cast<std::uint16_t>(index);
    b.gain = static_cast<std::uint16_t>(gain);
    b.bandwidth = static_cast<std::uint8_t>(bandwidth);
    b.type = static_cast<std::uint8_t>(type);
    return b;
}

// A Tarvo display with every channel's bands at work and a crossover on
// every output; output 1 is current with its band 3 grabbed at the marker.
struct Panel {
    CDrawMap map;
    QPoint grab;

    Panel()
    {
        map.SetModel(corvane::Describe(corvane::ModelId::Tarvo));
        map.resize(908, 328);
        map.CalcLayout();
        map.Data().InitCurves();
        map.Data().SetChannelCount(4, 8);
        for (int c = 0; c < 12; ++c) {
            CChOutData record;
            record.SetChannelNumber(c);
            for (int b = 0; b < 6; ++b)
                record.bands[static_cast<std::size_t>(b)] =
                    Band(20 + 35 * b, 140 + 10 * c + 5 * b, 4 + 7 * b, b % 3);
            record.gain = static_cast<std::uint16_t>(100 + 3 * c);
            record.highPassFrequency = 40;
            record.highPassSlope = 3;
            record.lowPassFrequency = 200;
            record.lowPassType = static_cast<std::uint8_t>(c % 3);
            record.lowPassSlope = 2;
            map.SetCurChannel(c);
            if (c < 4) {
                CChInData input;
                static_cast<CChannelData&>(input) = record;
                map.LoadInputChannel(c, input);
            } else {
                map.Data().LoadCrossover(record);
                map.LoadOutputChannel(c, record);
            }
        }
        map.SetCurChannel(4);
        const Rect& marker = map.Geometry().Channel(4)->markerRect[2];
        grab = QPoint(marker.Center().x, marker.Center().y);
        map.OnMouseMove(grab);
        map.OnLButtonDown(grab);
    }
};

void BM_DragBandStep(benchmark::State& state)
{
    Panel panel;
    int step = 0;
    for (auto _ : state) {
        // Back and forth over about two octaves and 10 dB.
        step = (step + 1) % 48;
        const int dx = step < 24 ? step : 48 - step;
        panel.map.OnMouseMove(panel.grab + QPoint(dx * 7, dx * 2));
        benchmark::DoNotOptimize(panel.map.Face().constBits());
    }
}
BENCHMARK(BM_DragBandStep)->Unit(benchmark::kMicrosecond);

// The two halves of a step: the response work alone and the repaint alone.
void BM_DragBandStepComputeOnly(benchmark::State& state)
{
    Panel panel;
    CDrawMapData& data = panel.map.Data();
    CDrawMapGeometry geometry = panel.map.Geometry();
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 48;
        const int dx = step < 24 ? step : 48 - step;
        const MarkerPlace at = geometry.MarkerPlaceAt(panel.grab.x() + dx * 7, panel.grab.y() + dx * 2);
        data.DragBandTo(at.index, at.gain);
        geometry.Update(data);
        benchmark::DoNotOptimize(geometry.Channel(4)->points.data());
    }
}
BENCHMARK(BM_DragBandStepComputeOnly)->Unit(benchmark::kMicrosecond);

void BM_RepaintEqView(benchmark::State& state)
{
    Panel panel;
    QImage image;
    const CDrawMapGeometry& geometry = panel.map.Geometry();
    for (auto _ : state) {
        CDrawMap::RenderEqView(panel.map.Data(), geometry, image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_RepaintEqView)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
