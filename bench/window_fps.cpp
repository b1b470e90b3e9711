// Frames per second of the real window, with its event loop, idle calls and repaints.
// Needs a display (Xvfb will do): vivorazuv_window_fps [MARKETS [SECONDS [observe]]]
// "observe" opens the companion window beside it.
#include "main_window.h"
#include "image_paint.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void ClickImage(TImagePaint* image, QPoint at)
{
    const QPointF local(at);
    const QPointF global(image->mapToGlobal(at));
    QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(image, &move);
    QCoreApplication::sendEvent(image, &press);
    QCoreApplication::sendEvent(image, &release);
}

} // namespace

int main(int argc, char* argv[])
{
    const int markets = argc > 1 ? std::atoi(argv[1]) : 1;
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
    const bool observe = argc > 3 && std::strcmp(argv[3], "observe") == 0;
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    TVivoRazuv window;
    window.show();
    if (observe)
        window.ObserveAction->trigger();
    // The start market stands; the others on a fixed lattice, as clicks would place them.
    for (int i = 1; i < markets; ++i)
        ClickImage(window.ImagePaint, QPoint(i * 37 % 769, i * 89 % 450));

    QElapsedTimer clock;
    int64_t firstFrame = 0;
    // One second to settle, then count.
    QTimer::singleShot(1000, &app, [&] {
        firstFrame = window.FrameCount();
        clock.start();
        QTimer::singleShot(seconds * 1000, &app, [&] {
            const double fps = double(window.FrameCount() - firstFrame) * 1000.0 / double(clock.elapsed());
            std::printf("markets %d%s frames per second %.1f\n", markets, observe ? " observed" : "", fps);
            app.quit();
        });
    });
    return app.exec();
}
