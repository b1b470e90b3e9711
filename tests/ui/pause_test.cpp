// Pause: the button toggles the frame loop and the background, by mouse and by key; idle
// calls run one frame each while running and nothing while paused.

#include "ui_test_support.h"

namespace uitest {
namespace {

constexpr TColor Red = 0x0000FF;

using Pause = WindowTest;

TEST_F(Pause, MouseClickPausesAndTurnsRed)
{
    QTest::mouseClick(W().ButtonPause, Qt::LeftButton);
    EXPECT_TRUE(World().Paused);
    EXPECT_EQ(Hex(W().Simulation().Controls().Background()), Hex(Red));
}

TEST_F(Pause, SecondClickResumesOnBlack)
{
    QTest::mouseClick(W().ButtonPause, Qt::LeftButton);
    QTest::mouseClick(W().ButtonPause, Qt::LeftButton);
    EXPECT_FALSE(World().Paused);
    EXPECT_EQ(Hex(W().Simulation().Controls().Background()), Hex(0x000000));
    const int64_t frames = W().FrameCount();
    EXPECT_FALSE(Idle());
    EXPECT_EQ(W().FrameCount(), frames + 1);
}

TEST_F(Pause, SpaceWithFocusToggles)
{
    FocusOn(W().ButtonPause);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(World().Paused);
    EXPECT_EQ(Hex(W().Simulation().Controls().Background()), Hex(Red));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(World().Paused);
    EXPECT_EQ(Hex(W().Simulation().Controls().Background()), Hex(0x000000));
}

// A press alone does not toggle: the button acts on its release inside it.
TEST_F(Pause, TogglesOnTheRelease)
{
    QTest::mousePress(W().ButtonPause, Qt::LeftButton);
    EXPECT_FALSE(World().Paused);
    QTest::mouseRelease(W().ButtonPause, Qt::LeftButton);
    EXPECT_TRUE(World().Paused);
}

TEST_F(Pause, RunningIdleCallRunsOneFrame)
{
    const uint32_t seed = World().Rand.Seed;
    const QImage before = W().ImagePaint->Picture().copy();
    bool done = true;
    W().ApplicationEvents1Idle(done);
    EXPECT_FALSE(done);
    EXPECT_EQ(W().FrameCount(), 1);
    EXPECT_NE(World().Rand.Seed, seed);
    EXPECT_NE(W().ImagePaint->Picture(), before);

    W().ApplicationEvents1Idle(done);
    EXPECT_FALSE(done);
    EXPECT_EQ(W().FrameCount(), 2);
}

TEST_F(Pause, PausedIdleCallsRunNoFrame)
{
    Frames(3);
    ASSERT_EQ(W().FrameCount(), 3);
    QTest::mouseClick(W().ButtonPause, Qt::LeftButton);
    ASSERT_TRUE(World().Paused);

    const uint32_t seed = World().Rand.Seed;
    const QImage picture = W().ImagePaint->Picture().copy();
    const std::vector<int32_t> states = States(World());
    for (int i = 0; i < 5; ++i) {
        bool done = true;
        W().ApplicationEvents1Idle(done);
        EXPECT_TRUE(done) << "idle call " << i;
    }
    EXPECT_EQ(W().FrameCount(), 3);
    EXPECT_EQ(World().Rand.Seed, seed);
    EXPECT_EQ(W().ImagePaint->Picture(), picture);
    EXPECT_EQ(States(World()), states);
}

TEST_F(Pause, ResumedIdleCallRunsTheNextFrame)
{
    QTest::mouseClick(W().ButtonPause, Qt::LeftButton);
    Frames(4);
    EXPECT_EQ(W().FrameCount(), 0);
    EXPECT_EQ(World().Rand.Seed, StartSeed);
    QTest::mouseClick(W().ButtonPause, Qt::LeftButton);
    EXPECT_FALSE(Idle());
    EXPECT_EQ(W().FrameCount(), 1);
    EXPECT_NE(World().Rand.Seed, StartSeed);
}

// A paused window played by its own event loop stays still; the idle timer gives up at
// once, so the loop sleeps.
TEST_F(Pause, EventLoopRunsNoFrameWhilePaused)
{
    QTest::mouseClick(W().ButtonPause, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QTest::qWait(50);
    EXPECT_EQ(W().FrameCount(), 0);
    EXPECT_EQ(World().Rand.Seed, StartSeed);
}

// Running, the same loop runs frames whenever it is idle.
TEST_F(Pause, EventLoopRunsFramesWhileRunning)
{
    QTest::qWait(50);
    EXPECT_GT(W().FrameCount(), 0);
    EXPECT_NE(World().Rand.Seed, StartSeed);
}

} // namespace
} // namespace uitest
