#pragma once

#include "controls.h"
#include "frame.h"
#include "raster_canvas.h"
#include "session_recorder.h"
#include "statistics.h"
#include "world.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TSimulationListener;

// The program's whole state without a window: the world with its random source, the
// frame's scratch, the controls, the frame count, the statistics and the session being
// recorded, and the picture the frames draw. Its operations are the user's actions, named
// as a script names them, and each runs what the window's handler for it runs; views
// hear of every change through their listeners.
class TSimulation final {
public:
    // The world as the window makes it at start-up, its random source at `startSeed` before
    // the first draw, so that the start landscape is the seed's too. The window's is 0.
    explicit TSimulation(uint32_t startSeed = 0);
    ~TSimulation();
    TSimulation(const TSimulation&) = delete;
    TSimulation& operator=(const TSimulation&) = delete;

    // A slider set to `position`, clamped; its handler runs when the slider moved.
    void SetSlider(size_t slider, int32_t position);
    void Check(size_t box, bool checked);
    void Press(size_t button);
    void MouseMove(int32_t x, int32_t y);
    // The left button released on the picture: a market where the mouse is.
    void Click();
    // What an idle call runs: a frame unless paused. Returns whether one ran.
    bool Idle();
    // The frame of an idle call, the pause and any pace already asked.
    void IdleFrame();
    // Exactly one frame, also while paused; the pause stays as it is.
    void Step();
    // The random source starts over from `seed`.
    void Seed(uint32_t seed);
    // The random source starts over from `seed`, and the landscape is thrown anew from it,
    // as a share change throws it; the markets, the frames and the pause stay.
    void Landscape(uint32_t seed);
    // The controls at their start positions, the random source from the start seed this
    // simulation was made with, the first market, no frame run; the session empty.
    void StartAfresh();

    const TControls& Controls() const { return controls_; }
    const TSettings& Settings() const { return controls_; }
    const TWorld& World() const { return world_; }
    // Frames run so far; idle calls while paused do not count.
    int64_t FrameCount() const { return frameCount_; }
    const TRasterCanvas& Picture() const { return display_; }
    // The farthest a plot can lie from a market on the picture.
    static double LargestDistance();

    // The figures of the last frame, kept only while someone watches them: every watcher
    // turns this on for as long as it needs them.
    void WatchStatistics(bool on);
    const TLandscapeFigures& Statistics() const { return statistics_.Figures(); }

    // What the user did since the start or since the session opened last.
    TSessionRecorder& Session() { return session_; }

    void AddListener(TSimulationListener& listener);
    void RemoveListener(TSimulationListener& listener);

private:
    void Create();
    void Destroy();
    void AddMarkt(int32_t x, int32_t y);
    void Frame();
    void SliderChanged(size_t slider);
    void ShareChanged(int32_t k);
    void ThrowLandscape();
    void BalanceShares(int32_t k);
    void ShowPosition(size_t slider);
    template <typename Call>
    void Tell(Call call);

    uint32_t startSeed_;
    TWorld world_;
    TFrameScratch scratch_;
    TControls controls_;
    TLandscapeStatistics statistics_;
    int32_t statisticsWatchers_ = 0;
    TRasterCanvas backBuffer_;
    TRasterCanvas display_;
    int64_t frameCount_ = 0;
    TSessionRecorder session_;
    std::vector<TSimulationListener*> listeners_;
    // How deep the share balancing has nested: its changes are not the user's.
    int32_t balancing_ = 0;
};
