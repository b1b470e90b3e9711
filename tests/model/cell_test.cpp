/*
 * Tests TCell's rent and neighbour logic against worked numbers. CalcRente and CalcLagerR are
 * checked at the default parameters, reference::NextMarkt is checked for which market it picks and
 * what distance it leaves, setNachbKoordi is checked for its twelve draws and grid clamping, and
 * Draw is checked for the pixels it paints. DefaultCell, CellAt and MarketsAt build the inputs.
 * Seeded tests rebuild the expected slots from DrawsFrom and SeedAfter, starting from the seed
 * read just before the call.
 */
#include "model_test_support.h"

#include "cell.h"
#include "raster_canvas.h"
#include "reference/next_markt.h"

#include <algorithm>
#include <limits>
#include <ostream>
#include <utility>
#include <vector>

namespace {

// The distance NextMarkt leaves when no market is strictly nearer than this.
constexpr int32_t noMarket = std::numeric_limits<int32_t>::max();

// Copies the four parameter rows into the cell's per-product arrays, in the row order AnbauErtr,
// ErzeugKost, MarktPr, TranspKost.
TCell DefaultCell()
{
    TCell cell;
    const TFixedSettings defaults;
    for (int32_t p = 0; p < ProductCount; ++p) {
        cell.AnbauErtr[p] = defaults.Params[0][p];
        cell.ErzeugKost[p] = defaults.Params[1][p];
        cell.MarktPr[p] = defaults.Params[2][p];
        cell.TranspKost[p] = defaults.Params[3][p];
    }
    return cell;
}

struct RenteCase {
    int32_t product;
    int32_t distance;
    int32_t expected;
};

void PrintTo(const RenteCase& c, std::ostream* os)
{
    *os << "product " << c.product << " at " << c.distance;
}

class CalcRenteTest : public ::testing::TestWithParam<RenteCase> {};

TEST_P(CalcRenteTest, AtDefaultParameters)
{
    const RenteCase& c = GetParam();
    EXPECT_EQ(DefaultCell().CalcRente(c.product, c.distance), c.expected);
}

// The rent is yield × (price − cost − transport × distance). For example, product 0 at distance 78
// gives 2500 × (400 − 10 − 5 × 78) = 0, and product 1 at distance 149 gives 500 × (899 − 6 × 149)
// = 5 × 500.
INSTANTIATE_TEST_SUITE_P(Cases, CalcRenteTest,
                         ::testing::Values(RenteCase{0, 0, 390 * 2500}, RenteCase{0, 78, 0},
                                           RenteCase{0, 100, -110 * 2500}, RenteCase{1, 0, 899 * 500},
                                           RenteCase{1, 149, 5 * 500}, RenteCase{1, 150, -1 * 500},
                                           RenteCase{2, 0, 394 * 2000}, RenteCase{2, 10, 364 * 2000}));

// The bands of the location-rent rings: A near the market, then C, then B.
TEST(CalcRente, MostProfitableProductByDistance)
{
    const TCell cell = DefaultCell();
    for (int32_t d = 0; d <= 300; ++d) {
        const int32_t a = cell.CalcRente(0, d);
        const int32_t b = cell.CalcRente(1, d);
        const int32_t c = cell.CalcRente(2, d);
        // The boundaries follow from the rent lines. A and C meet where 975000 − 12500d = 788000 −
        // 6000d, so d ≈ 28.8. C and B meet where 788000 − 6000d = 449500 − 3000d, so d ≈ 112.8.
        if (d <= 28) {
            EXPECT_TRUE(a > c && a > b) << "distance " << d;
        } else if (d <= 112) {
            EXPECT_TRUE(c > a && c > b) << "distance " << d;
        } else {
            EXPECT_TRUE(b > a && b > c) << "distance " << d;
        }
        // B's rent turns negative exactly past 149, since 899 − 6 × 150 = −1.
        EXPECT_EQ(b < 0, d > 149) << "distance " << d;
    }
}

TEST(CalcRente, WrapsAt32Bits)
{
    TCell cell;
    cell.AnbauErtr[0] = 10000;
    cell.MarktPr[0] = 1000;
    cell.ErzeugKost[0] = 1;
    cell.TranspKost[0] = 500;
    // The exact rent is −2,490,010,000, which is below INT32_MIN, so the 32-bit result is that
    // value plus 2^32, that is 1,804,957,296.
    const int64_t exact = 999LL * 10000 - 500LL * 10000 * 500;
    EXPECT_EQ(cell.CalcRente(0, 500), exact + (int64_t{1} << 32));
}

TEST(CalcLagerR, RentOfTheOwnProductOrTheFloorForNone)
{
    struct Case {
        int32_t state, distance, expected;
    };
    // The state selects the product whose rent becomes MaxRente, so state 1 at distance 10 gives
    // 500 × (899 − 60). NoCrop and an out-of-range state both give the floor −2147483647, whatever
    // the distance.
    const Case cases[] = {
        {0, 0, 390 * 2500}, {0, 100, -110 * 2500}, {1, 10, 839 * 500}, {2, 50, 244 * 2000},
        {NoCrop, 0, -2147483647}, {NoCrop, 5000, -2147483647}, {150, 0, -2147483647},
    };
    for (const Case& c : cases) {
        TCell cell = DefaultCell();
        cell.State = c.state;
        cell.Distance = c.distance;
        cell.CalcLagerR();
        EXPECT_EQ(cell.MaxRente, c.expected) << "state " << c.state << " distance " << c.distance;
    }
}

TCell CellAt(int32_t x, int32_t y)
{
    TCell cell = DefaultCell();
    cell.PositionX = x;
    cell.PositionY = y;
    return cell;
}

TMarktList MarketsAt(const std::vector<std::pair<int32_t, int32_t>>& places)
{
    TMarktList markets;
    for (const auto& [x, y] : places) {
        markets.push_back(std::make_unique<TAgent>());
        markets.back()->X = x;
        markets.back()->Y = y;
    }
    return markets;
}

TEST(NextMarkt, FirstOfTheNearest)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> markets;
        int32_t nearMarkt, distance;
    };
    // The cell is at (15, 5).
    const Case cases[] = {
        {"one", {{15, 55}}, 0, 50},
        {"tie keeps the lower index", {{10, 5}, {20, 5}, {15, 0}, {15, 12}}, 0, 5},
        {"later and strictly nearer wins", {{100, 100}, {15, 8}, {15, 2}, {12, 5}}, 1, 3},
        {"last is nearest", {{100, 100}, {50, 5}, {16, 5}}, 2, 1},
        // A difference of 2147483647 columns: no nearer than no market at all.
        {"2147483647 away is never taken", {{INT32_MIN + 14, 5}}, 7, noMarket},
    };
    for (const Case& c : cases) {
        TCell cell = CellAt(15, 5);
        cell.Distance = 0; // the search starts afresh, not from the last distance
        // Preset to 7, so the last case shows that NearMarkt stays unchanged when no market is
        // taken.
        cell.NearMarkt = 7;
        reference::NextMarkt(cell, MarketsAt(c.markets));
        EXPECT_EQ(cell.NearMarkt, c.nearMarkt) << c.name;
        EXPECT_EQ(cell.Distance, c.distance) << c.name;
    }
}

// INT32_MAX × yield × transport wraps to −yield × transport when that product is even.
TEST(NextMarkt, WithoutMarketsDistanceIsMaximalAndNearMarktStays)
{
    // For product 0, 12500 × INT32_MAX wraps to −12500, so subtracting it adds 2500 × 5 and the
    // rent becomes 2500 × (390 + 5).
    const int32_t expected[ProductCount] = {(390 + 5) * 2500, (899 + 6) * 500, (394 + 3) * 2000};
    for (int32_t state = 0; state < ProductCount; ++state) {
        TCell cell = CellAt(15, 5);
        cell.State = state;
        cell.NearMarkt = 4;
        cell.Distance = 10;
        reference::NextMarkt(cell, TMarktList{});
        EXPECT_EQ(cell.Distance, noMarket);
        EXPECT_EQ(cell.NearMarkt, 4);
        cell.CalcLagerR();
        EXPECT_EQ(cell.MaxRente, expected[state]) << "state " << state;
    }
}

using NachbTest = SeededTest;

// Twelve draws: slot 0 x, y; 1 x; 2 x, y; 3 y; 4 x, y; 5 x; 6 x, y; 7 y.
TEST_F(NachbTest, DrawOrderAndDirections)
{
    TCell cell;
    cell.ReihPosY = 100;
    cell.SpaltPosX = 100;
    // One draw beforehand, so setNachbKoordi starts from a seed other than the fixture's first.
    Rand.Random(40);
    const uint32_t seed = Rand.Seed;
    cell.setNachbKoordi(Rand, 200, 200, 40);

    const std::vector<int32_t> d = DrawsFrom(seed, 40, 12);
    const int32_t c = 100, r = 100;
    // The slots run from (+x, −y) around through +x, +y, −x and back to −y. Diagonal slots take
    // two draws and straight ones take one, twelve in all.
    const TNachbSlot expected[8] = {
        {c + d[0], r - d[1]}, {c + d[2], r},        {c + d[3], r + d[4]}, {c, r + d[5]},
        {c - d[6], r + d[7]}, {c - d[8], r},        {c - d[9], r - d[10]}, {c, r - d[11]},
    };
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(cell.Nachb[k].X, expected[k].X) << "slot " << k;
        EXPECT_EQ(cell.Nachb[k].Y, expected[k].Y) << "slot " << k;
    }
    EXPECT_EQ(Rand.Seed, SeedAfter(seed, 12));
}

// Corner and edge cells of a 3 × 4 grid: a step off the grid stops at its edge.
TEST_F(NachbTest, SlotsAreClampedIntoTheGrid)
{
    const int32_t rows = 3, cols = 4;
    const std::pair<int32_t, int32_t> places[] = {{0, 0}, {2, 3}, {1, 1}, {0, 3}};
    // Each pair is (row, column). Rand is not reset between the places, so each cell's draws are
    // rebuilt from the seed captured just before its own call.
    for (const auto& [r, c] : places) {
        TCell cell;
        cell.ReihPosY = r;
        cell.SpaltPosX = c;
        const uint32_t seed = Rand.Seed;
        cell.setNachbKoordi(Rand, rows, cols, 40);

        const std::vector<int32_t> d = DrawsFrom(seed, 40, 12);
        const TNachbSlot raw[8] = {
            {c + d[0], r - d[1]}, {c + d[2], r},        {c + d[3], r + d[4]}, {c, r + d[5]},
            {c - d[6], r + d[7]}, {c - d[8], r},        {c - d[9], r - d[10]}, {c, r - d[11]},
        };
        for (int k = 0; k < 8; ++k) {
            // Columns are clamped to [0, cols − 1] and rows to [0, rows − 1].
            EXPECT_EQ(cell.Nachb[k].X, std::clamp(raw[k].X, 0, cols - 1)) << r << "," << c << " slot " << k;
            EXPECT_EQ(cell.Nachb[k].Y, std::clamp(raw[k].Y, 0, rows - 1)) << r << "," << c << " slot " << k;
        }
    }
}

TEST_F(NachbTest, RadiusOneSamplesTheCellItselfAndStillDraws)
{
    TCell cell;
    cell.ReihPosY = 2;
    cell.SpaltPosX = 5;
    cell.setNachbKoordi(Rand, 45, 77, 1);
    for (const TNachbSlot& slot : cell.Nachb) {
        EXPECT_EQ(slot.X, 5);
        EXPECT_EQ(slot.Y, 2);
    }
    // With radius 1 every offset is 0, yet all twelve draws are still taken from the fixture's
    // starting seed of 0.
    EXPECT_EQ(Rand.Seed, SeedAfter(0, 12));
}

TEST(CellDrawing, TwelvePixelSquareWithBlackOutline)
{
    TRasterCanvas canvas(60, 60);
    canvas.SetPenWidth(3);
    canvas.SetPenColor(clRed);
    TCell cell;
    cell.PositionX = 25;
    cell.PositionY = 25;
    cell.Size = 6;
    const TColor fill = Rgb(10, 200, 10);
    cell.FillColor = fill;
    // Draw is expected to leave the pen width at 1, not the 3 set above.
    cell.Draw(canvas);

    EXPECT_EQ(canvas.PenWidth(), 1);
    for (int32_t y = 17; y <= 32; ++y) {
        for (int32_t x = 17; x <= 32; ++x) {
            TColor expected = 0xFFFFFF;
            // Size 6 around position 25 covers 19 to 30, a 12-pixel square. Its one-pixel black
            // rim ignores the red pen colour, and everything outside the square stays white.
            if (x >= 19 && x <= 30 && y >= 19 && y <= 30)
                expected = (x == 19 || x == 30 || y == 19 || y == 30) ? clBlack : fill;
            EXPECT_EQ(canvas.PixelAt(x, y), expected) << x << "," << y;
        }
    }
}

} // namespace
