#pragma once

#include "wrap.h"

#include <array>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#if defined(__x86_64__)
#include <emmintrin.h> // SSE2, which every x86-64 processor has
#endif

// k steps of the seed's recurrence taken at once: the seed becomes Mul·seed + Add.
struct TSeedJump {
    uint32_t Mul = 1;
    uint32_t Add = 0;
};

// The jumps of 1 … Count steps.
template <size_t Count>
constexpr std::array<TSeedJump, Count> SeedJumps()
{
    std::array<TSeedJump, Count> jumps{};
    TSeedJump step;
    for (TSeedJump& each : jumps) {
        step = {step.Mul * 134775813u, step.Add * 134775813u + 1u};
        each = step;
    }
    return jumps;
}

// Count calls of Random(n) in a row on the seed given. Each seed is a jump from the first,
// so the draws need not wait for one another as the one-step chain makes them.
template <size_t Count>
void RandomRun(uint32_t& seed, int32_t n, int32_t (&draws)[Count])
{
    static constexpr auto jumps = SeedJumps<Count>();
    const uint32_t first = seed;
    for (size_t k = 0; k < Count; ++k) {
        const uint32_t s = jumps[k].Mul * first + jumps[k].Add;
        draws[k] = static_cast<int32_t>((static_cast<uint64_t>(s) * static_cast<uint32_t>(n)) >> 32);
    }
    seed = jumps[Count - 1].Mul * first + jumps[Count - 1].Add;
}

// The random state of one world: 0 when the world is made, moved by its draws and by the
// seed a script sets, so every run of the same actions replays the same picture.
struct TRandom {
    uint32_t Seed = 0;

    // 0 … n−1 for n ≥ 1; advances the seed once, whatever n is.
    int32_t Random(int32_t n)
    {
        Seed = Seed * 134775813u + 1u;
        const uint64_t product = static_cast<uint64_t>(Seed) * static_cast<uint32_t>(n);
        return static_cast<int32_t>(product >> 32);
    }

    // Count calls of Random(n) in a row.
    template <size_t Count>
    void RandomRun(int32_t n, int32_t (&draws)[Count])
    {
        ::RandomRun(Seed, n, draws);
    }
};

// Nearest integer, ties to even. Beyond the signed 64-bit range the result saturates at
// the nearer end of it, and NaN gives 0, so that an endlessly growing market speed stays
// defined. A double is rounded in double arithmetic, to the same integer as its exact
// extension would be: the nearest integer is the same, and 2^63 is a double.
template <std::floating_point Real>
int64_t Round(Real x)
{
    constexpr Real two63 = 9223372036854775808.0L;
#if defined(__x86_64__)
    if constexpr (std::is_same_v<Real, double>) {
        // One conversion in the current mode, as rint rounds; it gives the lowest integer only
        // for NaN and what lies beyond the range, which are told apart below.
        const int64_t r = _mm_cvtsd_si64(_mm_set_sd(x));
        if (r != INT64_MIN)
            return r;
    }
#endif
    if (std::isnan(x))
        return 0;
    // The default mode: to nearest, ties to even. rint rounds as nearbyint does and only
    // differs in raising the inexact flag, which nothing reads; nearbyint's saving of the
    // floating-point environment would cost far more than the rounding.
    const Real r = std::rint(x);
    if (r >= two63)
        return INT64_MAX;
    if (r < -two63)
        return INT64_MIN;
    return static_cast<int64_t>(r);
}

// Squares below this have roots below 2^22, where Dist's rounding is exact (see RoundedRoot).
constexpr uint64_t SmallSquareLimit = uint64_t{1} << 44;

// The integer nearest to √s for s < SmallSquareLimit: the k with k(k−1) < s ≤ k(k+1), as
// no root of an integer is a half-integer. It is what Dist gives for such s: a root below
// 2^22 lies over 2^-25 from every half-integer, since |s − (k+½)²| ≥ ¼, while Dist's
// extended root rounded to a double is off by under 2^-31.
inline int32_t RoundedRoot(uint64_t s)
{
    // The double root is within 2^-30 of the true one, so k is off by one at most.
    auto k = static_cast<uint64_t>(std::sqrt(static_cast<double>(s)) + 0.5);
    if (k * (k + 1) < s)
        ++k;
    else if (k > 0 && k * (k - 1) >= s)
        --k;
    return static_cast<int32_t>(k);
}

// Dist of a squared distance of SmallSquareLimit or more.
int32_t DistOfLargeSquare(uint64_t s);

// The square Dist takes the root of, of the wrapped differences. Both squares are at most
// 2^62, so their sum fits in 64 unsigned bits exactly.
inline uint64_t DistSquare(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const int64_t dx = WrapSub(x1, x2);
    const int64_t dy = WrapSub(y1, y2);
    return static_cast<uint64_t>(dx * dx) + static_cast<uint64_t>(dy * dy);
}

// Rounded Euclidean distance; the squares and their sum are exact in extended precision,
// the root is rounded to a double before it is rounded to an integer.
inline int32_t Dist(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const uint64_t s = DistSquare(x1, y1, x2, y2);
    return s < SmallSquareLimit ? RoundedRoot(s) : DistOfLargeSquare(s);
}

// Dist(x1, y1, x2, y2) < limit; below SmallSquareLimit without the root. Dist is there the
// k with k(k−1) < s ≤ k(k+1), so k < limit exactly when s ≤ (limit − 1)·limit.
inline bool DistBelow(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t limit)
{
    const uint64_t s = DistSquare(x1, y1, x2, y2);
    if (s >= SmallSquareLimit)
        return DistOfLargeSquare(s) < limit;
    return limit > 0 && s <= static_cast<uint64_t>(limit - 1) * static_cast<uint64_t>(limit);
}
