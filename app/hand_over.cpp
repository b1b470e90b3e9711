#include "hand_over.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

std::string HandOverToRunProgram(char* argv[])
{
    // Beside this program's own file, wherever it was started from: never found by PATH.
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return std::string("cannot find this program's file: ") + std::strerror(errno);
    std::string path(self, static_cast<size_t>(n));
    path.resize(path.rfind('/') + 1);
    path += RunProgramName;
    ::execv(path.c_str(), argv);
    return "cannot start " + path + ": " + std::strerror(errno);
}
