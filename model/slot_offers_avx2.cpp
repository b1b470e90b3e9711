#include "slot_offers.h"

#include "numeric.h"

#include <cassert>
#include <cstddef>
#include <cstring>
#include <immintrin.h>

// Built for processors with AVX2 alone: nothing here may be shared with the rest of the
// program, so every helper is local to this file.

namespace {

__m256i Load(const int32_t (&v)[8])
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(v));
}

// The figures of plots at[k] and at[k + 1], read whole: distance, rent, distance, rent.
__m128i TwoPlots(const TPlotFigure* plots, const uint32_t (&at)[8], size_t k)
{
    static_assert(sizeof(TPlotFigure) == 8 && offsetof(TPlotFigure, MaxRente) == 4); // 4.
    int64_t first, second;
    std::memcpy(&first, &plots[at[k]], sizeof first);
    std::memcpy(&second, &plots[at[k + 1]], sizeof second);
    return _mm_insert_epi64(_mm_cvtsi64_si128(first), second, 1);
}

// The figures of the eight plots, distances and rents in lanes 0 … 7 of each. The plots are
// read one by one: the gather instruction is slower than that on some processors.
void Gather(const TPlotFigure* plots, const uint32_t (&at)[8], __m256i& distance, __m256i& rent)
{
    // Plots 0, 1 | 4, 5 and 2, 3 | 6, 7; their even and odd lanes, taken across the two,
    // are the distances and the rents of plots 0 … 7 in order.
    const __m256 front = _mm256_castsi256_ps(
        _mm256_inserti128_si256(_mm256_castsi128_si256(TwoPlots(plots, at, 0)), TwoPlots(plots, at, 4), 1));
    const __m256 back = _mm256_castsi256_ps(
        _mm256_inserti128_si256(_mm256_castsi128_si256(TwoPlots(plots, at, 2)), TwoPlots(plots, at, 6), 1));
    distance = _mm256_castps_si256(_mm256_shuffle_ps(front, back, 0x88));
    rent = _mm256_castps_si256(_mm256_shuffle_ps(front, back, 0xDD));
}

// The plain steps with the eight slots side by side in the lanes of 256-bit vectors. Why
// they give PlainSlotOffers's answer exactly:
// 1. Lane k of an axis holds the seed of the draw slot k takes on it, a jump from the cell's
//    first seed (SeedJumps), and the draw is the high half of that seed's 64-bit product
//    with the radius, as Random takes it.
// 2. Lane arithmetic wraps at 32 bits, as the plain steps' does through unsigned types; the
//    clamps and compares are signed, as there.
// 3. A plot's number, row × ColCount + column, fits in a lane on a grid of fewer than 2^31
//    plots, which Avx2CollectSlots asserts.
// 4. Each plot's distance and rent are read as one 64-bit pair and split into lanes in slot
//    order.
static_assert(SlotCount == 8 && sizeof(int32_t) * SlotCount == sizeof(__m256i)); // one slot a lane
uint32_t Avx2SlotOffers(TCell& c, TRandom& rand, int32_t radius, const TPlotFigures& plots,
                        uint32_t (&plot)[SlotCount], int32_t (&rent)[SlotCount])
{
    static constexpr auto jumps = SeedJumps<NachbDrawCount>();
    // Per axis, lane k holds the jump to the draw of slot k's step on it, and its sign; a slot
    // without a step there takes any draw, as its sign is 0.
    static constexpr auto lanes = [] {
        struct {
            int32_t mul[2][8], add[2][8], sign[2][8];
        } l{};
        for (size_t k = 0; k < SlotCount; ++k) {
            const TNachbStep axes[2] = {NachbSteps[k].X, NachbSteps[k].Y};
            for (size_t a = 0; a < 2; ++a) {
                l.mul[a][k] = static_cast<int32_t>(jumps[axes[a].Draw].Mul);
                l.add[a][k] = static_cast<int32_t>(jumps[axes[a].Draw].Add);
                l.sign[a][k] = axes[a].Sign;
            }
        }
        return l;
    }();
    const __m256i seed = _mm256_set1_epi32(static_cast<int32_t>(rand.Seed));
    const __m256i n = _mm256_set1_epi32(radius);
    rand.Seed = jumps[NachbDrawCount - 1].Mul * rand.Seed + jumps[NachbDrawCount - 1].Add;

    const __m256i home[2] = {_mm256_set1_epi32(c.SpaltPosX), _mm256_set1_epi32(c.ReihPosY)};
    const __m256i last[2] = {_mm256_set1_epi32(plots.ColCount - 1), _mm256_set1_epi32(plots.RowCount - 1)};
    __m256i at[2];
    for (size_t a = 0; a < 2; ++a) {
        const __m256i s = _mm256_add_epi32(_mm256_mullo_epi32(Load(lanes.mul[a]), seed), Load(lanes.add[a]));
        const __m256i even = _mm256_srli_epi64(_mm256_mul_epu32(s, n), 32);
        const __m256i odd = _mm256_mul_epu32(_mm256_srli_epi64(s, 32), n);
        const __m256i draw = _mm256_blend_epi32(even, odd, 0b10101010);
        const __m256i moved = _mm256_add_epi32(home[a], _mm256_sign_epi32(draw, Load(lanes.sign[a])));
        at[a] = _mm256_min_epi32(_mm256_max_epi32(moved, _mm256_setzero_si256()), last[a]);
    }
    // Slot k's X and Y side by side, as Nachb keeps them.
    const __m256i lowPairs = _mm256_unpacklo_epi32(at[0], at[1]);
    const __m256i highPairs = _mm256_unpackhi_epi32(at[0], at[1]);
    static_assert(sizeof(c.Nachb) == 64 && sizeof(TNachbSlot) == 8);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(&c.Nachb[0]), _mm256_permute2x128_si256(lowPairs, highPairs, 0x20));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(&c.Nachb[4]), _mm256_permute2x128_si256(lowPairs, highPairs, 0x31));

    const TRentLine rentAt(c);
    const __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(at[1], _mm256_set1_epi32(plots.ColCount)), at[0]);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(plot), index);
    __m256i distance, plotRent;
    Gather(plots.Plot, plot, distance, plotRent);
    const __m256i perDistance = _mm256_set1_epi32(static_cast<int32_t>(rentAt.PerDistance));
    const __m256i d = _mm256_sub_epi32(_mm256_set1_epi32(static_cast<int32_t>(rentAt.Earned)),
                                       _mm256_mullo_epi32(distance, perDistance));
    const __m256i offers =
        _mm256_and_si256(_mm256_cmpgt_epi32(d, _mm256_set1_epi32(c.MaxRente)), _mm256_cmpgt_epi32(d, plotRent));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(rent), _mm256_blendv_epi8(_mm256_set1_epi32(NoOffer), d, offers));
    return static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(offers)));
}

} // namespace

// The weighing inlined, so that its constants and the seed stay in registers from cell to cell.
__attribute__((flatten)) size_t Avx2CollectSlots(TCell* cells, const int32_t* state, size_t count, TRandom& rand,
                                                 int32_t radius, const TPlotFigures& plots, TCellOffers* record)
{
    // 3.; and the draws are clamped to a grid that has plots.
    assert(plots.RowCount > 0 && plots.ColCount > 0 &&
           static_cast<uint64_t>(plots.RowCount) * static_cast<uint64_t>(plots.ColCount) < uint64_t{1} << 31);
    return CollectSlots<Avx2SlotOffers>(cells, state, count, rand, radius, plots, record);
}

