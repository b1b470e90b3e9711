/*
 * Checks that the processor-specific CollectSlots from Avx2Kernels gives exactly what the plain
 * code gives, and skips when there is none. It is checked once per parameter case for one cell
 * against PlainSlotOffers, and once over a whole grid against PlainCollectSlots. Both sides start
 * from equal copies of the cells and from TRandom objects built from the same seed. Any difference
 * in how many draws were taken, or in their order, then shows as a different final seed or
 * different slot places. PlotTable supplies the per-plot figures that both sides read through the
 * same TPlotFigures view.
 */
#include "model_test_support.h"

#include "kernels.h"
#include "slot_offers.h"

#include <limits>
#include <ostream>
#include <vector>

namespace {

constexpr int32_t int32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t int32Min = std::numeric_limits<int32_t>::min();

// Parameters for one offering cell. Yield, cost, price and transport are written only at index
// state of the cell's per-product arrays, so state must be a valid product index; every case uses
// 0, 1 or 2.
struct SlotCase {
    const char* name;
    int32_t rows, cols;
    int32_t row, col; // the offering cell's place, which may lie off the grid
    int32_t radius;
    int32_t state;
    int32_t ownRent;
    int32_t yield, cost, price, transport;
    uint32_t seed;
};

void PrintTo(const SlotCase& c, std::ostream* os)
{
    *os << c.name;
}

// Plot figures that vary from plot to plot, wrapping ones among them.
struct PlotTable {
    std::vector<TPlotFigure> figures;

    explicit PlotTable(size_t n)
    {
        // A fixed starting value makes the table the same on every run. Every 7th plot gets
        // int32Max in its first field and every 5th gets -int32Max in its second; plot 0 gets
        // both. Otherwise the first field is v >> 20, from 0 to 4095, and the second is v shifted
        // as a signed value, so it may be negative.
        uint32_t v = 12345;
        for (size_t i = 0; i < n; ++i) {
            v = v * 1103515245u + 12345u;
            figures.push_back({i % 7 == 0 ? int32Max : static_cast<int32_t>(v >> 20),
                               i % 5 == 0 ? -int32Max : static_cast<int32_t>(v) >> 8});
        }
    }
};

class SlotOffersTest : public ::testing::TestWithParam<SlotCase> {};

// Whatever the processor offers must give what the plain steps give: slots, plots, rents
// and the seed, here for one cell collected alone.
TEST_P(SlotOffersTest, WideIsPlain)
{
    if (Avx2Kernels() == nullptr)
        GTEST_SKIP() << "no faster way on this processor";
    const TCollectSlots wide = Avx2Kernels()->CollectSlots;
    const SlotCase& p = GetParam();
    // One figure per grid cell, sized in size_t: 45 × 77 gives 3465.
    const PlotTable table(static_cast<size_t>(p.rows) * static_cast<size_t>(p.cols));
    const TPlotFigures plots{table.figures.data(), p.rows, p.cols};

    TCell cell;
    cell.ReihPosY = p.row;
    cell.SpaltPosX = p.col;
    cell.State = p.state;
    cell.MaxRente = p.ownRent;
    cell.AnbauErtr[p.state] = p.yield;
    cell.ErzeugKost[p.state] = p.cost;
    cell.MarktPr[p.state] = p.price;
    cell.TranspKost[p.state] = p.transport;
    // The copy is taken before any call, so both paths start from the same slot places. The same
    // cell then carries its places from round to round on each side.
    TCell plainCell = cell;

    for (int round = 0; round < 20; ++round) {
        // The round times 2654435761 wraps in uint32, spreading the 20 seeds apart.
        const uint32_t seed = p.seed + static_cast<uint32_t>(round) * 2654435761u;
        uint32_t plainPlot[SlotCount];
        int32_t plainRent[SlotCount];
        TRandom plainRand{seed};
        // The returned mask has bit k set exactly when slot k's rent is not NoOffer, as the check
        // in the slot loop asserts.
        const uint32_t plainOffering = PlainSlotOffers(plainCell, plainRand, p.radius, plots, plainPlot, plainRent);
        TRandom wideRand{seed};
        const int32_t state[] = {p.state};
        TCellOffers record[1];
        // With a single cell the wide call writes at most one record, and does so only when the
        // plain mask is nonzero.
        const size_t wideCount = wide(&cell, state, 1, wideRand, p.radius, plots, record);
        ASSERT_EQ(wideRand.Seed, plainRand.Seed) << "round " << round;
        ASSERT_EQ(wideCount, plainOffering != 0 ? 1u : 0u) << "round " << round;
        // Cell in a record is the index into the cells passed in, so it is 0 here.
        ASSERT_EQ(record[0].Cell, 0u) << "round " << round;
        for (size_t k = 0; k < SlotCount; ++k) {
            ASSERT_EQ(cell.Nachb[k].X, plainCell.Nachb[k].X) << "round " << round << ", slot " << k;
            ASSERT_EQ(cell.Nachb[k].Y, plainCell.Nachb[k].Y) << "round " << round << ", slot " << k;
            ASSERT_EQ(record[0].Plot[k], plainPlot[k]) << "round " << round << ", slot " << k;
            ASSERT_EQ(record[0].Rent[k], plainRent[k]) << "round " << round << ", slot " << k;
            ASSERT_EQ(plainOffering >> k & 1, plainRent[k] != NoOffer ? 1u : 0u) << "round " << round << ", slot " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SlotOffersTest,
    ::testing::Values(
        SlotCase{"StartUpGridInside", 45, 77, 20, 30, 40, 0, 390 * 2500, 2500, 10, 400, 5, 1506002999u},
        SlotCase{"TopLeftCorner", 45, 77, 0, 0, 40, 1, 100, 500, 1, 900, 6, 7u},
        SlotCase{"BottomRightCorner", 45, 77, 44, 76, 200, 2, -5, 2000, 6, 400, 3, 0u},
        SlotCase{"RadiusOne", 45, 77, 10, 10, 1, 0, 0, 2500, 10, 400, 5, 99u},
        SlotCase{"OneByOneGrid", 1, 1, 0, 0, 40, 0, int32Min, 2500, 10, 400, 5, 0xFFFFFFFFu},
        SlotCase{"ThinGrid", 1, 200, 0, 100, 200, 1, 0, 10000, 999, 1, 500, 42u},
        SlotCase{"HugeRadius", 45, 77, 22, 38, int32Max, 0, 0, 2500, 10, 400, 5, 3u},
        SlotCase{"NegativeRadius", 45, 77, 22, 38, -7, 0, 0, 2500, 10, 400, 5, 4u},
        SlotCase{"WrappingPlace", 45, 77, int32Max, int32Min, 200, 2, 0, 2000, 6, 400, 3, 5u},
        SlotCase{"WrappingRents", 45, 77, 22, 38, 40, 1, int32Min, 10000, -999, 999, 500, 6u},
        SlotCase{"OwnRentAboveAll", 45, 77, 22, 38, 40, 0, int32Max, 2500, 10, 400, 5, 8u}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole collecting pass over a grid, cells with and without a product, many offering
// and many not: the same records, count, places and seed either way.
TEST(CollectSlots, WideIsPlain)
{
    if (Avx2Kernels() == nullptr)
        GTEST_SKIP() << "no faster way on this processor";
    const TCollectSlots wide = Avx2Kernels()->CollectSlots;
    constexpr int32_t rows = 45, cols = 77;
    const PlotTable table(size_t{rows} * cols);
    const TPlotFigures plots{table.figures.data(), rows, cols};
    std::vector<TCell> plainCells(size_t{rows} * cols);
    std::vector<int32_t> state(plainCells.size());
    for (size_t i = 0; i < plainCells.size(); ++i) {
        TCell& c = plainCells[i];
        c.ReihPosY = static_cast<int32_t>(i) / cols;
        c.SpaltPosX = static_cast<int32_t>(i) % cols;
        // Every 11th cell has no product and the others cycle through products 0, 1 and 2. Own
        // rents are read from the table at a stride of 7, so some are extreme.
        state[i] = c.State = i % 11 == 0 ? NoCrop : static_cast<int32_t>(i % 3);
        c.MaxRente = table.figures[(i * 7) % table.figures.size()].MaxRente;
        for (int32_t p = 0; p < ProductCount; ++p) {
            c.AnbauErtr[p] = 2500;
            c.ErzeugKost[p] = 10;
            c.MarktPr[p] = 400;
            c.TranspKost[p] = 5 + p;
        }
    }
    // The copy is taken before the plain pass, so the wide pass starts from the same cell
    // contents.
    std::vector<TCell> wideCells = plainCells;
    std::vector<TCellOffers> plainRecord(plainCells.size()), wideRecord(plainCells.size());
    TRandom plainRand{77};
    const size_t plainCount = PlainCollectSlots(plainCells.data(), state.data(), state.size(), plainRand, 40, plots,
                                                plainRecord.data());
    TRandom wideRand{77};
    const size_t wideCount =
        wide(wideCells.data(), state.data(), state.size(), wideRand, 40, plots, wideRecord.data());
    ASSERT_EQ(wideRand.Seed, plainRand.Seed);
    ASSERT_EQ(wideCount, plainCount);
    ASSERT_GT(plainCount, 0u);
    // There are 3465 cells and 315 of them have no product, leaving 3150 producing cells. A count
    // below 3150 proves that some producing cells made no offer.
    ASSERT_LT(plainCount, plainCells.size() - plainCells.size() / 11);
    for (size_t j = 0; j < plainCount; ++j) {
        ASSERT_EQ(wideRecord[j].Cell, plainRecord[j].Cell) << "record " << j;
        for (size_t k = 0; k < SlotCount; ++k) {
            ASSERT_EQ(wideRecord[j].Plot[k], plainRecord[j].Plot[k]) << "record " << j << ", slot " << k;
            ASSERT_EQ(wideRecord[j].Rent[k], plainRecord[j].Rent[k]) << "record " << j << ", slot " << k;
        }
    }
    // Slot places are compared for every cell, including cells that have no product or left no
    // record.
    for (size_t i = 0; i < plainCells.size(); ++i)
        for (size_t k = 0; k < SlotCount; ++k)
            ASSERT_EQ(wideCells[i].Nachb[k].X + 1000 * wideCells[i].Nachb[k].Y,
                      plainCells[i].Nachb[k].X + 1000 * plainCells[i].Nachb[k].Y)
                << "cell " << i << ", slot " << k;
}

} // namespace
