#include "simulation.h"

#include "grid.h"
#include "numeric.h"
#include "simulation_listener.h"
#include "start_up.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

TSimulation::TSimulation(uint32_t startSeed)
    : startSeed_(startSeed), backBuffer_(ImageWidth, ImageHeight), display_(ImageWidth, ImageHeight)
{
    world_.Rand.Seed = startSeed_;
    Create();
}

TSimulation::~TSimulation()
{
    Destroy();
}

template <typename Call>
void TSimulation::Tell(Call call)
{
    for (TSimulationListener* listener : listeners_)
        call(*listener);
}

void TSimulation::AddListener(TSimulationListener& listener)
{
    listeners_.push_back(&listener);
}

void TSimulation::RemoveListener(TSimulationListener& listener)
{
    std::erase(listeners_, &listener);
}

// The world as the window's creation makes it, from the controls as they stand, on
// pictures just made.
void TSimulation::Create()
{
    world_.Paused = false;
    SizeWorld(world_, ImageLeft, ImageTop, ImageWidth, ImageHeight);
    world_.MarktList.clear();
    controls_.SetBackground(clBlack);
    Tell([](TSimulationListener& l) { l.BackgroundChanged(); });
    world_.MouseRadius = controls_.Position(control::MouseRadius);
    for (size_t slider = 0; slider < TControls::SliderCount; ++slider)
        ShowPosition(slider);

    backBuffer_.SetBrushColor(clGreen);
    backBuffer_.Rectangle(10, 10, backBuffer_.Width(), backBuffer_.Height());
    CreateCells(world_, controls_, backBuffer_);
    AddMarkt(400, 300);
}

void TSimulation::Destroy()
{
    DeleteMarkets(world_);
    FreeCells(world_);
}

void TSimulation::ShowPosition(size_t slider)
{
    controls_.ShowPosition(slider);
    Tell([slider](TSimulationListener& l) { l.LabelShown(slider); });
}

void TSimulation::AddMarkt(int32_t x, int32_t y)
{
    ::AddMarkt(world_, display_, x, y);
    controls_.ShowMarketCount(world_.MarktList.size());
    Tell([](TSimulationListener& l) {
        l.MarketCountShown();
        l.PictureChanged();
    });
}

void TSimulation::SetSlider(size_t slider, int32_t position)
{
    if (!controls_.Move(slider, position))
        return;
    Tell([slider](TSimulationListener& l) { l.SliderMoved(slider); });
    SliderChanged(slider);
}

void TSimulation::SliderChanged(size_t slider)
{
    if (slider >= control::FirstShare && slider < control::FirstShare + size_t(ProductCount)) {
        ShareChanged(int32_t(slider - control::FirstShare) + 1);
        return;
    }
    session_.Slider(SliderNames[slider], controls_.Position(slider));
    ShowPosition(slider);
    if (slider == control::MouseRadius) {
        world_.MouseRadius = controls_.Position(slider);
    } else if (slider < control::ProductSliderCount) {
        CopyProductParam(world_, controls_, TProductParam(slider % 4), int32_t(slider / 4));
        Tell([](TSimulationListener& l) { l.ProductParamChanged(); });
    }
}

void TSimulation::ShareChanged(int32_t k)
{
    const size_t moved = control::FirstShare + size_t(k - 1);
    // A change the balancing makes follows from the user's, which alone is recorded.
    if (balancing_ == 0)
        session_.Slider(SliderNames[moved], controls_.Position(moved));
    ShowPosition(moved);
    ThrowLandscape();
    BalanceShares(k);
}

void TSimulation::ThrowLandscape()
{
    FreeCells(world_);
    CreateCells(world_, controls_, backBuffer_);
    Tell([](TSimulationListener& l) { l.LandscapeRebuilt(); });
}

// Pulls the two partners down by half the excess each. Setting a partner runs its own
// handler at once, nested, which rebuilds and balances again from that partner.
void TSimulation::BalanceShares(int32_t k)
{
    static constexpr std::array<std::array<size_t, 2>, ProductCount> partners = {{{1, 2}, {0, 2}, {1, 0}}};
    const size_t first = control::FirstShare + partners[size_t(k - 1)][0];
    const size_t second = control::FirstShare + partners[size_t(k - 1)][1];

    const int32_t sum = controls_.Share(0) + controls_.Share(1) + controls_.Share(2);
    if (sum <= 100)
        return;
    const auto h = static_cast<int32_t>(Round(static_cast<long double>(sum - 100) / 2));
    auto pullDown = [this, h](size_t preferred, size_t other) {
        const size_t target = controls_.Position(preferred) > 0 ? preferred : other;
        SetSlider(target, controls_.Position(target) - h);
        ShowPosition(target);
    };
    ++balancing_;
    pullDown(first, second);
    pullDown(second, first);
    --balancing_;
}

void TSimulation::Check(size_t box, bool checked)
{
    // The check boxes have no handlers; the session records them all the same.
    if (!controls_.SetChecked(box, checked))
        return;
    session_.Check(CheckBoxNames[box], checked);
    Tell([box](TSimulationListener& l) { l.CheckChanged(box); });
}

void TSimulation::Press(size_t button)
{
    session_.Press(ButtonNames[button]);
    switch (button) {
    case control::Pause:
        world_.Paused = !world_.Paused;
        controls_.SetBackground(controls_.Background() == clRed ? clBlack : clRed);
        Tell([](TSimulationListener& l) { l.BackgroundChanged(); });
        break;
    case control::DeleteMarkets:
        DeleteMarkets(world_);
        break;
    case control::AttractRepel:
        world_.RepelSign = -world_.RepelSign;
        break;
    default:
        assert(false);
    }
    Tell([button](TSimulationListener& l) { l.Pressed(button); });
}

void TSimulation::MouseMove(int32_t x, int32_t y)
{
    session_.Mouse(x, y);
    world_.MouseX = x;
    world_.MouseY = y;
}

void TSimulation::Click()
{
    // The window system moves the pointer to where a button is released before it tells
    // of the release, which the image takes only inside itself: a click lies on the image.
    if (world_.MouseX >= 0 && world_.MouseX < ImageWidth && world_.MouseY >= 0 && world_.MouseY < ImageHeight)
        session_.Click(world_.MouseX, world_.MouseY);
    AddMarkt(world_.MouseX, world_.MouseY);
}

bool TSimulation::Idle()
{
    if (world_.Paused)
        return false;
    IdleFrame();
    return true;
}

void TSimulation::IdleFrame()
{
    Frame();
    session_.Frame();
}

void TSimulation::Step()
{
    Frame();
    session_.Step();
}

void TSimulation::Seed(uint32_t seed)
{
    world_.Rand.Seed = seed;
    session_.Seed(seed);
}

// The shares stand as the balancing left them: no slider moves, so nothing is pulled down.
void TSimulation::Landscape(uint32_t seed)
{
    session_.Landscape(seed);
    world_.Rand.Seed = seed;
    ThrowLandscape();
}

void TSimulation::Frame()
{
    const bool measured = statisticsWatchers_ > 0;
    RunFrame(world_, controls_, scratch_, backBuffer_, display_);
    ++frameCount_;
    if (measured)
        statistics_.AfterFrame(world_, controls_, frameCount_, &scratch_.Exchange);
    Tell([](TSimulationListener& l) { l.FrameRan(); });
}

void TSimulation::StartAfresh()
{
    // The sliders as the layout sets them, without their handlers, as at start-up; the
    // check boxes as the user would clear them.
    const TControls start;
    for (size_t slider = 0; slider < TControls::SliderCount; ++slider)
        if (controls_.Move(slider, start.Position(slider)))
            Tell([slider](TSimulationListener& l) { l.SliderMoved(slider); });
    for (size_t box = 0; box < TControls::CheckBoxCount; ++box)
        Check(box, false);

    Destroy();
    world_ = TWorld{};
    world_.Rand.Seed = startSeed_;
    frameCount_ = 0;
    backBuffer_ = TRasterCanvas(ImageWidth, ImageHeight);
    display_ = TRasterCanvas(ImageWidth, ImageHeight);
    Create();
    if (statisticsWatchers_ > 0)
        statistics_.CountOnly(world_, frameCount_);
    session_.Clear();
    Tell([](TSimulationListener& l) { l.Restarted(); });
}

void TSimulation::WatchStatistics(bool on)
{
    statisticsWatchers_ += on ? 1 : -1;
    assert(statisticsWatchers_ >= 0);
    if (on && statisticsWatchers_ == 1)
        statistics_.CountOnly(world_, frameCount_);
    // The exchange keeps the states it starts from, for the swaps.
    scratch_.Exchange.KeepStatesBefore = statisticsWatchers_ > 0;
}

double TSimulation::LargestDistance()
{
    return std::hypot(double(ImageWidth), double(ImageHeight));
}
