#include "facsSteer.h"
#include "offscreen_run.h"
#include "runtime_folder.h"
#include "script_runner.h"
#include "sweep_command.h"
#include "window_destroyed_filter.h"
#include "window_icon.h"

#include <QApplication>

#include <iostream>
#include <string_view>

namespace {

constexpr std::string_view Usage =
    "usage: vivorazuv                 open the window\n"
    "       vivorazuv --script FILE   play FILE off-screen, write what it asks for, exit\n"
    "       vivorazuv --sweep FILE    play every run of the sweep FILE, one table of figures;\n"
    "                                 also with --jobs N, --out TABLE, --list, --run K, --merge TABLE...\n"
    "       vivorazuv --help | --version\n";

} // namespace

int main(int argc, char* argv[])
{
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    // Qt sees none of our arguments.
    int qtArgc = 1;

    if (args.empty()) {
        const TRuntimeFolder runtimeFolder;
        QApplication app(qtArgc, argv);
        LoadTahoma();
        QApplication::setWindowIcon(WindowIcon());
        QGuiApplication::setDesktopFileName(DesktopEntryName());
        TVivoRazuv window;
        const TWindowDestroyedFilter destroyed(window);
        window.show();
        return app.exec();
    }
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << Usage;
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        std::cout << "vivorazuv " VIVO_VERSION "\n";
        return 0;
    }
    if (args.size() == 2 && args[0] == "--script")
        return RunOffscreen(argv[0], [&](TVivoRazuv& window) {
            return RunScript(window, std::string(args[1]), std::cout, std::cerr);
        });
    if (!args.empty() && args[0] == "--sweep")
        return RunSweepCommand(args, argv[0]);
    std::cerr << Usage;
    return 2;
}
