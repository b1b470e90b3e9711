#pragma once

#include <array>
#include <cstdint>

// The paces the window offers, in frames per second, slowest first; 0 is unlimited, as
// fast as the machine goes, the last and the start's.
inline constexpr std::array<int32_t, 14> FramePaces = {1, 2, 3, 5, 10, 15, 20, 30, 50, 100, 200, 500, 1000, 0};
