#include "nearest_market_kernels.h"

#include <cassert>
#include <immintrin.h>

// Built for processors with AVX2 alone: nothing here may be shared with the rest of the
// program, so every helper is local to this file.

namespace {

// Eight markets at a time; a run's last vector loads only the lanes inside it, the others
// count as beyond every bound.
__m256i InRun(uint32_t j, uint32_t to)
{
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(static_cast<int32_t>(to - j)), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// dx² + dy² in each 32-bit lane from the packed differences: one multiply-add of 16-bit
// pairs, exact by 1. and 2. of the search's argument (nearest_market.cpp).
__m256i Squares(__m256i markets, __m256i points)
{
    const __m256i d = _mm256_sub_epi16(markets, points);
    return _mm256_madd_epi16(d, d);
}

__m256i SquaresAt(const TBlock& b, uint32_t j, __m256i in, __m256i p)
{
    const __m256i s = Squares(_mm256_maskload_epi32(reinterpret_cast<const int32_t*>(b.XY + j), in), p);
    return _mm256_blendv_epi8(_mm256_set1_epi32(NoSquare), s, in);
}

int32_t LowestLane(__m256i v)
{
    v = _mm256_min_epi32(v, _mm256_permute2x128_si256(v, v, 1));
    v = _mm256_min_epi32(v, _mm256_shuffle_epi32(v, 0b01001110));
    v = _mm256_min_epi32(v, _mm256_shuffle_epi32(v, 0b10110001));
    return _mm256_cvtsi256_si32(v);
}

// The squared distances of market j from the points in the lanes.
__m256i SquaresFrom(const TBlock& b, uint32_t j, __m256i points)
{
    return Squares(_mm256_set1_epi32(static_cast<int32_t>(b.XY[j])), points);
}

// RoundedRoot lane by lane, as the double root rounded: exact by 4.
__m128i RoundedRoots(__m128i s)
{
    return _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_sqrt_pd(_mm256_cvtepi32_pd(s)), _mm256_set1_pd(0.5)));
}

// The same for eight squares, save the lanes set in ignored, which may come out as anything.
// Where the others are below 2^20, as on a picture, all eight at once in single precision,
// exact by 5.
__m256i RoundedRoots(__m256i s, __m256i ignored)
{
    const __m256i small = _mm256_or_si256(_mm256_cmpgt_epi32(_mm256_set1_epi32(1 << 20), s), ignored);
    if (_mm256_movemask_ps(_mm256_castsi256_ps(small)) == 0xFF)
        return _mm256_cvtps_epi32(_mm256_sqrt_ps(_mm256_cvtepi32_ps(s)));
    return _mm256_set_m128i(RoundedRoots(_mm256_extracti128_si256(s, 1)), RoundedRoots(_mm256_castsi256_si128(s)));
}

} // namespace

int32_t Avx2SmallestSquare(const TBlock& b, TPacked p)
{
    assert(b.Valid() && InPackedRange(p));
    const __m256i point = _mm256_set1_epi32(static_cast<int32_t>(p));
    __m256i smallest = _mm256_set1_epi32(NoSquare);
    for (int32_t r = b.R0; r <= b.R1; ++r)
        for (uint32_t j = b.From(r), to = b.To(r); j < to; j += 8)
            smallest = _mm256_min_epi32(smallest, SquaresAt(b, j, InRun(j, to), point));
    return LowestLane(smallest);
}

int32_t Avx2LowestIndexWithin(const TBlock& b, TPacked p, int32_t bound)
{
    assert(b.Valid() && InPackedRange(p));
    const __m256i point = _mm256_set1_epi32(static_cast<int32_t>(p));
    const __m256i limit = _mm256_set1_epi32(bound);
    const __m256i none = _mm256_set1_epi32(NoIndex);
    __m256i lowest = none;
    for (int32_t r = b.R0; r <= b.R1; ++r) {
        for (uint32_t j = b.From(r), to = b.To(r); j < to; j += 8) {
            const __m256i in = InRun(j, to);
            const __m256i beyond = _mm256_cmpgt_epi32(SquaresAt(b, j, in, point), limit);
            const __m256i index = _mm256_maskload_epi32(b.Index + j, in);
            lowest = _mm256_min_epi32(lowest, _mm256_blendv_epi8(index, none, beyond));
        }
    }
    return LowestLane(lowest);
}

void Avx2WeighPoints(const TBlock& b, const TLanes& p, int32_t (&k)[Lanes], int32_t (&lowest)[Lanes])
{
    assert(b.Valid());
    for (size_t i = 0; i < Lanes; ++i)
        assert(InPackedRange(p.First + p.Offset[i]));
    const __m256i points = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int32_t>(p.First)),
                                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p.Offset)));
    __m256i smallest = _mm256_set1_epi32(NoSquare);
    for (int32_t r = b.R0; r <= b.R1; ++r)
        for (uint32_t j = b.From(r), to = b.To(r); j < to; ++j)
            smallest = _mm256_min_epi32(smallest, SquaresFrom(b, j, points));
    const __m256i none = _mm256_cmpeq_epi32(smallest, _mm256_set1_epi32(NoSquare));
    const __m256i roots = _mm256_or_si256(RoundedRoots(smallest, none), none);
    const __m256i bound = _mm256_mullo_epi32(roots, _mm256_add_epi32(roots, _mm256_set1_epi32(1)));
    const __m256i noIndex = _mm256_set1_epi32(NoIndex);
    __m256i least = noIndex;
    for (int32_t r = b.R0; r <= b.R1; ++r)
        for (uint32_t j = b.From(r), to = b.To(r); j < to; ++j)
            least = _mm256_min_epi32(least, _mm256_blendv_epi8(_mm256_set1_epi32(b.Index[j]), noIndex,
                                                               _mm256_cmpgt_epi32(SquaresFrom(b, j, points), bound)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(k), roots);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(lowest), least);
}
