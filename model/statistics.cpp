#include "statistics.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <numeric>

namespace {

// Wide enough for every sum of exact rents over the plots of a grid of under 2^31 plots:
// a rent is below 2^94 in size.
__extension__ using TWide = __int128;

using TKindCounts = std::array<int32_t, LandKindCount>;
using TKindTotals = std::array<int64_t, LandKindCount>;

// Per kind, a = (price − cost) × yield and s = yield × transport, so that the rent at
// distance d is a − s·d. Both are exact in 64 bits for any 32-bit parameters. The kind
// without a product keeps a = s = 0: it earns nothing anywhere.
struct TEconomics {
    TKindTotals A{};
    TKindTotals S{};

    TWide RentAt(size_t kind, int64_t d) const { return TWide{A[kind]} - TWide{S[kind]} * d; }
};

TEconomics ReadEconomics(const TSettings& settings)
{
    TEconomics e;
    for (int32_t p = 0; p < ProductCount; ++p) {
        const int64_t yield = settings.ProductParam(TProductParam::AnbauErtr, p);
        const int64_t margin = int64_t{settings.ProductParam(TProductParam::MarktPr, p)} -
                               settings.ProductParam(TProductParam::ErzeugKost, p);
        e.A[static_cast<size_t>(p)] = margin * yield;
        e.S[static_cast<size_t>(p)] = yield * settings.ProductParam(TProductParam::TranspKost, p);
    }
    return e;
}

// Arithmetic in 128 bits that notes when a step leaves them, instead of wrapping.
class TExact {
public:
    TWide Mul(TWide a, TWide b)
    {
        TWide r;
        fits_ = !__builtin_mul_overflow(a, b, &r) && fits_;
        return r;
    }
    TWide Sub(TWide a, TWide b)
    {
        TWide r;
        fits_ = !__builtin_sub_overflow(a, b, &r) && fits_;
        return r;
    }
    bool Fits() const { return fits_; }

private:
    bool fits_ = true;
};

// Symmetric, so that a fitting value can be negated.
std::optional<int64_t> Narrow(TWide v)
{
    if (v > std::numeric_limits<int64_t>::max() || v < -std::numeric_limits<int64_t>::max())
        return std::nullopt;
    return static_cast<int64_t>(v);
}

// In lowest terms, the denominator positive; empty for a zero denominator.
std::optional<TFraction> Ratio(TWide num, TWide den)
{
    const std::optional<int64_t> n = Narrow(num);
    const std::optional<int64_t> d = Narrow(den);
    if (!n || !d || *d == 0)
        return std::nullopt;
    const int64_t g = std::gcd(*n, *d);
    const int64_t sign = *d < 0 ? -1 : 1;
    return TFraction{sign * (*n / g), sign * (*d / g)};
}

// Whatever needs the plots in order of distance, fed one distance at a time from the
// nearest out, with the number of plots of each kind at it.
class TDistanceTally {
public:
    TDistanceTally(const TEconomics& economics, const TKindTotals& count) : e_(economics), remaining_(count)
    {
        // The optimum by the rearrangement inequality: the counts are fixed, so the a's add
        // up to the same total in every arrangement, and the greatest rent is the least
        // Σ s·d, which pairs the nearest plots with the largest s. So the plots are handed
        // out from the nearest in order of falling s; the plots without a product, s = 0,
        // come after every product within the sliders' ranges. Ties in s or in distance
        // leave the sum as it is, whichever way they are broken.
        std::iota(order_.begin(), order_.end(), size_t{0});
        std::stable_sort(order_.begin(), order_.end(), [this](size_t x, size_t y) { return e_.S[x] > e_.S[y]; });
    }

    void Add(int64_t d, const TKindCounts& n)
    {
        std::array<TWide, ProductCount> rent;
        size_t bidder = 0;
        for (size_t p = 0; p < rent.size(); ++p) {
            rent[p] = e_.RentAt(p, d);
            if (rent[p] > rent[bidder])
                bidder = p;
        }
        int64_t plots = 0;
        for (const int32_t each : n)
            plots += each;
        held_ += n[bidder];
        bidderPlots_[bidder] += plots;
        for (size_t p = 0; p < rent.size(); ++p)
            if (rent[p] > 0)
                positive_ += n[p];

        while (plots > 0) {
            assert(next_ < order_.size());
            const size_t kind = order_[next_];
            const int64_t given = std::min(plots, remaining_[kind]);
            leastTransport_ += TWide{e_.S[kind]} * d * given;
            remaining_[kind] -= given;
            plots -= given;
            if (remaining_[kind] == 0)
                ++next_;
        }
    }

    int64_t Held() const { return held_; }
    int64_t MostHeld(const TKindTotals& count) const
    {
        int64_t most = 0;
        for (size_t p = 0; p < bidderPlots_.size(); ++p)
            most += std::min(count[p], bidderPlots_[p]);
        return most;
    }
    int64_t Positive() const { return positive_; }
    TWide LeastTransport() const { return leastTransport_; }

private:
    const TEconomics& e_;
    int64_t held_ = 0;
    std::array<int64_t, ProductCount> bidderPlots_{};
    int64_t positive_ = 0;
    std::array<size_t, LandKindCount> order_{};
    size_t next_ = 0;
    TKindTotals remaining_;
    TWide leastTransport_ = 0;
};

size_t KindOf(int32_t state)
{
    return std::min(static_cast<size_t>(static_cast<uint32_t>(state)), NoProductKind);
}

// A plot's distance and kind in one key whose order is the distance's, as a signed value.
uint64_t FarKey(int32_t distance, size_t kind)
{
    return uint64_t{static_cast<uint32_t>(distance) ^ 0x80000000u} << 2 | kind;
}
int32_t FarKeyDistance(uint64_t key)
{
    return static_cast<int32_t>(static_cast<uint32_t>(key >> 2) ^ 0x80000000u);
}

} // namespace

void TLandscapeStatistics::BeforeFrame(const TWorld& world)
{
    before_.resize(world.Cells.size());
    for (size_t i = 0; i < world.Cells.size(); ++i)
        before_[i] = world.Cells[i].State;
    haveBefore_ = true;
}

const TLandscapeFigures& TLandscapeStatistics::AfterFrame(const TWorld& world, const TSettings& settings,
                                                          int64_t frame)
{
    const size_t n = world.Cells.size();
    const bool swapsHold = haveBefore_ && before_.size() == n;
    haveBefore_ = false;
    // The counts per distance are 32 bits wide.
    const bool rentsHold = !world.MarktList.empty() && n < (size_t{1} << 31);
    if (rentsHold)
        perDistance_.resize(CountedDistances);

    TLandscapeFigures& f = figures_;
    f = TLandscapeFigures{};
    f.Frame = frame;
    // Sums of 32-bit distances over fewer than 2^32 plots.
    TKindTotals distanceSum{};
    int64_t swaps = 0;
    int32_t nearest = CountedDistances;
    int32_t farthest = -1;
    bool far = false;
    for (size_t i = 0; i < n; ++i) {
        const int32_t state = world.Cells[i].State;
        const int32_t d = world.Cells[i].Distance;
        const size_t kind = KindOf(state);
        ++f.Count[kind];
        distanceSum[kind] += d;
        if (swapsHold)
            swaps += before_[i] != state ? 1 : 0;
        if (rentsHold) {
            if (static_cast<uint32_t>(d) < static_cast<uint32_t>(CountedDistances)) {
                ++perDistance_[static_cast<size_t>(d)][kind];
                nearest = std::min(nearest, d);
                farthest = std::max(farthest, d);
            } else {
                far = true;
            }
        }
    }
    if (swapsHold)
        f.Swaps = swaps;
    for (size_t p = 0; p < f.MeanDistance.size(); ++p)
        if (f.Count[p] > 0)
            f.MeanDistance[p] = Ratio(distanceSum[p], f.Count[p]);
    if (!rentsHold)
        return f;

    const TEconomics e = ReadEconomics(settings);
    TDistanceTally tally(e, f.Count);
    for (int32_t d = nearest; d <= farthest; ++d) {
        TKindCounts& counts = perDistance_[static_cast<size_t>(d)];
        if (!far && counts != TKindCounts{})
            tally.Add(d, counts);
        counts = {};
    }
    if (far) {
        // A market far off the grid: the distances are too many to count, so the plots
        // are sorted instead, in storage kept for it.
        farKeys_.resize(n);
        for (size_t i = 0; i < n; ++i)
            farKeys_[i] = FarKey(world.Cells[i].Distance, KindOf(world.Cells[i].State));
        std::sort(farKeys_.begin(), farKeys_.end());
        for (size_t i = 0; i < n;) {
            const int32_t d = FarKeyDistance(farKeys_[i]);
            TKindCounts counts{};
            for (; i < n && FarKeyDistance(farKeys_[i]) == d; ++i)
                ++counts[farKeys_[i] & 3];
            tally.Add(d, counts);
        }
    }

    // Every term below a rent of 2^94 times 2^31 plots, and the distances' sum below 2^63.
    TWide earned = 0;
    TWide transport = 0;
    TWide everyS = 0;
    TWide everyDistance = 0;
    for (size_t k = 0; k < LandKindCount; ++k) {
        earned += TWide{f.Count[k]} * e.A[k];
        transport += TWide{distanceSum[k]} * e.S[k];
        everyS += TWide{f.Count[k]} * e.S[k];
        everyDistance += distanceSum[k];
    }
    const TWide rent = earned - transport;
    const TWide optimum = earned - tally.LeastTransport();
    f.Rent = Narrow(rent);
    f.Optimum = Narrow(optimum);
    f.Positive = tally.Positive();
    if (const int64_t most = tally.MostHeld(f.Count); most > 0)
        f.Rings = Ratio(tally.Held(), most);

    // A random arrangement puts each product on a plot of mean distance D / n: its rent is
    // P / n with P = n·earned − (Σ count·s)·D. Efficiency is then (n·rent − P) / (n·optimum − P).
    TExact exact;
    const auto plots = static_cast<TWide>(n);
    const TWide p = exact.Sub(exact.Mul(plots, earned), exact.Mul(everyS, everyDistance));
    const TWide above = exact.Sub(exact.Mul(plots, rent), p);
    const TWide best = exact.Sub(exact.Mul(plots, optimum), p);
    if (exact.Fits() && n > 0) {
        f.Random = Ratio(p, plots);
        if (best != 0)
            f.Efficiency = Ratio(above, best);
    }
    return f;
}
