/*
 * Starts the program under test as a child process and collects its exit status and everything it
 * wrote. RunProgram builds the child's environment and argument list, takes standard input from a
 * file or /dev/null, and sends standard output and error into files in a temporary folder. It
 * starts the child in the given folder with posix_spawn, may poll it and signal it through
 * InterruptWhen, then reaps it and reads both files back. TTempDir gives both the capture folder
 * and the tests' own folders, and removes them with their contents. RunScriptText writes a script
 * into a folder and runs it with --script from there.
 */
#include "child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <chrono>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace fs = std::filesystem;

TTempDir::TTempDir()
{
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern must be a writable buffer;
    // path_ then holds the created name.
    std::string pattern = (fs::temp_directory_path() / "vivo-script-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp: " + std::string(std::strerror(errno)));
    path_ = pattern;
}

TTempDir::~TTempDir()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void WriteFile(const fs::path& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    // A file that could not be opened also fails here, because the stream is already in a failed
    // state.
    if (!file.flush())
        throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::string> Split(const std::string& text, char by)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    // For example, "a,,b," splits into "a", "" and "b"; empty text gives no parts.
    while (std::getline(in, part, by))
        parts.push_back(part);
    return parts;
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

std::string NameOf(const std::string& setting)
{
    // Without '=' find returns npos, and substr then yields the whole setting as its name.
    return setting.substr(0, setting.find('='));
}

// The test's environment as the options change it. Under the sanitizers the child reports
// leaks of the libraries it loads; the shared suppressions keep those out of its
// standard error.
std::vector<std::string> ChildEnvironment(const TRunOptions& options)
{
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string name = NameOf(*e);
        const auto named = [&](const std::string& s) { return NameOf(s) == name; };
        // A variable of the test is kept only if it is neither unset nor named by a Set entry; the
        // Set entries are appended afterwards, so they replace the test's values.
        if (std::find(options.Unset.begin(), options.Unset.end(), name) == options.Unset.end() &&
            std::none_of(options.Set.begin(), options.Set.end(), named))
            env.emplace_back(*e);
    }
    env.insert(env.end(), options.Set.begin(), options.Set.end());
    // Added only when the test's own environment has no LSAN_OPTIONS and the suppressions file
    // exists; the macro is joined to the literal at compile time.
    if (std::getenv("LSAN_OPTIONS") == nullptr && fs::exists(VIVO_LSAN_SUPP))
        env.push_back("LSAN_OPTIONS=suppressions=" VIVO_LSAN_SUPP);
    return env;
}

// The pointers point into the strings' own buffers, so words must outlive the spawn and stay
// unchanged; the closing null is the terminator that posix_spawn needs.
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
    // The posix_spawn family returns an error number instead of setting errno, so rc itself is
    // what gets described.
    if (rc != 0)
        throw std::runtime_error(std::string(what) + ": " + std::strerror(rc));
}

// Polls the child's standard output, or the file it watches, until `ready` holds, then
// interrupts it; returns at once if the child has ended on its own. A child that never gets
// ready is interrupted after a minute, so that the test fails on what it wrote instead of hanging.
void InterruptWhen(pid_t pid, const std::string& outPath, const TRunOptions& options)
{
    const std::function<bool(const std::string&)>& ready = options.InterruptWhen;
    const auto watched = [&] {
        std::error_code missing;
        // With a Watched file that does not exist yet, the predicate sees an empty string instead
        // of ReadFile throwing.
        return options.Watched.empty() ? ReadFile(outPath)
               : fs::exists(options.Watched, missing) ? ReadFile(options.Watched)
                                                       : std::string();
    };
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    for (;;) {
        siginfo_t info{};
        // WNOWAIT leaves the ended child unreaped, so its pid cannot be reused before the kill
        // below, and waitpid in RunProgram still gets its status.
        if (waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid)
            return;
        if (ready(watched()) || std::chrono::steady_clock::now() > giveUp) {
            kill(pid, options.Interrupt);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace

TChildResult RunProgram(const std::vector<std::string>& args, const fs::path& dir, const TRunOptions& options)
{
    // Files rather than pipes: a child that fills both streams cannot block on either.
    const TTempDir capture;
    const std::string outPath = (capture / "stdout").string();
    const std::string errPath = (capture / "stderr").string();
    const std::string dirPath = dir.string();

    posix_spawn_file_actions_t actions;
    Check(posix_spawn_file_actions_init(&actions), "posix_spawn_file_actions_init");
    const std::string inPath = options.Input.empty() ? std::string("/dev/null") : options.Input.string();
    Check(posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0), "addopen");
    Check(posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), "addopen");
    Check(posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), "addopen");
    Check(posix_spawn_file_actions_addchdir_np(&actions, dirPath.c_str()), "addchdir");

    // The shell runs its commands, then becomes the program with the same arguments.
    std::vector<std::string> argv;
    if (!options.Shell.empty())
        argv = {"/bin/sh", "-c", options.Shell + "; exec \"$0\" \"$@\""};
    argv.push_back(options.Program.empty() ? VIVORAZUV_BIN : options.Program);
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env = ChildEnvironment(options);
    std::vector<char*> argp = Pointers(argv);
    std::vector<char*> envp = Pointers(env);

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, argp.data(), envp.data());
    // Destroyed before the check, so the actions are freed whether or not the spawn succeeded.
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn does not search PATH, so argv[0] must be a path to the program.
    Check(spawned, ("posix_spawn " + argv[0]).c_str());
    if (options.InterruptWhen)
        InterruptWhen(pid, outPath, options);

    int wstatus = 0;
    // Retried on EINTR so that a signal to the test cannot leave the child unreaped.
    while (waitpid(pid, &wstatus, 0) < 0)
        if (errno != EINTR)
            throw std::runtime_error("waitpid: " + std::string(std::strerror(errno)));

    TChildResult result;
    // For example, a child ended by SIGINT, signal 2, reports 130, as a shell would.
    result.Status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    // Read only after the child has ended, so the files hold all it wrote; capture removes them
    // when this returns.
    result.Out = ReadFile(outPath);
    result.Err = ReadFile(errPath);
    return result;
}

TChildResult RunScriptText(const TTempDir& dir, const std::string& text, const std::string& name,
                           const TRunOptions& options)
{
    WriteFile(dir / name, text);
    // The script name is relative because the child runs from dir.
    return RunProgram({"--script", name}, dir.Path(), options);
}
