#pragma once

#include "agenten.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct TSearchKernels;

// reference::NextMarkt (reference/next_markt.h) for many points at once, as a frame finds
// every cell's nearest market; NearestMarketTest (tests/model/nearest_market_test.cpp)
// holds it to that rule. The markets near the points are sorted
// into buckets, so a point looks at the few buckets around it instead of at every
// market. Rebuilt whenever the markets may have moved; the storage is kept, so a rebuild
// allocates only when the markets outgrow it.
class TNearestMarket {
public:
    // The points (X0 + Pitch·c, Y0 + Pitch·r) for c < Cols, r < Rows, where the cells stand.
    struct TLattice {
        int32_t X0 = 0;
        int32_t Y0 = 0;
        int32_t Pitch = 1;
        int32_t Cols = 0;
        int32_t Rows = 0;
    };

    // Indexes the markets' current positions for the points of the lattice and of its box;
    // a bucket is a whole number of the lattice's steps across and down.
    void Build(const TMarktList& markets, const TLattice& lattice);

    // What NextMarkt of a cell at (x, y) sets: the smallest Dist to a market and the
    // lowest index at that Dist; with no market, 2147483647 and nearMarkt untouched.
    void Find(int32_t x, int32_t y, int32_t& distance, int32_t& nearMarkt) const;

    // Find for every point of the lattice, row-major; where there is no market, nearMarkt is
    // −1. Both hold Cols·Rows values. The points of a bucket are weighed eight at a time.
    void FindLattice(int32_t* distance, int32_t* nearMarkt) const;

private:
    struct TBest;
    struct TGroupShape;
    struct TTile;

    // The steps of Build: the lattice's box taken where it fits the index; the markets sorted
    // into those within the margin, those beyond and those so far that Dist can wrap; the
    // buckets' size chosen; the markets within the margin sorted into the buckets.
    bool TakeBox(const TLattice& lattice);
    void ClassifyMarkets();
    bool ChooseBucketShape();
    void SortIntoBuckets();
    // The margin's corner, from which positions are packed.
    uint32_t MarginLeft() const;
    uint32_t MarginTop() const;

    // The steps of FindLattice: the lanes' arrangement; a tile of points and its block of
    // buckets; a group of points weighed against the block at once; a lane whose answer the
    // block cannot vouch for, searched further. Where nothing is indexed, point by point.
    TGroupShape GroupShape() const;
    TTile Tile(const TGroupShape& shape, int32_t c0, int32_t r0) const;
    void WeighGroup(const TSearchKernels& search, const TGroupShape& shape, const TTile& tile, int32_t c, int32_t r,
                    int32_t* distance, int32_t* nearMarkt) const;
    void ResolveLane(const TTile& tile, int32_t c, int32_t r, int32_t k, int32_t lowest, int32_t* distance,
                     int32_t* nearMarkt) const;
    void FindEachPoint(int32_t* distance, int32_t* nearMarkt) const;
    size_t PointIndex(int32_t c, int32_t r) const;

    // A bucketed market's or a point's position from the margin's corner, 16 bits each.
    uint32_t Packed(int32_t x, int32_t y) const;
    // The nearest bucketed market to a point of the box, as Dist and index; false for none.
    bool SearchBuckets(int32_t x, int32_t y, int32_t& distance, int32_t& index) const;
    // The same from the markets of buckets [c0, c1] × [r0, r1] around the point's own; false
    // also where a market outside could count.
    bool SearchBlock(int32_t x, int32_t y, int32_t c0, int32_t c1, int32_t r0, int32_t r1, int32_t& distance,
                     int32_t& index) const;
    // How near the block's inner sides come to the points of [left, right] × [top, bottom].
    int64_t InnerGap(int32_t left, int32_t right, int32_t top, int32_t bottom, int32_t c0, int32_t c1, int32_t r0,
                     int32_t r1) const;
    // Whether the block holds every market within bound of the point: its inner sides lie farther.
    bool Encloses(int32_t x, int32_t y, int32_t c0, int32_t c1, int32_t r0, int32_t r1, int32_t bound) const;
    // The answer of a point of the box: the buckets' and the markets' beyond them.
    TBest Nearest(int32_t x, int32_t y, TBest fromBuckets) const;
    void Scan(const std::vector<int32_t>& indices, int32_t x, int32_t y, TBest& best) const;

    // Every market in list order.
    std::vector<int32_t> allX_;
    std::vector<int32_t> allY_;

    bool indexed_ = false;
    TLattice lattice_;
    int32_t minX_ = 0;
    int32_t minY_ = 0;
    int32_t maxX_ = 0;
    int32_t maxY_ = 0;

    // The markets within Margin of the points, bucket by bucket, row-major, each bucket
    // sideX_ wide and sideY_ high from the corner (gridLeft_, gridTop_); lattice point (c, r)
    // lies in bucket (firstCol_ + c / stepX_, firstRow_ + r / stepY_).
    int32_t gridLeft_ = 0;
    int32_t gridTop_ = 0;
    int32_t sideX_ = 1;
    int32_t sideY_ = 1;
    int32_t stepX_ = 1;
    int32_t stepY_ = 1;
    int32_t firstCol_ = 0;
    int32_t firstRow_ = 0;
    int32_t cols_ = 0;
    int32_t rows_ = 0;
    std::vector<uint32_t> bucketStart_;
    std::vector<uint32_t> bucketXY_;
    std::vector<int32_t> bucketIndex_;
    // The bucketed markets in list order, and the bucket of each, while building.
    std::vector<int32_t> inner_;
    std::vector<uint32_t> bucketOf_;

    // Beyond the margin: far_ cannot be nearer than Margin to any point; extreme_ can be
    // so far that Dist wraps negative.
    std::vector<int32_t> far_;
    std::vector<int32_t> extreme_;
};
