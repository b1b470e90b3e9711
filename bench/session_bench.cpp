// What a session takes in memory: an hour of use as fast as the window runs, with the
// mouse moving over the picture all the time.

#include "session_recorder.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// The window's pace with one market, and a mouse that reports 125 moves a second; a
// click every ten seconds and a slider dragged over 40 positions every minute.
constexpr int64_t Seconds = 3600;
constexpr int64_t FramesPerSecond = 3000;
constexpr int64_t MovesPerSecond = 125;

void RecordHour(TSessionRecorder& recorder)
{
    for (int64_t s = 0; s < Seconds; ++s) {
        for (int64_t m = 0; m < MovesPerSecond; ++m) {
            for (int64_t f = 0; f < FramesPerSecond / MovesPerSecond; ++f)
                recorder.Frame();
            recorder.Mouse(int32_t((s * 7 + m * 3) % 769), int32_t((s * 5 + m) % 450));
        }
        if (s % 10 == 0)
            recorder.Click(int32_t(s % 769), int32_t(s % 450));
        if (s % 60 == 0)
            for (int32_t v = 0; v < 40; ++v) {
                recorder.Slider("SB_MarktPr2", 900 + v);
                recorder.Frame();
            }
    }
}

void BM_SessionHour(benchmark::State& state)
{
    size_t bytes = 0;
    size_t text = 0;
    for (auto _ : state) {
        TSessionRecorder recorder;
        RecordHour(recorder);
        bytes = recorder.Bytes();
        text = recorder.Text("").size();
        benchmark::DoNotOptimize(bytes);
    }
    // What the memory holds, and the file it saves to.
    state.counters["memory_MB"] = double(bytes) / 1e6;
    state.counters["file_MB"] = double(text) / 1e6;
}
BENCHMARK(BM_SessionHour)->Unit(benchmark::kMillisecond)->Iterations(3);

// What an action costs with two live files, as the window writes its record and its last
// session: a move and the frames before it, each appended once the next one comes.
void BM_LiveMove(benchmark::State& state)
{
    std::string folder = "/tmp/vivorazuv-bench-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        TSessionRecorder recorder;
        recorder.RecordTo(folder + "/record.txt", "# bench\n");
        recorder.RecordTo(folder + "/sitzung.txt", "# bench\n");
        int32_t x = 0;
        for (auto _ : state) {
            recorder.Frame();
            recorder.Mouse(x % 769, x % 450);
            ++x;
        }
    }
    std::remove((folder + "/record.txt").c_str());
    std::remove((folder + "/sitzung.txt").c_str());
    ::rmdir(folder.c_str());
}
BENCHMARK(BM_LiveMove)->Unit(benchmark::kMicrosecond);

} // namespace
