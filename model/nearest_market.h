#pragma once

#include "agenten.h"

#include <cstdint>
#include <vector>

// TBaseCell::NextMarkt for many points at once. The markets near the points are sorted
// into square buckets, so a point looks at the few buckets around it instead of at every
// market. Rebuilt whenever the markets may have moved; the storage is kept, so a rebuild
// allocates only when the markets outgrow it.
class TNearestMarket {
public:
    // Indexes the markets' current positions for points in [minX, maxX] × [minY, maxY].
    void Build(const TMarktList& markets, int32_t minX, int32_t minY, int32_t maxX, int32_t maxY);

    // What NextMarkt of a cell at (x, y) sets: the smallest Dist to a market and the
    // lowest index at that Dist; with no market, 2147483647 and nearMarkt untouched.
    void Find(int32_t x, int32_t y, int32_t& distance, int32_t& nearMarkt) const;

private:
    struct TBest;

    bool IsBucketed(int64_t x, int64_t y) const;
    // The nearest bucketed market to a point of the box, as Dist and index; false for none.
    bool SearchBuckets(int32_t x, int32_t y, int32_t& distance, int32_t& index) const;
    void Scan(const std::vector<int32_t>& indices, int32_t x, int32_t y, TBest& best) const;
    // Makes block_ the markets of buckets [c0, c1] × [r0, r1].
    void Gather(int32_t c0, int32_t c1, int32_t r0, int32_t r1) const;

    // Every market in list order.
    std::vector<int32_t> allX_;
    std::vector<int32_t> allY_;

    bool indexed_ = false;
    int32_t minX_ = 0;
    int32_t minY_ = 0;
    int32_t maxX_ = 0;
    int32_t maxY_ = 0;

    // The markets within Margin of the points, bucket by bucket, row-major, each bucket
    // side_ wide and high from the corner (gridLeft_, gridTop_).
    int32_t gridLeft_ = 0;
    int32_t gridTop_ = 0;
    int32_t side_ = 1;
    int32_t cols_ = 0;
    int32_t rows_ = 0;
    std::vector<uint32_t> bucketStart_;
    std::vector<int32_t> bucketX_;
    std::vector<int32_t> bucketY_;
    std::vector<int32_t> bucketIndex_;
    // The bucketed markets in list order, and the bucket of each, while building.
    std::vector<int32_t> inner_;
    std::vector<uint32_t> bucketOf_;

    // The markets of the last block of buckets searched, kept for the next point; only a
    // cache, so kept up to date by the searches themselves.
    struct TBlock {
        int32_t C0 = -1;
        int32_t C1 = -1;
        int32_t R0 = -1;
        int32_t R1 = -1;
        std::vector<int32_t> X;
        std::vector<int32_t> Y;
        std::vector<int32_t> Index;
    };
    mutable TBlock block_;

    // Beyond the margin: far_ cannot be nearer than Margin to any point; extreme_ can be
    // so far that Dist wraps negative.
    std::vector<int32_t> far_;
    std::vector<int32_t> extreme_;
};
