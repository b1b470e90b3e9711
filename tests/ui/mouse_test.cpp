// The mouse on the display image (markets, the mouse position), Attract/Repel and
// deleting the markets.

#include "ui_test_support.h"

#include <QSignalSpy>

namespace uitest {
namespace {

constexpr TColor Red = 0x0000FF;
constexpr TColor Green = 0x008000;

using Markets = WindowTest;

TEST_F(Markets, MouseMoveOverTheImageSetsTheMousePosition)
{
    Hover(W().ImagePaint, QPoint(123, 234));
    EXPECT_EQ(World().MouseX, 123);
    EXPECT_EQ(World().MouseY, 234);
    EXPECT_EQ(World().Rand.Seed, StartSeed);
}

TEST_F(Markets, ClickAddsAMarketAtTheMouse)
{
    ClickImage(QPoint(123, 234));
    ASSERT_EQ(World().MarktList.size(), 2u);
    const TAgent& m = *World().MarktList[1];
    EXPECT_EQ(m.X, 123);
    EXPECT_EQ(m.Y, 234);
    EXPECT_EQ(Text("Label2"), "2");
    // Two draws, for its speeds, x before y.
    EXPECT_EQ(World().Rand.Seed, SeedAfter(StartSeed, DrawsPerMarket));
    const std::vector<int32_t> kicks = DrawsFrom(StartSeed, 3, 2);
    EXPECT_EQ(m.SpeedX, double(kicks[0] - 1));
    EXPECT_EQ(m.SpeedY, double(kicks[1] - 1));
    // No frame ran for it.
    EXPECT_EQ(W().FrameCount(), 0);
}

// The new market shows at once, in its first drawing; the older ones are drawn again, red.
TEST_F(Markets, NewMarketIsDrawnAtOnce)
{
    ClickImage(QPoint(123, 234));
    EXPECT_EQ(Hex(DisplayPixel(123, 234)), Hex(0x000000));
    EXPECT_EQ(Hex(DisplayPixel(120, 234)), Hex(Green));
    EXPECT_EQ(Hex(DisplayPixel(125, 234)), Hex(Green));
    EXPECT_EQ(Hex(DisplayPixel(123, 231)), Hex(Green));
    EXPECT_EQ(Hex(DisplayPixel(400, 300)), Hex(Red));
    EXPECT_EQ(Hex(DisplayPixel(397, 300)), Hex(Green));

    ClickImage(QPoint(600, 100));
    EXPECT_EQ(Text("Label2"), "3");
    EXPECT_EQ(Hex(DisplayPixel(600, 100)), Hex(0x000000));
    EXPECT_EQ(Hex(DisplayPixel(597, 100)), Hex(Green));
    EXPECT_EQ(Hex(DisplayPixel(123, 234)), Hex(Red));
    EXPECT_EQ(Hex(DisplayPixel(400, 300)), Hex(Red));
    EXPECT_EQ(World().Rand.Seed, SeedAfter(StartSeed, 2 * DrawsPerMarket));
}

// The market goes where the mouse last moved, at the image's corners too.
TEST_F(Markets, ClickAtTheImageCorners)
{
    ClickImage(QPoint(0, 0));
    ClickImage(QPoint(768, 449));
    ASSERT_EQ(World().MarktList.size(), 3u);
    EXPECT_EQ(World().MarktList[1]->X, 0);
    EXPECT_EQ(World().MarktList[1]->Y, 0);
    EXPECT_EQ(World().MarktList[2]->X, 768);
    EXPECT_EQ(World().MarktList[2]->Y, 449);
    EXPECT_EQ(Text("Label2"), "3");
}

TEST_F(Markets, ReleaseOutsideTheImageAddsNone)
{
    const QPoint inside(300, 200);
    const QPoint outside(900, 200);
    Hover(W().ImagePaint, inside);
    QTest::mousePress(W().ImagePaint, Qt::LeftButton, Qt::NoModifier, inside);
    QTest::mouseMove(W().ImagePaint, outside);
    QTest::mouseRelease(W().ImagePaint, Qt::LeftButton, Qt::NoModifier, outside);
    EXPECT_EQ(World().MarktList.size(), 1u);
    EXPECT_EQ(Text("Label2"), "1");
    EXPECT_EQ(World().Rand.Seed, StartSeed);
}

// A release inside after the press went out and came back is a click.
TEST_F(Markets, ReleaseBackInsideAddsOne)
{
    Hover(W().ImagePaint, QPoint(300, 200));
    QTest::mousePress(W().ImagePaint, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    QTest::mouseMove(W().ImagePaint, QPoint(-40, 200));
    QTest::mouseMove(W().ImagePaint, QPoint(310, 210));
    QTest::mouseRelease(W().ImagePaint, Qt::LeftButton, Qt::NoModifier, QPoint(310, 210));
    ASSERT_EQ(World().MarktList.size(), 2u);
    EXPECT_EQ(World().MarktList[1]->X, 310);
    EXPECT_EQ(World().MarktList[1]->Y, 210);
}

// Other buttons place no market.
TEST_F(Markets, RightClickAddsNone)
{
    Hover(W().ImagePaint, QPoint(300, 200));
    QTest::mouseClick(W().ImagePaint, Qt::RightButton, Qt::NoModifier, QPoint(300, 200));
    EXPECT_EQ(World().MarktList.size(), 1u);
    EXPECT_EQ(World().Rand.Seed, StartSeed);
}

TEST_F(Markets, HeldLeftButtonFollowsTheMouseOutside)
{
    Hover(W().ImagePaint, QPoint(10, 10));
    QTest::mousePress(W().ImagePaint, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseMove(W().ImagePaint, QPoint(-30, -7));
    EXPECT_EQ(World().MouseX, -30);
    EXPECT_EQ(World().MouseY, -7);
    QTest::mouseMove(W().ImagePaint, QPoint(800, 500));
    EXPECT_EQ(World().MouseX, 800);
    EXPECT_EQ(World().MouseY, 500);
    QTest::mouseRelease(W().ImagePaint, Qt::LeftButton, Qt::NoModifier, QPoint(800, 500));
    EXPECT_EQ(World().MarktList.size(), 1u);
}

// The same through the window system, as a user's pointer arrives: the move reaches the
// image under it, the press there grabs the mouse, and moves over other controls while
// it is held still come to the image, in its coordinates. The window is paused first, so
// that the event loop these calls spin runs no frame.
TEST_F(Markets, ThroughTheWindowSystem)
{
    QTest::mouseClick(W().ButtonPause, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QWindow* handle = W().windowHandle();
    ASSERT_NE(handle, nullptr);
    const QPoint image = W().ImagePaint->mapTo(window.get(), QPoint(0, 0));
    EXPECT_EQ(image, QPoint(14, 11));

    QTest::mouseMove(handle, image + QPoint(250, 150));
    EXPECT_EQ(World().MouseX, 250);
    EXPECT_EQ(World().MouseY, 150);
    QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, image + QPoint(250, 150));
    ASSERT_EQ(World().MarktList.size(), 2u);
    EXPECT_EQ(World().MarktList[1]->X, 250);
    EXPECT_EQ(World().MarktList[1]->Y, 150);
    EXPECT_EQ(Text("Label2"), "2");

    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, image + QPoint(100, 100));
    QTest::mouseMove(handle, QPoint(2, 470)); // left of the image, below it, over a label
    EXPECT_EQ(World().MouseX, 2 - 14);
    EXPECT_EQ(World().MouseY, 470 - 11);
    QTest::mouseMove(handle, W().ButtonPause->geometry().center());
    EXPECT_EQ(World().MouseX, W().ButtonPause->geometry().center().x() - 14);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, W().ButtonPause->geometry().center());
    EXPECT_EQ(World().MarktList.size(), 2u);
    EXPECT_TRUE(World().Paused) << "the release over Pause belongs to the image";

    EXPECT_EQ(World().Rand.Seed, SeedAfter(StartSeed, DrawsPerMarket));
    EXPECT_EQ(W().FrameCount(), 0);
}

using AttractRepel = WindowTest;

TEST_F(AttractRepel, EveryMouseButtonFlipsOnRelease)
{
    EXPECT_EQ(World().RepelSign, 1);
    int32_t expected = 1;
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::LeftButton}) {
        QTest::mousePress(W().Button2, button);
        EXPECT_EQ(World().RepelSign, expected) << "flipped on the press of " << int(button);
        QTest::mouseRelease(W().Button2, button);
        expected = -expected;
        EXPECT_EQ(World().RepelSign, expected) << "not flipped on the release of " << int(button);
    }
}

// Through the window system the release of a right or middle press reaches the button
// too, since it keeps the press. Paused first, so that the spun event loop runs no frame.
TEST_F(AttractRepel, EveryMouseButtonThroughTheWindowSystem)
{
    QTest::mouseClick(W().ButtonPause, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QPoint at = W().Button2->geometry().center();
    int32_t expected = 1;
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton, Qt::LeftButton}) {
        QTest::mousePress(W().windowHandle(), button, Qt::NoModifier, at);
        EXPECT_EQ(World().RepelSign, expected) << "flipped on the press of " << int(button);
        QTest::mouseRelease(W().windowHandle(), button, Qt::NoModifier, at);
        expected = -expected;
        EXPECT_EQ(World().RepelSign, expected) << "not flipped on the release of " << int(button);
    }
    EXPECT_EQ(World().Rand.Seed, StartSeed);
}

// Qt hands a release to the widget that took the press; the sign follows where the
// release is instead. A right or middle release flips it over the button, wherever its
// press was; a left release flips it after a press on the button, wherever it is.
TEST_F(AttractRepel, PressAndReleaseInEveryPlace)
{
    QTest::mouseClick(W().ButtonPause, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QPoint on = W().Button2->geometry().center();
    const QPoint edge = W().Button2->geometry().topLeft();
    const QPoint background(3, 600); // beside product box A, no control there
    const QPoint otherButton = W().B_delMarkt->geometry().center();
    struct TCase {
        Qt::MouseButton Button;
        QPoint Press;
        QPoint Release;
        bool Flips;
    };
    std::vector<TCase> cases;
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        cases.push_back({button, on, on, true});
        cases.push_back({button, on, edge, true});
        cases.push_back({button, on, background, false});
        cases.push_back({button, on, otherButton, false});
        cases.push_back({button, background, on, true});
        cases.push_back({button, otherButton, on, true});
        cases.push_back({button, background, background, false});
        cases.push_back({button, edge - QPoint(1, 1), edge - QPoint(1, 1), false});
    }
    cases.push_back({Qt::LeftButton, on, background, true});
    cases.push_back({Qt::LeftButton, background, on, false});
    int32_t expected = 1;
    for (const TCase& c : cases) {
        SCOPED_TRACE("button " + std::to_string(int(c.Button)) + ", pressed at " + std::to_string(c.Press.x()) + "," +
                     std::to_string(c.Press.y()) + ", released at " + std::to_string(c.Release.x()) + "," +
                     std::to_string(c.Release.y()));
        QTest::mouseMove(W().windowHandle(), c.Press);
        QTest::mousePress(W().windowHandle(), c.Button, Qt::NoModifier, c.Press);
        QTest::mouseMove(W().windowHandle(), c.Release);
        QTest::mouseRelease(W().windowHandle(), c.Button, Qt::NoModifier, c.Release);
        if (c.Flips)
            expected = -expected;
        EXPECT_EQ(World().RepelSign, expected);
    }
    EXPECT_TRUE(World().MarktList.size() == 1u) << "a press on Märkte löschen was no click";
}

TEST_F(AttractRepel, KeyboardActivationDoesNotFlip)
{
    QSignalSpy clicked(W().Button2, &QAbstractButton::clicked);
    FocusOn(W().Button2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(clicked.count(), 1) << "the key did activate the button";
    EXPECT_EQ(World().RepelSign, 1);
}

using DeleteMarkets = WindowTest;

TEST_F(DeleteMarkets, RemovesAllAndKeepsTheCount)
{
    ClickImage(QPoint(100, 100));
    ClickImage(QPoint(200, 100));
    ASSERT_EQ(Text("Label2"), "3");
    const uint32_t seed = World().Rand.Seed;
    QTest::mouseClick(W().B_delMarkt, Qt::LeftButton);
    EXPECT_TRUE(World().MarktList.empty());
    EXPECT_EQ(Text("Label2"), "3");
    EXPECT_EQ(World().Rand.Seed, seed);
}

TEST_F(DeleteMarkets, FrameWithoutMarketsRuns)
{
    QTest::mouseClick(W().B_delMarkt, Qt::LeftButton);
    ASSERT_TRUE(World().MarktList.empty());
    EXPECT_FALSE(Idle());
    EXPECT_EQ(W().FrameCount(), 1);
    for (const TCell& c : World().Cells)
        ASSERT_EQ(c.Distance, 2147483647) << "cell " << c.ReihPosY << "," << c.SpaltPosX;
}

TEST_F(DeleteMarkets, NextClickCountsFromOne)
{
    QTest::mouseClick(W().B_delMarkt, Qt::LeftButton);
    Frames(2);
    ClickImage(QPoint(333, 222));
    ASSERT_EQ(World().MarktList.size(), 1u);
    EXPECT_EQ(World().MarktList[0]->X, 333);
    EXPECT_EQ(World().MarktList[0]->Y, 222);
    EXPECT_EQ(Text("Label2"), "1");
    EXPECT_FALSE(Idle());
    for (const TCell& c : World().Cells)
        ASSERT_LT(c.Distance, 2147483647);
}

} // namespace
} // namespace uitest
