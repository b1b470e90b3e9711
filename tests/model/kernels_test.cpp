/*
 * Checks that the AVX2 search kernels give the same answers as the plain ones over random bucketed
 * market grids. Each BucketGrid fills 3×2 buckets with packed positions and indices, and exposes
 * any rectangle of those buckets as a TBlock. For every block of each grid, the test compares
 * SmallestSquare, LowestIndexWithin at several bounds, and WeighPoints across all lanes. It skips
 * when Avx2Kernels reports no AVX2 build.
 */
#include "kernels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// Buckets of markets at random packed positions, some empty, some with runs that fill no
// whole vector, over a span small enough for single-precision roots or not.
struct BucketGrid {
    // start holds prefix offsets into xy and index, so bucket b's entries are those from start[b]
    // up to start[b + 1].
    int32_t cols = 3, rows = 2;
    std::vector<uint32_t> start{0};
    std::vector<TPacked> xy;
    std::vector<int32_t> index;

    BucketGrid(std::mt19937& random, uint32_t span)
    {
        for (int32_t b = 0; b < cols * rows; ++b) {
            // Each bucket gets 0 to 11 markets, so some buckets are empty.
            const uint32_t count = random() % 12;
            for (uint32_t j = 0; j < count; ++j) {
                // x goes in the low 16 bits and y in the high 16 bits. Both are below span, which
                // is at most 32000.
                xy.push_back(static_cast<TPacked>(random() % span | (random() % span) << 16));
                index.push_back(static_cast<int32_t>(random() % 1000));
            }
            start.push_back(static_cast<uint32_t>(xy.size()));
        }
    }

    TBlock Block(int32_t c0, int32_t c1, int32_t r0, int32_t r1) const
    {
        // The block covers bucket columns c0 to c1 and rows r0 to r1, both inclusive.
        return {start.data(), xy.data(), index.data(), cols, c0, c1, r0, r1};
    }
};

// The AVX2 build must answer as the plain one for every block of the grid and points around
// it: the smallest square, the lowest index within a bound, and eight points weighed at once.
TEST(Kernels, Avx2AnswersAsThePlain)
{
    if (Avx2Kernels() == nullptr)
        GTEST_SKIP() << "no AVX2 build on this processor";
    const TSearchKernels& plain = PlainKernels.Search;
    const TSearchKernels& avx2 = Avx2Kernels()->Search;
    std::mt19937 random(7);
    // For each of the three spans there are 30 random grids. Each grid is checked over all 6
    // column ranges and 3 row ranges, 18 blocks in all.
    for (const uint32_t span : {40u, 1000u, 32000u}) {
        for (int trial = 0; trial < 30; ++trial) {
            const BucketGrid grid(random, span);
            for (int32_t c0 = 0; c0 < grid.cols; ++c0)
                for (int32_t c1 = c0; c1 < grid.cols; ++c1)
                    for (int32_t r0 = 0; r0 < grid.rows; ++r0)
                        for (int32_t r1 = r0; r1 < grid.rows; ++r1) {
                            const TBlock b = grid.Block(c0, c1, r0, r1);
                            TPacked offset[Lanes];
                            for (TPacked& o : offset)
                                o = static_cast<TPacked>(random() % 8 | (random() % 8) << 16);
                            const TLanes lanes{static_cast<TPacked>(random() % span | (random() % span) << 16),
                                               offset};
                            const TPacked p = lanes.First;
                            const int32_t smallest = plain.SmallestSquare(b, p);
                            ASSERT_EQ(avx2.SmallestSquare(b, p), smallest);
                            // The bounds tried are 0, exactly the smallest square, one above it,
                            // and a large 5000. When there is no square, the one-above bound falls
                            // back to 0.
                            const int32_t above = smallest == NoSquare ? 0 : smallest + 1;
                            for (const int32_t bound : {0, smallest, above, 5000})
                                ASSERT_EQ(avx2.LowestIndexWithin(b, p, bound), plain.LowestIndexWithin(b, p, bound));
                            int32_t plainK[Lanes], plainLowest[Lanes], avx2K[Lanes], avx2Lowest[Lanes];
                            plain.WeighPoints(b, lanes, plainK, plainLowest);
                            avx2.WeighPoints(b, lanes, avx2K, avx2Lowest);
                            for (size_t i = 0; i < Lanes; ++i) {
                                ASSERT_EQ(avx2K[i], plainK[i]) << "lane " << i;
                                // The lowest index is compared only for lanes where the plain
                                // kernel's count is non-negative.
                                if (plainK[i] >= 0) {
                                    ASSERT_EQ(avx2Lowest[i], plainLowest[i]) << "lane " << i;
                                }
                            }
                        }
        }
    }
}

} // namespace
