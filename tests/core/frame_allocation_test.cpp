// A steady frame takes nothing from the heap: its lists and buffers have reached their
// size after a few frames, and the figures, when watched, are measured in place. The
// count is the benchmarks' replaced operator new, linked into this executable.

#include "simulation.h"
#include "simulation_listener.h"

#include "../../bench/alloc_count.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A view that hears every frame, as the window does.
class TFrameView final : public TSimulationListener {
public:
    int Frames = 0;

private:
    void FrameRan() override { ++Frames; }
};

TEST(SteadyFrame, AllocatesNothing)
{
    const struct {
        const char* Name;
        std::function<void(TSimulation&)> Setup;
    } cases[] = {
        {"the start", [](TSimulation&) {}},
        {"statistics watched", [](TSimulation& s) { s.WatchStatistics(true); }},
        {"markets moving under the mouse, statistics watched",
         [](TSimulation& s) {
             s.WatchStatistics(true);
             s.Check(control::MoveMarkets, true);
             for (int32_t x : {100, 300, 500, 700}) {
                 s.MouseMove(x, 200);
                 s.Click();
             }
             s.MouseMove(420, 260);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TSimulation simulation;
        TFrameView view;
        simulation.AddListener(view);
        c.Setup(simulation);
        constexpr int warmUpFrames = 5;
        constexpr int countedFrames = 20;
        for (int i = 0; i < warmUpFrames; ++i)
            simulation.Idle();
        const uint64_t before = HeapAllocationCount();
        for (int i = 0; i < countedFrames; ++i)
            simulation.Idle();
        EXPECT_EQ(HeapAllocationCount() - before, 0u);
        EXPECT_EQ(view.Frames, warmUpFrames + countedFrames);
        simulation.RemoveListener(view);
    }
}

} // namespace
