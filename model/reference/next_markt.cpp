/*
 * Sets a cell's Distance and NearMarkt by one linear scan of the market list, keeping the earliest
 * market on ties.
 */
#include "next_markt.h"

#include <cstddef>
#include <limits>

namespace reference {

void NextMarkt(TBaseCell& cell, const TMarktList& markets)
{
    cell.Distance = std::numeric_limits<int32_t>::max();
    for (size_t i = 0; i < markets.size(); ++i) {
        const int32_t d = cell.DistTo(markets[i]->X, markets[i]->Y);
        if (d < cell.Distance) {
            cell.Distance = d;
            cell.NearMarkt = static_cast<int32_t>(i);
        }
    }
}

} // namespace reference
