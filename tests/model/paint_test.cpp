#include "model_test_support.h"

#include "numeric.h"
#include "paint.h"
#include "wrap.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(ViewColors, LandUse)
{
    struct Case {
        int32_t state, maxRente;
        TColor expected;
    };
    // The brightness is the rent, held within 110 … 255.
    const Case cases[] = {
        {0, 390 * 2500, 0x00FFFF}, {0, 200, 0x00C8C8}, {0, 50, 0x006E6E},
        {1, 200, 0x0AC80A},        {1, 1000, 0x0AFF0A}, {1, -2000, 0x0A6E0A},
        {2, -5, 0x6E6E6E},         {2, 109, 0x6E6E6E},  {2, 110, 0x6E6E6E},
        {2, 111, 0x6F6F6F},        {2, 255, 0xFFFFFF},  {2, 256, 0xFFFFFF},
        {NoCrop, -2147483647, 0},  {NoCrop, 500, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LandUseColor(c.state, c.maxRente), c.expected) << "state " << c.state << " rent " << c.maxRente;
}

TEST(ViewColors, Rent)
{
    struct Case {
        int32_t maxRente, distance;
        TColor expected;
    };
    const Case cases[] = {
        {390 * 2500, 0, 0xFFFFFF}, {255, 100, 0x9B9B9B}, {100000, 100, 0x9B9B9B},
        {100, 30, 0x464646},       {100, 100, 0},        {100, 250, 0},
        {200, 0, 0xC8C8C8},        {0, 0, 0},            {-5, 0, 0},
        {-2147483647, 0, 0},       {255, std::numeric_limits<int32_t>::max(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RentViewColor(c.maxRente, c.distance), c.expected)
            << "rent " << c.maxRente << " distance " << c.distance;
}

TEST(ViewColors, Distance)
{
    struct Case {
        int32_t distance;
        TColor expected;
    };
    // Half the distance, rounded half to even, taken from white.
    const Case cases[] = {
        {0, 0xFFFFFF}, {1, 0xFFFFFF}, {3, 0xFDFDFD}, {5, 0xFDFDFD}, {101, 0xCDCDCD},
        {509, 0x010101}, {510, 0}, {600, 0}, {std::numeric_limits<int32_t>::max(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DistanceViewColor(c.distance), c.expected) << "distance " << c.distance;
}

// The grey from half the distance taken in long double, as the extended precision divides.
TColor ExtendedDistanceGrey(int32_t distance)
{
    return Grey(std::max(WrapSub(255, Low32(Round(static_cast<long double>(distance) / 2))), 0));
}

// Every distance near zero and near each power of two, both signs, and a dense sample of
// the whole 32-bit range; all of it would take minutes where long double is software.
TEST(ViewColors, DistanceIsHalvedAsInExtendedPrecision)
{
    std::vector<int32_t> distances;
    for (int32_t d = -(1 << 20); d <= 1 << 20; ++d)
        distances.push_back(d);
    for (int shift = 20; shift <= 31; ++shift) {
        const int64_t power = int64_t{1} << shift;
        for (int64_t d = power - 3; d <= power + 3; ++d) {
            if (d <= std::numeric_limits<int32_t>::max())
                distances.push_back(static_cast<int32_t>(d));
            if (-d >= std::numeric_limits<int32_t>::min())
                distances.push_back(static_cast<int32_t>(-d));
        }
    }
    for (int64_t d = std::numeric_limits<int32_t>::min(); d <= std::numeric_limits<int32_t>::max(); d += 4099)
        distances.push_back(static_cast<int32_t>(d));
    for (const int32_t d : distances)
        ASSERT_EQ(DistanceViewColor(d), ExtendedDistanceGrey(d)) << "distance " << d;
}

TEST(PaintCells, FillsTheGroundGreenFromTenTen)
{
    TFixedSettings settings;
    TWorld world;
    TRasterCanvas canvas(60, 40);
    TPaintScratch scratch;
    PaintCells(world, settings, scratch, canvas);
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 60; ++x)
            ASSERT_EQ(canvas.PixelAt(x, y), (x >= 10 && y >= 10) ? clGreen : 0xFFFFFF) << x << "," << y;
}

struct ViewCase {
    const char* name;
    TView view;
    std::array<TColor, 4> colors;
};

void PrintTo(const ViewCase& c, std::ostream* os)
{
    *os << c.name;
}

class PaintViews : public ::testing::TestWithParam<ViewCase> {};

// 1 × 4 with A, B, C and an empty cell, the market on the first, so the cells are 0, 10,
// 20 and 30 away from it.
TEST_P(PaintViews, EachCellFindsItsMarketRentAndColour)
{
    TFixedSettings settings;
    settings.Shown = GetParam().view;
    TWorld world;
    MakeGrid(world, 1, 4, settings);
    const int32_t states[] = {0, 1, 2, NoCrop};
    for (int32_t c = 0; c < 4; ++c) {
        TCell& cell = world.Cell(0, c);
        cell.State = states[c];
        cell.Distance = 999;
        cell.MaxRente = 1;
        cell.NearMarkt = 3;
        cell.FillColor = clRed;
    }
    world.MarktList.push_back(std::make_unique<TAgent>());
    world.MarktList[0]->X = 5;
    world.MarktList[0]->Y = 5;
    TRasterCanvas canvas(60, 30);

    TPaintScratch scratch;
    PaintCells(world, settings, scratch, canvas);
    const int32_t rents[] = {390 * 2500, (899 - 60) * 500, (394 - 60) * 2000, -2147483647};
    for (int32_t c = 0; c < 4; ++c) {
        const TCell& cell = world.Cell(0, c);
        EXPECT_EQ(cell.NearMarkt, 0) << "col " << c;
        EXPECT_EQ(cell.Distance, 10 * c) << "col " << c;
        EXPECT_EQ(cell.MaxRente, rents[c]) << "col " << c;
        EXPECT_EQ(cell.FillColor, GetParam().colors[c]) << "col " << c;
        EXPECT_EQ(canvas.PixelAt(cell.PositionX, cell.PositionY), GetParam().colors[c]) << "col " << c;
        EXPECT_EQ(canvas.PixelAt(cell.PositionX, cell.PositionY + cell.Size - 1), clBlack) << "col " << c;
    }
    EXPECT_EQ(canvas.PixelAt(50, 20), clGreen); // ground beyond the cells
}

INSTANTIATE_TEST_SUITE_P(
    Views, PaintViews,
    ::testing::Values(ViewCase{"LandUse", TView::LandUse, {0x00FFFF, 0x0AFF0A, 0xFFFFFF, 0}},
                      ViewCase{"Rent", TView::Rent, {0xFFFFFF, 0xF5F5F5, 0xEBEBEB, 0}},
                      ViewCase{"Distance", TView::Distance, {0xFFFFFF, 0xFAFAFA, 0xF5F5F5, 0xF0F0F0}}),
    [](const auto& info) { return std::string(info.param.name); });

// A small generator of test places, apart from the model's random state.
class Places {
public:
    explicit Places(uint32_t seed) : state_(seed) {}

    int32_t Next(int32_t lo, int32_t hi)
    {
        state_ = state_ * 6364136223846793005u + 1442695040888963407u;
        const auto span = static_cast<uint64_t>(int64_t{hi} - lo + 1);
        return static_cast<int32_t>(lo + static_cast<int64_t>((state_ >> 33) % span));
    }

private:
    uint64_t state_;
};

using Place = std::pair<int32_t, int32_t>;

std::vector<Place> Scatter(uint32_t seed, int count, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    Places places(seed);
    std::vector<Place> result;
    for (int i = 0; i < count; ++i) {
        const int32_t x = places.Next(left, right);
        result.emplace_back(x, places.Next(top, bottom));
    }
    return result;
}

std::vector<Place> Join(std::initializer_list<std::vector<Place>> parts)
{
    std::vector<Place> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

const std::vector<Place> farPlaces = {{100000, 5}, {-3000000, -7}, {5, 2000000000}, {-2000000000, 300}, {900, -40000}};
// So far that Dist's result wraps negative for some cells, which then count as nearest.
const std::vector<Place> rangeEnds = {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, {INT32_MIN, 300},
                                      {400, INT32_MAX},       {INT32_MAX, INT32_MIN}, {INT32_MIN + 7, INT32_MAX - 3}};
// Exactly 2147483647 from the cell at (5, 5): as far as no market at all.
const std::vector<Place> atTheFloor = {{INT32_MIN + 4, 5}};
// Pairs the same distance from the cell between them, some in reverse order.
const std::vector<Place> tiedPairs = {{100, 105}, {110, 105}, {310, 200}, {300, 200}, {400, 300}, {400, 300},
                                      {700, 44},  {700, 46},  {5, 440},   {15, 440},  {-3, 205},  {13, 205}};

// The start-up grid's centres span 5 … 765 × 5 … 445. Markets just inside and outside 128
// and 2^30 beyond that, where a search might sort them differently.
const std::vector<Place> bandEdges = {
    {-123, 200},       {-124, 210},       {893, 300},        {894, 310},        {400, -123},
    {410, -124},       {400, 573},        {410, 574},        {-1073741819, 200}, {-1073741820, 205},
    {1073742589, 100}, {1073742590, 105}, {300, 1073742269}, {305, 1073742270},
};

struct MarketScene {
    const char* name;
    std::vector<Place> markets;
};

const MarketScene scenes[] = {
    {"None", {}},
    {"StartUp", {{400, 300}}},
    {"TiedPairs", tiedPairs},
    {"AroundTheGrid", Scatter(1, 40, -200, -200, 1000, 700)},
    {"Crowd", Scatter(2, 400, 0, 0, 770, 450)},
    {"OneCorner", Scatter(3, 60, 0, 0, 60, 40)},
    {"Far", farPlaces},
    {"RangeEnds", rangeEnds},
    {"AtTheFloor", atTheFloor},
    {"BandEdges", bandEdges},
    // Near the left edge the market beyond the band is nearer than the one within it.
    {"FarBeatsNear", {{893, 300}, {-124, 200}}},
    {"Everything",
     Join({Scatter(4, 30, 0, 0, 770, 450), farPlaces, tiedPairs, rangeEnds, Scatter(5, 20, -5000, -5000, 5000, 5000)})},
};

void SetMarkets(TWorld& world, const std::vector<Place>& places, int32_t dx, int32_t dy)
{
    world.MarktList.clear();
    for (const auto& [x, y] : places) {
        world.MarktList.push_back(std::make_unique<TAgent>());
        world.MarktList.back()->X = WrapAdd(x, dx);
        world.MarktList.back()->Y = WrapAdd(y, dy);
        world.MarktList.back()->Radius = 3;
    }
}

void Prefill(TRasterCanvas& canvas)
{
    canvas.SetPenColor(0x5A0F9C);
    canvas.SetBrushColor(0x5A0F9C);
    canvas.Rectangle(0, 0, canvas.Width(), canvas.Height());
}

// NextMarkt's answer by the plain search over every market, then the rent and colour,
// and the picture of the ground and every cell drawn in order.
void ExpectPaintedAsPlainly(TWorld& world, const TFixedSettings& settings, int32_t width, int32_t height,
                            const std::string& scene)
{
    std::vector<int32_t> nearBefore;
    for (TCell& cell : world.Cells) {
        if (cell.NearMarkt == 0)
            cell.NearMarkt = 12345; // kept where no market is nearer than 2147483647
        nearBefore.push_back(cell.NearMarkt);
    }
    TRasterCanvas painted(width, height);
    Prefill(painted);
    TPaintScratch scratch;
    PaintCells(world, settings, scratch, painted);

    TRasterCanvas expected(width, height);
    Prefill(expected);
    expected.SetPenColor(clGreen);
    expected.SetBrushColor(clGreen);
    expected.Rectangle(10, 10, width, height);
    for (size_t i = 0; i < world.Cells.size(); ++i) {
        const TCell& cell = world.Cells[i];
        int32_t distance = std::numeric_limits<int32_t>::max();
        int32_t near = nearBefore[i];
        for (size_t m = 0; m < world.MarktList.size(); ++m) {
            const int32_t d = Dist(world.MarktList[m]->X, world.MarktList[m]->Y, cell.PositionX, cell.PositionY);
            if (d < distance) {
                distance = d;
                near = static_cast<int32_t>(m);
            }
        }
        ASSERT_EQ(cell.Distance, distance) << scene << ", cell " << i;
        ASSERT_EQ(cell.NearMarkt, near) << scene << ", cell " << i;
        const int32_t rent = cell.State == NoCrop ? -2147483647 : cell.CalcRente(cell.State, distance);
        ASSERT_EQ(cell.MaxRente, rent) << scene << ", cell " << i;
        ASSERT_EQ(cell.FillColor, LandUseColor(cell.State, rent)) << scene << ", cell " << i;
        cell.Draw(expected);
    }
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            ASSERT_EQ(painted.PixelAt(x, y), expected.PixelAt(x, y)) << scene << ", pixel " << x << "," << y;
}

void PrintTo(const MarketScene& s, std::ostream* os)
{
    *os << s.name;
}

class PaintScenes : public SeededParamTest<MarketScene> {};

// Painted twice, the markets moved in between, as frames go.
TEST_P(PaintScenes, StartUpGridAsThePlainSearchAndDrawing)
{
    StartUpWorld s;
    SizeWorld(s.world, 8, 11, 769, 450);
    CreateCells(s.world, s.settings, s.display);
    for (const auto& [dx, dy] : {Place{0, 0}, Place{37, -21}}) {
        SetMarkets(s.world, GetParam().markets, dx, dy);
        ExpectPaintedAsPlainly(s.world, s.settings, 769, 450,
                               std::string(GetParam().name) + " moved by " + std::to_string(dx));
    }
}

// A grid that leaves ground uncovered on a larger bitmap, and one reaching past a smaller.
TEST_P(PaintScenes, OtherGridAndBitmapSizes)
{
    const struct {
        int32_t rows, cols, size, width, height;
    } layouts[] = {
        {45, 77, 6, 771, 451}, {45, 77, 6, 772, 452}, {45, 77, 6, 771, 452}, {45, 77, 6, 772, 451},
        {5, 7, 6, 200, 120},   {30, 20, 6, 100, 90},  {12, 14, 5, 140, 120}, {12, 14, 5, 141, 121},
        {10, 10, 4, 120, 120}, {10, 10, 4, 99, 99},   {8, 9, 9, 95, 90},    {6, 6, 40, 100, 100},
        {1, 5, 6, 60, 20},     {5, 1, 6, 20, 60},     {3, 3, 6, 5, 5},      {3, 3, 1000, 50, 50},
        {2, 2, 70000, 30, 30},
        // One row of pixels, the squares' first inside row, ending just past a square's edge.
        {1, 5, 6, 30, 1},      {1, 5, 6, 32, 1},
    };
    for (const auto& l : layouts) {
        TFixedSettings settings;
        TWorld world;
        MakeGrid(world, l.rows, l.cols, settings);
        for (size_t i = 0; i < world.Cells.size(); ++i) {
            world.Cells[i].Size = l.size;
            world.Cells[i].State = static_cast<int32_t>(i % 4 == 3 ? NoCrop : i % 4);
        }
        SetMarkets(world, GetParam().markets, 0, 0);
        std::ostringstream label;
        label << GetParam().name << ", " << l.rows << " x " << l.cols << " cells of size " << l.size << " on "
              << l.width << " x " << l.height;
        ExpectPaintedAsPlainly(world, settings, l.width, l.height, label.str());
    }
}

// Cells placed freely, some at the ends of the coordinate range.
TEST_P(PaintScenes, ScatteredCells)
{
    TFixedSettings settings;
    TWorld world;
    MakeGrid(world, 3, 8, settings);
    const std::vector<Place> places = Join({Scatter(9, 16, -100, -100, 900, 600),
                                            {{INT32_MAX - 3, 40}, {50, INT32_MIN + 2}, {-1000000, 1000000}},
                                            {{5, 5}, {123, 77}, {-50, 20}, {2000000, -2000000}, {400, 300}}});
    for (size_t i = 0; i < world.Cells.size(); ++i) {
        world.Cells[i].PositionX = places[i].first;
        world.Cells[i].PositionY = places[i].second;
        world.Cells[i].State = static_cast<int32_t>(i % 3);
    }
    SetMarkets(world, GetParam().markets, 0, 0);
    ExpectPaintedAsPlainly(world, settings, 120, 90, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Markets, PaintScenes, ::testing::ValuesIn(scenes),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
