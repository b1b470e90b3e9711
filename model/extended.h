#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// The market speeds are computed in the 80-bit extended format: a 64-bit significand, each
// result rounded to nearest with ties to even, and rounded once more, to a double, when
// stored. Where long double is that format (x86-64) the arithmetic is done in it. Elsewhere
// (arm64's long double has a 113-bit significand) integers give the same roundings, so that
// every processor computes the same bits.

constexpr bool NativeExtended = std::numeric_limits<long double>::digits == 64;

namespace Emulated {

// (a + b) × c: the sum rounded to 64 bits, the product rounded to 64 bits, then to a double.
double SumTimes(double a, double b, double c);
// √s rounded to 64 bits, then to a double; s itself needs no rounding.
double Root(uint64_t s);

} // namespace Emulated

inline double ExtendedSumTimes(double a, double b, double c)
{
    if constexpr (NativeExtended)
        return static_cast<double>((static_cast<long double>(a) + b) * c);
    else
        return Emulated::SumTimes(a, b, c);
}

inline double ExtendedRoot(uint64_t s)
{
    if constexpr (NativeExtended)
        return static_cast<double>(std::sqrt(static_cast<long double>(s)));
    else
        return Emulated::Root(s);
}
