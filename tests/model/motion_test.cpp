#include "model_test_support.h"

#include "bit_cast.h"
#include "motion.h"

#include <ostream>
#include <string>

namespace {

// A speed after the kick k, as Jitter(1.0001) computes it.
double Kicked(double speed, int32_t k)
{
    return static_cast<double>((static_cast<long double>(k) + speed) * static_cast<long double>(1.0001));
}

class MotionTest : public SeededTest {
protected:
    void SetUp() override
    {
        SeededTest::SetUp();
        SizeWorld(world, 8, 11, 769, 450); // wrap band 3 … 764 × 6 … 445
    }

    TAgent& AddAt(int32_t x, int32_t y, double speedX, double speedY)
    {
        world.MarktList.push_back(std::make_unique<TAgent>());
        TAgent& m = *world.MarktList.back();
        m.X = x;
        m.Y = y;
        m.Radius = 3;
        m.SpeedX = speedX;
        m.SpeedY = speedY;
        return m;
    }

    TWorld world;
};

struct MouseCase {
    const char* name;
    int32_t mouseX, mouseY, radius, sign;
    double speedX, speedY; // before the kick
};

void PrintTo(const MouseCase& c, std::ostream* os)
{
    *os << c.name;
}

class MouseTest : public MotionTest, public ::testing::WithParamInterface<MouseCase> {};

// The market at (400, 300) comes with speeds (0.25, −0.25), which the mouse replaces
// with a tenth of the offset from it, rounded half to even.
TEST_P(MouseTest, SpeedFromTheMouseThenKickThenMove)
{
    const MouseCase& c = GetParam();
    world.MouseX = c.mouseX;
    world.MouseY = c.mouseY;
    world.MouseRadius = c.radius;
    world.RepelSign = c.sign;
    TAgent& m = AddAt(400, 300, 0.25, -0.25);
    const uint32_t seed = world.Rand.Seed;

    MoveMarkets(world);
    const std::vector<int32_t> k = DrawsFrom(seed, 3, 2);
    const double speedX = Kicked(c.speedX, k[0] - 1);
    const double speedY = Kicked(c.speedY, k[1] - 1);
    EXPECT_EQ(m.SpeedX, speedX);
    EXPECT_EQ(m.SpeedY, speedY);
    EXPECT_EQ(m.X, 400 + Round(speedX));
    EXPECT_EQ(m.Y, 300 + Round(speedY));
    EXPECT_EQ(world.Rand.Seed, SeedAfter(seed, 2));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MouseTest,
    ::testing::Values(MouseCase{"Pushed", 390, 300, 60, +1, 1, 0},
                      MouseCase{"MinusHalfToZero", 405, 300, 60, +1, 0, 0},
                      MouseCase{"OneAndAHalfToTwo", 385, 300, 16, +1, 2, 0},
                      MouseCase{"OnTheRadiusIgnored", 384, 300, 16, +1, 0.25, -0.25},
                      MouseCase{"Pulled", 390, 300, 60, -1, -1, 0},
                      MouseCase{"Diagonal", 375, 325, 60, +1, 2, -2},
                      MouseCase{"ThreeAndAHalfToFour", 365, 300, 60, +1, 4, 0},
                      MouseCase{"MinusFourAndAHalfToMinusFour", 445, 300, 60, +1, -4, 0},
                      MouseCase{"OnTheMarket", 400, 300, 60, +1, 0, 0},
                      MouseCase{"RadiusZeroNeverActs", 400, 300, 0, +1, 0.25, -0.25}),
    [](const auto& info) { return std::string(info.param.name); });

struct WrapCase {
    int32_t x, y;
    double speedX;
    int32_t wrappedX, wrappedY; // before the move
};

void PrintTo(const WrapCase& c, std::ostream* os)
{
    *os << "market at " << c.x << "," << c.y << " with speed " << c.speedX;
}

class WrapTest : public MotionTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapTest, WrapsThePositionBeforeTheMove)
{
    const WrapCase& c = GetParam();
    TAgent& m = AddAt(c.x, c.y, c.speedX, 0);
    const uint32_t seed = world.Rand.Seed;

    MoveMarkets(world);
    const std::vector<int32_t> k = DrawsFrom(seed, 3, 2);
    EXPECT_EQ(m.X, c.wrappedX + Round(Kicked(c.speedX, k[0] - 1)));
    EXPECT_EQ(m.Y, c.wrappedY + Round(Kicked(0, k[1] - 1)));
}

INSTANTIATE_TEST_SUITE_P(Cases, WrapTest,
                         ::testing::Values(WrapCase{2, 300, 0, 764, 300}, WrapCase{765, 300, 0, 3, 300},
                                           WrapCase{-50, 300, 0, 764, 300}, WrapCase{3, 300, 0, 3, 300},
                                           WrapCase{764, 300, 0, 764, 300}, WrapCase{400, 5, 0, 400, 445},
                                           WrapCase{400, 446, 0, 400, 6}, WrapCase{400, 6, 0, 400, 6},
                                           WrapCase{400, 445, 0, 400, 445}, WrapCase{2, 5, 0, 764, 445},
                                           // Moves past the band and stays there until the next step.
                                           WrapCase{764, 300, 1, 764, 300}, WrapCase{3, 300, -1, 3, 300}));

TEST_F(MotionTest, EachMarketTakesTwoDrawsInListOrder)
{
    for (int32_t i = 0; i < 3; ++i)
        AddAt(100 + 100 * i, 200, 0, 0);
    const uint32_t seed = world.Rand.Seed;

    MoveMarkets(world);
    const std::vector<int32_t> k = DrawsFrom(seed, 3, 6);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(world.MarktList[i]->SpeedX, Kicked(0, k[2 * i] - 1)) << "market " << i;
        EXPECT_EQ(world.MarktList[i]->SpeedY, Kicked(0, k[2 * i + 1] - 1)) << "market " << i;
    }
    EXPECT_EQ(world.Rand.Seed, SeedAfter(seed, 6));
}

// The moving mouse reaches only the markets within its radius.
TEST_F(MotionTest, MouseActsPerMarket)
{
    world.MouseX = 390;
    world.MouseY = 300;
    world.MouseRadius = 60;
    TAgent& near = AddAt(400, 300, 0, 0);
    TAgent& far = AddAt(600, 300, 0, 0);
    const uint32_t seed = world.Rand.Seed;

    MoveMarkets(world);
    const std::vector<int32_t> k = DrawsFrom(seed, 3, 4);
    EXPECT_EQ(near.SpeedX, Kicked(1, k[0] - 1));
    EXPECT_EQ(far.SpeedX, Kicked(0, k[2] - 1));
}

// A runaway speed saturates in Round; the move keeps the low word of INT64_MAX, −1.
TEST_F(MotionTest, RunawaySpeedStaysDefined)
{
    TAgent& m = AddAt(400, 300, 1e300, -1e300);
    MoveMarkets(world);
    EXPECT_EQ(m.X, 399);
    EXPECT_EQ(m.Y, 300);
}

// Three markets kicked for 3000 steps, out of the mouse's reach, and their speeds to the last
// bit after 1000 steps and after 3000. The bits were computed on x86-64 by a separate program
// of a few lines that draws as Random(3) does from seed 0 and forms each kick's sum and
// product in the 80-bit long double itself, storing a double after each. The same program in
// double arithmetic parts from them after two steps, in quadruple precision after 823.
TEST_F(MotionTest, SpeedsAreTheExtendedFormatsToTheLastBit)
{
    AddAt(400, 300, 0.25, -0.25);
    AddAt(100, 100, -3, 7.5);
    AddAt(700, 50, 0, 1);
    world.MouseRadius = 0;
    const uint64_t expected[][3][2] = {
        {{0x403f3921e5beb427, 0xc024f02220324a7e},  // 31.223173483904386, -10.46901035894302
         {0x40432f4da0083d4a, 0xbfff7816a184eaec},  // 38.369556430838728, -1.9668184575409056
         {0xc03783af43df21f4, 0xc038ae12f18c7442}}, // -23.514393083549251, -24.679976555624542
        {{0x4038cc069ac36af5, 0xc0389e638e1c3a2d},  // 24.796975777348923, -24.618706590548914
         {0x3f9a9df236b89519, 0xc049459068e37979},  // 0.025993141736894907, -50.543469534942183
         {0xc02bc5d09fe88bc2, 0xc0305359e996cca5}}, // -13.886357304703669, -16.325590705219515
    };
    const int32_t after[] = {1000, 3000};
    int32_t steps = 0;
    for (size_t check = 0; check < 2; ++check) {
        for (; steps < after[check]; ++steps)
            MoveMarkets(world);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(BitCast<uint64_t>(world.MarktList[i]->SpeedX), expected[check][i][0])
                << "market " << i << " after " << steps << " steps: " << world.MarktList[i]->SpeedX;
            EXPECT_EQ(BitCast<uint64_t>(world.MarktList[i]->SpeedY), expected[check][i][1])
                << "market " << i << " after " << steps << " steps: " << world.MarktList[i]->SpeedY;
        }
    }
    EXPECT_EQ(world.Rand.Seed, 1965198768u);
}

} // namespace
