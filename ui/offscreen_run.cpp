#include "offscreen_run.h"

#include "facsSteer.h"
#include "runtime_folder.h"

#include <QApplication>
#include <QFontDatabase>

void LoadTahoma()
{
    QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
}

int RunOffscreen(char* programName, const std::function<int(TVivoRazuv& window)>& play)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const TRuntimeFolder runtimeFolder;
    // Qt sees none of our arguments.
    int qtArgc = 1;
    char* qtArgv[] = {programName, nullptr};
    QApplication app(qtArgc, qtArgv);
    LoadTahoma();
    TVivoRazuv window;
    return play(window);
}
