#pragma once

// The world as the rules build it, worked out apart from the program: the grid's size, the
// draws a grid and a market take, the seed the start-up leaves, and a grid's land use
// replayed from a seed.

#include "random_replay.h"
#include "world.h"

#include <cstdint>
#include <vector>

constexpr int32_t Rows = 45;
constexpr int32_t Cols = 77;
constexpr int32_t CellCount = Rows * Cols;
// One draw per cell for its land use.
constexpr int64_t DrawsPerRebuild = 3465;
// Two draws for a new market's speeds.
constexpr int64_t DrawsPerMarket = 2;
// After the start-up's one grid and one market.
constexpr uint32_t StartSeed = 1506002999u;

// The land use of each cell of a grid built from `seed` with the given shares, as the
// start-up and every share change builds it: one Random(100) a cell, row-major.
inline std::vector<int32_t> GridFrom(uint32_t seed, int32_t yellow, int32_t green, int32_t white)
{
    std::vector<int32_t> states;
    for (int32_t a : DrawsFrom(seed, 100, CellCount)) {
        if (a < yellow)
            states.push_back(0);
        else if (a < yellow + green)
            states.push_back(1);
        else if (a < yellow + green + white)
            states.push_back(2);
        else
            states.push_back(99);
    }
    return states;
}

inline std::vector<int32_t> States(const TWorld& world)
{
    std::vector<int32_t> states;
    for (const TCell& cell : world.Cells)
        states.push_back(cell.State);
    return states;
}
