#include "nearest_market.h"

#include "fixed_settings.h"
#include "model_test_support.h"

#include "agenten.h"
#include "canvas.h"
#include "cell.h"
#include "exchange.h"
#include "frame.h"
#include "grid.h"
#include "motion.h"
#include "numeric.h"
#include "paint.h"
#include "raster_canvas.h"
#include "reference/box_lattice.h"
#include "reference/exchange_passes.h"
#include "reference/next_markt.h"
#include "wrap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int32_t Int32Min = std::numeric_limits<int32_t>::min();
constexpr int32_t Int32Max = std::numeric_limits<int32_t>::max();
// Never a market index, so a NearMarkt left untouched shows.
constexpr int32_t Untouched = -7;

struct TPoint {
    int32_t X;
    int32_t Y;
};

TMarktList MarketsAt(const std::vector<TPoint>& places)
{
    TMarktList markets;
    for (const TPoint& p : places) {
        markets.push_back(std::make_unique<TAgent>());
        markets.back()->X = p.X;
        markets.back()->Y = p.Y;
    }
    return markets;
}

// The cell centres of the program's 45 × 77 grid and some points around and far off it.
std::vector<TPoint> QueryPoints()
{
    std::vector<TPoint> points;
    for (int32_t r = 0; r < 45; ++r)
        for (int32_t c = 0; c < 77; ++c)
            points.push_back({10 * c + 5, 10 * r + 5});
    for (const TPoint p : {TPoint{4, 5}, TPoint{766, 445}, TPoint{-300, 200}, TPoint{5000, -5000},
                           TPoint{Int32Min, Int32Max}, TPoint{Int32Max, Int32Max}})
        points.push_back(p);
    // Off the centres: the box's corners and points strewn over it.
    for (const TPoint p : {TPoint{5, 5}, TPoint{765, 5}, TPoint{5, 445}, TPoint{765, 445}, TPoint{6, 444}})
        points.push_back(p);
    for (int32_t i = 0; i < 400; ++i)
        points.push_back({5 + (i * 37) % 761, 5 + (i * 53) % 441});
    return points;
}

struct TFound {
    int32_t Distance;
    int32_t NearMarkt;
    bool operator==(const TFound&) const = default;
};

TFound ByNextMarkt(const TMarktList& markets, TPoint p)
{
    TCell cell;
    cell.PositionX = p.X;
    cell.PositionY = p.Y;
    cell.NearMarkt = Untouched;
    reference::NextMarkt(cell, markets);
    return {cell.Distance, cell.NearMarkt};
}

// Every point of the lattice, found all at once, against NextMarkt.
void ExpectLatticeAsNextMarkt(TNearestMarket& index, const TMarktList& markets, const TNearestMarket::TLattice& lattice)
{
    index.Build(markets, lattice);
    const size_t count = static_cast<size_t>(lattice.Cols) * static_cast<size_t>(lattice.Rows);
    std::vector<int32_t> distance(count), nearMarkt(count);
    index.FindLattice(distance.data(), nearMarkt.data());
    int mismatches = 0;
    for (int32_t r = 0; r < lattice.Rows; ++r) {
        for (int32_t c = 0; c < lattice.Cols; ++c) {
            const TPoint p{lattice.X0 + lattice.Pitch * c, lattice.Y0 + lattice.Pitch * r};
            const size_t i = static_cast<size_t>(r * lattice.Cols + c);
            const TFound fast{distance[i], nearMarkt[i] == -1 ? Untouched : nearMarkt[i]};
            const TFound plain = ByNextMarkt(markets, p);
            if (fast != plain && ++mismatches <= 5)
                ADD_FAILURE() << "lattice point (" << p.X << ", " << p.Y << "): " << fast.Distance << " #"
                              << fast.NearMarkt << " instead of " << plain.Distance << " #" << plain.NearMarkt;
        }
    }
    EXPECT_EQ(mismatches, 0) << "lattice of step " << lattice.Pitch;
}

// Every query point against NextMarkt, with the index built for the grid's box as
// PaintCells builds it.
void ExpectSameAsNextMarkt(const TMarktList& markets)
{
    TNearestMarket index;
    index.Build(markets, reference::BoxLattice(5, 5, 765, 445));
    int mismatches = 0;
    for (const TPoint p : QueryPoints()) {
        TFound fast{0, Untouched};
        index.Find(p.X, p.Y, fast.Distance, fast.NearMarkt);
        const TFound plain = ByNextMarkt(markets, p);
        if (fast != plain && ++mismatches <= 5)
            ADD_FAILURE() << "at (" << p.X << ", " << p.Y << "): " << fast.Distance << " #" << fast.NearMarkt
                          << " instead of " << plain.Distance << " #" << plain.NearMarkt;
    }
    EXPECT_EQ(mismatches, 0);

    // Whole lattices at once: the grid's, as PaintCells searches it, and odd ones whose
    // buckets fall elsewhere, one of them a single row.
    for (const TNearestMarket::TLattice lattice : {TNearestMarket::TLattice{5, 5, 10, 77, 45},
                                                   TNearestMarket::TLattice{-37, 12, 7, 23, 13},
                                                   TNearestMarket::TLattice{300, 201, 33, 11, 1}})
        ExpectLatticeAsNextMarkt(index, markets, lattice);
}

struct TMarketSet {
    std::string Name;
    std::function<std::vector<TPoint>(std::mt19937&)> Make;
};

std::vector<TPoint> UniformIn(std::mt19937& random, int count, int64_t x0, int64_t x1, int64_t y0, int64_t y1)
{
    std::vector<TPoint> places;
    for (int i = 0; i < count; ++i)
        places.push_back({Uniform(random, x0, x1), Uniform(random, y0, y1)});
    return places;
}

// Around a few of the grid's cells, market a farther than market b but at the same Dist;
// a comes first in the list, so it must win.
std::vector<TPoint> RoundingTies(int32_t ax, int32_t ay, int32_t bx, int32_t by)
{
    std::vector<TPoint> places;
    for (const TPoint cell : {TPoint{5, 5}, TPoint{385, 225}, TPoint{765, 445}, TPoint{105, 335}}) {
        places.push_back({cell.X + ax, cell.Y + ay});
        places.push_back({cell.X + bx, cell.Y + by});
    }
    return places;
}

const std::vector<TMarketSet>& MarketSets()
{
    static const std::vector<TMarketSet> sets = {
        {"None", [](std::mt19937&) { return std::vector<TPoint>{}; }},
        {"One", [](std::mt19937& r) { return UniformIn(r, 1, 0, 768, 0, 449); }},
        {"AsManyAsScannedPlainly", [](std::mt19937& r) { return UniformIn(r, 16, 0, 768, 0, 449); }},
        {"JustTooManyToScanPlainly", [](std::mt19937& r) { return UniformIn(r, 17, 0, 768, 0, 449); }},
        {"Hundred", [](std::mt19937& r) { return UniformIn(r, 100, 0, 768, 0, 449); }},
        // Buckets of two by two cells: between the sparse and the dense ones.
        {"FifteenHundred", [](std::mt19937& r) { return UniformIn(r, 1500, 0, 768, 0, 449); }},
        {"ThreeThousand", [](std::mt19937& r) { return UniformIn(r, 3000, 0, 768, 0, 449); }},
        {"Clusters",
         [](std::mt19937& r) {
             std::vector<TPoint> places;
             for (int c = 0; c < 6; ++c) {
                 const int32_t cx = Uniform(r, 0, 768);
                 const int32_t cy = Uniform(r, 0, 449);
                 for (const TPoint p : UniformIn(r, 80, cx - 4, cx + 4, cy - 4, cy + 4))
                     places.push_back(p);
             }
             return places;
         }},
        {"AllOnOnePlace", [](std::mt19937&) { return std::vector<TPoint>(50, TPoint{300, 200}); }},
        {"DuplicatesEverywhere",
         [](std::mt19937& r) {
             std::vector<TPoint> places = UniformIn(r, 40, 0, 768, 0, 449);
             const std::vector<TPoint> again = places;
             places.insert(places.end(), again.rbegin(), again.rend());
             return places;
         }},
        {"JustBeyondTheMargin", [](std::mt19937& r) { return UniformIn(r, 200, -400, 1200, -400, 900); }},
        // The right edge's cells are nearer to the market past the margin than to the one inside.
        {"NearerPastTheMargin", [](std::mt19937&) { return std::vector<TPoint>{{465, 445}, {900, 445}}; }},
        {"FarAroundThePicture", [](std::mt19937& r) { return UniformIn(r, 300, -3000000, 3000000, -3000000, 3000000); }},
        {"PictureAndFar",
         [](std::mt19937& r) {
             std::vector<TPoint> places = UniformIn(r, 30, 0, 768, 0, 449);
             for (const TPoint p : UniformIn(r, 30, 100000, 200000, -200000, -100000))
                 places.push_back(p);
             return places;
         }},
        {"AnywhereInThePlane",
         [](std::mt19937& r) { return UniformIn(r, 300, Int32Min, Int32Max, Int32Min, Int32Max); }},
        {"NearTheWrapAndInside",
         [](std::mt19937& r) {
             std::vector<TPoint> places = UniformIn(r, 20, Int32Min, Int32Min + 800, Int32Min, Int32Min + 500);
             for (const TPoint p : UniformIn(r, 20, Int32Max - 800, Int32Max, 0, 449))
                 places.push_back(p);
             for (const TPoint p : UniformIn(r, 40, 0, 768, 0, 449))
                 places.push_back(p);
             return places;
         }},
        {"ExtremeCorners",
         [](std::mt19937&) {
             return std::vector<TPoint>{{Int32Min, Int32Min}, {Int32Max, Int32Max}, {Int32Min, Int32Max},
                                        {Int32Max, Int32Min}, {300, 200}, {Int32Min, 5}, {5, Int32Min}};
         }},
        // Dist of a market at (−2^31 + 4, 5) from (5, 5) is 2147483647, which NextMarkt never takes.
        {"AtTheLargestDistance", [](std::mt19937&) { return std::vector<TPoint>{{Int32Min + 4, 5}}; }},
        // Dist 7: s = 53 (7.28) and 49; Dist 1: s = 2 (1.41, the largest that rounds to 1) and 1.
        {"RoundingTiesNear", [](std::mt19937&) { return RoundingTies(7, 2, 0, 7); }},
        {"RoundingTiesNearest", [](std::mt19937&) { return RoundingTies(1, 1, 0, 1); }},
        // Buckets one pixel wide: the farther market of the tie lies on the corner of its
        // bucket nearest the cell (385, 225), at exactly the squared distance that still ties.
        {"TieOnTheNearCornerOfABucket",
         [](std::mt19937&) {
             std::vector<TPoint> places = {{386, 226}};
             places.insert(places.end(), 19, TPoint{385, 224});
             return places;
         }},
        // On the lines where the grid's cells meet, whatever their size: the grid starts
        // Margin (128) left of and above the box, at −123.
        {"OnCellBorders",
         [](std::mt19937& r) {
             std::vector<TPoint> places;
             for (int i = 0; i < 600; ++i)
                 places.push_back({-123 + 8 * Uniform(r, 0, 127), -123 + 8 * Uniform(r, 0, 87)});
             return places;
         }},
        // Many cells, and ties at Dist 1 and 7 whose two markets lie in neighbouring cells of
        // every size; the farther market comes first.
        {"TiesAcrossCells",
         [](std::mt19937& r) {
             std::vector<TPoint> places;
             for (const TPoint cell : {TPoint{-123 + 512, -123 + 256}, TPoint{-123 + 128, -123 + 128}}) {
                 places.push_back({cell.X - 1, cell.Y - 1});
                 places.push_back({cell.X, cell.Y + 1});
                 places.push_back({cell.X + 7, cell.Y - 2});
                 places.push_back({cell.X, cell.Y + 7});
             }
             for (const TPoint p : UniformIn(r, 2000, 0, 768, 0, 449))
                 places.push_back(p);
             return places;
         }},
        // One cell crowded, the rest sparse.
        {"ManyInOneCell",
         [](std::mt19937& r) {
             std::vector<TPoint> places = UniformIn(r, 60, 0, 768, 0, 449);
             for (const TPoint p : UniformIn(r, 1500, 400, 402, 300, 302))
                 places.push_back(p);
             for (const TPoint p : UniformIn(r, 60, 0, 768, 0, 449))
                 places.push_back(p);
             return places;
         }},
        // Only in the margin around the box, and far outside the picture.
        {"AroundTheBoxOnly",
         [](std::mt19937& r) {
             std::vector<TPoint> places;
             for (const TPoint p : UniformIn(r, 400, -123, 893, -123, 573))
                 if (p.X < 5 || p.X > 765 || p.Y < 5 || p.Y > 445)
                     places.push_back(p);
             for (const TPoint p : UniformIn(r, 50, -100000000, 100000000, -100000000, 100000000))
                 places.push_back(p);
             return places;
         }},
        // Dense markets in the picture and far ones at every distance class.
        {"DenseAndFar",
         [](std::mt19937& r) {
             std::vector<TPoint> places = UniformIn(r, 50, Int32Min, Int32Max, Int32Min, Int32Max);
             for (const TPoint p : UniformIn(r, 5000, 0, 768, 0, 449))
                 places.push_back(p);
             for (const TPoint p : UniformIn(r, 50, -5000, 5000, -5000, 5000))
                 places.push_back(p);
             return places;
         }},
        // Dist 100: s = 10100 = 100 · 101, the largest that rounds to 100, and 10000.
        {"RoundingTiesFar",
         [](std::mt19937& r) {
             std::vector<TPoint> places = RoundingTies(10, 100, 0, -100);
             for (const TPoint p : UniformIn(r, 40, -2000, 2800, -2000, 2500))
                 places.push_back(p);
             return places;
         }},
    };
    return sets;
}

class NearestMarketTest : public ::testing::TestWithParam<size_t> {};

TEST_P(NearestMarketTest, FindsWhatNextMarktFinds)
{
    const TMarketSet& set = MarketSets()[GetParam()];
    for (uint32_t seed = 1; seed <= 3; ++seed) {
        std::mt19937 random(seed);
        SCOPED_TRACE("seed " + std::to_string(seed));
        ExpectSameAsNextMarkt(MarketsAt(set.Make(random)));
    }
}

INSTANTIATE_TEST_SUITE_P(MarketSets, NearestMarketTest, ::testing::Range<size_t>(0, MarketSets().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) { return MarketSets()[info.param].Name; });

TEST(NearestMarket, RebuildsForMovedMarketsAndItsOwnBox)
{
    std::mt19937 random(11);
    TNearestMarket index;
    for (int round = 0; round < 4; ++round) {
        const TMarktList markets = MarketsAt(UniformIn(random, 50 + 400 * round, -50, 820, -50, 500));
        // A box of other points: the grid's centres outside it are found plainly.
        index.Build(markets, reference::BoxLattice(105, 55, 505, 305));
        for (const TPoint p : QueryPoints()) {
            TFound fast{0, Untouched};
            index.Find(p.X, p.Y, fast.Distance, fast.NearMarkt);
            ASSERT_EQ(fast, ByNextMarkt(markets, p)) << "round " << round << " at (" << p.X << ", " << p.Y << ")";
        }
    }
}

// Boxes at the ends of the 32-bit range, where the grid with its margin would leave it, are
// searched plainly, the others with the buckets; the answers are the same either way.
TEST(NearestMarket, BoxesAtTheEndsOfTheRange)
{
    std::mt19937 random(31);
    const TPoint corners[] = {{Int32Min, Int32Min}, {Int32Min + 128, Int32Min + 128}, {Int32Max - 700, Int32Max - 400},
                              {Int32Max - 828, Int32Max - 528}};
    for (const TPoint corner : corners) {
        const int32_t right = WrapAdd(corner.X, 700);
        const int32_t bottom = WrapAdd(corner.Y, 400);
        std::vector<TPoint> places;
        for (int i = 0; i < 300; ++i)
            places.push_back({WrapAdd(corner.X, Uniform(random, -100, 800)), WrapAdd(corner.Y, Uniform(random, -100, 500))});
        const TMarktList markets = MarketsAt(places);
        TNearestMarket index;
        index.Build(markets, reference::BoxLattice(corner.X, corner.Y, right, bottom));
        for (int i = 0; i < 400; ++i) {
            const TPoint p{WrapAdd(corner.X, Uniform(random, 0, 700)), WrapAdd(corner.Y, Uniform(random, 0, 400))};
            TFound fast{0, Untouched};
            index.Find(p.X, p.Y, fast.Distance, fast.NearMarkt);
            ASSERT_EQ(fast, ByNextMarkt(markets, p)) << "box at (" << corner.X << ", " << corner.Y << "), point ("
                                                     << p.X << ", " << p.Y << ")";
        }
    }
}

// The widest box that is indexed, with markets on the outer edge of its margin, where the
// differences from the points are largest.
TEST(NearestMarket, TheWidestBoxWithMarketsOnTheMarginsEdge)
{
    constexpr int32_t span = 32000;
    constexpr int32_t margin = 128;
    std::mt19937 random(47);
    std::vector<TPoint> places = {{-margin, -margin}, {span + margin, span + margin}, {-margin, span + margin},
                                  {span + margin, -margin}};
    for (int i = 0; i < 40; ++i) {
        const int32_t along = Uniform(random, -margin, span + margin);
        places.push_back({along, i % 2 == 0 ? -margin : span + margin});
        places.push_back({i % 2 == 0 ? span + margin : -margin, along});
    }
    const TMarktList markets = MarketsAt(places);
    TNearestMarket index;
    index.Build(markets, reference::BoxLattice(0, 0, span, span));
    std::vector<TPoint> points = {{0, 0}, {span, span}, {0, span}, {span, 0}, {span / 2, span / 2}};
    for (int i = 0; i < 200; ++i)
        points.push_back({Uniform(random, 0, span), Uniform(random, 0, span)});
    for (const TPoint p : points) {
        TFound fast{0, Untouched};
        index.Find(p.X, p.Y, fast.Distance, fast.NearMarkt);
        ASSERT_EQ(fast, ByNextMarkt(markets, p)) << "at (" << p.X << ", " << p.Y << ")";
    }
    ExpectLatticeAsNextMarkt(index, markets, TNearestMarket::TLattice{0, 0, 1000, 33, 33});
}

// A lattice whose squares from a single market inside it run from 0 past 2^22.5, densely
// about 2^20, where the roots of eight points at once change precision; and through
// 1739² + 1759² = 2473 · 2474, whose root a single-precision one would round up.
TEST(NearestMarket, RootsOnEitherSideOfTheSinglePrecisionLimit)
{
    TNearestMarket index;
    ExpectLatticeAsNextMarkt(index, MarketsAt({{1, 1}}), TNearestMarket::TLattice{0, 0, 10, 180, 180});
}

// Whatever market NearMarkt names on entry, near, far, beyond the list or none, the
// answer is the same.
TEST(NearestMarket, AnswersWhateverMarketItIsToldOfFirst)
{
    std::mt19937 random(23);
    std::vector<TPoint> places = UniformIn(random, 800, 0, 768, 0, 449);
    for (const TPoint p : {TPoint{-100, 40}, TPoint{3000, 200}, TPoint{Int32Min, Int32Max}})
        places.push_back(p);
    for (const TPoint p : UniformIn(random, 100, 300, 305, 200, 205))
        places.push_back(p);
    const TMarktList markets = MarketsAt(places);
    const auto count = static_cast<int32_t>(markets.size());
    TNearestMarket index;
    index.Build(markets, reference::BoxLattice(5, 5, 765, 445));
    const std::vector<TPoint> points = QueryPoints();
    for (size_t i = 0; i < points.size(); i += 3) {
        const TPoint p = points[i];
        const TFound plain = ByNextMarkt(markets, p);
        for (const int32_t hint : {-1, 0, Uniform(random, 0, count - 1), plain.NearMarkt, count - 1, count - 2,
                                   count - 105, count, Int32Max, Int32Min}) {
            TFound fast{Uniform(random, Int32Min, Int32Max), hint};
            index.Find(p.X, p.Y, fast.Distance, fast.NearMarkt);
            ASSERT_EQ(fast, plain) << "at (" << p.X << ", " << p.Y << ") told of #" << hint;
        }
    }
}

// RunFrame put together from the plain pieces: NextMarkt for every cell, each cell drawn
// whole over the ground, the three exchange passes with their lists, every ellipse
// computed row by row.
void PlainFrame(TWorld& world, const TSettings& settings, TRasterCanvas& backBuffer, TRasterCanvas& display)
{
    if (settings.MoveMarketsChecked())
        MoveMarkets(world);
    backBuffer.SetBrushColor(clGreen);
    backBuffer.SetPenColor(clGreen);
    backBuffer.Rectangle(10, 10, backBuffer.Width(), backBuffer.Height());
    for (TCell& cell : world.Cells) {
        const int32_t s = cell.State;
        cell.FillColor = 0;
        reference::NextMarkt(cell, world.MarktList);
        cell.CalcLagerR();
        cell.FillColor = ViewColor(settings.View(), s, cell.MaxRente, cell.Distance);
        cell.Draw(backBuffer);
    }
    reference::CollectOffers(world, settings);
    reference::AwardOffers(world);
    reference::SwapLandUse(world);
    reference::ClearOffers(world);
    TPlainEllipseCanvas plainCanvas(backBuffer);
    DrawMarkets(plainCanvas, world.MarktList);
    display.CopyFrom(backBuffer);
}

struct TRun {
    TFixedSettings settings;
    TWorld world;
    TFrameScratch scratch;
    TRasterCanvas backBuffer{769, 450};
    TRasterCanvas display{769, 450};
};

void ExpectSameRuns(const TRun& fast, const TRun& plain, int frame)
{
    SCOPED_TRACE("frame " + std::to_string(frame));
    ASSERT_EQ(fast.world.Rand.Seed, plain.world.Rand.Seed);
    ASSERT_EQ(fast.world.Cells.size(), plain.world.Cells.size());
    for (size_t i = 0; i < fast.world.Cells.size(); ++i) {
        const TCell& a = fast.world.Cells[i];
        const TCell& b = plain.world.Cells[i];
        ASSERT_EQ(a.State, b.State) << "cell " << i;
        ASSERT_EQ(a.Distance, b.Distance) << "cell " << i;
        ASSERT_EQ(a.NearMarkt, b.NearMarkt) << "cell " << i;
        ASSERT_EQ(a.MaxRente, b.MaxRente) << "cell " << i;
        ASSERT_EQ(a.FillColor, b.FillColor) << "cell " << i;
        for (size_t k = 0; k < 8; ++k) {
            ASSERT_EQ(a.Nachb[k].X, b.Nachb[k].X) << "cell " << i;
            ASSERT_EQ(a.Nachb[k].Y, b.Nachb[k].Y) << "cell " << i;
        }
        ASSERT_TRUE(a.OfferCells.empty() && a.OfferRents.empty() && a.WonCells.empty() && a.WonRents.empty());
        ASSERT_TRUE(b.OfferCells.empty() && b.OfferRents.empty() && b.WonCells.empty() && b.WonRents.empty());
    }
    ASSERT_EQ(fast.world.MarktList.size(), plain.world.MarktList.size());
    for (size_t i = 0; i < fast.world.MarktList.size(); ++i) {
        const TAgent& a = *fast.world.MarktList[i];
        const TAgent& b = *plain.world.MarktList[i];
        ASSERT_EQ(a.X, b.X) << "market " << i;
        ASSERT_EQ(a.Y, b.Y) << "market " << i;
        ASSERT_EQ(a.SpeedX, b.SpeedX) << "market " << i;
        ASSERT_EQ(a.SpeedY, b.SpeedY) << "market " << i;
        ASSERT_EQ(a.Color, b.Color) << "market " << i;
    }
    ASSERT_TRUE(SamePixels(fast.display, plain.display));
    ASSERT_EQ(fast.backBuffer.PenColor(), plain.backBuffer.PenColor());
    ASSERT_EQ(fast.backBuffer.BrushColor(), plain.backBuffer.BrushColor());
    ASSERT_EQ(fast.backBuffer.PenWidth(), plain.backBuffer.PenWidth());
}

struct TFrameCase {
    std::string Name;
    int Markets;
    int Frames;
    TView View;
    int32_t RepelSign;
    // Where market i starts.
    std::function<TPoint(std::mt19937&, int)> Place;
};

const std::vector<TFrameCase>& FrameCases()
{
    static const std::vector<TFrameCase> cases = {
        {"ThreeHundredMarkets", 300, 50, TView::LandUse, 1,
         [](std::mt19937& r, int) { return TPoint{Uniform(r, 0, 768), Uniform(r, 0, 449)}; }},
        {"RentViewSomeFarOff", 60, 30, TView::Rent, 1,
         [](std::mt19937& r, int i) {
             return i % 4 == 0 ? TPoint{Uniform(r, Int32Min, Int32Max), Uniform(r, Int32Min, Int32Max)}
                               : TPoint{Uniform(r, -200, 968), Uniform(r, -200, 649)};
         }},
        {"DistanceViewPulled", 60, 30, TView::Distance, -1,
         [](std::mt19937& r, int) { return TPoint{Uniform(r, 300, 340), Uniform(r, 200, 230)}; }},
    };
    return cases;
}

class FrameEquivalenceTest : public ::testing::TestWithParam<size_t> {};

void SetUpRun(TRun& run, const TFrameCase& c)
{
    run.settings.MoveMarkets = true;
    run.settings.Shown = c.View;
    SizeWorld(run.world, 8, 11, 769, 450);
    run.backBuffer.SetBrushColor(clGreen);
    run.backBuffer.SetPenColor(clGreen);
    run.backBuffer.Rectangle(0, 0, 769, 450);
    CreateCells(run.world, run.settings, run.backBuffer);
    std::mt19937 random(17);
    for (int i = 0; i < c.Markets; ++i) {
        const TPoint p = c.Place(random, i);
        AddMarkt(run.world, run.display, p.X, p.Y);
    }
    // Some markets fast enough to leave the picture within the run.
    for (size_t i = 0; i < run.world.MarktList.size(); i += 7) {
        run.world.MarktList[i]->SpeedX = 3000.0 * static_cast<double>(i % 5) - 6000.0;
        run.world.MarktList[i]->SpeedY = 1e9 * static_cast<double>(i % 3) - 1e9;
    }
    run.world.MouseX = 384;
    run.world.MouseY = 225;
    run.world.MouseRadius = 60;
    run.world.RepelSign = c.RepelSign;
}

TEST_P(FrameEquivalenceTest, RunFrameMatchesThePlainPieces)
{
    const TFrameCase& c = FrameCases()[GetParam()];
    TRun fast;
    TRun plain;
    SetUpRun(fast, c);
    SetUpRun(plain, c);
    for (int frame = 1; frame <= c.Frames; ++frame) {
        RunFrame(fast.world, fast.settings, fast.scratch, fast.backBuffer, fast.display);
        PlainFrame(plain.world, plain.settings, plain.backBuffer, plain.display);
        ExpectSameRuns(fast, plain, frame);
        if (HasFatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, FrameEquivalenceTest, ::testing::Range<size_t>(0, FrameCases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) { return FrameCases()[info.param].Name; });

} // namespace
