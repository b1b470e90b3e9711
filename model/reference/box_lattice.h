#pragma once

#include "nearest_market.h"

#include <cstdint>
#include <limits>

// For the tests alone: the frame searches the lattice of the cells' centres.
namespace reference {

// Every point of [minX, maxX] × [minY, maxY], a lattice of step 1, for searching the index
// at points of the tests' choosing. A box whose side does not fit in 32 bits has no points.
inline TNearestMarket::TLattice BoxLattice(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY)
{
    const int64_t cols = int64_t{maxX} - minX + 1;
    const int64_t rows = int64_t{maxY} - minY + 1;
    constexpr int64_t most = std::numeric_limits<int32_t>::max();
    const bool some = cols > 0 && rows > 0 && cols <= most && rows <= most;
    return {minX, minY, 1, some ? static_cast<int32_t>(cols) : 0, some ? static_cast<int32_t>(rows) : 0};
}

} // namespace reference
