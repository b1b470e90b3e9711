#include "nearest_market.h"

#include "numeric.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Why the bucket search gives NextMarkt's answer exactly:
// - A bucketed market lies within Margin of the points' box, which is at most
//   MaxBoxSpan wide, so its squares stay below SmallSquareLimit: its Dist is RoundedRoot
//   of its squared distance s, and no difference wraps.
// - RoundedRoot is k for k(k−1) < s ≤ k(k+1), so comparing s against those bounds of the
//   best k so far tells whether a market is nearer (by Dist), as near, or farther.
// - The buckets are visited ring by ring; a ring's markets are at least its lower bound
//   away, so once that bound passes k(k+1) no market left can reach the best Dist, and
//   every market at that Dist has been seen, the lowest index kept. A bucket farther
//   than that is passed over for the same reason. With a market already weighed, only
//   the buckets within √(k(k+1)) need a look.
// - The markets beyond the margin are scanned with Dist itself, unless the best Dist is
//   below Margin, which no far market can reach.

namespace {

constexpr int64_t Margin = 128;
constexpr int64_t MaxBoxSpan = int64_t{1} << 20;
// Within this of the box a market's Dist to a point is below 2^31 and so not negative.
constexpr int64_t NoWrapReach = int64_t{1} << 30;
// Few enough buckets to clear cheaply, enough to keep each one short.
constexpr size_t BucketsPerMarket = 2;
// Up to this many bucketed markets a point simply weighs them all.
constexpr size_t FewMarkets = 16;

bool Within(int64_t v, int64_t lo, int64_t hi)
{
    return lo <= v && v <= hi;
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

// The nearest of the bucketed markets seen so far, in squared distances: with k the best
// Dist, a market is nearer while s < below and as near while s <= upTo (see RoundedRoot).
struct TNearestMarket::TNearest {
    bool found = false;
    int32_t distance = 0;
    int32_t index = 0;
    uint64_t below = std::numeric_limits<uint64_t>::max();
    uint64_t upTo = std::numeric_limits<uint64_t>::max();

    void Weigh(uint64_t s, int32_t i)
    {
        if (s < below) {
            const int32_t k = RoundedRoot(s);
            const auto uk = static_cast<uint64_t>(k);
            found = true;
            distance = k;
            index = i;
            below = uk == 0 ? 0 : uk * (uk - 1) + 1;
            upTo = uk * (uk + 1);
        } else if (s <= upTo && i < index) {
            index = i;
        }
    }

    void Weigh(const TPlace& p, int64_t x, int64_t y)
    {
        const int64_t dx = p.X - x;
        const int64_t dy = p.Y - y;
        Weigh(static_cast<uint64_t>(dx * dx + dy * dy), p.Index);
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
    indexed_ = minX_ <= maxX_ && minY_ <= maxY_ && maxX_ - minX_ <= MaxBoxSpan && maxY_ - minY_ <= MaxBoxSpan;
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

    int64_t left = std::numeric_limits<int64_t>::max();
    int64_t top = std::numeric_limits<int64_t>::max();
    int64_t right = std::numeric_limits<int64_t>::min();
    int64_t bottom = std::numeric_limits<int64_t>::min();
    for (size_t i = 0; i < n; ++i) {
        const int64_t x = allX_[i];
        const int64_t y = allY_[i];
        const auto index = static_cast<int32_t>(i);
        if (IsBucketed(x, y)) {
            inner_.push_back({allX_[i], allY_[i], index});
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        } else if (Within(x, minX_ - NoWrapReach, maxX_ + NoWrapReach) &&
                   Within(y, minY_ - NoWrapReach, maxY_ + NoWrapReach)) {
            far_.push_back(index);
        } else {
            extreme_.push_back(index);
        }
    }
    if (inner_.size() <= FewMarkets)
        return;

    const size_t wanted = inner_.size() * BucketsPerMarket;
    gridLeft_ = left;
    gridTop_ = top;
    // Shifts rather than divisions: a point's bucket is found for every cell.
    for (shift_ = 0;; ++shift_) {
        cols_ = ((right - left) >> shift_) + 1;
        rows_ = ((bottom - top) >> shift_) + 1;
        if (static_cast<size_t>(cols_ * rows_) <= wanted)
            break;
    }

    // A stable counting sort: each bucket keeps its markets in list order.
    const auto buckets = static_cast<size_t>(cols_ * rows_);
    bucketStart_.reserve(wanted + 1); // the most the grid can take, so that it never grows again
    bucketStart_.assign(buckets + 1, 0);
    bucketOf_.resize(inner_.size());
    for (size_t j = 0; j < inner_.size(); ++j) {
        const int64_t col = (inner_[j].X - gridLeft_) >> shift_;
        const int64_t row = (inner_[j].Y - gridTop_) >> shift_;
        bucketOf_[j] = static_cast<uint32_t>(row * cols_ + col);
        ++bucketStart_[bucketOf_[j]];
    }
    // Each start first marks its bucket's end; placing from the last market back moves it
    // down to the bucket's first place.
    for (size_t b = 1; b <= buckets; ++b)
        bucketStart_[b] += bucketStart_[b - 1];
    bucketed_.resize(inner_.size());
    for (size_t j = inner_.size(); j-- > 0;)
        bucketed_[--bucketStart_[bucketOf_[j]]] = inner_[j];
}

void TNearestMarket::Find(int32_t x, int32_t y, int32_t& distance, int32_t& nearMarkt) const
{
    TBest best;
    if (indexed_ && Within(x, minX_, maxX_) && Within(y, minY_, maxY_)) {
        TNearest near;
        if (inner_.size() <= FewMarkets) {
            for (const TPlace& p : inner_)
                near.Weigh(p, x, y);
        } else {
            // The market found last time is most likely near again; weighing it first lets
            // the search pass over more buckets, and weighing a market twice changes nothing.
            const auto hint = static_cast<size_t>(nearMarkt);
            if (nearMarkt >= 0 && hint < allX_.size() && IsBucketed(allX_[hint], allY_[hint]))
                near.Weigh({allX_[hint], allY_[hint], nearMarkt}, x, y);
            SearchBuckets(x, y, near);
        }
        if (near.found)
            best.Offer(near.distance, near.index);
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
    return Within(x, minX_ - Margin, maxX_ + Margin) && Within(y, minY_ - Margin, maxY_ + Margin);
}

void TNearestMarket::Scan(const std::vector<int32_t>& indices, int32_t x, int32_t y, TBest& best) const
{
    for (const int32_t i : indices)
        best.Offer(Dist(allX_[static_cast<size_t>(i)], allY_[static_cast<size_t>(i)], x, y), i);
}

void TNearestMarket::SearchBuckets(int64_t x, int64_t y, TNearest& near) const
{
    const int64_t size = int64_t{1} << shift_;
    // The bucket of a coordinate, which may lie off the grid; arithmetic shifts round down.
    auto floorDiv = [this](int64_t v) { return v >> shift_; };
    const int64_t col = floorDiv(x - gridLeft_);
    const int64_t row = floorDiv(y - gridTop_);
    const int64_t offX = (x - gridLeft_) - col * size;
    const int64_t offY = (y - gridTop_) - row * size;
    // Every market outside the rings below r is at least (r − 1)·size + edge away on an axis.
    const int64_t edge = std::min({offX, size - 1 - offX, offY, size - 1 - offY}) + 1;
    // How far the point lies from bucket column c, or row r, on that axis.
    auto gap = [size](int64_t point, int64_t from) {
        return point < from ? from - point : point >= from + size ? point - (from + size - 1) : 0;
    };
    auto scan = [&](int64_t r, int64_t c, uint64_t gapY2) {
        const int64_t gx = gap(x, gridLeft_ + c * size);
        if (near.found && static_cast<uint64_t>(gx * gx) + gapY2 > near.upTo)
            return;
        const size_t b = static_cast<size_t>(r * cols_ + c);
        for (uint32_t j = bucketStart_[b]; j < bucketStart_[b + 1]; ++j)
            near.Weigh(bucketed_[j], x, y);
    };

    // Every market that can still count has s <= upTo, so it lies within reach of the
    // point on both axes: when that square spans a few buckets, only they need a look.
    // A market weighed first that has since moved far away leaves it to the rings.
    const auto reach = static_cast<int64_t>(std::sqrt(static_cast<double>(near.upTo))) + 1;
    if (near.found && reach <= 2 * size) {
        const int64_t r0 = std::max<int64_t>(floorDiv(y - reach - gridTop_), 0);
        const int64_t r1 = std::min<int64_t>(floorDiv(y + reach - gridTop_), rows_ - 1);
        const int64_t c0 = std::max<int64_t>(floorDiv(x - reach - gridLeft_), 0);
        const int64_t c1 = std::min<int64_t>(floorDiv(x + reach - gridLeft_), cols_ - 1);
        for (int64_t rr = r0; rr <= r1; ++rr) {
            const int64_t gy = gap(y, gridTop_ + rr * size);
            const auto gapY2 = static_cast<uint64_t>(gy * gy);
            for (int64_t cc = c0; cc <= c1; ++cc)
                scan(rr, cc, gapY2);
        }
        return;
    }

    auto outside = [](int64_t v, int64_t count) { return v < 0 ? -v : v >= count ? v - count + 1 : 0; };
    const int64_t firstRing = std::max(outside(col, cols_), outside(row, rows_));
    const int64_t lastRing = std::max({col, cols_ - 1 - col, row, rows_ - 1 - row});
    for (int64_t r = firstRing; r <= lastRing; ++r) {
        if (r > 0 && near.found) {
            const auto ringReach = static_cast<uint64_t>((r - 1) * size + edge);
            if (ringReach * ringReach > near.upTo)
                break;
        }
        const int64_t r0 = std::max<int64_t>(row - r, 0);
        const int64_t r1 = std::min<int64_t>(row + r, rows_ - 1);
        const int64_t c0 = std::max<int64_t>(col - r, 0);
        const int64_t c1 = std::min<int64_t>(col + r, cols_ - 1);
        for (int64_t rr = r0; rr <= r1; ++rr) {
            const int64_t gy = gap(y, gridTop_ + rr * size);
            const auto gapY2 = static_cast<uint64_t>(gy * gy);
            if (near.found && gapY2 > near.upTo)
                continue;
            if (rr == row - r || rr == row + r) {
                for (int64_t cc = c0; cc <= c1; ++cc)
                    scan(rr, cc, gapY2);
                continue;
            }
            if (col - r >= 0)
                scan(rr, col - r, gapY2);
            if (col + r < cols_)
                scan(rr, col + r, gapY2);
        }
    }
}
