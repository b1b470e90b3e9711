// A scripted frame as `--script` runs it (an idle call of the simulation, no window), set
// against BM_Frame/1 of the model alone in the same run. BM_ShownScriptedFrame is the same
// frame through the window, shown, as scripted runs once had it. The argument 1 lets the
// market move, as BM_Frame's does.
#include "main_window.h"
#include "simulation.h"

#include <QApplication>
#include <QCheckBox>

#include <benchmark/benchmark.h>

namespace {

void BM_ScriptedFrame(benchmark::State& state)
{
    TSimulation simulation;
    simulation.Check(control::MoveMarkets, state.range(0) != 0);
    // Past the start-up's first frames, as in BM_Frame.
    for (int i = 0; i < 5; ++i)
        simulation.Idle();
    for (auto _ : state) {
        simulation.Idle();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ScriptedFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ShownScriptedFrame(benchmark::State& state)
{
    TVivoRazuv shown;
    shown.show();
    shown.CB_moveMarkt->setChecked(state.range(0) != 0);
    bool done = true;
    for (int i = 0; i < 5; ++i)
        shown.ApplicationEvents1Idle(done);
    for (auto _ : state) {
        shown.ApplicationEvents1Idle(done);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ShownScriptedFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[])
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
