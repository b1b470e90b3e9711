#include "statistics.h"

#include "bid_rent.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <numeric>
#include <utility>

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
    const std::array<TBidRent, ProductCount> lines = BidRents(settings);
    for (size_t p = 0; p < lines.size(); ++p) {
        e.A[p] = lines[p].A;
        e.S[p] = lines[p].S;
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

// ⌊a / b⌋ for b > 0.
TWide FloorDiv(TWide a, TWide b)
{
    const TWide q = a / b;
    return a % b != 0 && a < 0 ? q - 1 : q;
}

int64_t ClampToInt64(TWide v)
{
    return static_cast<int64_t>(std::clamp<TWide>(v, std::numeric_limits<int64_t>::min(),
                                                  std::numeric_limits<int64_t>::max()));
}

// Whatever needs the plots in order of distance, fed one distance at a time from the
// nearest out, with the number of plots of each kind at it. A rent is a straight line in
// the distance, so the bidder changes and each product's rent turns positive or negative
// at a few distances only, worked out exactly in advance: the distances in between cost
// a few additions each.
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
        // Not stable_sort, which takes a buffer from the heap.
        std::sort(order_.begin(), order_.end(),
                  [this](size_t x, size_t y) { return e_.S[x] > e_.S[y] || (e_.S[x] == e_.S[y] && x < y); });
        hot_.Left = remaining_[order_[0]];

        // a − s·d > 0 on a half-line of the distances, or on all or none of them.
        positiveFrom_.fill(std::numeric_limits<int64_t>::min());
        positiveUpTo_.fill(std::numeric_limits<int64_t>::max());
        for (size_t p = 0; p < ProductCount; ++p) {
            const TWide a = e_.A[p];
            const TWide s = e_.S[p];
            if (s > 0)
                positiveUpTo_[p] = ClampToInt64(FloorDiv(a - 1, s));
            else if (s < 0)
                positiveFrom_[p] = ClampToInt64(FloorDiv(-a, -s) + 1);
            else if (a <= 0)
                positiveFrom_[p] = std::numeric_limits<int64_t>::max();
        }
    }

    // The rows of the table from `from` to `to`, every distance from the nearest plot to the
    // farthest, also those without plots: they add nothing, and a branch on them would
    // mostly miss. Each row is cleared once added.
    void AddRows(TKindCounts* rows, int32_t from, int32_t to)
    {
        THot h = hot_;
        for (int32_t d = from; d <= to; ++d) {
            Step(h, d, rows[d]);
            rows[d] = {};
        }
        Keep(h);
    }

    void Add(int64_t d, const TKindCounts& n)
    {
        THot h = hot_;
        Step(h, d, n);
        Keep(h);
    }

    int64_t Held() const { return hot_.Held; }
    int64_t MostHeld(const TKindTotals& count) const
    {
        int64_t most = 0;
        for (size_t p = 0; p < bidderPlots_.size(); ++p)
            most += std::min(count[p], bidderPlots_[p]);
        return most;
    }
    int64_t Positive() const { return hot_.Positive; }
    // Sums of 32-bit distances over fewer than 2^32 plots.
    const TKindTotals& DistanceSum() const { return hot_.DistanceSum; }
    // Every plot handed out: all the counts add up to the plots added.
    TWide LeastTransport() const { return leastTransport_; }

private:
    // What every distance changes, copied into a local for a run of them, where the
    // compiler keeps it in registers: in the object, each sum would wait on its own store
    // from the distance before.
    struct THot {
        int64_t Held = 0;
        int64_t Positive = 0;
        // The plots since the bidder last changed.
        int64_t BidderRun = 0;
        // The distances handed to the current kind, and the plots it still takes.
        int64_t Handed = 0;
        int64_t Left = 0;
        TKindTotals DistanceSum{};
    };

    void Step(THot& h, int64_t d, const TKindCounts& n)
    {
        if (d >= bidderUntil_) {
            bidderPlots_[bidder_] += h.BidderRun;
            h.BidderRun = 0;
            FindBidder(d);
        }
        const int64_t plots = int64_t{n[0]} + n[1] + n[2] + n[3];
        h.Held += n[bidder_];
        h.BidderRun += plots;
        for (size_t p = 0; p < ProductCount; ++p)
            h.Positive += d >= positiveFrom_[p] && d <= positiveUpTo_[p] ? n[p] : 0;
        for (size_t k = 0; k < LandKindCount; ++k)
            h.DistanceSum[k] += d * n[k];
        // Below 2^31 times the sum of fewer than 2^31 plots.
        if (plots < h.Left) {
            h.Handed += d * plots;
            h.Left -= plots;
        } else {
            std::tie(h.Handed, h.Left) = FillUp(d, plots, h.Handed, h.Left);
        }
    }

    void Keep(THot& h)
    {
        bidderPlots_[bidder_] += h.BidderRun;
        h.BidderRun = 0;
        hot_ = h;
    }

    // The plots at d fill the current kind, and the rest go to the next ones in order of
    // falling s; a kind fills up only a few times a frame. Gives the distances handed to
    // the kind that is then current, and the plots it still takes.
    std::pair<int64_t, int64_t> FillUp(int64_t d, int64_t plots, int64_t handed, int64_t left)
    {
        while (plots >= left && next_ < order_.size()) {
            leastTransport_ += TWide{e_.S[order_[next_]]} * (handed + d * left);
            plots -= left;
            handed = 0;
            ++next_;
            left = next_ < order_.size() ? remaining_[order_[next_]] : std::numeric_limits<int64_t>::max();
        }
        assert(plots < left);
        return {handed + d * plots, left - plots};
    }

    // The bidder at d, and the distance from which another one might be.
    void FindBidder(int64_t d)
    {
        bidder_ = 0;
        for (size_t p = 1; p < ProductCount; ++p)
            if (e_.RentAt(p, d) > e_.RentAt(bidder_, d))
                bidder_ = p;
        // Only a product of smaller s gains on the bidder farther out: p outbids b once
        // (a_p − a_b) + (s_b − s_p)·x is above 0, or at 0 for the lower index.
        TWide until = std::numeric_limits<int64_t>::max();
        for (size_t p = 0; p < ProductCount; ++p) {
            const TWide gain = TWide{e_.S[bidder_]} - e_.S[p];
            if (p == bidder_ || gain <= 0)
                continue;
            const TWide behind = TWide{e_.A[bidder_]} - e_.A[p];
            until = std::min(until, p < bidder_ ? -FloorDiv(-behind, gain) : FloorDiv(behind, gain) + 1);
        }
        bidderUntil_ = ClampToInt64(std::max(until, TWide{d} + 1));
    }

    const TEconomics& e_;
    size_t bidder_ = 0;
    int64_t bidderUntil_ = std::numeric_limits<int64_t>::min();
    std::array<int64_t, ProductCount> bidderPlots_{};
    std::array<int64_t, ProductCount> positiveFrom_;
    std::array<int64_t, ProductCount> positiveUpTo_;
    std::array<size_t, LandKindCount> order_{};
    const TKindTotals remaining_;
    size_t next_ = 0;
    TWide leastTransport_ = 0;
    THot hot_;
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

struct TCountedPlots {
    int32_t Nearest = TLandscapeStatistics::CountedDistances;
    int32_t Farthest = -1;
    bool Far = false;
};

// The plots of each kind in the table's rows from `from` to `to`, fewer than 2^31 in all.
// No test of a row for plots: whether a distance has any is as good as random, and a
// branch on it would mostly miss.
TKindTotals SumRows(const TKindCounts* perDistance, int32_t from, int32_t to)
{
    TKindCounts sum{};
    for (int32_t d = from; d <= to; ++d)
        for (size_t k = 0; k < LandKindCount; ++k)
            sum[k] += perDistance[d][k];
    TKindTotals count{};
    std::copy(sum.begin(), sum.end(), count.begin());
    return count;
}

// The plots whose product differs from before. A pass of its own, which the compiler
// makes wide where the products are packed.
template <typename TPlot>
int64_t CountSwaps(size_t n, TPlot plot, const int32_t* before)
{
    int64_t swaps = 0;
    for (size_t i = 0; i < n; ++i)
        swaps += before[i] != plot(i).first ? 1 : 0;
    return swaps;
}

// Counts each plot at its distance; plot(i) gives the product and the distance of plot i.
// Plain pointers and locals: the stores into the table could otherwise alias them.
template <typename TPlot>
TCountedPlots CountPlots(size_t n, TPlot plot, TKindCounts* perDistance)
{
    int32_t nearest = TLandscapeStatistics::CountedDistances;
    int32_t farthest = -1;
    bool far = false;
    const auto count = [&](size_t i) {
        const auto [state, d] = plot(i);
        if (static_cast<uint32_t>(d) < static_cast<uint32_t>(TLandscapeStatistics::CountedDistances)) {
            ++perDistance[d][KindOf(state)];
            nearest = std::min(nearest, d);
            farthest = std::max(farthest, d);
        } else {
            far = true;
        }
    };
    // Neighbouring plots often share a distance and a product, so that each count would
    // wait on the store of the one before; the two halves of the grid seldom do.
    const size_t half = n / 2;
    for (size_t i = 0; i < half; ++i) {
        count(i);
        count(i + half);
    }
    if (n % 2 != 0)
        count(n - 1);
    return {nearest, farthest, far};
}

// use(plot), with plot(i) the product and the distance of plot i: where the frame's
// exchange left them packed, close for the caches, as the states it swapped and the
// distances it weighed; from the cells where no frame did.
template <typename TUse>
decltype(auto) WithPlots(const TWorld& world, const TExchangeScratch* exchanged, TUse use)
{
    const size_t n = world.Cells.size();
    if (exchanged && exchanged->PlotState.size() == n && exchanged->PlotFigures.size() == n)
        return use([state = exchanged->PlotState.data(), figure = exchanged->PlotFigures.data()](size_t i) {
            return std::pair{state[i], figure[i].Distance};
        });
    return use([cells = world.Cells.data()](size_t i) { return std::pair{cells[i].State, cells[i].Distance}; });
}

} // namespace

const TLandscapeFigures& TLandscapeStatistics::CountOnly(const TWorld& world, int64_t frame)
{
    figures_ = TLandscapeFigures{};
    figures_.Frame = frame;
    for (const TCell& cell : world.Cells)
        ++figures_.Count[KindOf(cell.State)];
    haveBefore_ = false;
    return figures_;
}

void TLandscapeStatistics::BeforeFrame(const TWorld& world)
{
    before_.resize(world.Cells.size());
    for (size_t i = 0; i < world.Cells.size(); ++i)
        before_[i] = world.Cells[i].State;
    haveBefore_ = true;
}

const TLandscapeFigures& TLandscapeStatistics::AfterFrame(const TWorld& world, const TSettings& settings,
                                                          int64_t frame, const TExchangeScratch* exchanged)
{
    const size_t n = world.Cells.size();
    const int32_t* before = nullptr;
    if (exchanged && exchanged->KeepStatesBefore && exchanged->StatesBefore.size() == n)
        before = exchanged->StatesBefore.data();
    else if (haveBefore_ && before_.size() == n)
        before = before_.data();
    const bool swapsHold = before != nullptr;
    haveBefore_ = false;
    TLandscapeFigures& f = figures_;
    f = TLandscapeFigures{};
    f.Frame = frame;
    // Sums of 32-bit distances over fewer than 2^32 plots.
    TKindTotals distanceSum{};
    int64_t swaps = 0;
    // Without a market every plot lies at the distance that stands for none, which no mean
    // may take for a figure.
    const bool distancesHold = !world.MarktList.empty();
    const auto finish = [&]() -> const TLandscapeFigures& {
        if (swapsHold)
            f.Swaps = swaps;
        for (size_t p = 0; p < f.MeanDistance.size(); ++p)
            if (f.Count[p] > 0 && distancesHold)
                f.MeanDistance[p] = Ratio(distanceSum[p], f.Count[p]);
        return f;
    };

    // Without a market there are no rents, and the counts per distance are 32 bits wide.
    if (world.MarktList.empty() || n >= (size_t{1} << 31)) {
        WithPlots(world, exchanged, [&](auto plot) {
            for (size_t i = 0; i < n; ++i) {
                const auto [state, d] = plot(i);
                const size_t kind = KindOf(state);
                ++f.Count[kind];
                distanceSum[kind] += d;
                if (swapsHold)
                    swaps += before[i] != state ? 1 : 0;
            }
        });
        return finish();
    }

    // Each plot counted at its distance and nothing more: the sums by kind follow from the
    // table.
    perDistance_.resize(CountedDistances);
    const TCountedPlots counted =
        WithPlots(world, exchanged, [&](auto plot) { return CountPlots(n, plot, perDistance_.data()); });
    const int32_t nearest = counted.Nearest;
    const int32_t farthest = counted.Farthest;
    const bool far = counted.Far;
    if (swapsHold)
        swaps = WithPlots(world, exchanged, [&](auto plot) { return CountSwaps(n, plot, before); });
    if (far) {
        // A market far off the grid: the distances are too many to count, so the plots
        // are sorted instead, in storage kept for it.
        for (int32_t d = nearest; d <= farthest; ++d)
            perDistance_[static_cast<size_t>(d)] = {};
        farKeys_.resize(n);
        WithPlots(world, exchanged, [&](auto plot) {
            for (size_t i = 0; i < n; ++i) {
                const auto [state, d] = plot(i);
                farKeys_[i] = FarKey(d, KindOf(state));
            }
        });
        std::sort(farKeys_.begin(), farKeys_.end());
        for (const uint64_t key : farKeys_)
            ++f.Count[key & 3];
    } else {
        f.Count = SumRows(perDistance_.data(), nearest, farthest);
    }
    const TEconomics e = ReadEconomics(settings);
    TDistanceTally tally(e, f.Count);
    if (far) {
        for (size_t i = 0; i < n;) {
            const int32_t d = FarKeyDistance(farKeys_[i]);
            TKindCounts counts{};
            for (; i < n && FarKeyDistance(farKeys_[i]) == d; ++i)
                ++counts[farKeys_[i] & 3];
            tally.Add(d, counts);
        }
    } else {
        tally.AddRows(perDistance_.data(), nearest, farthest);
    }
    distanceSum = tally.DistanceSum();
    finish();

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
