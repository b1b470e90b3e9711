#include "alloc_count.h"

#include "fixed_settings.h"
#include "frame.h"
#include "grid.h"
#include "numeric.h"
#include "raster_canvas.h"
#include "settings.h"
#include "start_up.h"
#include "statistics.h"
#include "world.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace {

// Van der Corput radical inverse: with bases 2 and 3 a Halton set, spread evenly over
// the image for any count and the same on every run.
double RadicalInverse(uint32_t i, uint32_t base)
{
    double inverse = 0;
    double scale = 1.0 / base;
    for (; i > 0; i /= base, scale /= base)
        inverse += (i % base) * scale;
    return inverse;
}

struct TBenchScene {
    TFixedSettings settings; // the window's start-up, with motion on
    TWorld world;
    TFrameScratch scratch;
    TRasterCanvas backBuffer{ImageWidth, ImageHeight};
    TRasterCanvas display{ImageWidth, ImageHeight};

    explicit TBenchScene(int32_t marketCount)
    {
        settings.MoveMarkets = true;
        SizeWorld(world, ImageLeft, ImageTop, ImageWidth, ImageHeight);
        backBuffer.SetBrushColor(clGreen);
        backBuffer.SetPenColor(clGreen);
        backBuffer.Rectangle(0, 0, ImageWidth, ImageHeight);
        CreateCells(world, settings, backBuffer);
        for (int32_t i = 0; i < marketCount; ++i) {
            const auto n = static_cast<uint32_t>(i) + 1;
            AddMarkt(world, display, static_cast<int32_t>(RadicalInverse(n, 2) * ImageWidth),
                     static_cast<int32_t>(RadicalInverse(n, 3) * ImageHeight));
        }
        world.MouseX = ImageWidth / 2;
        world.MouseY = ImageHeight / 2;
        world.MouseRadius = StartMouseRadius;
    }

    void Frame() { RunFrame(world, settings, scratch, backBuffer, display); }
};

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
