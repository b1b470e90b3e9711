#include "model_test_support.h"

#include "raster_canvas.h"
#include "wrap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>

namespace {

constexpr TColor white = 0xFFFFFF;

int CountOf(const TRasterCanvas& canvas, TColor color)
{
    int n = 0;
    for (int32_t y = 0; y < canvas.Height(); ++y)
        for (int32_t x = 0; x < canvas.Width(); ++x)
            n += canvas.PixelAt(x, y) == color ? 1 : 0;
    return n;
}

// Colours go in as 0x00BBGGRR and are stored as the GUI's 0xFFRRGGBB.
TEST(RasterCanvas, ColourLayouts)
{
    TRasterCanvas canvas(4, 3);
    EXPECT_EQ(CountOf(canvas, white), 12);
    canvas.SetPenColor(Rgb(1, 2, 3));
    canvas.SetBrushColor(Rgb(1, 2, 3));
    canvas.Rectangle(0, 0, 4, 3);
    EXPECT_EQ(Rgb(1, 2, 3), 0x030201u);
    EXPECT_EQ(canvas.PixelAt(2, 1), 0x030201u);
    EXPECT_EQ(canvas.Pixels()[1 * 4 + 2], 0xFF010203u);
}

TEST(RasterCanvas, ShapesReachingPastTheBitmapAreClipped)
{
    TRasterCanvas canvas(20, 10);
    canvas.SetPenColor(clGreen);
    canvas.SetBrushColor(clRed);
    canvas.Rectangle(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
    EXPECT_EQ(CountOf(canvas, clRed), 200); // the outline lies off the bitmap

    canvas.SetBrushColor(clBlack);
    canvas.Ellipse(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
    EXPECT_EQ(CountOf(canvas, clBlack), 200);

    TRasterCanvas corner(20, 10);
    corner.SetPenColor(clGreen);
    corner.SetBrushColor(clRed);
    corner.Ellipse(-3, -3, 3, 3); // a market's disc centred on the corner pixel
    EXPECT_EQ(corner.PixelAt(0, 0), clRed);
    EXPECT_EQ(corner.PixelAt(2, 0), clGreen);
    EXPECT_EQ(corner.PixelAt(0, 2), clGreen);
    EXPECT_EQ(corner.PixelAt(3, 0), white);
    EXPECT_EQ(corner.PixelAt(0, 3), white);
}

TEST(RasterCanvas, EmptyShapesDrawNothing)
{
    TRasterCanvas canvas(20, 10);
    canvas.SetPenColor(clBlack);
    canvas.SetBrushColor(clBlack);
    canvas.Rectangle(5, 2, 5, 8);
    canvas.Rectangle(2, 5, 8, 5);
    canvas.Ellipse(5, 2, 5, 8);
    canvas.Ellipse(-10, -10, -4, -4);
    canvas.Rectangle(30, 20, 40, 30);
    EXPECT_EQ(CountOf(canvas, white), 200);
}

// Whether the centre of pixel (x, y) lies in the ellipse inscribed in the box, in exact
// integers: ((2x + 1 − x1 − x2) / w)² + ((2y + 1 − y1 − y2) / h)² ≤ 1.
bool InEllipse(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x, int64_t y)
{
    const int64_t w = x2 - x1, h = y2 - y1;
    const int64_t u = 2 * x + 1 - x1 - x2, v = 2 * y + 1 - y1 - y2;
    return u * u * h * h + v * v * w * w <= w * w * h * h;
}

// Pen where a pixel of the shape has a 4-neighbour outside it, brush elsewhere inside.
TColor ExpectedEllipsePixel(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x, int64_t y, TColor pen,
                            TColor brush, TColor background)
{
    auto in = [&](int64_t px, int64_t py) { return px >= x1 && px < x2 && InEllipse(x1, y1, x2, y2, px, py); };
    if (!in(x, y))
        return background;
    return in(x - 1, y) && in(x + 1, y) && in(x, y - 1) && in(x, y + 1) ? brush : pen;
}

struct EllipseBox {
    int32_t x1, y1, x2, y2;
};

// Boxes of one size at many places, and other sizes between them, so that a shape kept
// from an earlier box would show wherever it does not fit.
TEST(RasterCanvas, EllipseFollowsThePixelRuleWhereverDrawn)
{
    const EllipseBox boxes[] = {
        {397, 297, 403, 303}, {0, 0, 6, 6},     {-3, -3, 3, 3},    {57, 37, 63, 43},  {20, 10, 28, 15},
        {21, 11, 27, 17},     {5, 7, 10, 14},   {-40, 2, 30, 36},  {10, 3, 19, 12},   {-2, 30, 4, 36},
        {31, 5, 37, 11},      {3, 3, 4, 4},     {8, 8, 10, 11},    {-1000, -1000, -994, -994},
        {2000000000, 5, 2000000006, 11},       {44, -5, 50, 1},   {12, 20, 76, 30},  {13, 21, 19, 27},
        // Same width, other height, and the other way round.
        {10, 10, 16, 20},     {30, 5, 36, 11},  {40, 20, 46, 24},  {5, 20, 15, 26},   {22, 22, 28, 28},
        // Up to the far edges and just past them.
        {54, 34, 60, 40},     {55, 34, 61, 40}, {54, 35, 60, 41},
    };
    const TColor background = 0x123456;
    TRasterCanvas shared(60, 40);
    for (const EllipseBox& b : boxes) {
        for (const bool fresh : {true, false}) {
            TRasterCanvas own(60, 40);
            TRasterCanvas& canvas = fresh ? own : shared;
            canvas.SetPenColor(background);
            canvas.SetBrushColor(background);
            canvas.Rectangle(0, 0, 60, 40);
            canvas.SetPenColor(clGreen);
            canvas.SetBrushColor(clRed);
            canvas.Ellipse(b.x1, b.y1, b.x2, b.y2);
            for (int32_t y = 0; y < 40; ++y)
                for (int32_t x = 0; x < 60; ++x)
                    ASSERT_EQ(canvas.PixelAt(x, y),
                              ExpectedEllipsePixel(b.x1, b.y1, b.x2, b.y2, x, y, clGreen, clRed, background))
                        << "box " << b.x1 << "," << b.y1 << " – " << b.x2 << "," << b.y2 << " at " << x << "," << y
                        << (fresh ? " on a new canvas" : " after other boxes");
        }
    }
}

// One box size after another in new colours, pen and brush apart and together: a shape
// kept in the colours it was last drawn in would show.
TEST(RasterCanvas, EllipseOfARepeatedSizeTakesTheCurrentColours)
{
    struct Colours {
        TColor pen, brush;
    };
    const Colours steps[] = {
        {clGreen, clRed}, {clGreen, clBlack}, {Rgb(0, 0, 200), clBlack},
        {clGreen, clRed}, {clRed, clRed},     {clGreen, clRed},
    };
    const TColor background = 0x123456;
    TRasterCanvas canvas(60, 40);
    int32_t x = -2;
    for (const Colours& c : steps) {
        canvas.SetPenColor(background);
        canvas.SetBrushColor(background);
        canvas.Rectangle(0, 0, 60, 40);
        canvas.SetPenColor(c.pen);
        canvas.SetBrushColor(c.brush);
        canvas.Ellipse(x, 10, x + 9, 17);
        for (int32_t y = 0; y < 40; ++y)
            for (int32_t px = 0; px < 60; ++px)
                ASSERT_EQ(canvas.PixelAt(px, y),
                          ExpectedEllipsePixel(x, 10, x + 9, 17, px, y, c.pen, c.brush, background))
                    << "box at " << x << " at " << px << "," << y;
        x += 11;
    }
}

TEST(RasterCanvas, CopyFromCopiesEveryPixel)
{
    TRasterCanvas source(30, 20);
    source.SetPenColor(clGreen);
    source.SetBrushColor(clRed);
    source.Rectangle(3, 4, 17, 15);
    source.Ellipse(10, 2, 28, 19);
    TRasterCanvas target(30, 20);
    target.CopyFrom(source);
    EXPECT_TRUE(std::equal(source.Pixels(), source.Pixels() + 600, target.Pixels()));
}

// Only the pixels change places: each canvas draws on with its own pen and brush.
TEST(RasterCanvas, SwapPixelsKeepsEachCanvasOwnPenAndBrush)
{
    TRasterCanvas a(30, 20);
    a.SetPenColor(clGreen);
    a.SetBrushColor(clRed);
    a.Ellipse(1, 1, 29, 19);
    TRasterCanvas b(30, 20);
    b.SetPenColor(clBlack);
    b.SetBrushColor(0x00FFFF);
    b.Rectangle(3, 4, 17, 15);
    TRasterCanvas aBefore(30, 20), bBefore(30, 20);
    aBefore.CopyFrom(a);
    bBefore.CopyFrom(b);

    a.SwapPixels(b);
    EXPECT_TRUE(std::equal(a.Pixels(), a.Pixels() + 600, bBefore.Pixels()));
    EXPECT_TRUE(std::equal(b.Pixels(), b.Pixels() + 600, aBefore.Pixels()));
    EXPECT_EQ(a.PenColor(), clGreen);
    EXPECT_EQ(a.BrushColor(), clRed);
    EXPECT_EQ(b.PenColor(), clBlack);
    EXPECT_EQ(b.BrushColor(), TColor{0x00FFFF});
}

TEST(EllipseReuse, DrawsWhatThePlainComputationDraws)
{
    std::mt19937 random(3);
    TRasterCanvas reused(120, 90);
    TRasterCanvas plain(120, 90);
    for (int i = 0; i < 6000; ++i) {
        const int32_t w = Uniform(random, -70, 70);
        const int32_t h = Uniform(random, -70, 70);
        // Near the canvas, and now and then at the far ends of the plane.
        int64_t x = Uniform(random, -80, 150);
        int64_t y = Uniform(random, -80, 120);
        if (i % 5 == 0)
            x = i % 10 == 0 ? int64_t{std::numeric_limits<int32_t>::max()} - 70 : int64_t{std::numeric_limits<int32_t>::min()} + 70;
        const auto x1 = static_cast<int32_t>(x);
        const auto y1 = static_cast<int32_t>(y);
        const TColor pen = Rgb(Uniform(random, 0, 255), 7, 9);
        const TColor brush = Rgb(1, Uniform(random, 0, 255), 3);
        for (TRasterCanvas* canvas : {&reused, &plain}) {
            canvas->SetPenColor(pen);
            canvas->SetBrushColor(brush);
        }
        reused.Ellipse(x1, y1, WrapAdd(x1, w), WrapAdd(y1, h));
        plain.PlainEllipse(x1, y1, WrapAdd(x1, w), WrapAdd(y1, h));
        ASSERT_TRUE(SamePixels(reused, plain)) << "box " << x1 << ", " << y1 << " size " << w << " × " << h;
    }
}

} // namespace
