#pragma once

#include "settings.h"
#include "world.h"

// Stated plainly, for the tests to hold the fast path to. A frame never runs these: it
// makes the round through ExchangeLand (exchange.h).
namespace reference {

// One land exchange round, in this order, each pass over the grid in row-major order and
// through the cells' own lists. Distance and MaxRente are those the painting pass left.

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

} // namespace reference
