#include "runtime_folder.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <stdlib.h>
#include <unistd.h>

namespace {

// The folder's name for the signal handler, which may only call what is safe there.
char madeForSignals[4096];

// The folder is empty unless Qt put something into it; then it stays behind.
void RemoveAndDie(int signal)
{
    ::rmdir(madeForSignals);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

TRuntimeFolder::TRuntimeFolder()
{
    const char* named = std::getenv("XDG_RUNTIME_DIR");
    if (named != nullptr && *named != '\0')
        return;
    std::error_code error;
    std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error)
        temporary = "/tmp";
    std::string pattern = (temporary / "vivorazuv-runtime-XXXXXX").string();
    // Without a folder of its own the program runs as well; Qt then says why.
    if (pattern.size() >= sizeof madeForSignals || ::mkdtemp(pattern.data()) == nullptr)
        return;
    made_ = pattern;
    ::setenv("XDG_RUNTIME_DIR", made_.c_str(), 1);
    // A run that is interrupted or killed from its terminal does not leave it behind either.
    std::memcpy(madeForSignals, made_.c_str(), made_.size() + 1);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        if (std::signal(signal, RemoveAndDie) == SIG_IGN)
            std::signal(signal, SIG_IGN); // as the shell left it, as for a background job
}

TRuntimeFolder::~TRuntimeFolder()
{
    if (made_.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(made_, ignored);
}
