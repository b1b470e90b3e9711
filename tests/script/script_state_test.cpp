// The state block through the controls: start-up, pause, buttons, sliders and their
// cascades, with expected values worked out from the model's rules.
#include "child_process.h"
#include "script_output.h"

#include "../seed_after.h"
#include "start_up.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The seed the dump shows at start-up, before any frame.
constexpr uint32_t StartSeed = 1506002999u;
// One draw per grid cell, 45 rows by 77 columns: 3465 draws.
constexpr uint32_t DrawsPerGrid = 45 * 77;

// The sliders at start-up in the dump's order: each product's four parameters, then the
// exchange radius, the three shares and the mouse radius.
constexpr std::array<int32_t, 17> DefaultSliders = [] {
    // Product-major: slider product * params + param. StartProductParams is indexed by parameter
    // first, so it is read transposed. The twelve product sliders come first, so index 12 is the
    // exchange radius.
    std::array<int32_t, 17> sliders{};
    for (size_t product = 0; product < ProductCount; ++product)
        for (size_t param = 0; param < StartProductParams.size(); ++param)
            sliders[product * StartProductParams.size() + param] = StartProductParams[param][product];
    sliders[12] = StartExchangeRadius;
    sliders[13] = sliders[14] = sliders[15] = StartShare;
    sliders[16] = StartMouseRadius;
    return sliders;
}();

// Each script runs in a fresh temporary folder and must exit with 0 and nothing on standard error;
// the output is parsed into dumps and cells.
TScriptOutput Play(const std::string& script)
{
    const TTempDir dir;
    const TChildResult r = RunScriptText(dir, script);
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    return ParseOutput(r.Out);
}

// Every value label shows its slider's position.
void ExpectLabelsShowSliders(const TDump& d)
{
    // Label i and slider i are both in DumpSliderOrder's order.
    for (size_t i = 0; i < DumpSliderOrder.size(); ++i)
        EXPECT_EQ(d.Labels[i], std::to_string(d.Sliders[i])) << DumpLabelOrder[i];
}

// The dump's lines but those that start with one of the given keywords.
std::vector<std::string> Without(const TDump& d, std::initializer_list<std::string> keywords)
{
    std::vector<std::string> lines;
    for (const std::string& line : d.Lines) {
        // The keyword is the text before the first space, or the whole line when the line has no
        // space.
        const std::string first = line.substr(0, line.find(' '));
        if (std::find(keywords.begin(), keywords.end(), first) == keywords.end())
            lines.push_back(line);
    }
    return lines;
}

// A new market's speed on each axis is one of -1, 0 and 1.
bool IsUnitSpeed(double v)
{
    return v == -1.0 || v == 0.0 || v == 1.0;
}

TEST(ScriptState, StartDump)
{
    const TScriptOutput out = Play("dump\n");
    ASSERT_EQ(out.Dumps.size(), 1u);
    const TDump& d = out.Dumps[0];
    EXPECT_EQ(d.Frame, 0);
    EXPECT_EQ(d.Seed, StartSeed);
    // The start seed is one grid and one market (two draws) from 0.
    EXPECT_EQ(d.Seed, SeedAfter(0, DrawsPerGrid + 2));
    EXPECT_EQ(d.Paused, 0);
    EXPECT_EQ(d.Background, "000000");
    EXPECT_EQ(d.Repel, 1);
    EXPECT_EQ(d.MouseX, 0);
    EXPECT_EQ(d.MouseY, 0);
    EXPECT_EQ(d.Sliders, DefaultSliders);
    ExpectLabelsShowSliders(d);
    EXPECT_EQ(d.LabelOf("SB_TRad"), "40");
    EXPECT_EQ(d.LabelOf("ScrollBar1"), "60");
    EXPECT_EQ(d.Label2(), "1");
    ASSERT_EQ(d.Markets.size(), 1u);
    // The start market is number 0 at 400, 300 with speeds 1 and 0.
    EXPECT_EQ(d.Markets[0].Text, "market 0 400 300 1 0");
    EXPECT_EQ(d.Rows, 45);
    EXPECT_EQ(d.Cols, 77);
    // These twelve cells follow from the start seed alone.
    EXPECT_EQ(d.Grid[0].substr(0, 12), "AA.ABCBABBAB");
    // Shares of 25 % each leave about a quarter of the land without a crop.
    const std::string grid = d.GridText();
    for (const char letter : {'A', 'B', 'C', '.'}) {
        const auto n = std::count(grid.begin(), grid.end(), letter);
        // 3465 / 4 is 866, so each of the four kinds must fall between 716 and 1016.
        EXPECT_GT(n, 3465 / 4 - 150) << letter;
        EXPECT_LT(n, 3465 / 4 + 150) << letter;
    }
}

// Random(n) from the recurrence alone: the seed steps, then the high half of seed × n.
int32_t NextDraw(uint32_t& seed, uint32_t n)
{
    // The seed steps before it is used, so the value set by "seed" is never drawn with itself.
    seed = seed * 134775813u + 1u;
    // The high 32 bits of seed × n lie in [0, n). For n = 3 and a stepped seed of 2147483648, the
    // product is 6442450944, which gives 1 when shifted down.
    return static_cast<int32_t>((uint64_t{seed} * n) >> 32);
}

std::string Speed(int32_t draw)
{
    // Maps a Random(3) draw of 0 to 2 onto a speed of -1 to 1; the draw of 1 above gives speed 0.
    return std::to_string(draw - 1);
}

TEST(ScriptState, SeedSetsTheRandomSourceForTheDrawsThatFollow)
{
    // Set after frames have run, so that it starts the source over. A market takes two
    // draws of Random(3), then a share change draws the grid anew.
    for (const uint32_t seed : {0u, 1u, 123456789u, 2147483648u, 4294967295u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const TScriptOutput out =
            Play("frames 2\nseed " + std::to_string(seed) + "\ndump\nclick 100 60\nslider SB_AnzGelb 30\ndump\n");
        ASSERT_EQ(out.Dumps.size(), 2u);
        EXPECT_EQ(out.Dumps[0].Seed, seed);

        // Replays the draws in the program's order: two speeds for the clicked market, then one
        // draw per cell.
        uint32_t s = seed;
        const int32_t speedX = NextDraw(s, 3);
        const int32_t speedY = NextDraw(s, 3);
        std::string grid;
        for (uint32_t i = 0; i < DrawsPerGrid; ++i) {
            const int32_t a = NextDraw(s, 100);
            // Yellow is now 30, and green and white are still 25. So a draw below 30 is A, below
            // 55 is B, below 80 is C, and the remaining 20 in 100 leave the cell empty.
            grid += a < 30 ? 'A' : a < 55 ? 'B' : a < 80 ? 'C' : '.';
        }
        const TDump& d = out.Dumps[1];
        // The seed after the second dump shows that nothing drew beyond the speeds and one grid.
        EXPECT_EQ(d.Seed, s);
        ASSERT_EQ(d.Markets.size(), 2u);
        EXPECT_EQ(d.Markets[1].Text, "market 1 100 60 " + Speed(speedX) + " " + Speed(speedY));
        EXPECT_EQ(d.GridText(), grid);
    }
}

TEST(ScriptState, FramesCountAndZeroFramesChangeNothing)
{
    const TScriptOutput out = Play("dump\nframes 0\ndump\nframes 3\ndump\nframes 1\ndump\n");
    ASSERT_EQ(out.Dumps.size(), 4u);
    // "frames 0" leaves every line as it was.
    EXPECT_EQ(out.Dumps[1].Lines, out.Dumps[0].Lines);
    EXPECT_EQ(out.Dumps[2].Frame, 3);
    EXPECT_EQ(out.Dumps[3].Frame, 4);
    EXPECT_NE(out.Dumps[2].Seed, out.Dumps[0].Seed);
    EXPECT_NE(out.Dumps[3].Seed, out.Dumps[2].Seed);
    // The markets stand still unless CB_moveMarkt is checked.
    EXPECT_EQ(out.Dumps[3].Markets[0].Text, out.Dumps[0].Markets[0].Text);
}

TEST(ScriptState, PauseStopsTheFramesButNotTheClicks)
{
    const TScriptOutput out = Play("frames 2\n"
                                  "dump\n"
                                  "press ButtonPause\n"
                                  "dump\n"
                                  "frames 5\n"
                                  "dump\n"
                                  "click 100 120\n"
                                  "dump\n"
                                  "press ButtonPause\n"
                                  "dump\n"
                                  "frames 1\n"
                                  "dump\n");
    ASSERT_EQ(out.Dumps.size(), 6u);
    const TDump& running = out.Dumps[0];
    const TDump& paused = out.Dumps[1];
    const TDump& afterFrames = out.Dumps[2];
    const TDump& clicked = out.Dumps[3];
    const TDump& resumed = out.Dumps[4];
    const TDump& next = out.Dumps[5];

    EXPECT_EQ(paused.Paused, 1);
    EXPECT_EQ(paused.Background, "FF0000");
    // Pausing changes only the paused flag and the background.
    EXPECT_EQ(Without(paused, {"paused", "background"}), Without(running, {"paused", "background"}));

    // Idle calls while paused neither count nor draw nor exchange.
    EXPECT_EQ(afterFrames.Lines, paused.Lines);

    // A new market: two draws for its speed, placed where the mouse is.
    EXPECT_EQ(clicked.Frame, 2);
    // A click while paused still draws both speeds, and the frame stays at 2 because paused frames
    // do not count.
    EXPECT_EQ(clicked.Seed, SeedAfter(afterFrames.Seed, 2));
    EXPECT_EQ(clicked.MouseX, 100);
    EXPECT_EQ(clicked.MouseY, 120);
    ASSERT_EQ(clicked.Markets.size(), 2u);
    EXPECT_EQ(clicked.Markets[0].Text, afterFrames.Markets[0].Text);
    EXPECT_EQ(clicked.Markets[1].X, 100);
    EXPECT_EQ(clicked.Markets[1].Y, 120);
    EXPECT_TRUE(IsUnitSpeed(clicked.Markets[1].SpeedX)) << clicked.Markets[1].Text;
    EXPECT_TRUE(IsUnitSpeed(clicked.Markets[1].SpeedY)) << clicked.Markets[1].Text;
    // Label2 follows the market count here: 2 after one click, and 3 in the corner test.
    EXPECT_EQ(clicked.Label2(), "2");
    // A click draws speeds but never the grid.
    EXPECT_EQ(clicked.Grid, afterFrames.Grid);
    EXPECT_EQ(clicked.Paused, 1);

    EXPECT_EQ(resumed.Paused, 0);
    EXPECT_EQ(resumed.Background, "000000");
    // Pressing the button draws nothing.
    EXPECT_EQ(resumed.Seed, clicked.Seed);
    EXPECT_EQ(next.Frame, 3);
    EXPECT_NE(next.Seed, resumed.Seed);
}

TEST(ScriptState, ClicksAtTheImageCornersAddMarkets)
{
    // 768, 449 is the last pixel of the 769 × 450 image, so both clicks land inside it.
    const TScriptOutput out = Play("click 0 0\nclick 768 449\ndump\n");
    ASSERT_EQ(out.Dumps.size(), 1u);
    const TDump& d = out.Dumps[0];
    ASSERT_EQ(d.Markets.size(), 3u);
    EXPECT_EQ(d.Markets[1].X, 0);
    EXPECT_EQ(d.Markets[1].Y, 0);
    EXPECT_EQ(d.Markets[2].X, 768);
    EXPECT_EQ(d.Markets[2].Y, 449);
    EXPECT_EQ(d.Label2(), "3");
    // Two markets with two speed draws each make four draws.
    EXPECT_EQ(d.Seed, SeedAfter(StartSeed, 4));
}

TEST(ScriptState, MouseMayLieOutsideTheImage)
{
    const TScriptOutput out =
        Play("mouse 12 34\ndump\nmouse -50 9999\ndump\nmouse -100000 -7\ndump\nmouse 2147483647 -2147483648\ndump\n");
    ASSERT_EQ(out.Dumps.size(), 4u);
    EXPECT_EQ(out.Dumps[0].MouseX, 12);
    EXPECT_EQ(out.Dumps[0].MouseY, 34);
    EXPECT_EQ(out.Dumps[1].MouseX, -50);
    EXPECT_EQ(out.Dumps[1].MouseY, 9999);
    EXPECT_EQ(out.Dumps[2].MouseX, -100000);
    EXPECT_EQ(out.Dumps[2].MouseY, -7);
    // Moving adds no market and draws nothing.
    EXPECT_EQ(out.Dumps[2].Markets.size(), 1u);
    EXPECT_EQ(out.Dumps[2].Seed, StartSeed);
    EXPECT_EQ(out.Dumps[3].MouseX, 2147483647);
    EXPECT_EQ(out.Dumps[3].MouseY, -2147483648);
}

TEST(ScriptState, Button2FlipsRepel)
{
    const TScriptOutput out = Play("press Button2\ndump\npress Button2\ndump\n");
    ASSERT_EQ(out.Dumps.size(), 2u);
    EXPECT_EQ(out.Dumps[0].Repel, -1);
    EXPECT_EQ(out.Dumps[1].Repel, 1);
    // Flipping draws nothing.
    EXPECT_EQ(out.Dumps[1].Seed, StartSeed);
}

TEST(ScriptState, WithoutMarketsNothingIsExchanged)
{
    // B_delMarkt removes the only market; "cells" prints each cell's distance.
    const TScriptOutput out = Play("frames 3\n"
                                  "press B_delMarkt\n"
                                  "dump\n"
                                  "frames 1\n"
                                  "dump\n"
                                  "cells\n"
                                  "frames 5\n"
                                  "dump\n");
    ASSERT_EQ(out.Dumps.size(), 3u);
    ASSERT_EQ(out.Cells.size(), 1u);
    const TDump& deleted = out.Dumps[0];
    const TDump& oneFrame = out.Dumps[1];
    const TDump& later = out.Dumps[2];
    EXPECT_TRUE(deleted.Markets.empty());
    EXPECT_TRUE(oneFrame.Markets.empty());
    EXPECT_TRUE(later.Markets.empty());
    for (const TCellLine& c : out.Cells[0].Lines)
        ASSERT_EQ(c.Distance, 2147483647) << "cell " << c.R << ' ' << c.C;
    EXPECT_EQ(oneFrame.Grid, deleted.Grid);
    EXPECT_EQ(later.Grid, oneFrame.Grid);
    // The cells still draw their neighbours.
    EXPECT_NE(oneFrame.Seed, deleted.Seed);
    EXPECT_NE(later.Seed, oneFrame.Seed);
    // 3 + 1 + 5 frames.
    EXPECT_EQ(later.Frame, 9);
}

// One share slider set to a value, the three shares it leaves behind, and how many times the grid
// is drawn anew.
struct TCascade {
    std::string Slider;
    int32_t Value;
    std::array<int32_t, 3> Shares; // yellow, green, white afterwards
    // Each rebuild draws once per cell, so the seed moves by DrawsPerGrid draws per rebuild.
    uint64_t Rebuilds;
};

TEST(ScriptState, ShareSliderCascades)
{
    // All cases start from the shares 25, 25, 25. Yellow to 52 pulls green and white down to 24
    // each over three rebuilds; yellow to 80 ends at 70, 6, 0 after nine.
    const std::vector<TCascade> cases = {
        {"SB_AnzGelb", 52, {52, 24, 24}, 3},
        {"SB_AnzGelb", 80, {70, 6, 0}, 9},
        {"SB_AnzWeiss", 100, {0, 0, 72}, 11},
        {"SB_AnzGelb", 100, {80, 0, 0}, 10},
        {"SB_AnzGelb", 51, {51, 25, 25}, 1},
        // clamped first, then the same cascade as at the range's ends
        {"SB_AnzGelb", 2147483647, {80, 0, 0}, 10},
        {"SB_AnzGelb", -2147483648, {0, 25, 25}, 1},
        {"SB_AnzGruen", 0, {25, 0, 25}, 1},
    };
    for (const TCascade& c : cases) {
        SCOPED_TRACE(c.Slider + " " + std::to_string(c.Value));
        const TScriptOutput out = Play("slider " + c.Slider + " " + std::to_string(c.Value) + "\ndump\n");
        ASSERT_EQ(out.Dumps.size(), 1u);
        const TDump& d = out.Dumps[0];
        EXPECT_EQ(d.Slider("SB_AnzGelb"), c.Shares[0]);
        EXPECT_EQ(d.Slider("SB_AnzGruen"), c.Shares[1]);
        EXPECT_EQ(d.Slider("SB_AnzWeiss"), c.Shares[2]);
        ExpectLabelsShowSliders(d);
        // For example, 3 rebuilds expect SeedAfter(StartSeed, 10395).
        EXPECT_EQ(d.Seed, SeedAfter(StartSeed, DrawsPerGrid * c.Rebuilds));
        // The last rebuild saw the final shares: a product at 0 % grows nowhere.
        const std::string grid = d.GridText();
        for (size_t p = 0; p < 3; ++p) {
            if (c.Shares[p] == 0) {
                // "ABC"[p] gives the letters A, B and C for yellow, green and white.
                EXPECT_EQ(grid.find("ABC"[p]), std::string::npos) << "product " << "ABC"[p];
            }
        }
        // Setting a slider runs no frame and adds no market.
        EXPECT_EQ(d.Frame, 0);
        EXPECT_EQ(d.Markets.size(), 1u);
    }
}

TEST(ScriptState, SliderSetToItsPositionRunsNoHandler)
{
    // 25 is yellow's start value, so the first slider command runs nothing. 100 then drives the
    // ten-rebuild cascade from the table above. White 0 and yellow 80 are also where those sliders
    // already stand.
    const TScriptOutput out = Play("dump\n"
                                  "slider SB_AnzGelb 25\n"
                                  "dump\n"
                                  "slider SB_AnzGelb 100\n"
                                  "dump\n"
                                  "slider SB_AnzGruen -7\n"
                                  "slider SB_AnzWeiss 0\n"
                                  "slider SB_AnzGelb 80\n"
                                  "dump\n");
    ASSERT_EQ(out.Dumps.size(), 4u);
    EXPECT_EQ(out.Dumps[1].Lines, out.Dumps[0].Lines);
    // Ten rebuilds, the same as SB_AnzGelb 100 in the cascade table.
    EXPECT_EQ(out.Dumps[2].Seed, SeedAfter(StartSeed, DrawsPerGrid * 10));
    // -7 clamps to 0, where green already stands: no rebuild.
    EXPECT_EQ(out.Dumps[3].Lines, out.Dumps[2].Lines);
}

struct TClamp {
    std::string Slider;
    int32_t Value;
    int32_t Position;
};

TEST(ScriptState, SliderValuesAreClampedToTheRange)
{
    // All steps run in one script, so each slider keeps its position in later dumps. Per the
    // expected positions, SB_TranspKost starts at 1, SB_AnbauErtr ends at 10000, SB_TRad starts at
    // 1 and takes 200, and ScrollBar1 starts at 0.
    const std::vector<TClamp> steps = {
        {"SB_TranspKost", -5, 1},
        {"SB_AnbauErtr", 99999, 10000},
        {"SB_TRad", 0, 1},
        {"ScrollBar1", -1, 0},
        {"SB_TranspKost", 7, 7},
        {"SB_TranspKost", -2147483648, 1},
        {"SB_AnbauErtr", 2147483647, 10000},
        {"SB_AnbauErtr", 1, 1},
        {"SB_TRad", 200, 200},
        {"SB_TRad", -2147483648, 1},
        {"ScrollBar1", 17, 17},
        {"ScrollBar1", -2147483648, 0},
    };
    std::string script;
    for (const TClamp& s : steps)
        script += "slider " + s.Slider + " " + std::to_string(s.Value) + "\ndump\n";
    const TScriptOutput out = Play(script);
    ASSERT_EQ(out.Dumps.size(), steps.size());

    // Starts from the defaults and changes only the slider each step touches, so a step that moves
    // any other slider fails the comparison.
    std::array<int32_t, 17> expected = DefaultSliders;
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("slider " + steps[i].Slider + " " + std::to_string(steps[i].Value));
        const TDump& d = out.Dumps[i];
        const auto at = std::find(DumpSliderOrder.begin(), DumpSliderOrder.end(), steps[i].Slider);
        ASSERT_NE(at, DumpSliderOrder.end());
        // The slider's index in the dump's order.
        expected[size_t(at - DumpSliderOrder.begin())] = steps[i].Position;
        EXPECT_EQ(d.Sliders, expected);
        ExpectLabelsShowSliders(d);
        // None of these rebuilds the grid.
        EXPECT_EQ(d.Seed, StartSeed);
    }
}

} // namespace
