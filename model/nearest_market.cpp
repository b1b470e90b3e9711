#include "nearest_market.h"

#include "kernels.h"
#include "nearest_market_kernels.h"
#include "numeric.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <numeric>

// Why the search gives NextMarkt's answer exactly. Each step cites the point it rests on;
// every number here that the compiler can check is checked below.
// 1. A bucketed market lies within Margin of the points' box, which is at most MaxBoxSpan
//    wide: a coordinate difference is at most MaxSpan, and a square of a distance at most
//    MaxSquare, below 2^31 and below SmallSquareLimit, so a market's Dist is RoundedRoot(s).
// 2. Taken from the margin's corner, a coordinate lies in [0, MaxSpan]: a market's or a
//    point's two fit in 16 bits each, and their difference in 16 signed bits, so one
//    multiply-add of 16-bit pairs gives dx² + dy² exactly.
// 3. RoundedRoot is monotone, so the smallest Dist is k = RoundedRoot of the smallest s, and
//    the markets at that Dist are those with s <= k(k+1) (see RoundedRoot), which fits in 32
//    bits as k is at most MaxRoot. NextMarkt keeps the lowest index among them, which the
//    least index of them gives, taken by value in any order.
// 4. In the lanes, RoundedRoot is the double root plus ½, truncated: the root of s <= MaxSquare
//    lies over 2^-19 from every half-integer, as |s − (k+½)²| ≥ ¼ and the root is below
//    MaxRoot, and the double root with ½ added is within 2^-36 of the exact sum.
// 5. Where all eight squares are below 2^20, the single-precision root rounded to nearest
//    does as well: such a square is exact in a float, its root below 1024 lies over 2^-14
//    from every half-integer, and the float root is within 2^-15 of the true one.
// 6. A block of buckets around a point holds every market with s <= k(k+1) once each of its
//    sides that does not lie on the grid's edge is farther than that from the point: a
//    market beyond such a side is at least that far on one axis, and none lies beyond the
//    grid's edges.
// 7. A market beyond the margin is farther than Margin from every point on one axis, so it
//    counts only where the best Dist is Margin or more; within NoWrapReach of the box its
//    Dist is below 2^31 and cannot wrap negative. Those are scanned with Dist itself.
// 8. A market's bucket is found by TDivider, exact where numerator and divisor are below its
//    Limit, as every offset from the grid's corner and every bucket side is.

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

// n / d for n, d below 2^20 by a multiplication: with m = ⌊2^40 / d⌋ + 1, m·d = 2^40 + e for
// some 0 < e <= d, so n·m / 2^40 = n / d + n·e / (d·2^40), and n·e < 2^40 keeps that below
// the next integer. A division per market would cost the index's build more than its sort.
class TDivider {
public:
    static constexpr uint32_t Limit = uint32_t{1} << 20;

    explicit TDivider(uint32_t d) : inverse_((uint64_t{1} << 40) / d + 1) {}
    uint32_t operator()(uint32_t n) const { return static_cast<uint32_t>((n * inverse_) >> 40); }

private:
    uint64_t inverse_;
};

// The least r with r² >= s.
constexpr int64_t CeilRoot(int64_t s)
{
    int64_t r = 0;
    while (r * r < s)
        ++r;
    return r;
}

constexpr int64_t MaxSpan = MaxBoxSpan + 2 * Margin;
constexpr int64_t MaxSquare = 2 * MaxSpan * MaxSpan;
constexpr int64_t MaxRoot = CeilRoot(MaxSquare);

static_assert(MaxSquare < int64_t{1} << 31 && static_cast<uint64_t>(MaxSquare) < SmallSquareLimit); // 1.
static_assert(MaxSpan <= std::numeric_limits<int16_t>::max());                                       // 2.
static_assert(MaxRoot * (MaxRoot + 1) <= std::numeric_limits<int32_t>::max());                       // 3.
static_assert(0.25 / (2 * MaxRoot + 1) > 0x1p-19 && std::numeric_limits<double>::digits == 53 &&
              MaxRoot < 1 << 16); // 4., with the double root's ulp at most 2^-37
static_assert(std::numeric_limits<float>::digits >= 20 && 0.25 / (2 * 1024 + 1) > 0x1p-14 &&
              0x1p-15 < 0x1p-14); // 5.
constexpr uint64_t FarReach = NoWrapReach + MaxBoxSpan;
constexpr uint64_t Below31 = (uint64_t{1} << 31) - 1;
static_assert(2 * FarReach * FarReach < Below31 * Below31); // 7.
static_assert(MaxSpan + 1 < TDivider::Limit / 16);          // 8., and the sides are smaller

bool Within(int64_t v, int64_t lo, int64_t hi)
{
    return lo <= v && v <= hi;
}

// The greatest square whose Dist is k, k(k+1) (see RoundedRoot); in 32 bits by 3.
int32_t UpToRoundedRoot(int32_t k)
{
    return k * (k + 1);
}

int32_t PackedX(TPacked p)
{
    return static_cast<int32_t>(p & 0xFFFF);
}

int32_t PackedY(TPacked p)
{
    return static_cast<int32_t>(p >> 16);
}

// (x, y) from the corner (left, top) of the margin, which it lies within.
TPacked Pack(int32_t x, int32_t y, uint32_t left, uint32_t top)
{
    return (static_cast<uint32_t>(x) - left) | (static_cast<uint32_t>(y) - top) << 16;
}

// The lanes hold four columns by two rows of points, about square, so that few markets
// lie around them; a single bucket's points go eight of a row at a time.
constexpr int32_t LaneCols = 4;
constexpr int32_t LaneRows = 2;

} // namespace

int32_t PlainSmallestSquare(const TBlock& b, TPacked p)
{
    assert(b.Valid() && InPackedRange(p));
    int32_t smallest = NoSquare;
    for (int32_t r = b.R0; r <= b.R1; ++r) {
        for (uint32_t j = b.From(r), to = b.To(r); j < to; ++j) {
            const int32_t dx = PackedX(b.XY[j]) - PackedX(p);
            const int32_t dy = PackedY(b.XY[j]) - PackedY(p);
            smallest = std::min(smallest, dx * dx + dy * dy);
        }
    }
    return smallest;
}

int32_t PlainLowestIndexWithin(const TBlock& b, TPacked p, int32_t bound)
{
    assert(b.Valid() && InPackedRange(p));
    int32_t lowest = NoIndex;
    for (int32_t r = b.R0; r <= b.R1; ++r) {
        for (uint32_t j = b.From(r), to = b.To(r); j < to; ++j) {
            const int32_t dx = PackedX(b.XY[j]) - PackedX(p);
            const int32_t dy = PackedY(b.XY[j]) - PackedY(p);
            if (dx * dx + dy * dy <= bound)
                lowest = std::min(lowest, b.Index[j]);
        }
    }
    return lowest;
}

void PlainWeighPoints(const TBlock& b, const TLanes& p, int32_t (&k)[Lanes], int32_t (&lowest)[Lanes])
{
    assert(b.Valid());
    for (size_t i = 0; i < Lanes; ++i)
        assert(InPackedRange(p.First + p.Offset[i]));
    for (size_t i = 0; i < Lanes; ++i) {
        const TPacked point = p.First + p.Offset[i];
        const int32_t smallest = PlainSmallestSquare(b, point);
        k[i] = smallest == NoSquare ? -1 : RoundedRoot(static_cast<uint64_t>(smallest));
        lowest[i] = smallest == NoSquare ? 0 : PlainLowestIndexWithin(b, point, UpToRoundedRoot(k[i]));
    }
}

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

void TNearestMarket::Build(const TMarktList& markets, const TLattice& lattice)
{
    const size_t n = markets.size();
    allX_.resize(n);
    allY_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        allX_[i] = markets[i]->X;
        allY_[i] = markets[i]->Y;
    }

    far_.clear();
    extreme_.clear();
    cols_ = rows_ = 0;
    lattice_ = lattice;
    indexed_ = TakeBox(lattice);
    if (!indexed_) {
        inner_.clear();
        return;
    }
    ClassifyMarkets();
    if (inner_.empty())
        return;
    indexed_ = ChooseBucketShape();
    if (indexed_)
        SortIntoBuckets();
}

bool TNearestMarket::TakeBox(const TLattice& lattice)
{
    const bool some = lattice.Pitch > 0 && lattice.Cols > 0 && lattice.Rows > 0;
    const int64_t maxX = int64_t{lattice.X0} + int64_t{lattice.Pitch} * (lattice.Cols - 1);
    const int64_t maxY = int64_t{lattice.Y0} + int64_t{lattice.Pitch} * (lattice.Rows - 1);
    // The box with its margin must lie within 32 bits, as the grid's corner and buckets do.
    auto fits = [](int64_t lo, int64_t hi) {
        return hi - lo <= MaxBoxSpan && lo - Margin >= std::numeric_limits<int32_t>::min() &&
               hi + Margin < std::numeric_limits<int32_t>::max();
    };
    if (!some || !fits(lattice.X0, maxX) || !fits(lattice.Y0, maxY))
        return false;
    minX_ = lattice.X0;
    minY_ = lattice.Y0;
    maxX_ = static_cast<int32_t>(maxX);
    maxY_ = static_cast<int32_t>(maxY);
    return true;
}

uint32_t TNearestMarket::MarginLeft() const
{
    return static_cast<uint32_t>(minX_ - Margin);
}

uint32_t TNearestMarket::MarginTop() const
{
    return static_cast<uint32_t>(minY_ - Margin);
}

void TNearestMarket::ClassifyMarkets()
{
    // Mostly every market lies within the margin: counted without a branch, and in vectors,
    // the bucketed ones are then the whole list, and none need be sorted out. The box with
    // its margin lies within 32 bits, so each side is an unsigned span from its low end.
    const size_t n = allX_.size();
    const uint32_t left = MarginLeft();
    const uint32_t top = MarginTop();
    const auto across = static_cast<uint32_t>(maxX_ - minX_ + 2 * Margin);
    const auto down = static_cast<uint32_t>(maxY_ - minY_ + 2 * Margin);
    const int32_t* xs = allX_.data();
    const int32_t* ys = allY_.data();
    const auto isBucketed = [&](size_t i) {
        return (static_cast<uint32_t>(xs[i]) - left <= across) & (static_cast<uint32_t>(ys[i]) - top <= down);
    };
    size_t bucketed = 0;
    for (size_t i = 0; i < n; ++i)
        bucketed += isBucketed(i);
    if (bucketed == n) {
        inner_.resize(n);
        std::iota(inner_.begin(), inner_.end(), 0);
        return;
    }
    // Room for every market in each class, so that markets moving between them never allocate.
    inner_.clear();
    inner_.reserve(n);
    far_.reserve(n);
    extreme_.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const int64_t x = allX_[i];
        const int64_t y = allY_[i];
        const auto index = static_cast<int32_t>(i);
        if (isBucketed(i))
            inner_.push_back(index);
        else if (Within(x, minX_ - NoWrapReach, maxX_ + NoWrapReach) &&
                 Within(y, minY_ - NoWrapReach, maxY_ + NoWrapReach))
            far_.push_back(index);
        else
            extreme_.push_back(index);
    }
}

bool TNearestMarket::ChooseBucketShape()
{
    const TLattice& lattice = lattice_;
    // The grid spans the box and its margin, where every bucketed market lies.
    const int32_t width = maxX_ - minX_ + 2 * Margin + 1;
    const int32_t height = maxY_ - minY_ + 2 * Margin + 1;
    if (inner_.size() <= FewMarkets || lattice.Pitch > std::min(width, height) / (LaneCols * LaneRows)) {
        // Few markets share one bucket, as do the points of a lattice too coarse for buckets of
        // whole lanes: a point then weighs them all.
        sideX_ = sideY_ = std::max(width, height);
        stepX_ = lattice.Cols;
        stepY_ = lattice.Rows;
        firstCol_ = firstRow_ = 0;
        gridLeft_ = minX_ - Margin;
        gridTop_ = minY_ - Margin;
    } else {
        // Markets mostly lie over the points rather than in the margin.
        const double area = (static_cast<double>(maxX_) - minX_ + 1) * (static_cast<double>(maxY_) - minY_ + 1);
        const double wanted = area * MarketsPerBucket / static_cast<double>(inner_.size());
        // About square buckets of whole lane groups, LaneCols columns by a multiple of LaneRows
        // rows, or more of both where markets are sparse; where they are dense, halves or
        // quarters of a group, so that the buckets around a group hold fewer markets. The
        // bounds between the three are where each came out fastest on the program's grid.
        const double group = (LaneCols * lattice.Pitch) * (LaneRows * lattice.Pitch);
        if (wanted < 0.5 * group) {
            stepX_ = LaneCols / 2;
            stepY_ = LaneRows / 2;
        } else if (wanted < 1.3 * group) {
            stepX_ = LaneCols / 2;
            stepY_ = LaneRows;
        } else {
            const int32_t across = LaneCols * lattice.Pitch;
            const int32_t groups = std::clamp(static_cast<int32_t>(std::lround(std::sqrt(wanted) / across)), 1,
                                              std::min(width, height) / across);
            stepX_ = LaneCols * groups;
            stepY_ = LaneRows * std::max(1, static_cast<int32_t>(std::lround(wanted / (stepX_ * lattice.Pitch) /
                                                                              (LaneRows * lattice.Pitch))));
            stepY_ = std::min(stepY_, std::max(LaneRows, height / lattice.Pitch));
        }
        sideX_ = stepX_ * lattice.Pitch;
        sideY_ = stepY_ * lattice.Pitch;
        // Whole buckets of margin before the first point, so that the buckets follow the lattice.
        firstCol_ = (Margin + sideX_ - 1) / sideX_;
        firstRow_ = (Margin + sideY_ - 1) / sideY_;
        const int64_t left = int64_t{minX_} - int64_t{firstCol_} * sideX_;
        const int64_t top = int64_t{minY_} - int64_t{firstRow_} * sideY_;
        if (left < std::numeric_limits<int32_t>::min() || top < std::numeric_limits<int32_t>::min())
            return false;
        gridLeft_ = static_cast<int32_t>(left);
        gridTop_ = static_cast<int32_t>(top);
    }
    cols_ = static_cast<int32_t>((int64_t{maxX_} + Margin - gridLeft_ + sideX_) / sideX_);
    rows_ = static_cast<int32_t>((int64_t{maxY_} + Margin - gridTop_ + sideY_) / sideY_);
    return true;
}

void TNearestMarket::SortIntoBuckets()
{
    // A counting sort; the order within a bucket does not matter, as the lowest index is
    // taken by value.
    const auto buckets = static_cast<size_t>(cols_) * static_cast<size_t>(rows_);
    bucketStart_.assign(buckets + 1, 0);
    bucketOf_.resize(inner_.size());
    // Exact by 8.: bucketed markets lie less than 2^17 from the grid's corner.
    const TDivider byWidth(static_cast<uint32_t>(sideX_));
    const TDivider byHeight(static_cast<uint32_t>(sideY_));
    bucketXY_.resize(inner_.size());
    bucketIndex_.resize(inner_.size());
    // Plain pointers and the fields in locals: the stores below could otherwise alias them.
    const size_t count = inner_.size();
    const int32_t* inner = inner_.data();
    const int32_t* xs = allX_.data();
    const int32_t* ys = allY_.data();
    uint32_t* bucketOf = bucketOf_.data();
    uint32_t* start = bucketStart_.data();
    const int32_t gridLeft = gridLeft_;
    const int32_t gridTop = gridTop_;
    const uint32_t left = MarginLeft();
    const uint32_t top = MarginTop();
    const auto cols = static_cast<uint32_t>(cols_);
    for (size_t j = 0; j < count; ++j) {
        const auto i = static_cast<size_t>(inner[j]);
        const uint32_t col = byWidth(static_cast<uint32_t>(xs[i] - gridLeft));
        const uint32_t row = byHeight(static_cast<uint32_t>(ys[i] - gridTop));
        bucketOf[j] = row * cols + col;
        ++start[row * cols + col + 1];
    }
    for (size_t b = 1; b <= buckets; ++b)
        start[b] += start[b - 1];
    // Each start moves up as its bucket fills and ends on the next bucket's start; moved
    // back down after.
    TPacked* bucketXY = bucketXY_.data();
    int32_t* bucketIndex = bucketIndex_.data();
    for (size_t j = 0; j < count; ++j) {
        const uint32_t at = start[bucketOf[j]]++;
        const auto i = static_cast<size_t>(inner[j]);
        bucketXY[at] = Pack(xs[i], ys[i], left, top);
        assert(InPackedRange(bucketXY[at]));
        bucketIndex[at] = inner[j];
    }
    for (size_t b = buckets; b > 0; --b)
        bucketStart_[b] = bucketStart_[b - 1];
    bucketStart_[0] = 0;
}

void TNearestMarket::Find(int32_t x, int32_t y, int32_t& distance, int32_t& nearMarkt) const
{
    TBest best;
    if (indexed_ && Within(x, minX_, maxX_) && Within(y, minY_, maxY_)) {
        int32_t d = 0;
        int32_t i = 0;
        if (!inner_.empty() && SearchBuckets(x, y, d, i))
            best.Offer(d, i);
        best = Nearest(x, y, best);
    } else {
        for (size_t i = 0; i < allX_.size(); ++i)
            best.Offer(Dist(allX_[i], allY_[i], x, y), static_cast<int32_t>(i));
    }
    distance = best.distance;
    if (best.found)
        nearMarkt = best.index;
}

// How the points go into the lanes: a group of LaneCols × LaneRows points at once, tile by
// tile of TileCols × TileRows points, a bucket's or more.
struct TNearestMarket::TGroupShape {
    int32_t LaneCols;
    int32_t LaneRows;
    int32_t TileCols;
    int32_t TileRows;
    // Lane i's column and row within its group, worked out once rather than divided out for
    // every group, and its offset from the group's first point, packed.
    int32_t LaneCol[Lanes];
    int32_t LaneRow[Lanes];
    TPacked LaneXY[Lanes];
};

// The points [C0, CEnd) × [R0, REnd) of the lattice, and the block of buckets under them and
// around them, which holds their nearest markets but where markets are sparse.
struct TNearestMarket::TTile {
    int32_t C0, CEnd, R0, REnd;
    TBlock Block;
    // The block is the whole grid.
    bool Whole;
    // No point of the tile comes nearer than this to the block's inner sides: a bound below
    // its square is enclosed for all of them.
    int64_t Gap;
};

void TNearestMarket::FindLattice(int32_t* distance, int32_t* nearMarkt) const
{
    if (!indexed_ || inner_.empty()) {
        FindEachPoint(distance, nearMarkt);
        return;
    }
    const TSearchKernels& search = ThisProcessorKernels().Search;
    const TGroupShape shape = GroupShape();
    for (int32_t r0 = 0; r0 < lattice_.Rows; r0 += shape.TileRows) {
        for (int32_t c0 = 0; c0 < lattice_.Cols; c0 += shape.TileCols) {
            const TTile tile = Tile(shape, c0, r0);
            for (int32_t r = r0; r < tile.REnd; r += shape.LaneRows)
                for (int32_t c = c0; c < tile.CEnd; c += shape.LaneCols)
                    WeighGroup(search, shape, tile, c, r, distance, nearMarkt);
        }
    }
}

void TNearestMarket::FindEachPoint(int32_t* distance, int32_t* nearMarkt) const
{
    const TLattice& l = lattice_;
    for (int32_t r = 0; r < l.Rows; ++r) {
        for (int32_t c = 0; c < l.Cols; ++c) {
            const size_t at = PointIndex(c, r);
            nearMarkt[at] = -1;
            Find(WrapAdd(l.X0, WrapMul(l.Pitch, c)), WrapAdd(l.Y0, WrapMul(l.Pitch, r)), distance[at], nearMarkt[at]);
        }
    }
}

size_t TNearestMarket::PointIndex(int32_t c, int32_t r) const
{
    return static_cast<size_t>(r) * static_cast<size_t>(lattice_.Cols) + static_cast<size_t>(c);
}

TNearestMarket::TGroupShape TNearestMarket::GroupShape() const
{
    // Four columns by two rows of points at once, about square, so that few markets lie
    // around them; with a single bucket, eight points of a row.
    TGroupShape shape;
    const bool single = cols_ == 1 && rows_ == 1;
    shape.LaneCols = single ? int32_t{Lanes} : LaneCols;
    shape.LaneRows = single ? 1 : LaneRows;
    shape.TileCols = std::max(stepX_, shape.LaneCols);
    shape.TileRows = std::max(stepY_, shape.LaneRows);
    for (size_t i = 0; i < Lanes; ++i) {
        shape.LaneCol[i] = static_cast<int32_t>(i) % shape.LaneCols;
        shape.LaneRow[i] = static_cast<int32_t>(i) / shape.LaneCols;
        shape.LaneXY[i] = static_cast<uint32_t>(lattice_.Pitch * shape.LaneCol[i]) |
                          static_cast<uint32_t>(lattice_.Pitch * shape.LaneRow[i]) << 16;
    }
    return shape;
}

TNearestMarket::TTile TNearestMarket::Tile(const TGroupShape& shape, int32_t c0, int32_t r0) const
{
    const TLattice& l = lattice_;
    TTile t;
    t.C0 = c0;
    t.R0 = r0;
    t.CEnd = std::min(l.Cols, c0 + shape.TileCols);
    t.REnd = std::min(l.Rows, r0 + shape.TileRows);
    const int32_t b0 = std::max(firstCol_ + c0 / stepX_ - 1, 0);
    const int32_t b1 = std::min(firstCol_ + (t.CEnd - 1) / stepX_ + 1, cols_ - 1);
    const int32_t a0 = std::max(firstRow_ + r0 / stepY_ - 1, 0);
    const int32_t a1 = std::min(firstRow_ + (t.REnd - 1) / stepY_ + 1, rows_ - 1);
    t.Block = {bucketStart_.data(), bucketXY_.data(), bucketIndex_.data(), cols_, b0, b1, a0, a1};
    t.Whole = b0 == 0 && a0 == 0 && b1 == cols_ - 1 && a1 == rows_ - 1;
    t.Gap = InnerGap(l.X0 + l.Pitch * c0, l.X0 + l.Pitch * (t.CEnd - 1), l.Y0 + l.Pitch * r0,
                     l.Y0 + l.Pitch * (t.REnd - 1), b0, b1, a0, a1);
    return t;
}

void TNearestMarket::WeighGroup(const TSearchKernels& search, const TGroupShape& shape, const TTile& tile, int32_t c,
                                int32_t r, int32_t* distance, int32_t* nearMarkt) const
{
    const TLattice& l = lattice_;
    // Lane i is point (c + i % laneCols, r + i / laneCols), or the first one again where that
    // lies beyond the tile; inside the box, which fits in 32 bits.
    const bool full = c + shape.LaneCols <= tile.CEnd && r + shape.LaneRows <= tile.REnd;
    TPacked partXY[Lanes];
    if (!full) {
        for (size_t i = 0; i < Lanes; ++i)
            partXY[i] = c + shape.LaneCol[i] < tile.CEnd && r + shape.LaneRow[i] < tile.REnd ? shape.LaneXY[i] : 0;
    }
    const TLanes points{Packed(l.X0 + l.Pitch * c, l.Y0 + l.Pitch * r), full ? shape.LaneXY : partXY};
    int32_t k[Lanes], lowest[Lanes];
    search.WeighPoints(tile.Block, points, k, lowest);
    // Where no market lies beyond the margin, the buckets' answer is the answer (7.), and
    // mostly the block holds every lane's (6.): then a row of lanes is stored at once.
    const bool onlyBucketed = extreme_.empty() && far_.empty();
    bool enclosed = full && onlyBucketed;
    for (size_t i = 0; i < Lanes; ++i)
        enclosed &= k[i] >= 0 && (tile.Whole || int64_t{UpToRoundedRoot(k[i])} < tile.Gap * tile.Gap);
    if (enclosed) {
        for (int32_t row = 0; row < shape.LaneRows; ++row) {
            const size_t from = static_cast<size_t>(row * shape.LaneCols);
            std::copy_n(k + from, shape.LaneCols, distance + PointIndex(c, r + row));
            std::copy_n(lowest + from, shape.LaneCols, nearMarkt + PointIndex(c, r + row));
        }
        return;
    }
    for (size_t i = 0; i < Lanes; ++i) {
        const int32_t pc = c + shape.LaneCol[i];
        const int32_t pr = r + shape.LaneRow[i];
        if (pc < tile.CEnd && pr < tile.REnd)
            ResolveLane(tile, pc, pr, k[i], lowest[i], distance, nearMarkt);
    }
}

void TNearestMarket::ResolveLane(const TTile& tile, int32_t c, int32_t r, int32_t k, int32_t lowest,
                                 int32_t* distance, int32_t* nearMarkt) const
{
    const TLattice& l = lattice_;
    const int32_t x = l.X0 + l.Pitch * c;
    const int32_t y = l.Y0 + l.Pitch * r;
    const size_t at = PointIndex(c, r);
    const TBlock& b = tile.Block;
    const int32_t bound = k >= 0 ? UpToRoundedRoot(k) : 0;
    // The block holds every market that can count (6.), or else a larger one is searched.
    const bool inBlock = k >= 0 && (tile.Whole || int64_t{bound} < tile.Gap * tile.Gap ||
                                    Encloses(x, y, b.C0, b.C1, b.R0, b.R1, bound));
    if (inBlock && extreme_.empty() && far_.empty()) {
        distance[at] = k;
        nearMarkt[at] = lowest;
        return;
    }
    TBest best;
    int32_t d = k;
    int32_t index = lowest;
    if (inBlock || SearchBuckets(x, y, d, index))
        best.Offer(d, index);
    best = Nearest(x, y, best);
    distance[at] = best.distance;
    nearMarkt[at] = best.found ? best.index : -1;
}

TNearestMarket::TBest TNearestMarket::Nearest(int32_t x, int32_t y, TBest fromBuckets) const
{
    TBest best = fromBuckets;
    if (!extreme_.empty())
        Scan(extreme_, x, y, best);
    // A far market counts only where the best is Margin or more (7.).
    if (!far_.empty() && (!best.found || best.distance >= Margin))
        Scan(far_, x, y, best);
    return best;
}

uint32_t TNearestMarket::Packed(int32_t x, int32_t y) const
{
    return Pack(x, y, MarginLeft(), MarginTop());
}

void TNearestMarket::Scan(const std::vector<int32_t>& indices, int32_t x, int32_t y, TBest& best) const
{
    for (const int32_t i : indices)
        best.Offer(Dist(allX_[static_cast<size_t>(i)], allY_[static_cast<size_t>(i)], x, y), i);
}

bool TNearestMarket::SearchBlock(int32_t x, int32_t y, int32_t c0, int32_t c1, int32_t r0, int32_t r1,
                                 int32_t& distance, int32_t& index) const
{
    const TBlock block{bucketStart_.data(), bucketXY_.data(), bucketIndex_.data(), cols_,
                       c0, c1, r0, r1};
    const TSearchKernels& search = ThisProcessorKernels().Search;
    const int32_t smallest = search.SmallestSquare(block, Packed(x, y));
    if (smallest == NoSquare)
        return false;
    const int32_t k = RoundedRoot(static_cast<uint64_t>(smallest));
    const int32_t bound = UpToRoundedRoot(k);
    if (!Encloses(x, y, c0, c1, r0, r1, bound))
        return false;
    distance = k;
    index = search.LowestIndexWithin(block, Packed(x, y), bound);
    return true;
}

int64_t TNearestMarket::InnerGap(int32_t left, int32_t right, int32_t top, int32_t bottom, int32_t c0, int32_t c1,
                                 int32_t r0, int32_t r1) const
{
    int64_t gap = std::numeric_limits<int32_t>::max();
    if (c0 > 0)
        gap = std::min<int64_t>(gap, int64_t{left} - (gridLeft_ + int64_t{c0} * sideX_) + 1);
    if (c1 < cols_ - 1)
        gap = std::min<int64_t>(gap, gridLeft_ + int64_t{c1 + 1} * sideX_ - right);
    if (r0 > 0)
        gap = std::min<int64_t>(gap, int64_t{top} - (gridTop_ + int64_t{r0} * sideY_) + 1);
    if (r1 < rows_ - 1)
        gap = std::min<int64_t>(gap, gridTop_ + int64_t{r1 + 1} * sideY_ - bottom);
    return gap;
}

bool TNearestMarket::Encloses(int32_t x, int32_t y, int32_t c0, int32_t c1, int32_t r0, int32_t r1,
                              int32_t bound) const
{
    const int64_t gap = InnerGap(x, x, y, y, c0, c1, r0, r1);
    return int64_t{bound} < gap * gap;
}

bool TNearestMarket::SearchBuckets(int32_t x, int32_t y, int32_t& distance, int32_t& index) const
{
    const int32_t col = (x - gridLeft_) / sideX_;
    const int32_t row = (y - gridTop_) / sideY_;
    // Grows the block of buckets around the point until it holds every market that can count.
    for (int32_t reach = 1;; reach *= 2) {
        const int32_t c0 = std::max(col - reach, 0);
        const int32_t c1 = std::min(col + reach, cols_ - 1);
        const int32_t r0 = std::max(row - reach, 0);
        const int32_t r1 = std::min(row + reach, rows_ - 1);
        if (SearchBlock(x, y, c0, c1, r0, r1, distance, index))
            return true;
        if (c0 == 0 && r0 == 0 && c1 == cols_ - 1 && r1 == rows_ - 1)
            return false;
    }
}
