/*
 * Checks how SizeWorld derives the grid and its wrap band from the image rectangle, and how
 * CreateCells lays out, draws and seeds the cells. Most tests use a 769×450 image at (8, 11),
 * which gives 45 rows by 77 columns. They check that each cell takes exactly one random draw, so
 * the world's seed ends at SeedAfter(0, 3465). They also check that the four parameter setters
 * copy into every cell, and that FreeCells leaves the grid shape in place so CreateCells can run
 * again.
 */
#include "model_test_support.h"

#include "grid.h"
#include "raster_canvas.h"
#include "world.h"

#include <array>
#include <ostream>

namespace {

TEST(SizeWorld, GridAndWrapBandFromTheImage)
{
    struct Case {
        int32_t left, top, width, height;
        int32_t rows, cols;
    };
    // The grid size is the image size over ten, rounded half to even.
    const Case cases[] = {
        {8, 11, 769, 450, 45, 77},
        {0, 0, 765, 455, 46, 76},
        {20, 3, 775, 445, 44, 78},
    };
    // The widths give the columns: 769/10 = 76.9 gives 77, 765/10 = 76.5 goes to the even 76, and
    // 775/10 = 77.5 goes to 78. The heights give the rows: 450 gives 45, 455 gives 46, and 445
    // gives 44.
    for (const Case& c : cases) {
        TWorld world;
        SizeWorld(world, c.left, c.top, c.width, c.height);
        EXPECT_EQ(world.RowCount, c.rows) << c.width << "x" << c.height;
        EXPECT_EQ(world.ColCount, c.cols) << c.width << "x" << c.height;
        // Each bound is the given value minus five. For example, 8, 11, 769, 450 give the band 3,
        // 6, 764, 445.
        EXPECT_EQ(world.BoundLeft, c.left - 5);
        EXPECT_EQ(world.BoundTop, c.top - 5);
        EXPECT_EQ(world.BoundRight, c.width - 5);
        EXPECT_EQ(world.BoundBottom, c.height - 5);
    }
}

// The fixture's canvas matches the 769×450 image that Create passes to SizeWorld, so the cells
// drawn by CreateCells land on a canvas of exactly that size.
class CreateCellsTest : public SeededTest {
protected:
    void Create()
    {
        SizeWorld(world, 8, 11, 769, 450);
        CreateCells(world, settings, canvas);
    }

    TFixedSettings settings;
    TWorld world;
    TRasterCanvas canvas{769, 450};
};

TEST_F(CreateCellsTest, StartUpLayout)
{
    Create();
    // 45 × 77 = 3465 cells. The seed has moved exactly 3465 draws from 0, which is one draw per
    // cell.
    ASSERT_EQ(world.Cells.size(), 45u * 77u);
    EXPECT_EQ(world.Rand.Seed, SeedAfter(0, 3465));

    // The first twelve states of row 0 pin the draw sequence from seed 0 under the default shares.
    // NoCrop is the state of a cell with no product.
    const int32_t firstRow[] = {0, 0, NoCrop, 0, 1, 2, 1, 0, 1, 1, 0, 1};
    for (int32_t c = 0; c < 12; ++c)
        EXPECT_EQ(world.Cell(0, c).State, firstRow[c]) << "col " << c;

    for (int32_t r = 0; r < world.RowCount; ++r) {
        for (int32_t c = 0; c < world.ColCount; ++c) {
            const TCell& cell = world.Cell(r, c);
            // Each cell is centred at its index times ten plus five. So the last cell, at row 44
            // and column 76, lands at (765, 445), inside the 769×450 image.
            ASSERT_EQ(cell.PositionX, c * 10 + 5);
            ASSERT_EQ(cell.PositionY, r * 10 + 5);
            ASSERT_EQ(cell.ReihPosY, r);
            ASSERT_EQ(cell.SpaltPosX, c);
            ASSERT_EQ(cell.Size, 6);
            ASSERT_EQ(cell.FillColor, 0u);
        }
    }
    EXPECT_EQ(world.Cell(44, 76).PositionX, 765);
    EXPECT_EQ(world.Cell(44, 76).PositionY, 445);
}

// Every cell is drawn black, and together they cover the whole image.
TEST_F(CreateCellsTest, DrawsEveryCellBlack)
{
    // Every pixel of the canvas is checked, so any gap between cells would fail here.
    Create();
    for (int32_t y = 0; y < canvas.Height(); ++y)
        for (int32_t x = 0; x < canvas.Width(); ++x)
            ASSERT_EQ(canvas.PixelAt(x, y), clBlack) << x << "," << y;
}

// In every case the four counts add up to 3465, the cell count of the 45×77 grid.
struct ShareCase {
    int32_t shares[3];
    std::array<int, 4> counts; // A, B, C, none
};

void PrintTo(const ShareCase& c, std::ostream* os)
{
    *os << "shares " << c.shares[0] << "/" << c.shares[1] << "/" << c.shares[2];
}

class CreateCellsShares : public SeededParamTest<ShareCase> {};

TEST_P(CreateCellsShares, OneDrawPerCellWhateverTheShares)
{
    StartUpWorld s;
    for (int p = 0; p < 3; ++p)
        s.settings.Shares[p] = GetParam().shares[p];
    SizeWorld(s.world, 8, 11, 769, 450);
    CreateCells(s.world, s.settings, s.display);

    // The shares decide which state each draw picks, not how many draws are taken. With {0, 0, 0}
    // all 3465 cells stay without a crop, and with {0, 0, 100} all of them take C.
    const std::vector<int> counts = s.StateCounts();
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(counts[k], GetParam().counts[k]) << "state index " << k;
    EXPECT_EQ(s.world.Rand.Seed, SeedAfter(0, 3465));
}

INSTANTIATE_TEST_SUITE_P(Cases, CreateCellsShares,
                         ::testing::Values(ShareCase{{25, 25, 25}, {845, 877, 895, 848}},
                                           ShareCase{{80, 25, 25}, {2793, 672, 0, 0}},
                                           ShareCase{{40, 40, 40}, {1374, 1419, 672, 0}},
                                           ShareCase{{34, 33, 33}, {1144, 1189, 1132, 0}},
                                           ShareCase{{10, 20, 30}, {364, 656, 1060, 1385}},
                                           ShareCase{{0, 50, 0}, {0, 1722, 0, 1743}},
                                           ShareCase{{0, 0, 100}, {0, 0, 3465, 0}},
                                           ShareCase{{100, 0, 0}, {3465, 0, 0, 0}},
                                           ShareCase{{0, 0, 0}, {0, 0, 0, 3465}}));

using ParamField = int32_t (TBaseCell::*)[ProductCount];

struct ParamSetter {
    const char* name;
    void (*set)(TWorld&, const TSettings&, int32_t);
    TProductParam param;
    ParamField field;
};

// Each row ties a setter to the settings parameter it copies and to the cell array it must fill.
// This lets the tests loop over the parameters instead of writing each one out.
const ParamSetter setters[] = {
    {"AnbauErtr", SetAnbauErtr, TProductParam::AnbauErtr, &TBaseCell::AnbauErtr},
    {"ErzeugKost", SetErzeugKost, TProductParam::ErzeugKost, &TBaseCell::ErzeugKost},
    {"MarktPr", SetMarktPr, TProductParam::MarktPr, &TBaseCell::MarktPr},
    {"TranspKost", SetTranspKost, TProductParam::TranspKost, &TBaseCell::TranspKost},
};

// Distinct values everywhere, so that a parameter landing in the wrong field shows.
void DistinctParams(TFixedSettings& settings)
{
    // Each value is 100 × (q + 1) + p, so q = 2 and p = 1 give 301.
    for (int q = 0; q < 4; ++q)
        for (int p = 0; p < ProductCount; ++p)
            settings.Params[q][p] = 100 * (q + 1) + p;
}

void ExpectParamsEverywhere(const TWorld& world, const TFixedSettings& settings, const char* after)
{
    // Every field of every cell is compared against settings.ProductParam, not only the field that
    // was just set.
    for (const TCell& cell : world.Cells)
        for (const ParamSetter& s : setters)
            for (int32_t p = 0; p < ProductCount; ++p)
                ASSERT_EQ((cell.*s.field)[p], settings.ProductParam(s.param, p))
                    << s.name << "[" << p << "] after " << after;
}

TEST_F(CreateCellsTest, CopiesAllTwelveParameters)
{
    DistinctParams(settings);
    Create();
    ExpectParamsEverywhere(world, settings, "CreateCells");
}

TEST_F(CreateCellsTest, EachSetterCopiesOneLiveParameter)
{
    DistinctParams(settings);
    Create();
    // The values rise from 5001 with each change. After every single setter call the whole grid is
    // checked, so a setter that writes the wrong field, the wrong product or too few cells fails.
    int32_t value = 5000;
    for (const ParamSetter& s : setters) {
        for (int32_t p = 0; p < ProductCount; ++p) {
            settings.Set(s.param, p, ++value);
            s.set(world, settings, p);
            ExpectParamsEverywhere(world, settings, s.name);
        }
    }
}

TEST_F(CreateCellsTest, FreeCellsKeepsTheGridShape)
{
    Create();
    // The cells are freed, but the row and column counts stay, so CreateCells can rebuild without
    // another SizeWorld.
    FreeCells(world);
    EXPECT_TRUE(world.Cells.empty());
    EXPECT_EQ(world.RowCount, 45);
    EXPECT_EQ(world.ColCount, 77);

    // A new landscape goes on drawing from where the old one stopped.
    settings.Shares[0] = 100;
    CreateCells(world, settings, canvas);
    EXPECT_EQ(world.Cells.size(), 45u * 77u);
    // The world's random state is not reset between landscapes, so two builds leave it 2 × 3465
    // draws from 0.
    EXPECT_EQ(world.Rand.Seed, SeedAfter(0, 2 * 3465));
}

} // namespace
