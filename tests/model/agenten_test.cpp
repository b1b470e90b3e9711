#include "model_test_support.h"

#include "agenten.h"
#include "raster_canvas.h"
#include "world.h"

#include <algorithm>
#include <utility>

namespace {

constexpr TColor white = 0xFFFFFF;

using MarketTest = SeededTest;

TEST_F(MarketTest, InitMarktFromTheStartSeed)
{
    TAgent m;
    InitMarkt(m, 400, 300);
    EXPECT_EQ(m.X, 400);
    EXPECT_EQ(m.Y, 300);
    EXPECT_EQ(m.SpeedX, -1.0);
    EXPECT_EQ(m.SpeedY, -1.0);
    EXPECT_EQ(m.Radius, 3);
    EXPECT_EQ(m.Color, clBlack);
    EXPECT_EQ(RandSeed, SeedAfter(0, 2));
}

TEST_F(MarketTest, InitMarktAfterTheStartUpGrid)
{
    for (int i = 0; i < 3465; ++i)
        Random(100);
    TAgent m;
    InitMarkt(m, 400, 300);
    EXPECT_EQ(m.SpeedX, 1.0);
    EXPECT_EQ(m.SpeedY, 0.0);
}

// From one draw past seed 0 the kicks are −1 then +1, so a swapped order shows.
TEST_F(MarketTest, JitterKicksXBeforeY)
{
    Random(3);
    TAgent m;
    m.Jitter(1.0001);
    EXPECT_EQ(m.SpeedX, -1.0001);
    EXPECT_EQ(m.SpeedY, 1.0001);
}

TEST_F(MarketTest, JitterAddsTheKickThenScales)
{
    Random(3);
    Random(3); // next draws: 2, 0
    TAgent m;
    m.SpeedX = 0;
    m.SpeedY = 3;
    m.Jitter(1.0001);
    EXPECT_EQ(m.SpeedX, 1.0001);
    EXPECT_EQ(m.SpeedY, 2.0002);
}

// (0.1 − 1) × 1.0001 comes out one ulp apart in doubles and in extended precision.
TEST_F(MarketTest, JitterRoundsToDoubleOnlyOnce)
{
    TAgent m; // kicks −1, −1 from seed 0
    m.SpeedX = 0.1;
    m.SpeedY = -0.1;
    m.Jitter(1.0001);
    EXPECT_EQ(m.SpeedX, -0x1.ccd898b2e9ccbp-1);
    EXPECT_EQ(m.SpeedY, -0x1.19a0cf1800a7cp+0);
}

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
    markets[0]->Color = clRed; // drawn before

    DrawMarkets(canvas, markets);
    EXPECT_EQ(canvas.PixelAt(398, 300), clRed);   // only the first covers it
    EXPECT_EQ(canvas.PixelAt(401, 300), clBlack); // both do; the second wins
    EXPECT_EQ(markets[1]->Color, clRed);
}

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
    EXPECT_EQ(RandSeed, SeedAfter(0, 4));

    DeleteMarkets(world);
    EXPECT_TRUE(world.MarktList.empty());
    EXPECT_EQ(world.NewMarkt, nullptr);
}

} // namespace
