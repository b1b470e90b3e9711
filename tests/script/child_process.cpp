#include "child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace fs = std::filesystem;

TTempDir::TTempDir()
{
    std::string pattern = (fs::temp_directory_path() / "vivo-script-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp: " + std::string(std::strerror(errno)));
    path_ = pattern;
}

TTempDir::~TTempDir()
{
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void WriteFile(const fs::path& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    if (!file.flush())
        throw std::runtime_error("cannot write " + path.string());
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

namespace {

// Qt warns on standard error without a runtime folder, so the child gets its own.
// Under the sanitizers the child reports leaks of the libraries it loads; the shared
// suppressions, once there, keep those out of its standard error.
std::vector<std::string> ChildEnvironment(const fs::path& runtimeDir)
{
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
        env.emplace_back(*e);
    if (std::getenv("XDG_RUNTIME_DIR") == nullptr)
        env.push_back("XDG_RUNTIME_DIR=" + runtimeDir.string());
    if (std::getenv("LSAN_OPTIONS") == nullptr && fs::exists(VIVO_LSAN_SUPP))
        env.push_back("LSAN_OPTIONS=suppressions=" VIVO_LSAN_SUPP);
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& words)
{
    std::vector<char*> p;
    for (std::string& w : words)
        p.push_back(w.data());
    p.push_back(nullptr);
    return p;
}

void Check(int rc, const char* what)
{
    if (rc != 0)
        throw std::runtime_error(std::string(what) + ": " + std::strerror(rc));
}

} // namespace

TChildResult RunProgram(const std::vector<std::string>& args, const fs::path& dir)
{
    // Files rather than pipes: a child that fills both streams cannot block on either.
    // mkdtemp makes the folder private, as a runtime folder must be.
    const TTempDir capture;
    const std::string outPath = (capture / "stdout").string();
    const std::string errPath = (capture / "stderr").string();
    const std::string dirPath = dir.string();

    posix_spawn_file_actions_t actions;
    Check(posix_spawn_file_actions_init(&actions), "posix_spawn_file_actions_init");
    Check(posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0), "addopen");
    Check(posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), "addopen");
    Check(posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), "addopen");
    Check(posix_spawn_file_actions_addchdir_np(&actions, dirPath.c_str()), "addchdir");

    std::vector<std::string> argv = {VIVORAZUV_BIN};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env = ChildEnvironment(capture.Path());
    std::vector<char*> argp = Pointers(argv);
    std::vector<char*> envp = Pointers(env);

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, VIVORAZUV_BIN, &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    Check(spawned, "posix_spawn " VIVORAZUV_BIN);

    int wstatus = 0;
    while (waitpid(pid, &wstatus, 0) < 0)
        if (errno != EINTR)
            throw std::runtime_error("waitpid: " + std::string(std::strerror(errno)));

    TChildResult result;
    result.Status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    result.Out = ReadFile(outPath);
    result.Err = ReadFile(errPath);
    return result;
}

TChildResult RunScriptText(const TTempDir& dir, const std::string& text, const std::string& name)
{
    WriteFile(dir / name, text);
    return RunProgram({"--script", name}, dir.Path());
}
