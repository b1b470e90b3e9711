#include "sweep_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>

extern char** environ;

namespace {

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct TChild {
    TChildRun Result;
    pid_t Pid = -1;
    // Standard output and error, -1 once closed.
    int Out = -1;
    int Err = -1;
    std::string ErrText;
    double Start = 0;
};

void Close(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Starts the child with its standard output and error on pipes of ours and no input;
// returns what went wrong, empty when it started.
std::string Spawn(const std::vector<std::string>& command, TChild& child)
{
    int out[2];
    int err[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return std::strerror(errno);
    if (::pipe2(err, O_CLOEXEC) != 0) {
        const int e = errno;
        ::close(out[0]);
        ::close(out[1]);
        return std::strerror(e);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const int status = ::posix_spawn(&child.Pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    if (status != 0) {
        ::close(out[0]);
        ::close(err[0]);
        return std::strerror(status);
    }
    child.Out = out[0];
    child.Err = err[0];
    child.Start = Now();
    return {};
}

// Reads what is there; closes the pipe at its end.
void ReadSome(int& fd, std::string& text)
{
    char buffer[65536];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0)
        text.append(buffer, static_cast<size_t>(n));
    else if (n == 0 || errno != EINTR)
        Close(fd);
}

void Reap(TChild& child)
{
    int status = 0;
    while (::waitpid(child.Pid, &status, 0) < 0 && errno == EINTR) {
    }
    TChildRun& r = child.Result;
    r.Seconds = Now() - child.Start;
    r.Succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (r.Succeeded)
        return;
    r.Error = FirstErrorLine(child.ErrText);
    if (r.Error.empty())
        r.Error = WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status))
                                      : "exit status " + std::to_string(WEXITSTATUS(status));
}

} // namespace

std::string FirstErrorLine(const std::string& text)
{
    std::string line = text.substr(0, text.find('\n'));
    constexpr std::string_view Program = "vivorazuv: ";
    if (line.starts_with(Program))
        line.erase(0, Program.size());
    return line;
}

void RunChildren(int64_t count, int jobs, const std::function<std::vector<std::string>(int64_t)>& command,
                 const std::function<void(const TChildRun&)>& progress,
                 const std::function<void(const TChildRun&)>& finished)
{
    std::map<int64_t, TChild> running;
    std::map<int64_t, TChildRun> ended;
    int64_t next = 1;
    int64_t nextFinished = 1;
    while (nextFinished <= count) {
        while (next <= count && static_cast<int64_t>(running.size()) < jobs) {
            TChild child;
            child.Result.Run = next;
            if (const std::string error = Spawn(command(next), child); !error.empty()) {
                child.Result.Error = "cannot start: " + error;
                progress(child.Result);
                ended[next] = child.Result;
            } else {
                running[next] = std::move(child);
            }
            ++next;
        }
        std::vector<pollfd> fds;
        std::vector<std::pair<int64_t, bool>> owners; // run, whether standard output
        for (auto& [run, child] : running) {
            for (const bool isOut : {true, false}) {
                const int fd = isOut ? child.Out : child.Err;
                if (fd >= 0) {
                    fds.push_back({fd, POLLIN, 0});
                    owners.emplace_back(run, isOut);
                }
            }
        }
        if (!fds.empty() && ::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
            break;
        for (size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].revents == 0)
                continue;
            TChild& child = running[owners[i].first];
            if (owners[i].second)
                ReadSome(child.Out, child.Result.Out);
            else
                ReadSome(child.Err, child.ErrText);
        }
        for (auto it = running.begin(); it != running.end();) {
            if (it->second.Out >= 0 || it->second.Err >= 0) {
                ++it;
                continue;
            }
            Reap(it->second);
            progress(it->second.Result);
            ended[it->first] = std::move(it->second.Result);
            it = running.erase(it);
        }
        for (auto it = ended.find(nextFinished); it != ended.end(); it = ended.find(nextFinished)) {
            finished(it->second);
            ended.erase(it);
            ++nextFinished;
        }
    }
}

int ProcessorCount()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

TSweepProgress::TSweepProgress(std::ostream& err, int64_t count, bool terminal)
    : err_(err), count_(count), terminal_(terminal), start_(Now())
{
}

void TSweepProgress::Ended(const TChildRun& run)
{
    ++done_;
    const double elapsed = Now() - start_;
    char line[160];
    if (terminal_)
        err_ << "\r\033[K";
    if (!run.Succeeded) {
        err_ << "vivorazuv: run " << run.Run << " failed: " << run.Error << '\n';
    } else if (!terminal_) {
        std::snprintf(line, sizeof line, "vivorazuv: run %lld done (%lld of %lld) in %.2f s\n",
                      static_cast<long long>(run.Run), static_cast<long long>(done_),
                      static_cast<long long>(count_), run.Seconds);
        err_ << line;
    }
    if (terminal_) {
        constexpr int Width = 30;
        const auto filled = static_cast<int>(Width * done_ / count_);
        const double left = elapsed / static_cast<double>(done_) * static_cast<double>(count_ - done_);
        std::snprintf(line, sizeof line, "[%-*s] %lld/%lld runs, %.1f s, about %.0f s left", Width,
                      std::string(static_cast<size_t>(filled), '#').c_str(), static_cast<long long>(done_),
                      static_cast<long long>(count_), elapsed, left);
        err_ << line;
    }
    err_.flush();
}

void TSweepProgress::Finish()
{
    if (terminal_ && done_ > 0)
        err_ << '\n';
    err_.flush();
}
