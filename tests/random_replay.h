#pragma once

#include "numeric.h"
#include "seed_after.h"

#include <cstdint>
#include <vector>

// The next values of Random(n) from the given seed.
inline std::vector<int32_t> DrawsFrom(uint32_t seed, int32_t n, int count)
{
    TRandom rand{seed};
    std::vector<int32_t> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(rand.Random(n));
    return draws;
}
