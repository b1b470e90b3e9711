#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

// The inner loops of the nearest-market search, which weigh the markets of a block of
// buckets: a plain build and one for AVX2 (nearest_market_avx2.cpp), picked in kernels.cpp.

constexpr int32_t NoSquare = std::numeric_limits<int32_t>::max();
constexpr int32_t NoIndex = std::numeric_limits<int32_t>::max();

// A position from the margin's corner, x in the low 16 bits and y in the high.
using TPacked = uint32_t;

// What the kernels take for granted of every position: both coordinates below 2^15, so that
// a difference of two fits in 16 signed bits.
constexpr bool InPackedRange(TPacked p)
{
    return (p & 0x80008000u) == 0;
}

// The bucketed markets of a block, bucket row by bucket row; each row of the block is one
// run of them, as the buckets are stored row-major.
struct TBlock {
    const uint32_t* Start;
    const TPacked* XY;
    const int32_t* Index;
    int32_t Cols;
    int32_t C0, C1, R0, R1;

    // What the kernels take for granted of a block: its buckets are the grid's, in order.
    bool Valid() const { return 0 <= C0 && C0 <= C1 && C1 < Cols && 0 <= R0 && R0 <= R1; }
    uint32_t From(int32_t r) const { return Start[static_cast<size_t>(r * Cols + C0)]; }
    uint32_t To(int32_t r) const { return Start[static_cast<size_t>(r * Cols + C1 + 1)]; }
};

// Eight points are weighed at once.
constexpr size_t Lanes = 8;
// The lanes' points: the first one's position and each lane's offset from it, packed. The
// offsets come from arrays stored long before, so that their wide read need not wait on
// narrow stores just made.
struct TLanes {
    TPacked First;
    const TPacked* Offset;
};

struct TSearchKernels {
    // The smallest squared distance from p to the block's markets; NoSquare for none.
    int32_t (*SmallestSquare)(const TBlock& b, TPacked p);
    // The lowest of the indices of those markets whose squared distance from p is at most
    // bound; NoIndex for none.
    int32_t (*LowestIndexWithin)(const TBlock& b, TPacked p, int32_t bound);
    // For each of the eight points, the smallest Dist k to the block's markets and the lowest
    // index of a market with a square of at most k(k+1); k is −1 where the block has none,
    // and the index then means nothing.
    void (*WeighPoints)(const TBlock& b, const TLanes& p, int32_t (&k)[Lanes], int32_t (&lowest)[Lanes]);
};

int32_t PlainSmallestSquare(const TBlock& b, TPacked p);
int32_t PlainLowestIndexWithin(const TBlock& b, TPacked p, int32_t bound);
void PlainWeighPoints(const TBlock& b, const TLanes& p, int32_t (&k)[Lanes], int32_t (&lowest)[Lanes]);

int32_t Avx2SmallestSquare(const TBlock& b, TPacked p);
int32_t Avx2LowestIndexWithin(const TBlock& b, TPacked p, int32_t bound);
void Avx2WeighPoints(const TBlock& b, const TLanes& p, int32_t (&k)[Lanes], int32_t (&lowest)[Lanes]);
