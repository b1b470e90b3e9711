// The share sliders: each change throws a new grid, then pulls the two others down when
// the three add up to more than 100, each pull running its own handler at once, nested.
// A grid takes exactly 3465 draws, so the seed counts the grids thrown.

#include "core_test_support.h"
#include "simulation_listener.h"

#include "../world_replay.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

namespace coretest {
namespace {

using Shares3 = std::array<int32_t, 3>; // yellow, green, white

size_t ShareSlider(int k)
{
    return control::FirstShare + size_t(k);
}

Shares3 Positions(const TSimulation& s)
{
    return {s.Controls().Position(ShareSlider(0)), s.Controls().Position(ShareSlider(1)),
            s.Controls().Position(ShareSlider(2))};
}

Shares3 LabelValues(const TSimulation& s)
{
    return {std::stoi(s.Controls().LabelText(ShareSlider(0))), std::stoi(s.Controls().LabelText(ShareSlider(1))),
            std::stoi(s.Controls().LabelText(ShareSlider(2)))};
}

// What a view keeps of the share sliders and their labels when it takes them only from
// what it hears, and how often a slider moved and a grid was thrown.
class TShareView final : public TSimulationListener {
public:
    explicit TShareView(const TSimulation& simulation) : simulation_(simulation) {}

    Shares3 Sliders{};
    Shares3 Labels{};
    int Moves = 0;
    int Rebuilds = 0;

private:
    static bool IsShare(size_t slider) { return slider >= ShareSlider(0) && slider <= ShareSlider(2); }
    void SliderMoved(size_t slider) override
    {
        ++Moves;
        if (IsShare(slider))
            Sliders[slider - ShareSlider(0)] = simulation_.Controls().Position(slider);
    }
    void LabelShown(size_t slider) override
    {
        if (IsShare(slider))
            Labels[slider - ShareSlider(0)] = std::stoi(simulation_.Controls().LabelText(slider));
    }
    void LandscapeRebuilt() override { ++Rebuilds; }

    const TSimulation& simulation_;
};

struct CascadeCase {
    const char* Name;
    Shares3 Start;   // set by the test first; builds counted from there
    int Moved;       // 0 yellow, 1 green, 2 white
    int32_t To;
    Shares3 Final;
    int Builds;
};

void PrintTo(const CascadeCase& c, std::ostream* os)
{
    *os << c.Name;
}

const CascadeCase CascadeCases[] = {
    {"Yellow51", {25, 25, 25}, 0, 51, {51, 25, 25}, 1},
    {"Yellow52", {25, 25, 25}, 0, 52, {52, 24, 24}, 3},
    {"Yellow80", {25, 25, 25}, 0, 80, {70, 6, 0}, 9},
    {"White100", {25, 25, 25}, 2, 100, {0, 0, 72}, 11},
    {"Green30", {25, 25, 25}, 1, 30, {25, 30, 25}, 1},
    {"Yellow100", {25, 25, 25}, 0, 100, {80, 0, 0}, 10},
    {"Green100", {25, 25, 25}, 1, 100, {0, 80, 0}, 10},
    {"Yellow20From0_60_40", {0, 60, 40}, 0, 20, {13, 48, 21}, 9},
    {"White10From50_50_0", {50, 50, 0}, 2, 10, {43, 43, 6}, 7},
};

class ShareCascade : public ::testing::TestWithParam<CascadeCase> {
protected:
    // Lowers before it raises, so that no step goes above 100 and pulls.
    void SetUpShares(const Shares3& start)
    {
        for (int k = 0; k < 3; ++k)
            if (start[size_t(k)] < Positions(simulation)[size_t(k)])
                simulation.SetSlider(ShareSlider(k), start[size_t(k)]);
        for (int k = 0; k < 3; ++k)
            if (start[size_t(k)] > Positions(simulation)[size_t(k)])
                simulation.SetSlider(ShareSlider(k), start[size_t(k)]);
    }

    TSimulation simulation;
};

TEST_P(ShareCascade, EndsAtTheExpectedSharesAfterTheExpectedBuilds)
{
    const CascadeCase& c = GetParam();
    SetUpShares(c.Start);
    ASSERT_EQ(Positions(simulation), c.Start);
    const uint32_t seed = simulation.World().Rand.Seed;
    TShareView view(simulation);
    view.Sliders = view.Labels = c.Start;
    simulation.AddListener(view);

    simulation.SetSlider(ShareSlider(c.Moved), c.To);

    EXPECT_EQ(Positions(simulation), c.Final);
    EXPECT_EQ(LabelValues(simulation), c.Final) << "the labels show the final positions";
    EXPECT_EQ(simulation.World().Rand.Seed, SeedAfter(seed, DrawsPerRebuild * c.Builds))
        << "not " << c.Builds << " grids";
    // The last grid is thrown after the last change, from the final shares.
    EXPECT_EQ(States(simulation.World()),
              GridFrom(SeedAfter(seed, DrawsPerRebuild * (c.Builds - 1)), c.Final[0], c.Final[1], c.Final[2]));
    // Every move runs its handler, and every handler throws one grid.
    EXPECT_EQ(view.Sliders, c.Final) << "a view hears every slider the cascade moves";
    EXPECT_EQ(view.Labels, c.Final) << "and every label it shows";
    EXPECT_EQ(view.Moves, c.Builds);
    EXPECT_EQ(view.Rebuilds, c.Builds);
    simulation.RemoveListener(view);
}

INSTANTIATE_TEST_SUITE_P(FromTheRules, ShareCascade, ::testing::ValuesIn(CascadeCases),
                         [](const ::testing::TestParamInfo<CascadeCase>& info) { return std::string(info.param.Name); });

// A change that stays within 100 throws one grid and pulls nothing.
TEST(Shares, OneChangeOneGrid)
{
    TSimulation simulation;
    simulation.SetSlider(ShareSlider(1), 10);
    EXPECT_EQ(simulation.World().Rand.Seed, SeedAfter(StartSeed, DrawsPerRebuild));
    EXPECT_EQ(States(simulation.World()), GridFrom(StartSeed, 25, 10, 25));
    EXPECT_EQ(simulation.Controls().LabelText(ShareSlider(1)), "10");
    EXPECT_EQ(Positions(simulation), (Shares3{25, 10, 25}));
}

TEST(Shares, ClampedAndOnlyOnChange)
{
    TSimulation simulation;
    simulation.SetSlider(ShareSlider(0), -5);
    EXPECT_EQ(simulation.Controls().Position(ShareSlider(0)), 0);
    EXPECT_EQ(simulation.Controls().LabelText(ShareSlider(0)), "0");
    EXPECT_EQ(simulation.World().Rand.Seed, SeedAfter(StartSeed, DrawsPerRebuild));
    simulation.SetSlider(ShareSlider(0), -1);
    simulation.SetSlider(ShareSlider(0), 0);
    EXPECT_EQ(simulation.World().Rand.Seed, SeedAfter(StartSeed, DrawsPerRebuild)) << "no grid without a change";
    simulation.SetSlider(ShareSlider(2), 25);
    EXPECT_EQ(simulation.World().Rand.Seed, SeedAfter(StartSeed, DrawsPerRebuild));
}

// Paused, the grid is thrown anew all the same, but the picture waits for the next frame.
TEST(Shares, WhilePausedTheGridChangesAndThePictureWaits)
{
    TSimulation simulation;
    simulation.Idle();
    simulation.Idle();
    simulation.Press(control::Pause);
    ASSERT_TRUE(simulation.World().Paused);
    const std::vector<uint32_t> picture = PixelsOf(simulation.Picture());
    const uint32_t seed = simulation.World().Rand.Seed;

    simulation.SetSlider(ShareSlider(0), 30);
    EXPECT_EQ(simulation.World().Rand.Seed, SeedAfter(seed, DrawsPerRebuild));
    EXPECT_EQ(States(simulation.World()), GridFrom(seed, 30, 25, 25));
    EXPECT_EQ(simulation.Controls().LabelText(ShareSlider(0)), "30");
    EXPECT_TRUE(PixelsOf(simulation.Picture()) == picture) << "the picture waits";
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(simulation.Idle());
    EXPECT_TRUE(PixelsOf(simulation.Picture()) == picture) << "the picture waits";

    simulation.Press(control::Pause);
    EXPECT_TRUE(simulation.Idle());
    EXPECT_TRUE(PixelsOf(simulation.Picture()) != picture) << "the frame paints the new grid";
}

} // namespace
} // namespace coretest
