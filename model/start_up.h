#pragma once

#include "settings.h"

#include <array>
#include <cstdint>

// The window as the program starts it, for every run of the model, with the window or
// without it.

// The display image: its size, and its place within its frame, from which SizeWorld takes
// the grid's size and the band in which markets wrap.
inline constexpr int32_t ImageWidth = 769;
inline constexpr int32_t ImageHeight = 450;
inline constexpr int32_t ImageLeft = 8;
inline constexpr int32_t ImageTop = 11;

// Where the sliders stand at start-up. Each product's parameters, [parameter][product]
// in the order of TProductParam:
inline constexpr std::array<std::array<int32_t, ProductCount>, 4> StartProductParams = {{
    {2500, 500, 2000}, // AnbauErtr
    {10, 1, 6},        // ErzeugKost
    {400, 900, 400},   // MarktPr
    {5, 6, 3},         // TranspKost
}};
inline constexpr int32_t StartShare = 25; // every product's
inline constexpr int32_t StartExchangeRadius = 40;
inline constexpr int32_t StartMouseRadius = 60;
