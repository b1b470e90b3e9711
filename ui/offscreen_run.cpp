#include "offscreen_run.h"

#include "facsSteer.h"
#include "output_file.h"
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
    // After the runtime folder's handler, which then still runs.
    RemoveTemporaryFileOnSignals();
    // Qt sees none of our arguments.
    int qtArgc = 1;
    char* qtArgv[] = {programName, nullptr};
    QApplication app(qtArgc, qtArgv);
    LoadTahoma();
    TVivoRazuv window;
    return play(window);
}
