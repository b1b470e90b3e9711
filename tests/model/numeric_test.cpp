#include "model_test_support.h"

#include "numeric.h"

#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <vector>

namespace {

using RandomTest = SeededTest;

TEST_F(RandomTest, FirstDrawsFromTheStartSeed)
{
    for (const int32_t expected : {0, 3, 86, 20, 27})
        EXPECT_EQ(Rand.Random(100), expected);

    Rand.Seed = 0;
    for (const int32_t expected : {0, 0, 2})
        EXPECT_EQ(Rand.Random(3), expected);
}

TEST_F(RandomTest, DrawsAfterTheStartUpGrid)
{
    for (int i = 0; i < 3465; ++i)
        Rand.Random(100);
    EXPECT_EQ(Rand.Random(3), 2);
    EXPECT_EQ(Rand.Random(3), 1);
}

TEST_F(RandomTest, SeedStepWrapsAt32Bits)
{
    Rand.Random(7);
    EXPECT_EQ(Rand.Seed, 1u);
    Rand.Random(7);
    EXPECT_EQ(Rand.Seed, 134775814u);

    Rand.Seed = 0xFFFFFFFFu;
    Rand.Random(7);
    EXPECT_EQ(Rand.Seed, 4160191484u);
}

// The high word of seed × n, not seed mod n: the two differ on the second draw.
TEST_F(RandomTest, ResultIsTheHighWordOfSeedTimesN)
{
    EXPECT_EQ(Rand.Random(2147483647), 0);
    EXPECT_EQ(Rand.Random(2147483647), 67387906);
    EXPECT_EQ(Rand.Random(2147483647), 1849087502);
}

TEST_F(RandomTest, StaysBelowN)
{
    for (const int32_t n : {2, 3, 40, 100, 1000}) {
        for (int i = 0; i < 2000; ++i) {
            const int32_t r = Rand.Random(n);
            ASSERT_GE(r, 0) << "n " << n;
            ASSERT_LT(r, n) << "n " << n;
        }
    }
}

TEST_F(RandomTest, RandomOneIsZeroAndStillAdvances)
{
    EXPECT_EQ(Rand.Random(1), 0);
    EXPECT_EQ(Rand.Random(1), 0);
    EXPECT_EQ(Rand.Random(100), 86); // the third value from seed 0
}

// A run of draws taken at once is the same draws one by one, and leaves the same seed.
template <size_t Count>
void ExpectRunIsOneByOne(uint32_t seed, int32_t n)
{
    const std::vector<int32_t> expected = DrawsFrom(seed, n, Count);
    TRandom rand{seed};
    int32_t draws[Count];
    rand.RandomRun(n, draws);
    for (size_t k = 0; k < Count; ++k)
        EXPECT_EQ(draws[k], expected[k]) << "seed " << seed << ", n " << n << ", draw " << k << " of " << Count;
    EXPECT_EQ(rand.Seed, SeedAfter(seed, Count)) << "seed " << seed << ", n " << n;
}

TEST_F(RandomTest, RunOfDrawsIsTheDrawsOneByOne)
{
    for (const uint32_t seed : {0u, 1u, 134775813u, 0x80000000u, 0xFFFFFFFFu, 1506002999u}) {
        for (const int32_t n : {1, 3, 40, 200, 2147483647, -1, -2147483647 - 1}) {
            ExpectRunIsOneByOne<1>(seed, n);
            ExpectRunIsOneByOne<5>(seed, n);
            ExpectRunIsOneByOne<12>(seed, n);
        }
    }
}

struct RoundCase {
    long double x;
    int64_t expected;
};

void PrintTo(const RoundCase& c, std::ostream* os)
{
    *os << "Round(" << static_cast<double>(c.x) << ") = " << c.expected;
}

class RoundTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundTest, NearestTiesToEven)
{
    EXPECT_EQ(Round(GetParam().x), GetParam().expected);
    // A double is rounded in its own arithmetic, to the same.
    const auto asDouble = static_cast<double>(GetParam().x);
    if (static_cast<long double>(asDouble) == GetParam().x) {
        EXPECT_EQ(Round(asDouble), GetParam().expected);
    }
}

constexpr long double two63 = 9223372036854775808.0L;
constexpr long double infinity = std::numeric_limits<long double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, RoundTest,
    ::testing::Values(RoundCase{0.5L, 0}, RoundCase{1.5L, 2}, RoundCase{2.5L, 2}, RoundCase{-0.5L, 0},
                      RoundCase{-1.5L, -2}, RoundCase{-2.5L, -2}, RoundCase{76.9L, 77}, RoundCase{7.5L, 8},
                      RoundCase{3.5L, 4}, RoundCase{0.49999999999999994L, 0}, RoundCase{-0.0L, 0},
                      RoundCase{-7.6L, -8}, RoundCase{4503599627370495.5L, 4503599627370496},
                      RoundCase{-4503599627370494.5L, -4503599627370494},
                      // Needs the extended argument: 2^53 + 1 is no double.
                      RoundCase{9007199254740993.0L, 9007199254740993},
                      // Saturation at the ends of the signed 64-bit range.
                      RoundCase{two63 - 1, INT64_MAX}, RoundCase{two63, INT64_MAX},
                      // The doubles nearest to the ends, inside and beyond.
                      RoundCase{two63 - 1024, INT64_MAX - 1023}, RoundCase{-two63 - 2048, INT64_MIN},
                      RoundCase{1e30L, INT64_MAX}, RoundCase{infinity, INT64_MAX},
                      RoundCase{-two63, INT64_MIN}, RoundCase{-1e30L, INT64_MIN},
                      RoundCase{-infinity, INT64_MIN}));

TEST(RoundNaN, GivesZero)
{
    EXPECT_EQ(Round(std::numeric_limits<long double>::quiet_NaN()), 0);
    EXPECT_EQ(Round(std::numeric_limits<double>::quiet_NaN()), 0);
}

struct DistCase {
    int32_t x1, y1, x2, y2;
    int32_t expected;
};

void PrintTo(const DistCase& c, std::ostream* os)
{
    *os << "Dist(" << c.x1 << ", " << c.y1 << ", " << c.x2 << ", " << c.y2 << ") = " << c.expected;
}

class DistTest : public ::testing::TestWithParam<DistCase> {};

TEST_P(DistTest, RoundedEuclideanBothWays)
{
    const DistCase& c = GetParam();
    EXPECT_EQ(Dist(c.x1, c.y1, c.x2, c.y2), c.expected);
    EXPECT_EQ(Dist(c.x2, c.y2, c.x1, c.y1), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DistTest,
    ::testing::Values(DistCase{0, 0, 3, 4, 5}, DistCase{0, 0, 1, 1, 1}, DistCase{0, 0, 1, 2, 2},
                      DistCase{5, 5, 5, 5, 0}, DistCase{400, 300, 5, 5, 493}, DistCase{10, 20, 7, 16, 5},
                      DistCase{0, 0, 3, 3, 4}, DistCase{-3, 0, 4, 0, 7},
                      // The differences wrap at 32 bits: the two ends of the range are neighbours.
                      DistCase{INT32_MIN, 0, INT32_MAX, 0, 1}, DistCase{0, INT32_MAX, 0, INT32_MIN, 1},
                      // sqrt(k² + k) for odd k = 1600080001 lies just below k + 0.5; rounded
                      // to a double it is the tie, and the tie goes to the even k + 1.
                      DistCase{0, 0, 1600080001, 40001, 1600080002}));

// DistBelow is Dist's answer compared: near the origin for every difference and every limit
// around it, and at the edge of the small squares, where the wrapped ends and the long roots
// begin.
TEST(DistBelow, IsDistComparedWithTheLimit)
{
    auto expectSame = [](int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t limit) {
        ASSERT_EQ(DistBelow(x1, y1, x2, y2, limit), Dist(x1, y1, x2, y2) < limit)
            << "(" << x1 << ", " << y1 << ") to (" << x2 << ", " << y2 << ") below " << limit;
    };
    for (int32_t dx = -60; dx <= 60; ++dx)
        for (int32_t dy = -60; dy <= 60; ++dy)
            for (const int32_t limit : {INT32_MIN, -1, 0, 1, 2, 3, 40, 60, 61, 85, 86, INT32_MAX})
                expectSame(400, 300, 400 + dx, 300 + dy, limit);
    for (int32_t dx = -60; dx <= 60; ++dx)
        for (int32_t limit = 0; limit <= 87; ++limit)
            expectSame(0, 0, dx, 61, limit);
    // Squares just below and above 2^44, (2^22)² exactly, and ones that wrap Dist negative.
    const int32_t side = 1 << 22;
    const int32_t far[][4] = {{0, 0, side - 1, 0},         {0, 0, side, 0},          {0, 0, side, 1},
                              {0, 0, 2965821, 2965821},    {0, 0, 2965820, 2965821}, {INT32_MIN, 0, INT32_MAX, 0},
                              {0, 0, INT32_MIN, INT32_MIN}, {-5, 7, 2000000000, -2000000000}};
    for (const auto& f : far) {
        const int32_t d = Dist(f[0], f[1], f[2], f[3]);
        for (const int32_t limit : {WrapSub(d, 1), d, WrapAdd(d, 1), INT32_MIN, 0, INT32_MAX})
            expectSame(f[0], f[1], f[2], f[3], limit);
    }
}

// What Dist computed for every square before its small squares took RoundedRoot.
int32_t DistInExtendedPrecision(uint64_t s)
{
    const double d = static_cast<double>(std::sqrt(static_cast<long double>(s)));
    return Low32(Round(d));
}

TEST(RoundedRoot, IsDistAtEveryRoundingBoundary)
{
    std::vector<uint64_t> ks = {0, 1, 2, 3, 1000, 46340, 46341};
    for (uint64_t k = 1u << 21; k < (1u << 21) + 2000; ++k)
        ks.push_back(k);
    for (uint64_t k = (uint64_t{1} << 22) - 2000; k < (uint64_t{1} << 22); ++k)
        ks.push_back(k);
    for (const uint64_t k : ks) {
        for (const uint64_t s : {k * k, k * (k + 1), k * (k + 1) + 1, k * k + 1, k == 0 ? 0 : k * k - 1}) {
            if (s >= SmallSquareLimit)
                continue;
            ASSERT_EQ(RoundedRoot(s), DistInExtendedPrecision(s)) << "s = " << s;
        }
    }
    std::mt19937_64 random(5);
    for (int i = 0; i < 200000; ++i) {
        const uint64_t s = random() % SmallSquareLimit;
        ASSERT_EQ(RoundedRoot(s), DistInExtendedPrecision(s)) << "s = " << s;
    }
}

TEST(RoundedRoot, DistAgreesWithTheExtendedFormulaAcrossTheLimit)
{
    std::mt19937 random(9);
    const int32_t reach = 1 << 22;
    for (int i = 0; i < 100000; ++i) {
        const int32_t dx = Uniform(random, -reach, reach);
        const int32_t dy = Uniform(random, -reach, reach);
        const auto s = static_cast<uint64_t>(int64_t{dx} * dx + int64_t{dy} * dy);
        ASSERT_EQ(Dist(dx, dy, 0, 0), DistInExtendedPrecision(s)) << dx << ", " << dy;
    }
}

} // namespace
