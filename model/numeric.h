#pragma once

#include <cstdint>

// The one random state of the program: 0 at start, never reseeded, so every run of the
// same actions replays the same picture.
extern uint32_t RandSeed;

// 0 … n−1 for n ≥ 1; advances the seed once, whatever n is.
int32_t Random(int32_t n);

// Nearest integer, ties to even. Beyond the signed 64-bit range the result saturates at
// the nearer end of it, and NaN gives 0, so that an endlessly growing market speed stays
// defined.
int64_t Round(long double x);

// Rounded Euclidean distance; the squares and their sum are exact in extended precision,
// the root is rounded to a double before it is rounded to an integer.
int32_t Dist(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
