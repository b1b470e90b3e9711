#include "model_test_support.h"

#include "exchange.h"
#include "motion.h"
#include "paint.h"
#include "reference/exchange_passes.h"

#include <algorithm>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every product earns price − distance, so offers are easy to read off.
void LinearRent(TCell& cell, int32_t price)
{
    for (int32_t p = 0; p < ProductCount; ++p) {
        cell.AnbauErtr[p] = 1;
        cell.ErzeugKost[p] = 0;
        cell.MarktPr[p] = price;
        cell.TranspKost[p] = 1;
    }
}

// A bidder as the painting pass leaves it: the rent of its own product where it stands.
void Bidder(TCell& cell, int32_t state, int32_t distance, int32_t price)
{
    LinearRent(cell, price);
    cell.State = state;
    cell.Distance = distance;
    cell.CalcLagerR();
}

void Plot(TCell& cell, int32_t distance, int32_t maxRente)
{
    LinearRent(cell, 100);
    cell.State = NoCrop;
    cell.Distance = distance;
    cell.MaxRente = maxRente;
}

bool NoListsLeft(const TWorld& world)
{
    for (const TCell& cell : world.Cells)
        if (!cell.OfferCells.empty() || !cell.OfferRents.empty() || !cell.WonCells.empty() || !cell.WonRents.empty())
            return false;
    return true;
}

// 2 × 2: the empty plot P at the market and its neighbours C1 (A) and C2 (B), which stand
// 100 away and earn nothing there, so each offers its price for P. The wide radius carries
// their steps off the grid and the clamp brings two of each back onto P. The far corner Q
// is empty and worth nothing to anyone.
struct ContestCase {
    const char* name;
    int32_t c2Price;
    std::vector<int32_t> offerRents;
    size_t c1Wins, c2Wins;
    int32_t c1State, pState, c2State;
};

void PrintTo(const ContestCase& c, std::ostream* os)
{
    *os << c.name;
}

class ContestTest : public SeededParamTest<ContestCase> {
protected:
    void SetUp() override
    {
        SeededTest::SetUp();
        settings.Radius = 1000;
        MakeGrid(world, 2, 2, settings);
        Plot(P(), 0, 50);
        Bidder(C1(), 0, 100, 100);
        Bidder(C2(), 1, 100, GetParam().c2Price);
        Plot(world.Cell(1, 1), 100, 0);
    }

    TCell& P() { return world.Cell(0, 0); }
    TCell& C1() { return world.Cell(0, 1); }
    TCell& C2() { return world.Cell(1, 0); }

    TFixedSettings settings;
    TWorld world;
};

TEST_P(ContestTest, CollectAwardSwap)
{
    const ContestCase& c = GetParam();

    reference::CollectOffers(world, settings);
    // Empty cells make no offers and take no draws.
    EXPECT_EQ(world.Rand.Seed, SeedAfter(0, 2 * 12));
    const std::vector<TCell*> bidders = {&C1(), &C1(), &C2(), &C2()};
    EXPECT_EQ(P().OfferCells, bidders);
    EXPECT_EQ(P().OfferRents, c.offerRents);
    for (int32_t k = 1; k < 4; ++k)
        EXPECT_TRUE(world.Cells[k].OfferCells.empty()) << "cell " << k;

    reference::AwardOffers(world);
    const int32_t best = std::max(c.offerRents.front(), c.offerRents.back());
    EXPECT_EQ(C1().WonCells, std::vector<TCell*>(c.c1Wins, &P()));
    EXPECT_EQ(C1().WonRents, std::vector<int32_t>(c.c1Wins, best));
    EXPECT_EQ(C2().WonCells, std::vector<TCell*>(c.c2Wins, &P()));
    EXPECT_EQ(C2().WonRents, std::vector<int32_t>(c.c2Wins, best));

    reference::SwapLandUse(world);
    EXPECT_EQ(C1().State, c.c1State);
    EXPECT_EQ(P().State, c.pState);
    EXPECT_EQ(C2().State, c.c2State);
    EXPECT_EQ(world.Cell(1, 1).State, NoCrop);
    EXPECT_TRUE(NoListsLeft(world));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContestTest,
    ::testing::Values(
        // Both win; P changes hands twice, C1 first, so C2 ends up with C1's product.
        ContestCase{"Tie", 100, {100, 100, 100, 100}, 2, 2, NoCrop, 1, 0},
        ContestCase{"FirstBids", 90, {100, 100, 90, 90}, 2, 0, NoCrop, 0, 1},
        ContestCase{"SecondBids", 110, {100, 100, 110, 110}, 0, 2, 0, 1, NoCrop}),
    [](const auto& info) { return std::string(info.param.name); });

// An offer must beat both the bidder's own rent and the plot's rent, strictly.
using CollectOffersTest = SeededTest;

TEST_F(CollectOffersTest, OfferMustBeatBothRentsStrictly)
{
    struct Case {
        int32_t bidderRent, plotRent;
        bool offers;
    };
    // The offer is worth 100; the bidder's own place is worth 0, so it never bids on itself.
    const Case cases[] = {
        {99, 99, true}, {0, 99, true}, {99, 0, true}, {100, 0, false},
        {0, 100, false}, {101, 0, false}, {0, 101, false}, {100, 100, false},
    };
    for (const Case& c : cases) {
        TFixedSettings settings;
        settings.Radius = 1000;
        TWorld world;
        MakeGrid(world, 1, 2, settings);
        TCell& bidder = world.Cell(0, 0);
        TCell& plot = world.Cell(0, 1);
        Bidder(bidder, 0, 100, 100);
        bidder.MaxRente = c.bidderRent;
        Plot(plot, 0, c.plotRent);

        reference::CollectOffers(world, settings);
        size_t sampled = 0;
        for (const TNachbSlot& slot : bidder.Nachb)
            sampled += slot.X == 1 ? 1 : 0;
        ASSERT_GT(sampled, 0u);
        const size_t expected = c.offers ? sampled : 0;
        EXPECT_EQ(plot.OfferCells, std::vector<TCell*>(expected, &bidder)) << c.bidderRent << " / " << c.plotRent;
        EXPECT_EQ(plot.OfferRents, std::vector<int32_t>(expected, 100)) << c.bidderRent << " / " << c.plotRent;
        EXPECT_TRUE(bidder.OfferCells.empty());
    }
}

// 1 × 5: plot P, bidders A, B, C, plot Q.
TEST(AwardOffers, EveryOfferAtTheMaximumWins)
{
    TFixedSettings settings;
    TWorld world;
    MakeGrid(world, 1, 5, settings);
    TCell& p = world.Cell(0, 0);
    TCell& a = world.Cell(0, 1);
    TCell& b = world.Cell(0, 2);
    TCell& c = world.Cell(0, 3);
    TCell& q = world.Cell(0, 4);
    p.OfferCells = {&a, &b, &a, &c};
    p.OfferRents = {5, 7, 7, 3};
    q.OfferCells = {&a};
    q.OfferRents = {4};
    b.OfferCells = {&c};
    b.OfferRents = {-2147483647};

    reference::AwardOffers(world);
    EXPECT_EQ(a.WonCells, (std::vector<TCell*>{&p, &q}));
    EXPECT_EQ(a.WonRents, (std::vector<int32_t>{7, 4}));
    EXPECT_EQ(b.WonCells, std::vector<TCell*>{&p});
    EXPECT_EQ(b.WonRents, std::vector<int32_t>{7});
    EXPECT_EQ(c.WonCells, std::vector<TCell*>{&b});
    EXPECT_EQ(c.WonRents, std::vector<int32_t>{-2147483647});
    EXPECT_TRUE(p.WonCells.empty());
    EXPECT_TRUE(q.WonCells.empty());
}

// 1 × 4: the winner C (A) won P1 (B), P2 (C) and P3 (none).
TEST(SwapLandUse, SwapsWithTheFirstOfTheGreatestWins)
{
    struct Case {
        std::vector<int32_t> rents;
        int32_t swapped; // column
    };
    const Case cases[] = {{{5, 9, 9}, 2}, {{9, 5, 5}, 1}, {{5, 5, 9}, 3}, {{7, 7, 7}, 1}};
    for (const Case& c : cases) {
        TFixedSettings settings;
        TWorld world;
        MakeGrid(world, 1, 4, settings);
        const int32_t states[] = {0, 1, 2, NoCrop};
        for (int32_t k = 0; k < 4; ++k)
            world.Cell(0, k).State = states[k];
        TCell& winner = world.Cell(0, 0);
        winner.WonCells = {&world.Cell(0, 1), &world.Cell(0, 2), &world.Cell(0, 3)};
        winner.WonRents = c.rents;

        reference::SwapLandUse(world);
        int32_t expected[] = {0, 1, 2, NoCrop};
        std::swap(expected[0], expected[c.swapped]);
        for (int32_t k = 0; k < 4; ++k)
            EXPECT_EQ(world.Cell(0, k).State, expected[k]) << "swap with " << c.swapped << ", col " << k;
        EXPECT_TRUE(NoListsLeft(world));
    }
}

// Swaps act on the states as the earlier swaps of the pass left them.
TEST(SwapLandUse, UsesLiveStatesInRowMajorOrder)
{
    TFixedSettings settings;
    TWorld world;
    MakeGrid(world, 1, 3, settings);
    TCell& a = world.Cell(0, 0);
    TCell& b = world.Cell(0, 1);
    TCell& c = world.Cell(0, 2);
    a.State = 0;
    b.State = 1;
    c.State = 2;
    a.WonCells = {&b};
    a.WonRents = {10};
    b.WonCells = {&c};
    b.WonRents = {10};

    reference::SwapLandUse(world);
    EXPECT_EQ(a.State, 1);
    EXPECT_EQ(b.State, 2);
    EXPECT_EQ(c.State, 0);
}

TEST(ClearOffers, EmptiesAllFourLists)
{
    TFixedSettings settings;
    TWorld world;
    MakeGrid(world, 2, 2, settings);
    for (TCell& cell : world.Cells) {
        cell.OfferCells = {&world.Cells[0], &world.Cells[3]};
        cell.OfferRents = {1, 2};
        cell.WonCells = {&world.Cells[1]};
        cell.WonRents = {3};
    }
    reference::ClearOffers(world);
    EXPECT_TRUE(NoListsLeft(world));
}

class ExchangeRoundTest : public SeededTest {
protected:
    StartUpWorld s;

    bool AnyOffer() const
    {
        for (const TCell& cell : s.world.Cells)
            if (!cell.OfferCells.empty())
                return true;
        return false;
    }

    std::vector<int32_t> States() const
    {
        std::vector<int32_t> states;
        for (const TCell& cell : s.world.Cells)
            states.push_back(cell.State);
        return states;
    }

    // Each cell with a product draws twelve times.
    int64_t CropCells() const
    {
        const std::vector<int> counts = s.StateCounts();
        return counts[0] + counts[1] + counts[2];
    }
};

TEST_F(ExchangeRoundTest, StartUpRoundMakesOffers)
{
    s.Build();
    PaintCells(s.world, s.settings, s.scratch.Paint, s.backBuffer);
    const uint32_t seed = s.world.Rand.Seed;
    reference::CollectOffers(s.world, s.settings);
    EXPECT_TRUE(AnyOffer());
    EXPECT_EQ(s.world.Rand.Seed, SeedAfter(seed, 12 * CropCells()));
}

TEST_F(ExchangeRoundTest, RadiusOneChangesNothingButDraws)
{
    s.Build();
    PaintCells(s.world, s.settings, s.scratch.Paint, s.backBuffer);
    const std::vector<int32_t> before = States();
    s.settings.Radius = 1;
    const uint32_t seed = s.world.Rand.Seed;

    reference::CollectOffers(s.world, s.settings);
    EXPECT_FALSE(AnyOffer());
    EXPECT_EQ(s.world.Rand.Seed, SeedAfter(seed, 12 * CropCells()));
    reference::AwardOffers(s.world);
    reference::SwapLandUse(s.world);
    EXPECT_EQ(States(), before);
}

// Without markets every cell is equally far from one, and no product gains by moving.
TEST_F(ExchangeRoundTest, NoMarketsNoOffers)
{
    SizeWorld(s.world, 8, 11, 769, 450);
    CreateCells(s.world, s.settings, s.display);
    PaintCells(s.world, s.settings, s.scratch.Paint, s.backBuffer);
    for (const TCell& cell : s.world.Cells)
        ASSERT_EQ(cell.Distance, std::numeric_limits<int32_t>::max());

    const uint32_t seed = s.world.Rand.Seed;
    reference::CollectOffers(s.world, s.settings);
    EXPECT_FALSE(AnyOffer());
    EXPECT_EQ(s.world.Rand.Seed, SeedAfter(seed, 12 * CropCells()));
}

struct RoundScene {
    const char* name;
    int32_t shares[3];
    int32_t radius;
    std::vector<std::pair<int32_t, int32_t>> markets;
    bool sameProducts; // every product earns alike, so offers of different products tie
    bool lowerRents;   // rents below the painted ones, so that cells also bid on themselves
};

void PrintTo(const RoundScene& s, std::ostream* os)
{
    *os << s.name;
}

class ExchangeLandTest : public SeededParamTest<RoundScene> {
protected:
    void Build(StartUpWorld& s)
    {
        const RoundScene& scene = GetParam();
        for (int p = 0; p < 3; ++p)
            s.settings.Shares[p] = scene.shares[p];
        s.settings.Radius = scene.radius;
        if (scene.sameProducts)
            for (auto& param : s.settings.Params)
                param[1] = param[2] = param[0];
        SizeWorld(s.world, 8, 11, 769, 450);
        CreateCells(s.world, s.settings, s.display);
        for (const auto& [x, y] : scene.markets)
            AddMarkt(s.world, s.display, x, y);
    }

    void Paint(StartUpWorld& s)
    {
        PaintCells(s.world, s.settings, s.scratch.Paint, s.backBuffer);
        if (GetParam().lowerRents)
            for (size_t i = 0; i < s.world.Cells.size(); i += 7)
                if (s.world.Cells[i].State != NoCrop)
                    s.world.Cells[i].MaxRente -= 1000;
    }

    static std::vector<int32_t> States(const TWorld& world)
    {
        std::vector<int32_t> states;
        for (const TCell& cell : world.Cells)
            states.push_back(cell.State);
        return states;
    }
};

// Two identical worlds go through several rounds, markets moving in between: one by the
// passes, the other by ExchangeLand. They must draw and swap alike.
TEST_P(ExchangeLandTest, SameDrawsAndSwapsAsThePasses)
{
    StartUpWorld byPasses;
    StartUpWorld byRound;
    Build(byPasses);
    Build(byRound);

    for (int round = 0; round < 4; ++round) {
        Paint(byPasses);
        reference::CollectOffers(byPasses.world, byPasses.settings);
        reference::AwardOffers(byPasses.world);
        reference::SwapLandUse(byPasses.world);
        MoveMarkets(byPasses.world);

        Paint(byRound);
        ExchangeLand(byRound.world, byRound.settings, byRound.scratch.Exchange);
        MoveMarkets(byRound.world);
        ASSERT_EQ(byRound.world.Rand.Seed, byPasses.world.Rand.Seed) << "round " << round;
        ASSERT_EQ(States(byRound.world), States(byPasses.world)) << "round " << round;
        ASSERT_TRUE(NoListsLeft(byRound.world)) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, ExchangeLandTest,
    ::testing::Values(RoundScene{"StartUp", {25, 25, 25}, 40, {{400, 300}}, false, false},
                      RoundScene{"ThreeMarkets", {25, 25, 25}, 40, {{400, 300}, {100, 80}, {700, 400}}, false, false},
                      RoundScene{"NoEmptyCells", {80, 25, 25}, 40, {{400, 300}, {405, 300}}, false, false},
                      RoundScene{"SmallRadius", {25, 25, 25}, 2, {{400, 300}}, false, false},
                      RoundScene{"WideRadius", {30, 30, 30}, 300, {{200, 100}, {600, 350}}, false, false},
                      RoundScene{"AllTie", {30, 30, 30}, 40, {{400, 300}, {120, 200}}, true, false},
                      RoundScene{"SelfBids", {25, 25, 25}, 40, {{400, 300}, {650, 90}}, false, true},
                      RoundScene{"NoMarkets", {25, 25, 25}, 40, {}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
