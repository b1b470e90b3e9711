// How long "Wiedergabe zum Ende" takes in the real window, with its event loop: the
// session opened, Esc at once, the time until it has played. Set it against
// `vivorazuv --script` of the same file. Needs a display (Xvfb will do):
//   vivorazuv_play_to_end SESSION [observe]
// "observe" opens the companion window beside it, which then charts every frame.
#include "main_window.h"
#include "session_script.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <cstring>
#include <iostream>
#include <utility>

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::cerr << "usage: vivorazuv_play_to_end SESSION [observe]\n";
        return 2;
    }
    TSessionScript session = ReadSessionScript(argv[1]);
    if (!session.Error.empty()) {
        std::cerr << session.Error << '\n';
        return 2;
    }
    const bool observe = argc > 2 && std::strcmp(argv[2], "observe") == 0;
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    TVivoRazuv window;
    window.show();
    if (observe)
        window.ObserveAction->trigger();

    // The machine may be shared: the processor's time tells the program's own part.
    QElapsedTimer clock;
    std::clock_t processorStart = 0;
    QObject::connect(&window, &TVivoRazuv::ReplayEnded, &app, [&] {
        std::printf("%lld frames played to the end in %.2f s, %.2f s of processor time%s\n",
                    static_cast<long long>(window.FrameCount()), double(clock.nsecsElapsed()) / 1e9,
                    double(std::clock() - processorStart) / CLOCKS_PER_SEC, observe ? ", companion window open" : "");
        app.quit();
    });
    // A second to settle, as a user opens a session in a window that is up.
    QTimer::singleShot(1000, &app, [&] {
        window.PlaySession(std::move(session), QStringLiteral("bench"));
        window.SkipReplay();
        clock.start();
        processorStart = std::clock();
    });
    return app.exec();
}
