// The fill colours of the three views, checked as relations over every line of a cell
// table. The parameters are chosen so that the rents cross the clamping bounds.
#include "child_process.h"
#include "script_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

std::string Hex(int32_t r, int32_t g, int32_t b)
{
    char text[32];
    // Two uppercase hex digits per channel, for example Hex(10, 255, 10) is "0AFF0A".
    std::snprintf(text, sizeof text, "%02X%02X%02X", unsigned(r), unsigned(g), unsigned(b));
    return text;
}

std::string Grey(int32_t v)
{
    return Hex(v, v, v);
}

std::string LandUseFill(int32_t state, int32_t rent)
{
    // The rent is clamped to 110..255, so rent -5 gives 110, that is 0x6E, and yellow "6E6E00";
    // states other than 0, 1 and 2 are black.
    const int32_t v = std::clamp(rent, 110, 255);
    switch (state) {
    case 0:
        return Hex(v, v, 0);
    case 1:
        return Hex(10, v, 10);
    case 2:
        return Grey(v);
    default:
        return "000000";
    }
}

// Half the distance, rounded to nearest, ties to even.
int64_t HalfRoundedToEven(int64_t d)
{
    const int64_t q = d / 2;
    // Worked: d = 5 gives q = 2, which is even, so 2; d = 7 gives q = 3, which is odd, so 4; an
    // even d just halves.
    return d % 2 != 0 && q % 2 != 0 ? q + 1 : q;
}

std::string DistanceFill(int32_t distance)
{
    // The grey falls from 255 by half the distance and stops at black: distance 511 gives 256,
    // hence 0.
    return Grey(int32_t(std::max<int64_t>(0, 255 - HalfRoundedToEven(distance))));
}

std::string RentFill(int32_t rent, int32_t distance)
{
    // The rent is clamped to 0..255 and then loses the full distance: rent 300 at distance 40
    // gives 215, "D7D7D7".
    return Grey(int32_t(std::max<int64_t>(0, int64_t(std::clamp(rent, 0, 255)) - distance)));
}

// The point the script clicks after pressing B_delMarkt.
constexpr int32_t MarketX = 768;
constexpr int32_t MarketY = 449;

// Rent = price − cost − distance × transport per unit of yield 1: it falls from about 300
// at the market to below 0 across the image.
const char* const Script = "press B_delMarkt\n"
                           "click 768 449\n"
                           "slider SB_AnbauErtr 1\n"
                           "slider SB_ErzeugKost 1\n"
                           "slider SB_MarktPr 300\n"
                           "slider SB_TranspKost 1\n"
                           "slider SB_AnbauErtr2 1\n"
                           "slider SB_ErzeugKost2 1\n"
                           "slider SB_MarktPr2 300\n"
                           "slider SB_TranspKost2 1\n"
                           "slider SB_AnbauErtr3 1\n"
                           "slider SB_ErzeugKost3 1\n"
                           "slider SB_MarktPr3 400\n"
                           "slider SB_TranspKost3 2\n"
                           "frames 2\n"
                           "dump\n"
                           "frames 1\n"
                           "cells\n"
                           "dump\n"
                           "check CB_Distanz 1\n"
                           "frames 1\n"
                           "cells\n"
                           "check CB_Lagerente 1\n"
                           "frames 1\n"
                           "cells\n";

class ScriptCells : public testing::Test {
protected:
    // The script runs once for the whole suite; a failed assertion before output_ is set leaves it
    // null, and SetUp then skips every test.
    static void SetUpTestSuite()
    {
        const TTempDir dir;
        const TChildResult r = RunScriptText(dir, Script);
        ASSERT_EQ(r.Status, 0) << r.Err;
        ASSERT_EQ(r.Err, "");
        output_ = std::make_unique<TScriptOutput>(ParseOutput(r.Out));
        ASSERT_EQ(output_->Dumps.size(), 2u);
        ASSERT_EQ(output_->Cells.size(), 3u);
        for (const TCellTable& t : output_->Cells) {
            ASSERT_EQ(t.Rows, 45);
            ASSERT_EQ(t.Cols, 77);
        }
    }
    static void TearDownTestSuite() { output_.reset(); }

    void SetUp() override
    {
        if (!output_)
            GTEST_SKIP() << "the scripted run failed";
    }

    // at() throws instead of reading past the tables the run produced.
    static const TDump& Dump(size_t i) { return output_->Dumps.at(i); }
    static const TCellTable& Cells(size_t i) { return output_->Cells.at(i); }

private:
    static std::unique_ptr<TScriptOutput> output_;
};

std::unique_ptr<TScriptOutput> ScriptCells::output_;

TEST_F(ScriptCells, DistancesAreToTheOnlyMarket)
{
    ASSERT_EQ(Dump(0).Markets.size(), 1u);
    EXPECT_EQ(Dump(0).Markets[0].X, MarketX);
    EXPECT_EQ(Dump(0).Markets[0].Y, MarketY);
    for (const TCellLine& c : Cells(0).Lines) {
        // A cell is 10 pixels wide; its centre is 5 pixels in.
        const double dx = 10.0 * c.C + 5 - MarketX;
        const double dy = 10.0 * c.R + 5 - MarketY;
        // Worked: cell row 44, column 76 has its centre at 765, 445, which is 3 and 4 pixels from
        // the market, so its distance is 5.
        ASSERT_EQ(c.Distance, std::lround(std::sqrt(dx * dx + dy * dy))) << "cell " << c.R << ' ' << c.C;
        ASSERT_EQ(c.Near, 0) << "cell " << c.R << ' ' << c.C;
    }
}

TEST_F(ScriptCells, StatesAreThoseOfTheDumpThatFollows)
{
    const std::string grid = Dump(1).GridText();
    // The grid text gives one letter per cell, in the order of the table's lines.
    for (size_t i = 0; i < Cells(0).Lines.size(); ++i)
        ASSERT_EQ(Cells(0).Lines[i].State, StateOfLetter(grid[i])) << "cell " << i;
}

TEST_F(ScriptCells, LandUseColours)
{
    // A frame paints first and exchanges land afterwards: the fill and the rent belong
    // to the state the cell had when the frame began.
    const std::string painted = Dump(0).GridText();
    // Each regime must occur at least once, so that both clamping bounds are exercised.
    std::array<int, 3> regimes{}; // rent ≤ 110, in between, ≥ 255
    for (size_t i = 0; i < Cells(0).Lines.size(); ++i) {
        const TCellLine& c = Cells(0).Lines[i];
        const int32_t state = StateOfLetter(painted[i]);
        SCOPED_TRACE("cell " + std::to_string(c.R) + " " + std::to_string(c.C) + " state " + std::to_string(state) +
                     " rent " + std::to_string(c.Rent));
        ASSERT_EQ(c.Fill, LandUseFill(state, c.Rent));
        if (state == 99) {
            // Cells in state 99 carry this rent and fall to the black default of LandUseFill.
            ASSERT_EQ(c.Rent, -2147483647);
            continue;
        }
        ++regimes[c.Rent <= 110 ? 0 : c.Rent < 255 ? 1 : 2];
    }
    for (const int n : regimes)
        EXPECT_GT(n, 0);
    // Spot checks of the three products at full and faint colour.
    EXPECT_EQ(LandUseFill(0, 300), "FFFF00");
    // The lower bound, 110, is 6E in hex.
    EXPECT_EQ(LandUseFill(0, -5), "6E6E00");
    EXPECT_EQ(LandUseFill(1, 255), "0AFF0A");
    EXPECT_EQ(LandUseFill(2, 1000), "FFFFFF");
}

TEST_F(ScriptCells, DistanceViewColours)
{
    int zero = 0;
    int grey = 0;
    std::array<int, 2> ties{}; // half-way distances that round down, up
    for (const TCellLine& c : Cells(1).Lines) {
        ASSERT_EQ(c.Fill, DistanceFill(c.Distance)) << "cell " << c.R << ' ' << c.C << " distance " << c.Distance;
        // Counts black cells and grey cells separately; both kinds must appear.
        ++(c.Fill == "000000" ? zero : grey);
        if (c.Distance % 2 != 0)
            ++ties[size_t(c.Distance / 2 % 2)];
    }
    EXPECT_GT(zero, 0);
    EXPECT_GT(grey, 0);
    EXPECT_GT(ties[0], 0);
    EXPECT_GT(ties[1], 0);
}

TEST_F(ScriptCells, RentViewColoursWinOverTheDistanceView)
{
    int lit = 0;
    for (const TCellLine& c : Cells(2).Lines) {
        ASSERT_EQ(c.Fill, RentFill(c.Rent, c.Distance))
            << "cell " << c.R << ' ' << c.C << " rent " << c.Rent << " distance " << c.Distance;
        // Counts cells that are not black; at least one must still have rent left after the
        // distance.
        lit += c.Fill != "000000";
    }
    EXPECT_GT(lit, 0);
}

} // namespace
