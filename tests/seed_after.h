#pragma once

#include <cstdint>

// The seed after `count` draws from `seed`, whatever their n: the generator's step taken
// one at a time, apart from the program's own code.
constexpr uint32_t SeedAfter(uint32_t seed, int64_t count)
{
    for (int64_t i = 0; i < count; ++i)
        seed = seed * 134775813u + 1u;
    return seed;
}
