#pragma once

#include "agenten.h"
#include "cell.h"

// Stated plainly, for the tests to hold the fast path to. A frame never runs it: it finds
// every cell's nearest market through TNearestMarket (nearest_market.h).
namespace reference {

// The cell's nearest market: Distance := 2147483647; then for each market in list order,
// a Dist strictly below Distance takes Distance and NearMarkt, so that on equal distances
// the earlier market stays. With no markets, NearMarkt keeps its old value.
void NextMarkt(TBaseCell& cell, const TMarktList& markets);

} // namespace reference
