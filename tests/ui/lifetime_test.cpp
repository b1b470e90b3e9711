// The window's life: every construction replays the same start from seed 0, and the
// destructor releases the grid, the markets, the pictures and the idle hook (the
// sanitizer build runs these under LeakSanitizer and AddressSanitizer).

#include "ui_test_support.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

namespace uitest {
namespace {

TEST(Lifetime, EachWindowStartsTheSameFromSeedZero)
{
    std::vector<int32_t> first;
    for (int i = 0; i < 3; ++i) {
        TVivoRazuv window;
        EXPECT_EQ(window.World().Rand.Seed, StartSeed);
        if (i == 0)
            first = States(window.World());
        else
            EXPECT_EQ(States(window.World()), first);
    }
}

// A window used in every way, then destroyed: nothing it made may be left behind.
TEST(Lifetime, DestroyedAfterUse)
{
    QPointer<TImagePaint> image;
    {
        TVivoRazuv window;
        window.show();
        image = window.ImagePaint;
        for (QPoint p : {QPoint(50, 50), QPoint(700, 400), QPoint(300, 20)}) {
            QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(window.ImagePaint->mapToGlobal(p)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(window.ImagePaint, &move);
            QTest::mouseClick(window.ImagePaint, Qt::LeftButton, Qt::NoModifier, p);
        }
        window.CB_moveMarkt->setChecked(true);
        bool done = true;
        for (int i = 0; i < 5; ++i)
            window.ApplicationEvents1Idle(done);
        window.SB_AnzWeiss->SetPosition(90);
        window.ApplicationEvents1Idle(done);
        QTest::mouseClick(window.B_delMarkt, Qt::LeftButton);
        window.ApplicationEvents1Idle(done);
        QTest::mouseClick(window.ImagePaint, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        EXPECT_EQ(window.FrameCount(), 7);
    }
    EXPECT_TRUE(image.isNull());
}

// Its idle hook goes with it: events after the window's end reach no dead filter, and the
// event loop runs on. A frame run then would work on the world that went with the window,
// which the sanitizer build reports.
TEST(Lifetime, IdleHookLeavesWithTheWindow)
{
    {
        TVivoRazuv window;
        window.show();
        QTest::qWait(20); // the window runs a few idle frames
        EXPECT_GT(window.FrameCount(), 0);
    }
    QEvent event(QEvent::User);
    QObject receiver;
    QCoreApplication::sendEvent(&receiver, &event);
    QTest::qWait(20);
}

// Destroyed while paused and while a mouse button is held on the image.
TEST(Lifetime, DestroyedMidAction)
{
    {
        TVivoRazuv window;
        QTest::mouseClick(window.ButtonPause, Qt::LeftButton);
        QTest::mousePress(window.ImagePaint, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QTest::mouseMove(window.ImagePaint, QPoint(-5, -5));
        EXPECT_EQ(window.World().MouseX, -5);
        // QTest keeps the held button; let it go on the same widget before the end.
        QTest::mouseRelease(window.ImagePaint, Qt::LeftButton, Qt::NoModifier, QPoint(-5, -5));
    }
}

} // namespace
} // namespace uitest
