#pragma once

#include "settings.h"
#include "slot_offers.h"
#include "world.h"

#include <cstdint>
#include <vector>

// The land exchange round as a frame makes it. It reproduces reference::CollectOffers,
// AwardOffers, SwapLandUse and ClearOffers (reference/exchange_passes.h), which state the
// rules; ExchangeLandTest.SameDrawsAndSwapsAsThePasses (tests/model/exchange_test.cpp)
// holds it to them. Distance and MaxRente are those the painting pass of the frame left.

// What ExchangeLand works in. Nothing in it lasts from one round to the next; it is kept
// only so that a round need not allocate once the grid has its size.
struct TExchangeScratch {
    // Per plot: what offers are weighed against, and the states the round swaps, packed.
    std::vector<TPlotFigure> PlotFigures;
    std::vector<int32_t> PlotState;
    std::vector<TCellOffers> Offers; // room for every cell; a round fills the front, in grid order
    std::vector<int32_t> BestOffer;  // per plot: the greatest rent offered to it this round
    // The states before the round's swaps, copied only while someone measures the swaps:
    // packed already, they cost a block copy here and a pass over the cells anywhere else.
    bool KeepStatesBefore = false;
    std::vector<int32_t> StatesBefore;
};

// The round with the same draws and the same swaps as the passes, but keeping only the
// offers in one list and each plot's greatest. It takes the cells' own lists to be empty,
// as every round leaves them, and leaves them so.
void ExchangeLand(TWorld& world, const TSettings& settings, TExchangeScratch& scratch);
