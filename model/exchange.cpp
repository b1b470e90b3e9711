#include "exchange.h"

#include "kernels.h"
#include "slot_offers.h"

#include <algorithm>
#include <cstddef>

namespace {

// Each plot's distance, rent and state, which the round reads and swaps at random, packed
// close: the cells themselves lie too far apart for the caches.
TPlotFigures PackPlots(const TWorld& world, TExchangeScratch& scratch)
{
    scratch.PlotFigures.resize(world.Cells.size());
    scratch.PlotState.resize(world.Cells.size());
    for (size_t i = 0; i < world.Cells.size(); ++i) {
        scratch.PlotFigures[i] = {world.Cells[i].Distance, world.Cells[i].MaxRente};
        scratch.PlotState[i] = world.Cells[i].State;
    }
    if (scratch.KeepStatesBefore)
        scratch.StatesBefore.assign(scratch.PlotState.begin(), scratch.PlotState.end());
    return {scratch.PlotFigures.data(), world.RowCount, world.ColCount};
}

} // namespace

// Why it swaps as the three passes do: AwardOffers gives a cell every plot where its offer
// ties the plot's greatest, in plot order, and SwapLandUse takes the first of the greatest
// of those. So the cell takes, among the plots where its offer equals the plot's greatest,
// the one of greatest rent and of lowest index, which the greatest offers and the cell's
// own offers decide; none of them depends on a state that the swaps change.
void ExchangeLand(TWorld& world, const TSettings& settings, TExchangeScratch& scratch)
{
    const TPlotFigures plots = PackPlots(world, scratch);
    const size_t n = world.Cells.size();
    const TCollectSlots collectSlots = n < (size_t{1} << 31) ? ThisProcessorKernels().CollectSlots : PlainCollectSlots;
    scratch.BestOffer.assign(n, NoOffer);
    scratch.Offers.resize(n);

    // Plain pointers: the stores below could otherwise alias the vectors' own fields.
    TCellOffers* record = scratch.Offers.data();
    int32_t* best = scratch.BestOffer.data();
    int32_t* state = scratch.PlotState.data();
    // The radius is read once for the pass: nothing in it can move the slider.
    const size_t offering =
        collectSlots(world.Cells.data(), state, n, world.Rand, settings.ExchangeRadius(), plots, record);
    // Each plot's greatest offer, from the cells that offered only; a slot without an offer
    // leaves it as it is.
    for (size_t j = 0; j < offering; ++j)
        for (size_t k = 0; k < SlotCount; ++k)
            best[record[j].Plot[k]] = std::max(best[record[j].Plot[k]], record[j].Rent[k]);

    // Cell by cell in grid order; the swaps change states as they go, which no offer reads.
    for (size_t j = 0; j < offering; ++j) {
        const TCellOffers& r = record[j];
        // The greatest rent, then the lowest plot, as the greatest of keys made of the rent
        // in unsigned order and the plot's complement; 0 for none.
        uint64_t winner = 0;
        for (size_t k = 0; k < SlotCount; ++k) {
            // Every offer is above NoOffer; a slot without one never ties its plot's greatest.
            const bool ties = (r.Rent[k] != NoOffer) & (r.Rent[k] == best[r.Plot[k]]);
            const uint64_t key = uint64_t{static_cast<uint32_t>(r.Rent[k]) ^ 0x80000000u} << 32 | ~r.Plot[k];
            // Masked: a choice here the compiler makes a branch on each slot, which often misses.
            winner = std::max(winner, key & (0 - uint64_t{ties}));
        }
        if (winner != 0)
            std::swap(state[~static_cast<uint32_t>(winner)], state[r.Cell]);
    }
    // Back in grid order, which the caches follow.
    for (size_t i = 0; i < n; ++i)
        world.Cells[i].State = state[i];
}
