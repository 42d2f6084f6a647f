// One call of the next-change scheduler, as the panel's 100 ms timer makes it
// (at most twice per tick): with one raised flag (the scan finds it and builds
// one frame) and with none (a full scan of all twelve records).

#include <benchmark/benchmark.h>

#include "corvane/model/AudioData.h"
#include "corvane/model/FrameFamily.h"

using corvane::CAudioData;
using corvane::CompactFamily;
using corvane::WideFamily;

namespace {

// The flag sits on the last output's limiter, the end of the scan.
void RaiseLast(CAudioData& m)
{
    m.GetOutput(7)->SetLimiterChanged(1);
}

void BM_SchedulerCompactOneRaised(benchmark::State& state)
{
    CAudioData m;
    for (auto _ : state) {
        RaiseLast(m);
        auto frame = CompactFamily().NextChangedFrame(m);
        benchmark::DoNotOptimize(frame);
    }
}

void BM_SchedulerWideOneRaised(benchmark::State& state)
{
    CAudioData m;
    for (auto _ : state) {
        RaiseLast(m);
        auto frame = WideFamily().NextChangedFrame(m);
        benchmark::DoNotOptimize(frame);
    }
}

// A raised input band: found early, builds a band frame.
void BM_SchedulerCompactInputBand(benchmark::State& state)
{
    CAudioData m;
    for (auto _ : state) {
        m.GetInput(0)->SetBandChanged(2, 1);
        auto frame = CompactFamily().NextChangedFrame(m);
        benchmark::DoNotOptimize(frame);
    }
}

void BM_SchedulerCompactNoneRaised(benchmark::State& state)
{
    CAudioData m;
    for (auto _ : state) {
        auto frame = CompactFamily().NextChangedFrame(m);
        benchmark::DoNotOptimize(frame);
    }
}

void BM_SchedulerWideNoneRaised(benchmark::State& state)
{
    CAudioData m;
    for (auto _ : state) {
        auto frame = WideFamily().NextChangedFrame(m);
        benchmark::DoNotOptimize(frame);
    }
}

}  // namespace

BENCHMARK(BM_SchedulerCompactOneRaised);
BENCHMARK(BM_SchedulerWideOneRaised);
BENCHMARK(BM_SchedulerCompactInputBand);
BENCHMARK(BM_SchedulerCompactNoneRaised);
BENCHMARK(BM_SchedulerWideNoneRaised);
