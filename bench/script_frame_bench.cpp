// A scripted frame as `--script` runs it (an idle call of the window built off-screen),
// set against BM_Frame/1 of the model alone in the same run. BM_ShownScriptedFrame is the
// same frame with the window shown, as scripted runs used to have it. The argument 1 lets
// the market move, as BM_Frame's does.
#include "facsSteer.h"
#include "offscreen_run.h"

#include <QCheckBox>

#include <benchmark/benchmark.h>

namespace {

TVivoRazuv* Window = nullptr;

void IdleFrames(benchmark::State& state, TVivoRazuv& window)
{
    window.CB_moveMarkt->setChecked(state.range(0) != 0);
    bool done = true;
    // Past the start-up's first frames, as in BM_Frame.
    for (int i = 0; i < 5; ++i)
        window.ApplicationEvents1Idle(done);
    for (auto _ : state) {
        window.ApplicationEvents1Idle(done);
        benchmark::ClobberMemory();
    }
}

void BM_ScriptedFrame(benchmark::State& state)
{
    IdleFrames(state, *Window);
}
BENCHMARK(BM_ScriptedFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ShownScriptedFrame(benchmark::State& state)
{
    TVivoRazuv shown;
    shown.show();
    IdleFrames(state, shown);
}
BENCHMARK(BM_ShownScriptedFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[])
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    return RunOffscreen(argv[0], [](TVivoRazuv& window) {
        Window = &window;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    });
}
