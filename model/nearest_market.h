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
    // lowest index at that Dist; with no market, 2147483647 and nearMarkt untouched. The
    // market nearMarkt names on entry, if any, is looked at first, which only saves time.
    void Find(int32_t x, int32_t y, int32_t& distance, int32_t& nearMarkt) const;

private:
    struct TPlace {
        int32_t X;
        int32_t Y;
        int32_t Index;
    };
    struct TBest;
    struct TNearest;

    bool IsBucketed(int64_t x, int64_t y) const;
    void SearchBuckets(int64_t x, int64_t y, TNearest& near) const;
    void Scan(const std::vector<int32_t>& indices, int32_t x, int32_t y, TBest& best) const;

    // Every market in list order.
    std::vector<int32_t> allX_;
    std::vector<int32_t> allY_;

    bool indexed_ = false;
    int64_t minX_ = 0;
    int64_t minY_ = 0;
    int64_t maxX_ = 0;
    int64_t maxY_ = 0;

    // The markets within Margin of the points, bucket by bucket, row-major; in list order
    // within a bucket.
    int64_t gridLeft_ = 0;
    int64_t gridTop_ = 0;
    int32_t shift_ = 0; // buckets are 2^shift wide and high
    int64_t cols_ = 0;
    int64_t rows_ = 0;
    std::vector<uint32_t> bucketStart_;
    std::vector<TPlace> bucketed_;
    // The same markets in list order, searched one by one while they are few; and the
    // bucket of each, while building.
    std::vector<TPlace> inner_;
    std::vector<uint32_t> bucketOf_;

    // Beyond the margin: far_ cannot be nearer than Margin to any point; extreme_ can be
    // so far that Dist wraps negative.
    std::vector<int32_t> far_;
    std::vector<int32_t> extreme_;
};
