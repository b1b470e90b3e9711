// The share sliders: each change throws a new grid, then pulls the two others down when
// the three add up to more than 100, each pull running its own handler at once, nested.
// A grid takes exactly 3465 draws, so the seed counts the grids thrown.

#include "ui_test_support.h"

#include <array>
#include <ostream>

namespace uitest {
namespace {

using Shares3 = std::array<int32_t, 3>; // yellow, green, white

struct CascadeCase {
    const char* Name;
    Shares3 Start;   // set by the test first, through the sliders; builds counted from there
    int Moved;       // 0 yellow, 1 green, 2 white
    int32_t To;
    Shares3 Final;
    int Builds;
};

void PrintTo(const CascadeCase& c, std::ostream* os)
{
    *os << c.Name;
}

const CascadeCase CascadeCases[] = {
    {"Yellow51", {25, 25, 25}, 0, 51, {51, 25, 25}, 1},
    {"Yellow52", {25, 25, 25}, 0, 52, {52, 24, 24}, 3},
    {"Yellow80", {25, 25, 25}, 0, 80, {70, 6, 0}, 9},
    {"White100", {25, 25, 25}, 2, 100, {0, 0, 72}, 11},
    {"Green30", {25, 25, 25}, 1, 30, {25, 30, 25}, 1},
    {"Yellow100", {25, 25, 25}, 0, 100, {80, 0, 0}, 10},
    {"Green100", {25, 25, 25}, 1, 100, {0, 80, 0}, 10},
    {"Yellow20From0_60_40", {0, 60, 40}, 0, 20, {13, 48, 21}, 9},
    {"White10From50_50_0", {50, 50, 0}, 2, 10, {43, 43, 6}, 7},
};

class ShareCascade : public WindowTest, public ::testing::WithParamInterface<CascadeCase> {
protected:
    TSlider* Share(int k) const
    {
        return std::array<TSlider*, 3>{window->SB_AnzGelb, window->SB_AnzGruen, window->SB_AnzWeiss}[size_t(k)];
    }
    Shares3 Positions() const { return {Share(0)->Position(), Share(1)->Position(), Share(2)->Position()}; }
    Shares3 LabelValues() const
    {
        return {Label(QStringLiteral("Lbl_AnzGelb"))->text().toInt(), Label(QStringLiteral("Lbl_AnzGruen"))->text().toInt(),
                Label(QStringLiteral("Lbl_AnzWeiss"))->text().toInt()};
    }

    // Lowers before it raises, so that no step goes above 100 and pulls.
    void SetUpShares(const Shares3& start)
    {
        for (int k = 0; k < 3; ++k)
            if (start[size_t(k)] < Share(k)->Position())
                Share(k)->SetPosition(start[size_t(k)]);
        for (int k = 0; k < 3; ++k)
            if (start[size_t(k)] > Share(k)->Position())
                Share(k)->SetPosition(start[size_t(k)]);
    }
};

TEST_P(ShareCascade, EndsAtTheExpectedSharesAfterTheExpectedBuilds)
{
    const CascadeCase& c = GetParam();
    SetUpShares(c.Start);
    ASSERT_EQ(Positions(), c.Start);
    const uint32_t seed = World().Rand.Seed;

    Share(c.Moved)->SetPosition(c.To);

    EXPECT_EQ(Positions(), c.Final);
    EXPECT_EQ(LabelValues(), c.Final) << "the labels show the final positions";
    EXPECT_EQ(Text("Lbl_AnzGelb"), std::to_string(c.Final[0]));
    EXPECT_EQ(Text("Lbl_AnzGruen"), std::to_string(c.Final[1]));
    EXPECT_EQ(Text("Lbl_AnzWeiss"), std::to_string(c.Final[2]));
    EXPECT_EQ(World().Rand.Seed, SeedAfter(seed, DrawsPerRebuild * c.Builds)) << "not " << c.Builds << " grids";
    // The last grid is thrown after the last change, from the final shares.
    EXPECT_EQ(States(World()), GridFrom(SeedAfter(seed, DrawsPerRebuild * (c.Builds - 1)), c.Final[0], c.Final[1],
                                        c.Final[2]));
}

INSTANTIATE_TEST_SUITE_P(FromTheRules, ShareCascade, ::testing::ValuesIn(CascadeCases),
                         [](const ::testing::TestParamInfo<CascadeCase>& info) { return std::string(info.param.Name); });

using Shares = WindowTest;

// A change that stays within 100 throws one grid and pulls nothing.
TEST_F(Shares, OneChangeOneGrid)
{
    W().SB_AnzGruen->SetPosition(10);
    EXPECT_EQ(World().Rand.Seed, SeedAfter(StartSeed, DrawsPerRebuild));
    EXPECT_EQ(States(World()), GridFrom(StartSeed, 25, 10, 25));
    EXPECT_EQ(Text("Lbl_AnzGruen"), "10");
    EXPECT_EQ(W().SB_AnzGelb->Position(), 25);
    EXPECT_EQ(W().SB_AnzWeiss->Position(), 25);
}

// The real input: a click on the slider's right arrow is one change, one grid.
TEST_F(Shares, ArrowClickThrowsOneGrid)
{
    TSlider* yellow = W().SB_AnzGelb;
    QTest::mouseClick(yellow, Qt::LeftButton, Qt::NoModifier, QPoint(yellow->width() - 3, yellow->height() / 2));
    EXPECT_EQ(W().SB_AnzGelb->Position(), 26);
    EXPECT_EQ(Text("Lbl_AnzGelb"), "26");
    EXPECT_EQ(World().Rand.Seed, SeedAfter(StartSeed, DrawsPerRebuild));
    EXPECT_EQ(States(World()), GridFrom(StartSeed, 26, 25, 25));
}

// End on a share slider is a change to 100 like any other: the cascade runs.
TEST_F(Shares, EndKeyRunsTheCascade)
{
    QTest::keyClick(W().SB_AnzGruen, Qt::Key_End);
    EXPECT_EQ(W().SB_AnzGelb->Position(), 0);
    EXPECT_EQ(W().SB_AnzGruen->Position(), 80);
    EXPECT_EQ(W().SB_AnzWeiss->Position(), 0);
    EXPECT_EQ(Text("Lbl_AnzGruen"), "80");
    EXPECT_EQ(World().Rand.Seed, SeedAfter(StartSeed, DrawsPerRebuild * 10));
}

TEST_F(Shares, ClampedAndOnlyOnChange)
{
    W().SB_AnzGelb->SetPosition(-5);
    EXPECT_EQ(W().SB_AnzGelb->Position(), 0);
    EXPECT_EQ(Text("Lbl_AnzGelb"), "0");
    EXPECT_EQ(World().Rand.Seed, SeedAfter(StartSeed, DrawsPerRebuild));
    W().SB_AnzGelb->SetPosition(-1);
    W().SB_AnzGelb->SetPosition(0);
    EXPECT_EQ(World().Rand.Seed, SeedAfter(StartSeed, DrawsPerRebuild)) << "no grid without a change";
    W().SB_AnzWeiss->SetPosition(25);
    EXPECT_EQ(World().Rand.Seed, SeedAfter(StartSeed, DrawsPerRebuild));
}

// Paused, the grid is thrown anew all the same, but the picture waits for the next frame.
TEST_F(Shares, WhilePausedTheGridChangesAndThePictureWaits)
{
    Frames(2);
    QTest::mouseClick(W().ButtonPause, Qt::LeftButton);
    ASSERT_TRUE(World().Paused);
    const QImage picture = W().ImagePaint->Picture().copy();
    const uint32_t seed = World().Rand.Seed;

    W().SB_AnzGelb->SetPosition(30);
    EXPECT_EQ(World().Rand.Seed, SeedAfter(seed, DrawsPerRebuild));
    EXPECT_EQ(States(World()), GridFrom(seed, 30, 25, 25));
    EXPECT_EQ(Text("Lbl_AnzGelb"), "30");
    EXPECT_EQ(W().ImagePaint->Picture(), picture);
    Frames(3);
    EXPECT_EQ(W().ImagePaint->Picture(), picture);

    QTest::mouseClick(W().ButtonPause, Qt::LeftButton);
    Idle();
    EXPECT_NE(W().ImagePaint->Picture(), picture);
}

} // namespace
} // namespace uitest
