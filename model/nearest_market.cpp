#include "nearest_market.h"

#include "numeric.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Why the bucket search gives NextMarkt's answer exactly:
// - A bucketed market lies within Margin of the points' box, which is at most MaxBoxSpan
//   wide, so every coordinate difference stays below 32257, and every square s of a
//   distance, and the sum of two, below 2^31; a market's Dist is then RoundedRoot(s).
// - RoundedRoot is monotone, so the smallest Dist is k = RoundedRoot of the smallest s, and
//   the markets at that Dist are those with s <= k(k+1) (see RoundedRoot); NextMarkt keeps
//   the lowest index among them.
// - A block of buckets around the point holds every market with s <= k(k+1) once each of
//   its sides that does not lie on the grid's edge is farther than that from the point: a
//   market beyond such a side is at least that far on one axis, and none lies beyond the
//   grid's edges.
// - The markets beyond the margin are scanned with Dist itself, unless the best Dist is
//   below Margin, which no far market can reach.

namespace {

constexpr int32_t Margin = 128;
constexpr int64_t MaxBoxSpan = 32000;
// Within this of the box a market's Dist to a point is below 2^31 and so not negative.
constexpr int64_t NoWrapReach = int64_t{1} << 30;
// About this many markets to a bucket: a block of 3 × 3 buckets then mostly holds the
// nearest market of every point of its middle bucket, and still few others.
constexpr double MarketsPerBucket = 3;
// Up to this many bucketed markets a point simply weighs them all.
constexpr size_t FewMarkets = 16;

bool Within(int64_t v, int64_t lo, int64_t hi)
{
    return lo <= v && v <= hi;
}

// The two runs over a block's markets in which a frame spends most of its search.

// The smallest squared distance from (x, y) to the n markets at xs, ys.
inline int32_t SmallestSquareOf(const int32_t* xs, const int32_t* ys, size_t n, int32_t x, int32_t y)
{
    int32_t smallest = std::numeric_limits<int32_t>::max();
    for (size_t j = 0; j < n; ++j) {
        const int32_t dx = xs[j] - x;
        const int32_t dy = ys[j] - y;
        smallest = std::min(smallest, dx * dx + dy * dy);
    }
    return smallest;
}

// The lowest of the indices of those markets whose squared distance from (x, y) is at most bound.
inline int32_t LowestIndexWithinOf(const int32_t* xs, const int32_t* ys, const int32_t* indices, size_t n, int32_t x,
                                   int32_t y, int32_t bound)
{
    int32_t lowest = std::numeric_limits<int32_t>::max();
    for (size_t j = 0; j < n; ++j) {
        const int32_t dx = xs[j] - x;
        const int32_t dy = ys[j] - y;
        // All ones where the market lies beyond the bound, which makes its index count as the
        // largest; said so without a branch, the loop takes several markets at once.
        const int32_t beyond = (bound - (dx * dx + dy * dy)) >> 31;
        lowest = std::min(lowest, indices[j] | (beyond & std::numeric_limits<int32_t>::max()));
    }
    return lowest;
}

// The same, also vectorised for processors with AVX2, chosen when the program loads; for
// the blocks of many markets, where that pays for the call.
__attribute__((target_clones("avx2", "default"))) int32_t SmallestSquare(const int32_t* xs, const int32_t* ys,
                                                                       size_t n, int32_t x, int32_t y)
{
    return SmallestSquareOf(xs, ys, n, x, y);
}

__attribute__((target_clones("avx2", "default"))) int32_t LowestIndexWithin(const int32_t* xs, const int32_t* ys,
                                                                          const int32_t* indices, size_t n,
                                                                          int32_t x, int32_t y, int32_t bound)
{
    return LowestIndexWithinOf(xs, ys, indices, n, x, y, bound);
}

// The greatest square whose Dist is k, k(k+1) (see RoundedRoot); k is below 2^16 here.
int32_t UpToRoundedRoot(int32_t k)
{
    return k * (k + 1);
}

} // namespace

struct TNearestMarket::TBest {
    bool found = false;
    int32_t distance = std::numeric_limits<int32_t>::max();
    int32_t index = std::numeric_limits<int32_t>::max();

    // NextMarkt's rule over markets taken in any order: the smaller Dist, then the lower index.
    void Offer(int32_t d, int32_t i)
    {
        // NextMarkt never takes a market at 2147483647, the value it starts from.
        if (d == std::numeric_limits<int32_t>::max())
            return;
        if (!found || d < distance || (d == distance && i < index)) {
            found = true;
            distance = d;
            index = i;
        }
    }
};

void TNearestMarket::Build(const TMarktList& markets, int32_t minX, int32_t minY, int32_t maxX, int32_t maxY)
{
    const size_t n = markets.size();
    allX_.resize(n);
    allY_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        allX_[i] = markets[i]->X;
        allY_[i] = markets[i]->Y;
    }

    minX_ = minX;
    minY_ = minY;
    maxX_ = maxX;
    maxY_ = maxY;
    // The box with its margin must lie within 32 bits, as the grid's corner and buckets do.
    auto fits = [](int32_t lo, int32_t hi) {
        return lo <= hi && int64_t{hi} - lo <= MaxBoxSpan &&
               int64_t{lo} - Margin >= std::numeric_limits<int32_t>::min() &&
               int64_t{hi} + Margin < std::numeric_limits<int32_t>::max();
    };
    indexed_ = fits(minX, maxX) && fits(minY, maxY);
    // Room for every market in each class, so that markets moving between them never allocate.
    inner_.clear();
    inner_.reserve(n);
    far_.clear();
    far_.reserve(n);
    extreme_.clear();
    extreme_.reserve(n);
    cols_ = rows_ = 0;
    if (!indexed_)
        return;

    for (size_t i = 0; i < n; ++i) {
        const int64_t x = allX_[i];
        const int64_t y = allY_[i];
        const auto index = static_cast<int32_t>(i);
        if (IsBucketed(x, y))
            inner_.push_back(index);
        else if (Within(x, minX_ - NoWrapReach, maxX_ + NoWrapReach) &&
                 Within(y, minY_ - NoWrapReach, maxY_ + NoWrapReach))
            far_.push_back(index);
        else
            extreme_.push_back(index);
    }
    if (inner_.empty())
        return;

    // The grid spans the box and its margin, where every bucketed market lies.
    gridLeft_ = minX_ - Margin;
    gridTop_ = minY_ - Margin;
    const int32_t width = maxX_ - minX_ + 2 * Margin + 1;
    const int32_t height = maxY_ - minY_ + 2 * Margin + 1;
    const double area = static_cast<double>(width) * height;
    // Few markets share one bucket: a point then weighs them all.
    const double wanted = std::sqrt(area * MarketsPerBucket / static_cast<double>(inner_.size()));
    side_ = inner_.size() <= FewMarkets ? std::max(width, height)
                                        : std::clamp(static_cast<int32_t>(wanted), 1, std::max(width, height));
    cols_ = (width + side_ - 1) / side_;
    rows_ = (height + side_ - 1) / side_;

    // A counting sort; the order within a bucket does not matter, as the lowest index is
    // taken by value.
    const auto buckets = static_cast<size_t>(cols_) * static_cast<size_t>(rows_);
    bucketStart_.assign(buckets + 1, 0);
    bucketOf_.resize(inner_.size());
    for (size_t j = 0; j < inner_.size(); ++j) {
        const auto i = static_cast<size_t>(inner_[j]);
        const int32_t col = (allX_[i] - gridLeft_) / side_;
        const int32_t row = (allY_[i] - gridTop_) / side_;
        bucketOf_[j] = static_cast<uint32_t>(row * cols_ + col);
        ++bucketStart_[bucketOf_[j] + 1];
    }
    for (size_t b = 1; b <= buckets; ++b)
        bucketStart_[b] += bucketStart_[b - 1];
    bucketX_.resize(inner_.size());
    bucketY_.resize(inner_.size());
    bucketIndex_.resize(inner_.size());
    // Each start moves up as its bucket fills and ends on the next bucket's start; moved
    // back down after.
    for (size_t j = 0; j < inner_.size(); ++j) {
        const uint32_t at = bucketStart_[bucketOf_[j]]++;
        const auto i = static_cast<size_t>(inner_[j]);
        bucketX_[at] = allX_[i];
        bucketY_[at] = allY_[i];
        bucketIndex_[at] = inner_[j];
    }
    for (size_t b = buckets; b > 0; --b)
        bucketStart_[b] = bucketStart_[b - 1];
    bucketStart_[0] = 0;
    block_.C0 = -1;
    for (auto* v : {&block_.X, &block_.Y, &block_.Index})
        v->reserve(inner_.size());
}

void TNearestMarket::Find(int32_t x, int32_t y, int32_t& distance, int32_t& nearMarkt) const
{
    TBest best;
    if (indexed_ && Within(x, minX_, maxX_) && Within(y, minY_, maxY_)) {
        int32_t d = 0;
        int32_t i = 0;
        if (!inner_.empty() && SearchBuckets(x, y, d, i))
            best.Offer(d, i);
        if (!extreme_.empty())
            Scan(extreme_, x, y, best);
        if (!far_.empty() && (!best.found || best.distance >= Margin))
            Scan(far_, x, y, best);
    } else {
        for (size_t i = 0; i < allX_.size(); ++i)
            best.Offer(Dist(allX_[i], allY_[i], x, y), static_cast<int32_t>(i));
    }
    distance = best.distance;
    if (best.found)
        nearMarkt = best.index;
}

bool TNearestMarket::IsBucketed(int64_t x, int64_t y) const
{
    return Within(x, int64_t{minX_} - Margin, int64_t{maxX_} + Margin) &&
           Within(y, int64_t{minY_} - Margin, int64_t{maxY_} + Margin);
}

void TNearestMarket::Scan(const std::vector<int32_t>& indices, int32_t x, int32_t y, TBest& best) const
{
    for (const int32_t i : indices)
        best.Offer(Dist(allX_[static_cast<size_t>(i)], allY_[static_cast<size_t>(i)], x, y), i);
}

void TNearestMarket::Gather(int32_t c0, int32_t c1, int32_t r0, int32_t r1) const
{
    TBlock& b = block_;
    if (b.C0 == c0 && b.C1 == c1 && b.R0 == r0 && b.R1 == r1)
        return;
    b.C0 = c0;
    b.C1 = c1;
    b.R0 = r0;
    b.R1 = r1;
    b.X.clear();
    b.Y.clear();
    b.Index.clear();
    // Each row of the block is one run of the buckets' markets.
    for (int32_t r = r0; r <= r1; ++r) {
        const uint32_t from = bucketStart_[static_cast<size_t>(r * cols_ + c0)];
        const uint32_t to = bucketStart_[static_cast<size_t>(r * cols_ + c1 + 1)];
        b.X.insert(b.X.end(), bucketX_.begin() + from, bucketX_.begin() + to);
        b.Y.insert(b.Y.end(), bucketY_.begin() + from, bucketY_.begin() + to);
        b.Index.insert(b.Index.end(), bucketIndex_.begin() + from, bucketIndex_.begin() + to);
    }
}

bool TNearestMarket::SearchBuckets(int32_t x, int32_t y, int32_t& distance, int32_t& index) const
{
    if (cols_ == 1 && rows_ == 1) {
        const size_t n = bucketIndex_.size();
        distance = RoundedRoot(SmallestSquareOf(bucketX_.data(), bucketY_.data(), n, x, y));
        index = LowestIndexWithinOf(bucketX_.data(), bucketY_.data(), bucketIndex_.data(), n, x, y,
                                    UpToRoundedRoot(distance));
        return true;
    }
    const int32_t col = (x - gridLeft_) / side_;
    const int32_t row = (y - gridTop_) / side_;
    // Grows the block of buckets around the point until it holds every market that can count.
    for (int32_t reach = 1;; reach *= 2) {
        const int32_t c0 = std::max(col - reach, 0);
        const int32_t c1 = std::min(col + reach, cols_ - 1);
        const int32_t r0 = std::max(row - reach, 0);
        const int32_t r1 = std::min(row + reach, rows_ - 1);
        // The next point mostly lies in the same bucket and so takes the same block.
        Gather(c0, c1, r0, r1);
        const TBlock& b = block_;
        const bool whole = c0 == 0 && r0 == 0 && c1 == cols_ - 1 && r1 == rows_ - 1;
        if (b.Index.empty()) {
            if (whole)
                return false;
            continue;
        }
        const size_t n = b.Index.size();
        const int32_t k = RoundedRoot(SmallestSquare(b.X.data(), b.Y.data(), n, x, y));
        const int32_t bound = UpToRoundedRoot(k);
        // How near the block's inner sides come to the point.
        int64_t gap = std::numeric_limits<int64_t>::max();
        if (c0 > 0)
            gap = std::min<int64_t>(gap, int64_t{x} - (gridLeft_ + int64_t{c0} * side_) + 1);
        if (c1 < cols_ - 1)
            gap = std::min<int64_t>(gap, gridLeft_ + int64_t{c1 + 1} * side_ - x);
        if (r0 > 0)
            gap = std::min<int64_t>(gap, int64_t{y} - (gridTop_ + int64_t{r0} * side_) + 1);
        if (r1 < rows_ - 1)
            gap = std::min<int64_t>(gap, gridTop_ + int64_t{r1 + 1} * side_ - y);
        if (!whole && int64_t{bound} >= gap * gap)
            continue;
        distance = k;
        index = LowestIndexWithin(b.X.data(), b.Y.data(), b.Index.data(), n, x, y, bound);
        return true;
    }
}
