#pragma once

#include "settings.h"
#include "slot_offers.h"
#include "world.h"

#include <cstdint>
#include <vector>

// One land exchange round, in this order, each pass over the grid in row-major order.
// Distance and MaxRente are those the painting pass of the frame left.

// Every cell with a product samples eight plots and offers for each one where its product
// would earn more than it earns now and more than the plot earns now.
void CollectOffers(TWorld& world, const TSettings& settings);
// Every plot accepts all offers that tie at its greatest rent.
void AwardOffers(TWorld& world);
// Every cell that won swaps products with the first plot of its greatest winning rent,
// on the live states; then the round's lists are emptied.
void SwapLandUse(TWorld& world);
// Empties the lists and keeps their storage.
void ClearOffers(TWorld& world);

// What ExchangeLand works in. Nothing in it lasts from one round to the next; it is kept
// only so that a round need not allocate once the grid has its size.
struct TExchangeScratch {
    // Per plot: what offers are weighed against, and the states the round swaps, packed.
    std::vector<TPlotFigure> PlotFigures;
    std::vector<int32_t> PlotState;
    std::vector<TCellOffers> Offers; // room for every cell; a round fills the front, in grid order
    std::vector<int32_t> BestOffer;  // per plot: the greatest rent offered to it this round
};

// The round as CollectOffers, AwardOffers and SwapLandUse make it, with the same draws and
// the same swaps, but keeping only the offers in one list and each plot's greatest. It
// takes the cells' own lists to be empty, as every round leaves them, and leaves them so.
void ExchangeLand(TWorld& world, const TSettings& settings, TExchangeScratch& scratch);
