#pragma once

#include "simulation.h"
#include "simulation_listener.h"

#include <functional>
#include <utility>

// Calls `onFrame` after every frame the simulation runs, for as long as it lives.
class TFrameWatch final : private TSimulationListener {
public:
    TFrameWatch(TSimulation& simulation, std::function<void()> onFrame)
        : simulation_(simulation), onFrame_(std::move(onFrame))
    {
        simulation_.AddListener(*this);
    }
    ~TFrameWatch() { simulation_.RemoveListener(*this); }
    TFrameWatch(const TFrameWatch&) = delete;
    TFrameWatch& operator=(const TFrameWatch&) = delete;

private:
    void FrameRan() override { onFrame_(); }

    TSimulation& simulation_;
    std::function<void()> onFrame_;
};
