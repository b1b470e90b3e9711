/*
 * Keeps the running session on disk under the user's state folder. The folder is found from the
 * environment and made on demand. Before recording starts, a previous current file that holds
 * actions is renamed to the last-session name, and KeepAsLast is passed on to the recorder as
 * well.
 */
#include "last_session.h"

#include "output_file.h"
#include "session_recorder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

constexpr const char* CurrentName = "sitzung.txt";
constexpr const char* LastName = "letzte-sitzung.txt";

// Relative names are not to be used, and then count as not set.
std::string Absolute(const char* variable)
{
    const char* value = std::getenv(variable);
    // An unset variable, an empty value or a relative path all yield the empty string.
    return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

std::string StateHome()
{
    if (std::string state = Absolute("XDG_STATE_HOME"); !state.empty())
        return state;
    const std::string home = Absolute("HOME");
    return home.empty() ? std::string() : home + "/.local/state";
}

// Every folder along `path` that is missing; returns errno or 0.
int MakeFolders(const std::string& path)
{
    // Makes each prefix after the leading slash in turn: for /a/b it tries /a, then /a/b, and a
    // folder that already exists is no error.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return errno;
        if (slash == std::string::npos)
            return 0;
    }
}

// Whether a session file holds an action besides its comments and frames.
bool HoldsActions(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    for (std::string line; std::getline(file, line);)
        if (!line.empty() && line[0] != '#' && !line.starts_with("frames "))
            return true;
    return false;
}

std::string Folder()
{
    std::string ignored;
    return LastSessionFolder(ignored);
}

// The session just ended, if it holds anything, becomes the last one.
std::string KeepAsLast(const std::string& current)
{
    if (HoldsActions(current))
        std::rename(current.c_str(), (Folder() + "/" + LastName).c_str());
    return current;
}

} // namespace

std::string LastSessionFolder(std::string& error)
{
    const std::string home = StateHome();
    if (home.empty()) {
        error = "neither XDG_STATE_HOME nor HOME names a folder";
        return {};
    }
    const std::string folder = home + "/vivorazuv";
    if (const int made = MakeFolders(folder); made != 0) {
        error = CannotWriteMessage(folder, std::strerror(made));
        return {};
    }
    return folder;
}

std::string LastSessionPath()
{
    const std::string folder = Folder();
    return folder.empty() ? std::string() : folder + "/" + LastName;
}

std::string KeepLastSession(TSessionRecorder& session, const std::string& header)
{
    std::string error;
    const std::string folder = LastSessionFolder(error);
    if (folder.empty())
        return error;
    // The old current file is moved aside before the recorder opens the same name.
    const std::string current = KeepAsLast(folder + "/" + CurrentName);
    error = session.RecordTo(current, header, KeepAsLast);
    // A recorder error gets the file's path in its message; success gives the empty string.
    return error.empty() ? std::string() : CannotWriteMessage(current, error);
}
