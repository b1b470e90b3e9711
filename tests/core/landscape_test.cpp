// A new landscape from a chosen seed: the random source starts over from it, then the grid
// is thrown as a share change throws it, from the shares as they stand. What came before
// is kept: the markets, the frames run, the pause; and a session replays it.

#include "core_test_support.h"

#include "../script/child_process.h"
#include "../world_replay.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace coretest {
namespace {

constexpr size_t Yellow = control::FirstShare;

// A market of its own and a few frames on a share other than the start's; the markets
// stand still, so that both ways below reach the same markets.
void Before(TSimulation& s, int32_t yellow, bool paused)
{
    s.MouseMove(200, 150);
    s.Click();
    s.SetSlider(Yellow, yellow);
    for (int i = 0; i < 5; ++i)
        s.Idle();
    if (paused)
        s.Press(control::Pause);
}

struct TLandscapeCase {
    const char* Name;
    uint32_t Seed;
    bool Paused;
};

const TLandscapeCase Cases[] = {
    {"seed 0", 0u, false},
    {"the start seed", StartSeed, false},
    {"the top of the range", 4294967295u, false},
    {"while paused", 12345u, true},
};

// The landscape of seed S is the one a share change throws right after `seed S`: the
// same dump, the same picture and the same frames after it.
TEST(Landscape, IsWhatAShareChangeThrowsAfterTheSeed)
{
    for (const TLandscapeCase& c : Cases) {
        SCOPED_TRACE(c.Name);
        TSimulation landscape;
        Before(landscape, 40, c.Paused);
        const std::vector<uint32_t> pictureBefore = PixelsOf(landscape.Picture());
        landscape.Landscape(c.Seed);

        TSimulation shareChange;
        Before(shareChange, 39, c.Paused);
        shareChange.Seed(c.Seed);
        shareChange.SetSlider(Yellow, 40);

        // Worked out from the rules: one Random(100) a cell from the seed.
        EXPECT_EQ(States(landscape.World()), GridFrom(c.Seed, 40, 25, 25));
        EXPECT_EQ(landscape.World().Rand.Seed, SeedAfter(c.Seed, DrawsPerRebuild));
        EXPECT_EQ(landscape.FrameCount(), 5) << "the frames run so far stay";
        EXPECT_EQ(landscape.World().MarktList.size(), 2u);
        EXPECT_EQ(landscape.World().Paused, c.Paused);
        EXPECT_EQ(DumpOf(landscape), DumpOf(shareChange));
        EXPECT_TRUE(PixelsOf(landscape.Picture()) == pictureBefore) << "the picture waits for the next frame";

        if (c.Paused) {
            landscape.Press(control::Pause);
            shareChange.Press(control::Pause);
        }
        for (int i = 0; i < 10; ++i) {
            landscape.Idle();
            shareChange.Idle();
        }
        EXPECT_EQ(DumpOf(landscape), DumpOf(shareChange));
        EXPECT_TRUE(PixelsOf(landscape.Picture()) == PixelsOf(shareChange.Picture()));
    }
}

// No slider moves: shares above 100 in sum, which the balancing leaves when the excess is
// 1, are used as they stand and nothing is pulled down.
TEST(Landscape, TakesTheSharesAsTheyStand)
{
    TSimulation s;
    s.SetSlider(Yellow, 51);
    ASSERT_EQ(s.Controls().Share(0) + s.Controls().Share(1) + s.Controls().Share(2), 101);
    s.Landscape(99);
    EXPECT_EQ(States(s.World()), GridFrom(99, 51, 25, 25));
    EXPECT_EQ(s.Controls().Share(0), 51);
    EXPECT_EQ(s.Controls().Share(1), 25);
    EXPECT_EQ(s.Controls().Share(2), 25);
}

// The session holds the new landscape as its command, and played with --script it rebuilds
// the same world.
TEST(Landscape, ASessionReplaysIt)
{
    TSimulation s;
    s.MouseMove(300, 200);
    s.Click();
    s.Idle();
    s.Idle();
    s.Landscape(77);
    s.Idle();
    s.SetSlider(control::ProductSlider(TProductParam::TranspKost, 2), 9);
    s.Landscape(4294967295u);
    s.Landscape(4294967295u);
    for (int i = 0; i < 4; ++i)
        s.Idle();
    const std::string session = s.Session().Text("");
    EXPECT_EQ(session, "click 300 200\nframes 2\nlandscape 77\nframes 1\nslider SB_TranspKost3 9\n"
                       "landscape 4294967295\nlandscape 4294967295\nframes 4\n");

    const TTempDir dir;
    const TChildResult run = RunScriptText(dir, session + "dump\n");
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Out, DumpOf(s));
}

} // namespace
} // namespace coretest
