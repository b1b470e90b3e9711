#include "extended.h"

#include "bit_cast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>

namespace {

struct SumTimesCase {
    const char* name;
    double a, b, c;
    double expected;
};

void PrintTo(const SumTimesCase& c, std::ostream* os)
{
    *os << c.name;
}

class SumTimesTest : public ::testing::TestWithParam<SumTimesCase> {};

// Worked out by hand from the rule: the sum to 64 bits, the product to 64 bits, then to 53.
TEST_P(SumTimesTest, RoundsToSixtyFourBitsThenToADouble)
{
    const SumTimesCase& c = GetParam();
    EXPECT_EQ(BitCast<uint64_t>(ExtendedSumTimes(c.a, c.b, c.c)), BitCast<uint64_t>(c.expected))
        << ExtendedSumTimes(c.a, c.b, c.c) << " instead of " << c.expected;
    EXPECT_EQ(BitCast<uint64_t>(Emulated::SumTimes(c.a, c.b, c.c)), BitCast<uint64_t>(c.expected));
}

const double p52 = std::ldexp(1.0, -52);
const double p53 = std::ldexp(1.0, -53);
const double p64 = std::ldexp(1.0, -64);
const double p70 = std::ldexp(1.0, -70);

INSTANTIATE_TEST_SUITE_P(
    Cases, SumTimesTest,
    ::testing::Values(
        // 1 + 2^-53 + 2^-70 is 1 + 2^-53 in 64 bits, which ties in 53 and goes to the even 1; a
        // double sum would give 1 + 2^-52, as would any format of more than 70 bits.
        SumTimesCase{"TwiceRoundedSumTiesToEven", 1, p53 + p70, 1, 1},
        SumTimesCase{"TwiceRoundedSumBelowZero", -1, -(p53 + p70), 1, -1},
        // 1 + 3·2^-53 ties in 53 bits and goes up to the even 1 + 2^-51.
        SumTimesCase{"TieInFiftyThreeGoesToEven", 1, 3 * p53, 1, 1 + 4 * p53},
        // 1 + 2^-64 ties in 64 bits and goes to the even 1.
        SumTimesCase{"TieInSixtyFourGoesToEven", 1, p64, 1, 1},
        // (1 + 2^-53)(1 + 2^-52) = 1 + 3·2^-53 + 2^-105: 1 + 3·2^-53 in 64 bits, a tie in 53.
        SumTimesCase{"TwiceRoundedProduct", 1, p53, 1 + p52, 1 + 4 * p53},
        SumTimesCase{"OppositeOnesGivePlusZero", -1, 1, 1.0001, 0.0},
        SumTimesCase{"MinusZeroStaysMinusZero", -0.0, -0.0, 1.0001, -0.0},
        SumTimesCase{"ZeroTimesNegative", 0, 0, -1.0001, -0.0},
        SumTimesCase{"BeyondTheDoublesIsInfinity", 1, 1.7976931348623157e308, 2, INFINITY},
        SumTimesCase{"InfinityStays", 1, -INFINITY, 1.0001, -INFINITY},
        // The smallest subnormal halved is a tie between 0 and it: to the even 0.
        SumTimesCase{"SubnormalTieGoesToZero", 0, 4.9406564584124654e-324, 0.5, 0.0},
        SumTimesCase{"SubnormalAboveTheTie", 0, 4.9406564584124654e-324, 0.75, 4.9406564584124654e-324}));

// Where long double is the extended format, its own arithmetic is the reference, here over
// sums that cancel, that lose the smaller operand whole or in part, and factors near 1
// and far from it.
TEST(EmulatedExtended, SumTimesIsTheNativeFormatBitForBit)
{
    if constexpr (!NativeExtended)
        GTEST_SKIP() << "long double is not the extended format here";
    std::mt19937_64 random(20261217);
    const auto anyDouble = [&](int lowExp, int highExp) {
        const int e = std::uniform_int_distribution<int>(lowExp, highExp)(random);
        const double m = std::uniform_real_distribution<double>(1, 2)(random);
        return (random() & 1 ? -1 : 1) * std::ldexp(m, e);
    };
    const double kicks[] = {-1, 0, 1};
    for (int i = 0; i < 200000; ++i) {
        const double a = i % 4 == 0 ? anyDouble(-1074, 1000) : kicks[random() % 3];
        const double b = i % 8 == 1 ? a * -(1 + anyDouble(-60, -40)) : anyDouble(-130, 70);
        const double c = i % 2 == 0 ? 1.0001 : i % 6 == 1 ? anyDouble(-600, 600) : 1 + anyDouble(-60, -1);
        const auto native = static_cast<double>((static_cast<long double>(a) + b) * c);
        ASSERT_EQ(BitCast<uint64_t>(Emulated::SumTimes(a, b, c)), BitCast<uint64_t>(native))
            << std::hexfloat << "(" << a << " + " << b << ") × " << c;
    }
}

TEST(EmulatedExtended, RootIsTheNativeFormatBitForBit)
{
    if constexpr (!NativeExtended)
        GTEST_SKIP() << "long double is not the extended format here";
    const auto expectNative = [](uint64_t s) {
        const auto native = static_cast<double>(std::sqrt(static_cast<long double>(s)));
        ASSERT_EQ(BitCast<uint64_t>(Emulated::Root(s)), BitCast<uint64_t>(native)) << "√" << s;
    };
    for (uint64_t s = 0; s < 5000; ++s)
        expectNative(s);
    std::mt19937_64 random(44);
    for (int i = 0; i < 20000; ++i) {
        const uint64_t s = random() >> (random() % 64);
        expectNative(s);
        // Around squares and the squares of half-integers, where the roundings are closest.
        const uint64_t k = static_cast<uint64_t>(std::sqrt(static_cast<double>(s >> 1)));
        for (const uint64_t near : {k * k - 1, k * k, k * k + 1, k * k + k, k * k + k + 1})
            expectNative(near);
    }
    expectNative(UINT64_MAX);
}

} // namespace
