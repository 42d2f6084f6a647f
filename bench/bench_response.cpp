// Response curves: recomputing all 12 channel curves (6 bands and a high-pass
// and low-pass each, 241 points), as a program load or recall does, and
// re-totalling one channel after one band changed, as every mouse step of a
// band drag does.

#include <benchmark/benchmark.h>

#include <array>

#include "corvane/controls/DrawMapData.h"
#include "corvane/controls/DrawMapGeometry.h"
#include "corvane/model/ChInData.h"
#include "corvane/model/ChOutData.h"
#include "corvane/model/ModelTable.h"
#include "platform/ResponseMath.h"

using namespace platform;

namespace {

constexpr int kChannels = 12;
constexpr int kBands = 6;

struct Channel {
    GridCurve band[kBands];
    GridCurve highPass, lowPass, total;
};

// Every band and filter at work: peaking and both shelves with gain, and
// the steepest crossovers of each family.
void ComputeChannel(Channel& ch, int c, double nudge)
{
    for (int b = 0; b < kBands; ++b) {
        const double f0 = FrequencyGrid[static_cast<std::size_t>(20 + 35 * b)];
        BandResponse(b % 3, b & 1, f0, 6.0 - c + nudge, 0.3 + 0.4 * b, ch.band[b]);
    }
    HighPassResponse(FrequencyGrid[40], c % 3, kSlope48, ch.highPass);
    LowPassResponse(FrequencyGrid[200], (c + 1) % 3, kSlope24, ch.lowPass);
    for (int i = 0; i < kGridPoints; ++i) {
        double s = ch.highPass[i] + ch.lowPass[i];
        for (int b = 0; b < kBands; ++b)
            s += ch.band[b][i];
        ch.total[i] = s;
    }
}

void BM_ResponseAllChannels(benchmark::State& state)
{
    static Channel channels[kChannels];
    double nudge = 0;
    for (auto _ : state) {
        nudge = nudge > 1 ? 0 : nudge + 0.01;
        for (int c = 0; c < kChannels; ++c)
            ComputeChannel(channels[c], c, nudge);
        benchmark::DoNotOptimize(channels[0].total[0]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ResponseAllChannels)->Unit(benchmark::kMicrosecond);

// Every channel's record with working bands, every output's with a
// crossover.
std::array<corvane::CChOutData, kChannels> LoadedRecords()
{
    std::array<corvane::CChOutData, kChannels> records{};
    for (int c = 0; c < kChannels; ++c) {
        corvane::CChOutData& record = records[static_cast<std::size_t>(c)];
        record.SetChannelNumber(c);
        for (int b = 0; b < kBands; ++b) {
            record.bands[static_cast<std::size_t>(b)].gain = static_cast<std::uint16_t>(140 + 20 * b);
            record.bands[static_cast<std::size_t>(b)].bandwidth = static_cast<std::uint8_t>(3 * b);
            record.bands[static_cast<std::size_t>(b)].frequency = static_cast<std::uint16_t>(20 + 35 * b);
            record.bands[static_cast<std::size_t>(b)].type = static_cast<std::uint8_t>(b % 3);
        }
        record.highPassFrequency = 40;
        record.highPassSlope = kSlope48;
        record.lowPassFrequency = 200;
        record.lowPassSlope = kSlope24;
    }
    return records;
}

// The display's own data (a Tarvo's), every channel loaded from its record.
corvane::CDrawMapData LoadedDisplay(const std::array<corvane::CChOutData, kChannels>& records)
{
    corvane::CDrawMapData map(corvane::Describe(corvane::ModelId::Tarvo));
    map.InitCurves();
    for (int c = 0; c < kChannels; ++c) {
        map.SetCurChannel(c);
        map.LoadOutputChannel(c, records[static_cast<std::size_t>(c)]);
    }
    return map;
}

// Every channel loaded again: its six band curves, an output's crossover
// curves, the channel's total; then the geometry.
void BM_DrawMapRecomputeAll(benchmark::State& state)
{
    const auto records = LoadedRecords();
    corvane::CDrawMapData map = LoadedDisplay(records);
    corvane::CDrawMapGeometry geometry;
    geometry.CalcLayout({0, 0, 800, 400});
    for (auto _ : state) {
        for (int c = 0; c < kChannels; ++c) {
            map.SetCurChannel(c);
            map.LoadOutputChannel(c, records[static_cast<std::size_t>(c)]);
        }
        geometry.Update(map);
        benchmark::DoNotOptimize(geometry.Channel(11)->points[0]);
    }
}
BENCHMARK(BM_DrawMapRecomputeAll)->Unit(benchmark::kMicrosecond);

// One drag step's worth: band 2 of output 3 changes gain; its curve and the
// channel's total follow, then the geometry the next painting uses.
void BM_DrawMapOneBandChange(benchmark::State& state)
{
    corvane::CDrawMapData map = LoadedDisplay(LoadedRecords());
    corvane::CDrawMapGeometry geometry;
    geometry.CalcLayout({0, 0, 800, 400});
    const int channel = 7;
    const int band = 2;
    map.SetCurChannel(channel);
    map.SetCurBand(band);
    double gain = 0;
    for (auto _ : state) {
        gain = gain > 12 ? -12 : gain + 0.1;
        map.SetBandGain(channel, band, gain);
        geometry.Update(map);
        benchmark::DoNotOptimize(geometry.Channel(channel)->points[120]);
    }
}
BENCHMARK(BM_DrawMapOneBandChange)->Unit(benchmark::kMicrosecond);

}  // namespace
