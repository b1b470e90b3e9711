#include "alloc_count.h"

#include "frame.h"
#include "grid.h"
#include "numeric.h"
#include "raster_canvas.h"
#include "settings.h"
#include "statistics.h"
#include "world.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int32_t ImageWidth = 769;
constexpr int32_t ImageHeight = 450;

// The window's defaults, with motion on.
class TBenchSettings final : public TSettings {
public:
    int32_t ProductParam(TProductParam param, int32_t product) const override
    {
        static constexpr int32_t values[ProductCount][4] = {
            // yield, cost, price, transport
            {2500, 10, 400, 5},
            {500, 1, 900, 6},
            {2000, 6, 400, 3},
        };
        switch (param) {
        case TProductParam::AnbauErtr:
            return values[product][0];
        case TProductParam::ErzeugKost:
            return values[product][1];
        case TProductParam::MarktPr:
            return values[product][2];
        case TProductParam::TranspKost:
            break;
        }
        return values[product][3];
    }
    int32_t Share(int32_t) const override { return 25; }
    int32_t ExchangeRadius() const override { return 40; }
    bool MoveMarketsChecked() const override { return true; }
    bool DistanceViewChecked() const override { return false; }
    bool RentViewChecked() const override { return false; }
};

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
    TBenchSettings settings;
    TWorld world;
    TRasterCanvas backBuffer{ImageWidth, ImageHeight};
    TRasterCanvas display{ImageWidth, ImageHeight};

    explicit TBenchScene(int32_t marketCount)
    {
        RandSeed = 0;
        SizeWorld(world, 8, 11, ImageWidth, ImageHeight);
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
        world.MouseRadius = 60;
    }

    void Frame() { RunFrame(world, settings, backBuffer, display); }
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

// What the figures add to a frame of BM_Frame/1: the states kept before it and the
// measuring after it, the frame itself run outside the timing.
void BM_Statistics(benchmark::State& state)
{
    TBenchScene scene(1);
    TLandscapeStatistics statistics;
    int64_t frame = 0;
    const auto measuredFrame = [&] {
        statistics.BeforeFrame(scene.world);
        scene.Frame();
        statistics.AfterFrame(scene.world, scene.settings, ++frame);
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
        statistics.BeforeFrame(scene.world);
        state.PauseTiming();
        scene.Frame();
        state.ResumeTiming();
        benchmark::DoNotOptimize(statistics.AfterFrame(scene.world, scene.settings, ++frame));
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / countedFrames;
}
BENCHMARK(BM_Statistics)->Unit(benchmark::kMicrosecond);

} // namespace
