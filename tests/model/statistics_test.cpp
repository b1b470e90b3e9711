#include "model_test_support.h"

#include "frame.h"
#include "reporters.h"
#include "statistics.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <numeric>
#include <random>
#include <string>

namespace {

constexpr int32_t A = 0;
constexpr int32_t B = 1;
constexpr int32_t C = 2;
constexpr int32_t E = NoCrop;

// Small parameters whose rents are easy by hand: A 100 − 50d, B 60 − 10d, C 80 − 20d.
// The bidder is A at 0, C at 1, B from 2 on, where B and C tie at 40.
TFixedSettings HandSettings()
{
    TFixedSettings s;
    s.Params = {{
        {{10, 1, 2}},   // yield
        {{1, 1, 1}},    // cost
        {{11, 61, 41}}, // price
        {{5, 10, 10}},  // transport
    }};
    return s;
}

// The exact rent from the rules, 0 for a plot without a product.
int64_t RentOf(const TFixedSettings& s, int32_t state, int64_t d)
{
    if (state == NoCrop)
        return 0;
    const int64_t yield = s.Params[0][state];
    return (int64_t{s.Params[2][state]} - s.Params[1][state]) * yield - d * yield * s.Params[3][state];
}

// A row of plots at the distances given, holding the products given, and one market.
struct THandGrid {
    TFixedSettings settings = HandSettings();
    TWorld world;
    TLandscapeStatistics statistics;

    void Lay(const std::vector<int32_t>& states, const std::vector<int32_t>& distances, bool market = true)
    {
        ASSERT_EQ(states.size(), distances.size());
        MakeGrid(world, 1, static_cast<int32_t>(states.size()), settings);
        for (size_t i = 0; i < states.size(); ++i) {
            world.Cells[i].State = states[i];
            world.Cells[i].Distance = distances[i];
        }
        world.MarktList.clear();
        if (market)
            world.MarktList.push_back(std::make_unique<TAgent>());
    }

    void SetStates(const std::vector<int32_t>& states)
    {
        for (size_t i = 0; i < states.size(); ++i)
            world.Cells[i].State = states[i];
    }

    // As after a frame whose exchange left the states as they are.
    const TLandscapeFigures& Measure(int64_t frame = 1)
    {
        statistics.BeforeFrame(world);
        return statistics.AfterFrame(world, settings, frame);
    }
};

struct THandCase {
    const char* What;
    std::vector<int32_t> States;
    std::vector<int32_t> Distances;
    const char* Line;
};

class HandGridTest : public ::testing::TestWithParam<THandCase> {};

// Worked out by hand from the rents above.
TEST_P(HandGridTest, GivesTheFiguresWorkedOutByHand)
{
    const THandCase& c = GetParam();
    THandGrid g;
    g.Lay(c.States, c.Distances);
    EXPECT_EQ(StatsLine(g.Measure()), c.Line) << c.What;
}

INSTANTIATE_TEST_SUITE_P(
    Statistics, HandGridTest,
    ::testing::Values(
        // Rent 100 + 60 + 40 + 30; held by their bidders A, C, B, B; mean distance 2 gives
        // random 0 + 2 × 40 + 40.
        THandCase{"the textbook rings, which are also optimal",
                  {A, C, B, B, E},
                  {0, 1, 2, 3, 4},
                  "frame 1 a 1 b 2 c 1 empty 1 swaps 0 rent 230 positive 4 rings 1.000000 optimum 230 random 120 "
                  "efficiency 1.000000 dist_a 0.00 dist_b 2.50 dist_c 1.00"},
        // Rent 60 + 50 + 40 − 50; efficiency (100 − 120) / (230 − 120) = −2/11.
        THandCase{"the rings turned inside out",
                  {B, B, C, A, E},
                  {0, 1, 2, 3, 4},
                  "frame 1 a 1 b 2 c 1 empty 1 swaps 0 rent 100 positive 3 rings 0.000000 optimum 230 random 120 "
                  "efficiency -0.181818 dist_a 3.00 dist_b 0.50 dist_c 2.00"},
        // All at one distance: every arrangement earns 50 + 50 + 60; C bids for all four.
        THandCase{"every plot at the same distance",
                  {A, C, B, E},
                  {1, 1, 1, 1},
                  "frame 1 a 1 b 1 c 1 empty 1 swaps 0 rent 160 positive 3 rings 1.000000 optimum 160 random 160 "
                  "efficiency - dist_a 1.00 dist_b 1.00 dist_c 1.00"},
        // The empty plot belongs farthest out: optimum 100, random 100 − 50 × 0.5.
        THandCase{"a plot without a product nearest",
                  {E, A},
                  {0, 1},
                  "frame 1 a 1 b 0 c 0 empty 1 swaps 0 rent 50 positive 1 rings 0.000000 optimum 100 random 75 "
                  "efficiency -1.000000 dist_a 1.00 dist_b - dist_c -"},
        // B and C tie at 40 at distance 2, where B, the lower index, is the bidder; C earns
        // exactly 0 at 4, which is not more than 0. Optimum C at 2, B at 4: 40 + 20.
        THandCase{"a tie between bidders",
                  {B, C},
                  {2, 4},
                  "frame 1 a 0 b 1 c 1 empty 0 swaps 0 rent 40 positive 1 rings 1.000000 optimum 60 random 50 "
                  "efficiency -1.000000 dist_a - dist_b 2.00 dist_c 4.00"},
        // A's surplus plot goes beyond the rings, at a loss: rent 100 + 60 − 50, random
        // 280 − 120 × 4/3 = 120.
        THandCase{"rings with an intensive product's surplus far out",
                  {A, C, A},
                  {0, 1, 3},
                  "frame 1 a 2 b 0 c 1 empty 0 swaps 0 rent 110 positive 2 rings 1.000000 optimum 170 random 120 "
                  "efficiency -0.200000 dist_a 1.50 dist_b - dist_c 1.00"},
        // The optimum of the same counts takes C's ring for A and puts C out in B's.
        THandCase{"the optimum of the same counts",
                  {A, A, C},
                  {0, 1, 3},
                  "frame 1 a 2 b 0 c 1 empty 0 swaps 0 rent 170 positive 3 rings 0.500000 optimum 170 random 120 "
                  "efficiency 1.000000 dist_a 0.50 dist_b - dist_c 3.00"},
        // B bids nowhere, so no product can hold a plot it bids for; random 3 × (60 − 2.5).
        THandCase{"products only where others bid",
                  {B, B, B, E},
                  {0, 0, 0, 1},
                  "frame 1 a 0 b 3 c 0 empty 1 swaps 0 rent 180 positive 3 rings - optimum 180 random 173 "
                  "efficiency 1.000000 dist_a - dist_b 0.00 dist_c -"},
        THandCase{"no plot with a product",
                  {E, E, E},
                  {0, 1, 2},
                  "frame 1 a 0 b 0 c 0 empty 3 swaps 0 rent 0 positive 0 rings - optimum 0 random 0 "
                  "efficiency - dist_a - dist_b - dist_c -"},
        // Rent 100 + 50 + 0; only one arrangement of the counts exists.
        THandCase{"one product only",
                  {A, A, A},
                  {0, 1, 2},
                  "frame 1 a 3 b 0 c 0 empty 0 swaps 0 rent 150 positive 2 rings 1.000000 optimum 150 random 150 "
                  "efficiency - dist_a 1.00 dist_b - dist_c -"},
        // Beyond the counted distances the plots are sorted: rent A 100 − 50 × 3000 and C 80 − 20 × 2100;
        // optimum A at 2047, C at 2100; B, which earns most out there, has no plots.
        THandCase{"a market far away",
                  {A, C, E},
                  {3000, 2100, 2047},
                  "frame 1 a 1 b 0 c 1 empty 1 swaps 0 rent -191820 positive 0 rings - optimum -144170 "
                  "random -166583 efficiency -1.125967 dist_a 3000.00 dist_b - dist_c 2100.00"}),
    [](const ::testing::TestParamInfo<THandCase>& info) { return std::to_string(info.index); });

// Without a market there are no rents and no distances, only what depends on neither:
// the counts and the swaps. The distance a plot keeps then stands for no market, and the
// mean of it is no figure either.
TEST(Statistics, WithoutAMarketOnlyCountsAndSwapsHold)
{
    THandGrid g;
    g.Lay({A, B, E}, {INT32_MAX, INT32_MAX, INT32_MAX}, false);
    g.statistics.BeforeFrame(g.world);
    g.SetStates({B, A, E});
    const TLandscapeFigures& f = g.statistics.AfterFrame(g.world, g.settings, 7);
    EXPECT_EQ(StatsLine(f), "frame 7 a 1 b 1 c 0 empty 1 swaps 2 rent - positive - rings - optimum - random - "
                            "efficiency - dist_a - dist_b - dist_c -");
    std::string row;
    AppendSeriesRow(row, f);
    EXPECT_EQ(row, "7,1,1,0,1,2,,,,,,,,,");
}

// Swaps counts against the states of the last BeforeFrame, once, and only on its grid.
TEST(Statistics, SwapsNeedTheStatesFromBeforeTheExchange)
{
    THandGrid g;
    g.Lay({A, B, C, E}, {0, 1, 2, 3});
    EXPECT_FALSE(g.statistics.AfterFrame(g.world, g.settings, 1).Swaps);

    g.statistics.BeforeFrame(g.world);
    g.SetStates({E, B, A, C});
    EXPECT_EQ(g.statistics.AfterFrame(g.world, g.settings, 2).Swaps, 3);
    EXPECT_FALSE(g.statistics.AfterFrame(g.world, g.settings, 3).Swaps);

    g.statistics.BeforeFrame(g.world);
    g.Lay({A, B}, {0, 1});
    EXPECT_FALSE(g.statistics.AfterFrame(g.world, g.settings, 4).Swaps);
}

// Where a cell's 32-bit rent wraps (the distance term below −2^31), the figure does not.
TEST(Statistics, RentIsExactWhereTheCellsWraps)
{
    THandGrid g;
    g.settings.Params[0][A] = 10000;
    g.settings.Params[1][A] = 1;
    g.settings.Params[2][A] = 1000;
    g.settings.Params[3][A] = 500;
    g.Lay({A, E}, {500, 0});
    const TLandscapeFigures& f = g.Measure();
    EXPECT_EQ(f.Rent, int64_t{999} * 10000 - int64_t{500} * 10000 * 500);
    EXPECT_EQ(f.Optimum, int64_t{999} * 10000);
    EXPECT_EQ(f.Positive, 0);
}

// Rents of the reference: every plot's bidder, the plots held by theirs, and the most the
// counts allow, counted plot by plot.
struct TRingsCount {
    int64_t Held = 0;
    int64_t Most = 0;
};
TRingsCount CountRings(const TFixedSettings& s, const std::vector<int32_t>& states, const std::vector<int32_t>& distances)
{
    int64_t count[ProductCount] = {};
    int64_t bids[ProductCount] = {};
    TRingsCount r;
    for (size_t i = 0; i < states.size(); ++i) {
        int32_t bidder = 0;
        for (int32_t p = 1; p < ProductCount; ++p)
            if (RentOf(s, p, distances[i]) > RentOf(s, bidder, distances[i]))
                bidder = p;
        ++bids[bidder];
        if (states[i] != NoCrop)
            ++count[states[i]];
        r.Held += states[i] == bidder ? 1 : 0;
    }
    for (int32_t p = 0; p < ProductCount; ++p)
        r.Most += std::min(count[p], bids[p]);
    return r;
}

int64_t TotalRent(const TFixedSettings& s, const std::vector<int32_t>& states, const std::vector<int32_t>& distances)
{
    int64_t total = 0;
    for (size_t i = 0; i < states.size(); ++i)
        total += RentOf(s, states[i], distances[i]);
    return total;
}

// Beyond the sliders' ranges: A earns 0 at every distance (no margin, no transport cost),
// B's rent grows with the distance (negative yield), C earns 0 at the market and loses
// beyond.
TFixedSettings OddSettings()
{
    TFixedSettings s;
    s.Params = {{
        {{3, -2, 4}}, // yield
        {{5, 1, 6}},  // cost
        {{5, 10, 6}}, // price
        {{0, 4, 3}},  // transport
    }};
    return s;
}

struct TBruteCase {
    const char* What;
    TFixedSettings (*Settings)();
    int32_t LowDistance;
    int32_t HighDistance;
};

TFixedSettings StartUp()
{
    return TFixedSettings{};
}

class BruteForceTest : public ::testing::TestWithParam<TBruteCase> {};

// Small grids with every arrangement of their products tried: the optimum is the best of
// them, random their mean, and each figure the one recounted plot by plot. Then the best
// arrangement has efficiency 1, and one that gives each product its bidder's plots as far
// as its count allows has rings 1.
TEST_P(BruteForceTest, FiguresAgreeWithEveryArrangementTried)
{
    const TBruteCase& c = GetParam();
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int32_t> plotCount(1, 8);
    std::uniform_int_distribution<int32_t> kind(0, 3);
    std::uniform_int_distribution<int32_t> distance(c.LowDistance, c.HighDistance);
    for (int trial = 0; trial < 200; ++trial) {
        THandGrid g;
        g.settings = c.Settings();
        std::vector<int32_t> states(static_cast<size_t>(plotCount(random)));
        std::vector<int32_t> distances(states.size());
        for (size_t i = 0; i < states.size(); ++i) {
            const int32_t k = kind(random);
            states[i] = k == 3 ? NoCrop : k;
            distances[i] = distance(random);
        }
        g.Lay(states, distances);
        SCOPED_TRACE(::testing::Message() << c.What << ", trial " << trial);
        const TLandscapeFigures f = g.Measure();

        std::vector<int32_t> arrangement = states;
        std::sort(arrangement.begin(), arrangement.end());
        int64_t best = INT64_MIN;
        std::vector<int32_t> bestArrangement;
        int64_t sum = 0;
        int64_t arrangements = 0;
        do {
            const int64_t rent = TotalRent(g.settings, arrangement, distances);
            if (rent > best) {
                best = rent;
                bestArrangement = arrangement;
            }
            sum += rent;
            ++arrangements;
        } while (std::next_permutation(arrangement.begin(), arrangement.end()));

        EXPECT_EQ(f.Rent, TotalRent(g.settings, states, distances));
        EXPECT_EQ(f.Optimum, best);
        ASSERT_TRUE(f.Random);
        EXPECT_EQ(f.Random->Num * arrangements, sum * f.Random->Den);
        int64_t positive = 0;
        for (size_t i = 0; i < states.size(); ++i)
            positive += states[i] != NoCrop && RentOf(g.settings, states[i], distances[i]) > 0 ? 1 : 0;
        EXPECT_EQ(f.Positive, positive);
        const TRingsCount rings = CountRings(g.settings, states, distances);
        if (rings.Most > 0) {
            ASSERT_TRUE(f.Rings);
            EXPECT_EQ(f.Rings->Num * rings.Most, rings.Held * f.Rings->Den);
        } else {
            EXPECT_FALSE(f.Rings);
        }

        const bool allEqual = best * arrangements == sum;
        g.SetStates(bestArrangement);
        const TLandscapeFigures optimal = g.Measure();
        if (allEqual) {
            EXPECT_FALSE(optimal.Efficiency);
        } else {
            EXPECT_EQ(optimal.Efficiency, (TFraction{1, 1}));
        }

        // Each product on its bidder's plots while its count lasts, the rest anywhere.
        std::vector<int64_t> left(4, 0);
        for (const int32_t s : states)
            ++left[s == NoCrop ? 3 : s];
        std::vector<int32_t> ringed(states.size(), -1);
        for (size_t i = 0; i < states.size(); ++i) {
            int32_t bidder = 0;
            for (int32_t p = 1; p < ProductCount; ++p)
                if (RentOf(g.settings, p, distances[i]) > RentOf(g.settings, bidder, distances[i]))
                    bidder = p;
            if (left[bidder] > 0) {
                ringed[i] = bidder;
                --left[bidder];
            }
        }
        for (int32_t& s : ringed) {
            if (s >= 0)
                continue;
            const auto k = static_cast<int32_t>(std::find_if(left.begin(), left.end(), [](int64_t n) { return n > 0; }) -
                                                left.begin());
            --left[static_cast<size_t>(k)];
            s = k == 3 ? NoCrop : k;
        }
        g.SetStates(ringed);
        const TLandscapeFigures ringedFigures = g.Measure();
        if (CountRings(g.settings, ringed, distances).Most > 0) {
            EXPECT_EQ(ringedFigures.Rings, (TFraction{1, 1}));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Statistics, BruteForceTest,
                         ::testing::Values(TBruteCase{"hand parameters, many ties in distance", HandSettings, 0, 4},
                                           TBruteCase{"start-up parameters, within the rings", StartUp, 0, 160},
                                           TBruteCase{"start-up parameters, across the counted limit", StartUp,
                                                      TLandscapeStatistics::CountedDistances - 4,
                                                      TLandscapeStatistics::CountedDistances + 4},
                                           TBruteCase{"hand parameters, far markets", HandSettings, 0, 1000000},
                                           TBruteCase{"odd parameters", OddSettings, 0, 12}),
                         [](const ::testing::TestParamInfo<TBruteCase>& info) { return std::to_string(info.index); });

class StartTest : public SeededTest {
protected:
    void SetUp() override
    {
        SeededTest::SetUp();
        s.Build();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            statistics.BeforeFrame(s.world);
            RunFrame(s.world, s.settings, s.scratch, s.backBuffer, s.display);
            statistics.AfterFrame(s.world, s.settings, ++frame, &s.scratch.Exchange);
        }
    }

    StartUpWorld s;
    TLandscapeStatistics statistics;
    int64_t frame = 0;
};

// The states the exchange keeps for the swaps are those BeforeFrame reads off the cells.
TEST_F(StartTest, SwapsFromTheExchangeAreThoseFromBeforeFrame)
{
    TLandscapeStatistics fromCells;
    s.scratch.Exchange.KeepStatesBefore = true;
    for (int i = 1; i <= 5; ++i) {
        fromCells.BeforeFrame(s.world);
        RunFrame(s.world, s.settings, s.scratch, s.backBuffer, s.display);
        const TLandscapeFigures& kept = statistics.AfterFrame(s.world, s.settings, i, &s.scratch.Exchange);
        const TLandscapeFigures& read = fromCells.AfterFrame(s.world, s.settings, i);
        ASSERT_TRUE(kept.Swaps && read.Swaps) << "frame " << i;
        EXPECT_EQ(*kept.Swaps, *read.Swaps) << "frame " << i;
        EXPECT_GT(*kept.Swaps, 0) << "frame " << i;
        EXPECT_EQ(StatsLine(kept), StatsLine(read)) << "frame " << i;
    }
}

TEST_F(StartTest, AfterThreeHundredFramesTheRingsStand)
{
    Frames(300);
    const std::string begins = "frame 300 a 845 b 877 c 895 empty 848 swaps 0";
    EXPECT_EQ(StatsLine(statistics.Figures()).substr(0, begins.size()), begins);
}

// At the start-up parameters no rent wraps at the grid's distances, so the cells' own
// rents are exact, and the rules' formula gives the same again.
TEST_F(StartTest, FiguresAreThoseRecountedFromTheCells)
{
    Frames(40);
    std::vector<int32_t> before;
    for (const TCell& cell : s.world.Cells)
        before.push_back(cell.State);
    Frames(1);
    const TLandscapeFigures& f = statistics.Figures();

    int64_t fromCells = 0;
    int64_t fromRules = 0;
    int64_t positive = 0;
    int64_t swaps = 0;
    int64_t distanceOfA = 0;
    for (size_t i = 0; i < s.world.Cells.size(); ++i) {
        const TCell& cell = s.world.Cells[i];
        if (cell.State != NoCrop)
            fromCells += cell.CalcRente(cell.State, cell.Distance);
        const int64_t rent = RentOf(s.settings, cell.State, cell.Distance);
        fromRules += rent;
        positive += rent > 0 ? 1 : 0;
        swaps += cell.State != before[i] ? 1 : 0;
        distanceOfA += cell.State == A ? cell.Distance : 0;
    }
    EXPECT_EQ(f.Frame, 41);
    EXPECT_EQ(f.Rent, fromRules);
    EXPECT_EQ(f.Rent, fromCells);
    EXPECT_EQ(f.Positive, positive);
    EXPECT_EQ(f.Swaps, swaps);
    EXPECT_GT(swaps, 0);
    EXPECT_EQ(f.MeanDistance[A], (TFraction{distanceOfA / std::gcd(distanceOfA, int64_t{845}),
                                            845 / std::gcd(distanceOfA, int64_t{845})}));
    EXPECT_LE(*f.Rent, *f.Optimum);
}

struct TFormatCase {
    TStatValue Value;
    int Decimals;
    const char* Text;
};

class FormatTest : public ::testing::TestWithParam<TFormatCase> {};

// Ratios round half away from zero from their exact value, and a zero shows no sign.
TEST_P(FormatTest, PrintsTheValueAsItsRowSays)
{
    EXPECT_EQ(FormatStatValue(GetParam().Value, GetParam().Decimals), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Statistics, FormatTest,
                         ::testing::Values(TFormatCase{std::monostate{}, 6, "-"},
                                           TFormatCase{int64_t{0}, 0, "0"},
                                           TFormatCase{int64_t{-2490010000}, 0, "-2490010000"},
                                           TFormatCase{INT64_MIN, 0, "-9223372036854775808"},
                                           TFormatCase{int64_t{845}, 6, "845"},
                                           TFormatCase{TFraction{1, 8}, 2, "0.13"},
                                           TFormatCase{TFraction{-1, 8}, 2, "-0.13"},
                                           TFormatCase{TFraction{1, 3}, 6, "0.333333"},
                                           TFormatCase{TFraction{-2, 3}, 6, "-0.666667"},
                                           TFormatCase{TFraction{5, 2}, 0, "3"},
                                           TFormatCase{TFraction{-5, 2}, 0, "-3"},
                                           TFormatCase{TFraction{-1, 3}, 0, "0"},
                                           TFormatCase{TFraction{-1, 1000}, 2, "0.00"},
                                           TFormatCase{TFraction{1, 1}, 6, "1.000000"},
                                           TFormatCase{TFraction{100001, 1000000}, 2, "0.10"},
                                           TFormatCase{TFraction{INT64_MAX, 1}, 6, "9223372036854775807.000000"}));

TEST(Statistics, SeriesHeaderNamesTheReportersInOrder)
{
    std::string header;
    AppendSeriesHeader(header);
    EXPECT_EQ(header, "frame,a,b,c,empty,swaps,rent,positive,rings,optimum,random,efficiency,dist_a,dist_b,dist_c");
}

} // namespace
