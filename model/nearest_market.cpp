#include "nearest_market.h"

#include "numeric.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

// Why the bucket search gives NextMarkt's answer exactly:
// - A bucketed market lies within Margin of the points' box, which is at most MaxBoxSpan
//   wide, so every coordinate difference stays below 32257, and every square s of a
//   distance, and the sum of two, below 2^31; a market's Dist is then RoundedRoot(s).
// - Taken from the margin's corner, such a coordinate lies in [0, 32256]: a market's or a
//   point's two fit in 16 bits each, and so does their difference, signed.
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
constexpr int32_t NoSquare = std::numeric_limits<int32_t>::max();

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

bool Within(int64_t v, int64_t lo, int64_t hi)
{
    return lo <= v && v <= hi;
}

// The greatest square whose Dist is k, k(k+1) (see RoundedRoot); k is below 2^16 here.
int32_t UpToRoundedRoot(int32_t k)
{
    return k * (k + 1);
}

// A position from the margin's corner, x in the low 16 bits and y in the high.
using TPacked = uint32_t;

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

// The bucketed markets of a block, bucket row by bucket row; each row of the block is one
// run of them, as the buckets are stored row-major.
struct TBlock {
    const uint32_t* Start;
    const TPacked* XY;
    const int32_t* Index;
    int32_t Cols;
    int32_t C0, C1, R0, R1;

    uint32_t From(int32_t r) const { return Start[static_cast<size_t>(r * Cols + C0)]; }
    uint32_t To(int32_t r) const { return Start[static_cast<size_t>(r * Cols + C1 + 1)]; }
};

// The two runs over a block's markets in which a frame spends most of its search, plainly
// and for processors with AVX2, chosen when the program loads.

// The smallest squared distance from (x, y) to the block's markets; NoSquare for none.
__attribute__((target("default"))) int32_t SmallestSquare(const TBlock& b, TPacked p)
{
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

// The lowest of the indices of those markets whose squared distance from (x, y) is at most bound.
__attribute__((target("default"))) int32_t LowestIndexWithin(const TBlock& b, TPacked p, int32_t bound)
{
    int32_t lowest = std::numeric_limits<int32_t>::max();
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

// Eight markets at a time; a run's last vector loads only the lanes inside it, the others
// count as beyond every bound.
__attribute__((target("avx2"))) __m256i InRun(uint32_t j, uint32_t to)
{
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(static_cast<int32_t>(to - j)),
                              _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// dx² + dy² in each 32-bit lane from the packed differences: one multiply-add of 16-bit
// pairs, exact as both differences fit in 16 bits and the sum in 31.
__attribute__((target("avx2"))) __m256i Squares(__m256i markets, __m256i points)
{
    const __m256i d = _mm256_sub_epi16(markets, points);
    return _mm256_madd_epi16(d, d);
}

__attribute__((target("avx2"))) __m256i SquaresAt(const TBlock& b, uint32_t j, __m256i in, __m256i p)
{
    const __m256i s = Squares(_mm256_maskload_epi32(reinterpret_cast<const int32_t*>(b.XY + j), in), p);
    return _mm256_blendv_epi8(_mm256_set1_epi32(NoSquare), s, in);
}

__attribute__((target("avx2"))) int32_t LowestLane(__m256i v)
{
    v = _mm256_min_epi32(v, _mm256_permute2x128_si256(v, v, 1));
    v = _mm256_min_epi32(v, _mm256_shuffle_epi32(v, 0b01001110));
    v = _mm256_min_epi32(v, _mm256_shuffle_epi32(v, 0b10110001));
    return _mm256_cvtsi256_si32(v);
}

__attribute__((target("avx2"))) int32_t SmallestSquare(const TBlock& b, TPacked p)
{
    const __m256i point = _mm256_set1_epi32(static_cast<int32_t>(p));
    __m256i smallest = _mm256_set1_epi32(NoSquare);
    for (int32_t r = b.R0; r <= b.R1; ++r)
        for (uint32_t j = b.From(r), to = b.To(r); j < to; j += 8)
            smallest = _mm256_min_epi32(smallest, SquaresAt(b, j, InRun(j, to), point));
    return LowestLane(smallest);
}

__attribute__((target("avx2"))) int32_t LowestIndexWithin(const TBlock& b, TPacked p, int32_t bound)
{
    const __m256i point = _mm256_set1_epi32(static_cast<int32_t>(p));
    const __m256i limit = _mm256_set1_epi32(bound);
    const __m256i none = _mm256_set1_epi32(std::numeric_limits<int32_t>::max());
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

// Eight points against the block's markets: for each the smallest Dist k and the lowest
// index of a market with a square of at most k(k+1); k is −1 where the block has none.
constexpr size_t Lanes = 8;
// The lanes hold four columns by two rows of points, about square, so that few markets
// lie around them; a single bucket's points go eight of a row at a time.
constexpr int32_t LaneCols = 4;
constexpr int32_t LaneRows = 2;
// The lanes' points: the first one's position and each lane's offset from it, packed. The
// offsets come from arrays stored long before, so that their wide read need not wait on
// narrow stores just made.
struct TLanes {
    TPacked First;
    const TPacked* Offset;
};

__attribute__((target("default"))) void WeighPoints(const TBlock& b, const TLanes& p, int32_t (&k)[Lanes],
                                                    int32_t (&lowest)[Lanes])
{
    for (size_t i = 0; i < Lanes; ++i) {
        const TPacked point = p.First + p.Offset[i];
        const int32_t smallest = SmallestSquare(b, point);
        k[i] = smallest == NoSquare ? -1 : RoundedRoot(static_cast<uint64_t>(smallest));
        lowest[i] = smallest == NoSquare ? 0 : LowestIndexWithin(b, point, UpToRoundedRoot(k[i]));
    }
}

// The squared distances of market j from the points in the lanes.
__attribute__((target("avx2"))) __m256i SquaresFrom(const TBlock& b, uint32_t j, __m256i points)
{
    return Squares(_mm256_set1_epi32(static_cast<int32_t>(b.XY[j])), points);
}

// RoundedRoot lane by lane, for squares below 2^31: the double root, rounded. No root of
// such an integer lies within 2^-19 of a half-integer (|s − (k+½)²| ≥ ¼, the root below
// 46341), and the double root is within 2^-37 of the true one, so it rounds alike.
__attribute__((target("avx2"))) __m128i RoundedRoots(__m128i s)
{
    return _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_sqrt_pd(_mm256_cvtepi32_pd(s)), _mm256_set1_pd(0.5)));
}

// The same for eight squares, save the lanes set in ignored, which may come out as anything.
// Where the others are below 2^20, as on a picture, the single-precision root of all eight at
// once does as well: such a square is exact in a float, its root below 1024 lies at least
// 2^-13 from every half-integer, and the float root is within 2^-15 of it; the conversion
// rounds to nearest.
__attribute__((target("avx2"))) __m256i RoundedRoots(__m256i s, __m256i ignored)
{
    const __m256i small = _mm256_or_si256(_mm256_cmpgt_epi32(_mm256_set1_epi32(1 << 20), s), ignored);
    if (_mm256_movemask_ps(_mm256_castsi256_ps(small)) == 0xFF)
        return _mm256_cvtps_epi32(_mm256_sqrt_ps(_mm256_cvtepi32_ps(s)));
    return _mm256_set_m128i(RoundedRoots(_mm256_extracti128_si256(s, 1)), RoundedRoots(_mm256_castsi256_si128(s)));
}

__attribute__((target("avx2"))) void WeighPoints(const TBlock& b, const TLanes& p, int32_t (&k)[Lanes],
                                                 int32_t (&lowest)[Lanes])
{
    const __m256i points = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int32_t>(p.First)),
                                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p.Offset)));
    __m256i smallest = _mm256_set1_epi32(NoSquare);
    for (int32_t r = b.R0; r <= b.R1; ++r)
        for (uint32_t j = b.From(r), to = b.To(r); j < to; ++j)
            smallest = _mm256_min_epi32(smallest, SquaresFrom(b, j, points));
    const __m256i none = _mm256_cmpeq_epi32(smallest, _mm256_set1_epi32(NoSquare));
    const __m256i roots = _mm256_or_si256(RoundedRoots(smallest, none), none);
    const __m256i bound = _mm256_mullo_epi32(roots, _mm256_add_epi32(roots, _mm256_set1_epi32(1)));
    const __m256i noIndex = _mm256_set1_epi32(std::numeric_limits<int32_t>::max());
    __m256i least = noIndex;
    for (int32_t r = b.R0; r <= b.R1; ++r)
        for (uint32_t j = b.From(r), to = b.To(r); j < to; ++j)
            least = _mm256_min_epi32(least, _mm256_blendv_epi8(_mm256_set1_epi32(b.Index[j]), noIndex,
                                                               _mm256_cmpgt_epi32(SquaresFrom(b, j, points), bound)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(k), roots);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(lowest), least);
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
    const bool some = lattice.Pitch > 0 && lattice.Cols > 0 && lattice.Rows > 0;
    const int64_t maxX = int64_t{lattice.X0} + int64_t{lattice.Pitch} * (lattice.Cols - 1);
    const int64_t maxY = int64_t{lattice.Y0} + int64_t{lattice.Pitch} * (lattice.Rows - 1);
    // The box with its margin must lie within 32 bits, as the grid's corner and buckets do.
    auto fits = [](int64_t lo, int64_t hi) {
        return hi - lo <= MaxBoxSpan && lo - Margin >= std::numeric_limits<int32_t>::min() &&
               hi + Margin < std::numeric_limits<int32_t>::max();
    };
    indexed_ = some && fits(lattice.X0, maxX) && fits(lattice.Y0, maxY);
    if (!indexed_) {
        inner_.clear();
        return;
    }
    minX_ = lattice.X0;
    minY_ = lattice.Y0;
    maxX_ = static_cast<int32_t>(maxX);
    maxY_ = static_cast<int32_t>(maxY);

    // Mostly every market lies within the margin: counted without a branch, and in vectors,
    // the bucketed ones are then the whole list, and none need be sorted out. The box with
    // its margin lies within 32 bits, so each side is an unsigned span from its low end.
    const auto left = static_cast<uint32_t>(minX_ - Margin);
    const auto top = static_cast<uint32_t>(minY_ - Margin);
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
    } else {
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
    if (inner_.empty())
        return;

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
        if (left < std::numeric_limits<int32_t>::min() || top < std::numeric_limits<int32_t>::min()) {
            indexed_ = false;
            return;
        }
        gridLeft_ = static_cast<int32_t>(left);
        gridTop_ = static_cast<int32_t>(top);
    }
    cols_ = static_cast<int32_t>((int64_t{maxX_} + Margin - gridLeft_ + sideX_) / sideX_);
    rows_ = static_cast<int32_t>((int64_t{maxY_} + Margin - gridTop_ + sideY_) / sideY_);

    // A counting sort; the order within a bucket does not matter, as the lowest index is
    // taken by value.
    const auto buckets = static_cast<size_t>(cols_) * static_cast<size_t>(rows_);
    bucketStart_.assign(buckets + 1, 0);
    bucketOf_.resize(inner_.size());
    // Bucketed markets lie less than 2^17 from the grid's corner, and the sides are smaller.
    static_assert(MaxBoxSpan + 2 * Margin < TDivider::Limit / 16);
    const TDivider byWidth(static_cast<uint32_t>(sideX_));
    const TDivider byHeight(static_cast<uint32_t>(sideY_));
    bucketXY_.resize(inner_.size());
    bucketIndex_.resize(inner_.size());
    // Plain pointers and the fields in locals: the stores below could otherwise alias them.
    const size_t count = inner_.size();
    const int32_t* inner = inner_.data();
    uint32_t* bucketOf = bucketOf_.data();
    uint32_t* start = bucketStart_.data();
    const int32_t gridLeft = gridLeft_;
    const int32_t gridTop = gridTop_;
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

void TNearestMarket::FindLattice(int32_t* distance, int32_t* nearMarkt) const
{
    const TLattice& l = lattice_;
    const auto Point = [&](int32_t c, int32_t r) {
        return static_cast<size_t>(r) * static_cast<size_t>(l.Cols) + static_cast<size_t>(c);
    };
    if (!indexed_ || inner_.empty()) {
        for (int32_t r = 0; r < l.Rows; ++r) {
            for (int32_t c = 0; c < l.Cols; ++c) {
                nearMarkt[Point(c, r)] = -1;
                Find(WrapAdd(l.X0, WrapMul(l.Pitch, c)), WrapAdd(l.Y0, WrapMul(l.Pitch, r)), distance[Point(c, r)],
                     nearMarkt[Point(c, r)]);
            }
        }
        return;
    }
    // Where no market lies beyond the margin, the buckets' answer is the answer.
    const bool onlyBucketed = extreme_.empty() && far_.empty();
    // Tile by tile, four columns by two rows of its points at once, against the buckets under
    // the tile and those around, which hold their nearest markets but where markets are
    // sparse; with a single bucket, eight points of a row.
    const bool single = cols_ == 1 && rows_ == 1;
    const int32_t laneCols = single ? int32_t{Lanes} : LaneCols;
    const int32_t laneRows = single ? 1 : LaneRows;
    const int32_t tileCols = std::max(stepX_, laneCols);
    const int32_t tileRows = std::max(stepY_, laneRows);
    // Lane i's column and row within its group, worked out once rather than divided out for
    // every group, and its offset from the group's first point, packed.
    int32_t laneCol[Lanes], laneRow[Lanes];
    TPacked laneXY[Lanes];
    for (size_t i = 0; i < Lanes; ++i) {
        laneCol[i] = static_cast<int32_t>(i) % laneCols;
        laneRow[i] = static_cast<int32_t>(i) / laneCols;
        laneXY[i] = static_cast<uint32_t>(l.Pitch * laneCol[i]) | static_cast<uint32_t>(l.Pitch * laneRow[i]) << 16;
    }
    // Where a group reaches beyond its tile, the offsets of its lanes inside; the others
    // weigh the first point again.
    TPacked partXY[Lanes];
    for (int32_t r0 = 0; r0 < l.Rows; r0 += tileRows) {
        const int32_t rEnd = std::min(l.Rows, r0 + tileRows);
        const int32_t a0 = std::max(firstRow_ + r0 / stepY_ - 1, 0);
        const int32_t a1 = std::min(firstRow_ + (rEnd - 1) / stepY_ + 1, rows_ - 1);
        for (int32_t c0 = 0; c0 < l.Cols; c0 += tileCols) {
            const int32_t cEnd = std::min(l.Cols, c0 + tileCols);
            const int32_t b0 = std::max(firstCol_ + c0 / stepX_ - 1, 0);
            const int32_t b1 = std::min(firstCol_ + (cEnd - 1) / stepX_ + 1, cols_ - 1);
            const TBlock block{bucketStart_.data(), bucketXY_.data(), bucketIndex_.data(), cols_, b0, b1, a0, a1};
            const bool whole = b0 == 0 && a0 == 0 && b1 == cols_ - 1 && a1 == rows_ - 1;
            // What no point of the tile comes nearer to than the block's inner sides: a bound
            // below its square is enclosed for all of them.
            const int64_t tileGap = InnerGap(l.X0 + l.Pitch * c0, l.X0 + l.Pitch * (cEnd - 1), l.Y0 + l.Pitch * r0,
                                             l.Y0 + l.Pitch * (rEnd - 1), b0, b1, a0, a1);
            for (int32_t r = r0; r < rEnd; r += laneRows) {
                for (int32_t c = c0; c < cEnd; c += laneCols) {
                    // Lane i is point (c + i % laneCols, r + i / laneCols), or the first one again
                    // where that lies beyond the tile; inside the box, which fits in 32 bits.
                    const bool full = c + laneCols <= cEnd && r + laneRows <= rEnd;
                    if (!full) {
                        for (size_t i = 0; i < Lanes; ++i)
                            partXY[i] = c + laneCol[i] < cEnd && r + laneRow[i] < rEnd ? laneXY[i] : 0;
                    }
                    const TLanes points{Packed(l.X0 + l.Pitch * c, l.Y0 + l.Pitch * r), full ? laneXY : partXY};
                    int32_t k[Lanes], lowest[Lanes];
                    WeighPoints(block, points, k, lowest);
                    // Mostly every lane's answer is the answer: then a row of lanes is stored at once.
                    bool enclosed = full && onlyBucketed;
                    for (size_t i = 0; i < Lanes; ++i)
                        enclosed &= k[i] >= 0 && (whole || int64_t{UpToRoundedRoot(k[i])} < tileGap * tileGap);
                    if (enclosed) {
                        for (int32_t row = 0; row < laneRows; ++row) {
                            const size_t from = static_cast<size_t>(row * laneCols);
                            std::copy_n(k + from, laneCols, distance + Point(c, r + row));
                            std::copy_n(lowest + from, laneCols, nearMarkt + Point(c, r + row));
                        }
                        continue;
                    }
                    for (size_t i = 0; i < Lanes; ++i) {
                        const int32_t pc = c + laneCol[i];
                        const int32_t pr = r + laneRow[i];
                        if (pc >= cEnd || pr >= rEnd)
                            continue;
                        const int32_t x = l.X0 + l.Pitch * pc;
                        const int32_t y = l.Y0 + l.Pitch * pr;
                        const size_t at = Point(pc, pr);
                        int32_t d = k[i];
                        int32_t index = lowest[i];
                        const int32_t bound = d >= 0 ? UpToRoundedRoot(d) : 0;
                        const bool inBlock = d >= 0 && (whole || int64_t{bound} < tileGap * tileGap ||
                                                        Encloses(x, y, b0, b1, a0, a1, bound));
                        if (inBlock && onlyBucketed) {
                            distance[at] = d;
                            nearMarkt[at] = index;
                            continue;
                        }
                        TBest best;
                        if (inBlock || SearchBuckets(x, y, d, index))
                            best.Offer(d, index);
                        best = Nearest(x, y, best);
                        distance[at] = best.distance;
                        nearMarkt[at] = best.found ? best.index : -1;
                    }
                }
            }
        }
    }
}

TNearestMarket::TBest TNearestMarket::Nearest(int32_t x, int32_t y, TBest fromBuckets) const
{
    TBest best = fromBuckets;
    if (!extreme_.empty())
        Scan(extreme_, x, y, best);
    if (!far_.empty() && (!best.found || best.distance >= Margin))
        Scan(far_, x, y, best);
    return best;
}

uint32_t TNearestMarket::Packed(int32_t x, int32_t y) const
{
    return Pack(x, y, static_cast<uint32_t>(minX_ - Margin), static_cast<uint32_t>(minY_ - Margin));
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
    const int32_t smallest = SmallestSquare(block, Packed(x, y));
    if (smallest == NoSquare)
        return false;
    const int32_t k = RoundedRoot(static_cast<uint64_t>(smallest));
    const int32_t bound = UpToRoundedRoot(k);
    if (!Encloses(x, y, c0, c1, r0, r1, bound))
        return false;
    distance = k;
    index = LowestIndexWithin(block, Packed(x, y), bound);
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
