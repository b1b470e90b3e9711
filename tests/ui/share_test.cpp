// The share sliders through their widgets: the input that reaches the simulation and what
// the widgets show of its cascade. The cascade's rules themselves are the core's tests.
// A grid takes exactly 3465 draws, so the seed counts the grids thrown.

#include "ui_test_support.h"

#include <array>

namespace uitest {
namespace {

using Shares = WindowTest;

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

// The widgets follow every slider the cascade moves without handing the change back: yellow
// to 80 ends at 70/6/0 after nine grids, and the session holds the user's one change.
TEST_F(Shares, TheWidgetsShowTheCascadeItRanOnce)
{
    W().SB_AnzGelb->SetPosition(80);

    const std::array<TSlider*, 3> sliders = {W().SB_AnzGelb, W().SB_AnzGruen, W().SB_AnzWeiss};
    const std::array<QString, 3> labels = {QStringLiteral("Lbl_AnzGelb"), QStringLiteral("Lbl_AnzGruen"),
                                           QStringLiteral("Lbl_AnzWeiss")};
    const std::array<int32_t, 3> final = {70, 6, 0};
    for (size_t k = 0; k < 3; ++k) {
        const size_t slider = control::FirstShare + k;
        EXPECT_EQ(W().Simulation().Controls().Position(slider), final[k]) << SliderNames[slider];
        EXPECT_EQ(sliders[k]->Position(), final[k]) << SliderNames[slider];
        EXPECT_EQ(Text(labels[k]), std::to_string(final[k]));
    }
    EXPECT_EQ(World().Rand.Seed, SeedAfter(StartSeed, DrawsPerRebuild * 9)) << "not nine grids";
    EXPECT_EQ(W().Session().Text(""), "slider SB_AnzGelb 80\n");
}

} // namespace
} // namespace uitest
