/*
 * Tests the market agents: how InitMarkt and Jitter take their draws from the world's random
 * source, how one market is drawn and marked as drawn, how DrawMarkets on the bitmap matches
 * drawing one market at a time through the plain canvas, and how AddMarkt and DeleteMarkets keep
 * the world's list and newest market. The MarketTest cases share the SeededTest fixture, whose
 * Rand starts at seed 0, as the check of SeedAfter(0, 2) after InitMarkt bears out. Each market's
 * Color changes when it is drawn, so the order of the Draw calls matters in every drawing test.
 */
#include "model_test_support.h"

#include "agenten.h"
#include "raster_canvas.h"
#include "world.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The colour the canvas starts with; PaintedBox counts every other pixel as painted.
constexpr TColor white = 0xFFFFFF;

using MarketTest = SeededTest;

// From seed 0, InitMarkt takes exactly two draws, both speeds come out −1, and a new market has
// radius 3 and a black brush.
TEST_F(MarketTest, InitMarktFromTheStartSeed)
{
    TAgent m;
    InitMarkt(m, Rand, 400, 300);
    EXPECT_EQ(m.X, 400);
    EXPECT_EQ(m.Y, 300);
    EXPECT_EQ(m.SpeedX, -1.0);
    EXPECT_EQ(m.SpeedY, -1.0);
    EXPECT_EQ(m.Radius, 3);
    EXPECT_EQ(m.Color, clBlack);
    EXPECT_EQ(Rand.Seed, SeedAfter(0, 2));
}

// Skipping the 3465 draws of the start-up grid puts InitMarkt at the draws a window's first market
// gets, which give speeds 1 and 0.
TEST_F(MarketTest, InitMarktAfterTheStartUpGrid)
{
    for (int i = 0; i < 3465; ++i)
        Rand.Random(100);
    TAgent m;
    InitMarkt(m, Rand, 400, 300);
    EXPECT_EQ(m.SpeedX, 1.0);
    EXPECT_EQ(m.SpeedY, 0.0);
}

// From one draw past seed 0 the kicks are −1 then +1, so a swapped order shows.
TEST_F(MarketTest, JitterKicksXBeforeY)
{
    // This call uses up one draw without moving anything, so Jitter then gets draws 0 and 2, kicks
    // of draw − 1, on speeds that start at zero: (0 − 1) × 1.0001 = −1.0001 and (0 + 1) × 1.0001 =
    // 1.0001.
    Rand.Random(3);
    TAgent m;
    m.Jitter(Rand, 1.0001);
    EXPECT_EQ(m.SpeedX, -1.0001);
    EXPECT_EQ(m.SpeedY, 1.0001);
}

TEST_F(MarketTest, JitterAddsTheKickThenScales)
{
    Rand.Random(3);
    Rand.Random(3); // next draws: 2, 0
    TAgent m;
    m.SpeedX = 0;
    m.SpeedY = 3;
    // (0 + 1) × 1.0001 = 1.0001 and (3 − 1) × 1.0001 = 2.0002, so the kick is added before the
    // scale is applied.
    m.Jitter(Rand, 1.0001);
    EXPECT_EQ(m.SpeedX, 1.0001);
    EXPECT_EQ(m.SpeedY, 2.0002);
}

// (0.1 − 1) × 1.0001 comes out one ulp apart in doubles and in extended precision.
TEST_F(MarketTest, JitterRoundsToDoubleOnlyOnce)
{
    TAgent m; // kicks −1, −1 from seed 0
    m.SpeedX = 0.1;
    m.SpeedY = -0.1;
    m.Jitter(Rand, 1.0001);
    EXPECT_EQ(m.SpeedX, -0x1.ccd898b2e9ccbp-1);
    EXPECT_EQ(m.SpeedY, -0x1.19a0cf1800a7cp+0);
}

// Starts inverted so that the first painted pixel sets all four sides; with nothing painted, left
// stays greater than right.
struct Box {
    int32_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
};

Box PaintedBox(const TRasterCanvas& canvas)
{
    Box box;
    for (int32_t y = 0; y < canvas.Height(); ++y)
        for (int32_t x = 0; x < canvas.Width(); ++x)
            if (canvas.PixelAt(x, y) != white) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

// A market is filled in its current colour, so the first Draw shows black and then sets Color to
// red for every later Draw. The rim is green and the pen width drops from 4 to 1.
TEST(MarketDrawing, FirstDrawingIsBlackAndLaterOnesRed)
{
    TRasterCanvas canvas(800, 600);
    canvas.SetPenWidth(4);
    TAgent m;
    m.X = 400;
    m.Y = 300;
    m.Radius = 3;

    m.Draw(canvas);
    EXPECT_EQ(canvas.PixelAt(400, 300), clBlack);
    EXPECT_EQ(m.Color, clRed);
    EXPECT_EQ(canvas.PenWidth(), 1);
    const std::pair<int32_t, int32_t> rim[] = {{397, 300}, {402, 300}, {400, 297}, {400, 302}};
    for (const auto& [x, y] : rim)
        EXPECT_EQ(canvas.PixelAt(x, y), clGreen) << x << "," << y;
    // Radius 3 at x = 400 paints 397 through 402, six pixels, and the same six rows from 297 to
    // 302.
    const Box box = PaintedBox(canvas);
    EXPECT_EQ(box.left, 397);
    EXPECT_EQ(box.right, 402);
    EXPECT_EQ(box.top, 297);
    EXPECT_EQ(box.bottom, 302);

    m.Draw(canvas);
    EXPECT_EQ(canvas.PixelAt(400, 300), clRed);
    EXPECT_EQ(canvas.PixelAt(397, 300), clGreen);
}

TEST(MarketDrawing, LaterMarketsCoverEarlierOnes)
{
    TRasterCanvas canvas(800, 600);
    TMarktList markets;
    for (const int32_t x : {400, 402}) {
        markets.push_back(std::make_unique<TAgent>());
        markets.back()->X = x;
        markets.back()->Y = 300;
        markets.back()->Radius = 3;
    }
    // Already red, so the first market is filled red, while the second, never drawn, is filled
    // black.
    markets[0]->Color = clRed; // drawn before

    DrawMarkets(canvas, markets);
    // The first market spans 397 to 402 and the second 399 to 404, so 398 lies only inside the
    // first and 401 inside both.
    EXPECT_EQ(canvas.PixelAt(398, 300), clRed);   // only the first covers it
    EXPECT_EQ(canvas.PixelAt(401, 300), clBlack); // both do; the second wins
    EXPECT_EQ(markets[1]->Color, clRed);
}

struct MarketAt {
    int32_t x, y;
    TColor color = clBlack;
    int32_t radius = 3;
};

struct MarketSet {
    std::string name;
    int32_t width = 40, height = 30;
    std::vector<MarketAt> markets;
};

// A spread of n markets over the bitmap and a few pixels past each edge, with their
// brushes black, red and another in turn.
std::vector<MarketAt> Spread(int n)
{
    const TColor colors[] = {clBlack, clRed, Rgb(10, 200, 30)};
    std::vector<MarketAt> markets;
    for (int i = 0; i < n; ++i)
        markets.push_back({(i * 37) % 52 - 6, (i * 23) % 42 - 6, colors[i % 3]});
    return markets;
}

std::vector<MarketSet> MarketSets()
{
    // Markets this close to the int limits make X ± radius wrap around.
    constexpr int32_t max = INT32_MAX, min = INT32_MIN;
    const TColor odd = Rgb(1, 2, 3);
    std::vector<MarketSet> sets = {
        {"none", 40, 30, {}},
        {"inside", 40, 30, {{10, 10}, {20, 15, clRed}, {30, 20, odd}}},
        {"left edge", 40, 30, {{3, 2}, {2, 6}, {1, 10}, {0, 14}, {-1, 18}, {-2, 22}, {-3, 26}, {-4, 28}}},
        {"right edge", 40, 30, {{36, 2}, {37, 6}, {38, 10}, {39, 14}, {40, 18}, {41, 22}, {42, 26}, {43, 28, odd}}},
        {"top edge", 40, 30, {{2, 3}, {6, 2}, {10, 1}, {14, 0}, {18, -1}, {22, -2}, {26, -3}, {30, -4, clRed}}},
        {"bottom edge", 40, 30, {{2, 26}, {6, 27}, {10, 28}, {14, 29}, {18, 30}, {22, 31}, {26, 32}, {30, 33}}},
        {"corners", 40, 30, {{0, 0}, {39, 0}, {0, 29}, {39, 29}, {-2, -2}, {41, -2}, {-2, 31}, {41, 31}}},
        {"overlapping", 40, 30,
         {{20, 15}, {21, 15, clRed}, {22, 16, odd}, {20, 17, clRed}, {20, 15, Rgb(200, 100, 50)}, {19, 14}}},
        // Corners that wrap give boxes across the plane, drawn the plain way, among small ones.
        {"far ends", 40, 30,
         {{max, 15}, {10, 10}, {max - 1, 5}, {max - 2, 25, odd}, {max - 3, 20}, {min, 8, clRed}, {min + 1, 12},
          {min + 2, 18}, {min + 3, 22}, {20, max}, {20, min + 1}, {12, max - 2}, {max, max}, {min, min},
          {max - 1, min + 1}, {30, 20}}},
        // Sizes change within the list: empty, small, inverted, past the reused size, and back.
        {"radii", 40, 30,
         {{10, 10, clBlack, 0}, {12, 12, clRed, 1}, {14, 14, odd, 2}, {16, 16, clBlack, -3}, {18, 18, clRed, 5},
          {20, 15, odd, 31}, {20, 15, clBlack, 32}, {20, 15, clRed, 33}, {20, 15, odd, 40}, {25, 15},
          {26, 15, clRed}, {max - 5, 15, clBlack, 40}, {27, 16}}},
        {"bitmap smaller than a market", 4, 3, {{1, 1}, {2, 1, clRed}, {-1, 2, odd}, {4, 0}}},
        {"spread", 40, 30, Spread(300)},
    };
    return sets;
}

// Called once for each canvas, so the fast and reference lists each keep their own colours as the
// markets are drawn.
TMarktList MakeMarkets(const std::vector<MarketAt>& places)
{
    TMarktList markets;
    for (const MarketAt& p : places) {
        markets.push_back(std::make_unique<TAgent>());
        markets.back()->X = p.x;
        markets.back()->Y = p.y;
        markets.back()->Radius = p.radius;
        markets.back()->Color = p.color;
    }
    return markets;
}

// A background where every pixel differs, so that a pixel written outside a shape shows.
void PaintBackground(TRasterCanvas& canvas)
{
    // Red is x × 5, green y × 7 and blue 99; on a 40 × 30 bitmap no two pixels match, and none
    // matches the colours a market is drawn with.
    for (int32_t y = 0; y < canvas.Height(); ++y)
        for (int32_t x = 0; x < canvas.Width(); ++x)
            canvas.Pixels()[y * canvas.Width() + x] = 0xFF000000u | uint32_t(x * 5) << 16 | uint32_t(y * 7) << 8 | 99u;
}

// DrawMarkets on the bitmap against one market at a time through the canvas interface:
// every pixel, every market's colour and the pen and brush left behind, on a first round
// from the markets' own colours and on a second, all red.
TEST(MarketDrawing, OnTheBitmapAsOneByOne)
{
    for (const MarketSet& set : MarketSets()) {
        SCOPED_TRACE(set.name);
        TRasterCanvas fast(set.width, set.height);
        TRasterCanvas reference(set.width, set.height);
        TMarktList fastMarkets = MakeMarkets(set.markets);
        TMarktList referenceMarkets = MakeMarkets(set.markets);
        for (TRasterCanvas* canvas : {&fast, &reference}) {
            PaintBackground(*canvas);
            canvas->SetPenColor(Rgb(0, 0, 200));
            canvas->SetBrushColor(Grey(77));
            canvas->SetPenWidth(4);
        }
        // Draws through the plain ellipse path onto the reference bitmap, while the fast canvas
        // goes through DrawMarkets.
        TPlainEllipseCanvas oneByOne(reference);
        // The first round turns every market's Color red, so the second round checks the all-red
        // case on top of the first round's pixels.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            DrawMarkets(fast, fastMarkets);
            for (const auto& markt : referenceMarkets)
                markt->Draw(oneByOne);
            for (int32_t y = 0; y < set.height; ++y)
                for (int32_t x = 0; x < set.width; ++x)
                    ASSERT_EQ(fast.PixelAt(x, y), reference.PixelAt(x, y)) << "at " << x << "," << y;
            for (size_t m = 0; m < fastMarkets.size(); ++m)
                ASSERT_EQ(fastMarkets[m]->Color, referenceMarkets[m]->Color) << "market " << m;
            EXPECT_EQ(fast.PenColor(), reference.PenColor());
            EXPECT_EQ(fast.BrushColor(), reference.BrushColor());
            EXPECT_EQ(fast.PenWidth(), reference.PenWidth());
        }
        // With no markets nothing is drawn, and the pen and brush set above stay as they were.
        if (!set.markets.empty()) {
            EXPECT_EQ(fast.PenColor(), clGreen);
            EXPECT_EQ(fast.BrushColor(), clRed);
            EXPECT_EQ(fast.PenWidth(), 1);
        }
    }
}

// Each AddMarkt takes two draws and redraws the whole list, so an earlier market is drawn again in
// red and the newest is drawn in black.
TEST_F(MarketTest, AddMarktAppendsAndRedrawsAll)
{
    TWorld world;
    TRasterCanvas canvas(800, 600);

    AddMarkt(world, canvas, 400, 300);
    ASSERT_EQ(world.MarktList.size(), 1u);
    EXPECT_EQ(world.NewMarkt, world.MarktList[0].get());
    EXPECT_EQ(canvas.PixelAt(400, 300), clBlack);

    AddMarkt(world, canvas, 100, 100);
    ASSERT_EQ(world.MarktList.size(), 2u);
    EXPECT_EQ(world.NewMarkt, world.MarktList[1].get());
    EXPECT_EQ(world.MarktList[1]->X, 100);
    EXPECT_EQ(world.MarktList[1]->SpeedX, 1.0); // third and fourth draws: 2, 0
    EXPECT_EQ(world.MarktList[1]->SpeedY, -1.0);
    EXPECT_EQ(canvas.PixelAt(400, 300), clRed);
    EXPECT_EQ(canvas.PixelAt(100, 100), clBlack);
    EXPECT_EQ(world.Rand.Seed, SeedAfter(0, 4));

    // Empties the list and clears NewMarkt, so no pointer is left to a market that is gone.
    DeleteMarkets(world);
    EXPECT_TRUE(world.MarktList.empty());
    EXPECT_EQ(world.NewMarkt, nullptr);
}

} // namespace
