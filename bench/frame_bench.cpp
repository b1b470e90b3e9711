#include "alloc_count.h"
#include "bench_scene.h"

#include "numeric.h"
#include "statistics.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace {

void BM_PixelFloor(benchmark::State& state)
{
    std::vector<uint32_t> picture(static_cast<size_t>(ImageWidth) * ImageHeight);
    uint32_t pixel = 0xFF000000u;
    for (auto _ : state) {
        std::fill(picture.begin(), picture.end(), pixel++);
        benchmark::DoNotOptimize(picture.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(picture.size() * sizeof(uint32_t)));
}
BENCHMARK(BM_PixelFloor);

void BM_Frame(benchmark::State& state)
{
    TBenchScene scene(static_cast<int32_t>(state.range(0)));

    // Steady state: lists and buffers have reached their size after a few frames.
    constexpr int warmUpFrames = 5;
    constexpr int countedFrames = 20;
    for (int i = 0; i < warmUpFrames; ++i)
        scene.Frame();
    const uint64_t before = HeapAllocationCount();
    for (int i = 0; i < countedFrames; ++i)
        scene.Frame();
    const uint64_t allocations = HeapAllocationCount() - before;

    for (auto _ : state) {
        scene.Frame();
        benchmark::DoNotOptimize(scene.display.Pixels());
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / countedFrames;
}
BENCHMARK(BM_Frame)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// What the figures add to a frame of BM_Frame/1 as the window measures it: the exchange
// keeps the states it starts from, and the measuring follows the frame. BM_Statistics
// times the measuring alone, in real time, the frame outside the timing; BM_MeasuredFrame
// both together, to be set against BM_Frame/1.
void MeasuredFrames(benchmark::State& state, bool timeFrame)
{
    TBenchScene scene(1);
    TLandscapeStatistics statistics;
    scene.scratch.Exchange.KeepStatesBefore = true;
    int64_t frame = 0;
    const auto measuredFrame = [&] {
        scene.Frame();
        return statistics.AfterFrame(scene.world, scene.settings, ++frame, &scene.scratch.Exchange);
    };

    constexpr int warmUpFrames = 5;
    constexpr int countedFrames = 20;
    for (int i = 0; i < warmUpFrames; ++i)
        measuredFrame();
    const uint64_t before = HeapAllocationCount();
    for (int i = 0; i < countedFrames; ++i)
        measuredFrame();
    const uint64_t allocations = HeapAllocationCount() - before;

    for (auto _ : state) {
        if (timeFrame) {
            benchmark::DoNotOptimize(measuredFrame());
        } else {
            // Timed by hand: pausing the benchmark's own timer reads the process's CPU
            // time twice, which costs more than a tenth of the measuring itself here.
            scene.Frame();
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(statistics.AfterFrame(scene.world, scene.settings, ++frame, &scene.scratch.Exchange));
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / countedFrames;
}

void BM_Statistics(benchmark::State& state)
{
    MeasuredFrames(state, false);
}
BENCHMARK(BM_Statistics)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_MeasuredFrame(benchmark::State& state)
{
    MeasuredFrames(state, true);
}
BENCHMARK(BM_MeasuredFrame)->Unit(benchmark::kMicrosecond);

} // namespace
