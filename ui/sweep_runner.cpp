/*
 * Runs single sweep runs as child processes and reports how far the sweep has got. Spawn puts a
 * child's standard output and error on pipes of this process; Collect polls both until each
 * reaches its end, then reaps the child and turns its exit status, or the first line of its error
 * output, into a TChildEnd; RunChild chains the two. ProcessorCount asks the affinity mask first
 * and the online count next. TSweepProgress counts ended runs against the total it was given and
 * writes either a bar redrawn in place or a line per run; Finish closes the bar's line.
 */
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

// Handed to posix_spawn, so that each child gets this process's environment.
extern char** environ;

namespace {

// Seconds on the steady clock, which does not jump with the wall clock; only differences of two
// calls are used.
double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct TChild {
    // Stays -1 until posix_spawn fills it in.
    pid_t Pid = -1;
    // Standard output and error, -1 once closed.
    int Out = -1;
    int Err = -1;
};

// Setting -1 makes Collect's loop treat the pipe as done, and makes a second call do nothing.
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
    // Close-on-exec keeps these ends out of every child; the child still gets the write ends as 1
    // and 2, since the copies made by dup2 do not inherit the flag.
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
    // A child that reads its input gets end of file at once instead of waiting for a terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    // posix_spawn does not search PATH, so the command's first word must be the program's path;
    // its result is an error number, not set in errno.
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

// Reads both pipes until the child closes them, then waits for its end.
TChildEnd Collect(TChild& child)
{
    TChildEnd end;
    std::string errText;
    // Both pipes are drained together, since reading one to its end first could stall a child that
    // has filled the other pipe.
    while (child.Out >= 0 || child.Err >= 0) {
        pollfd fds[2];
        nfds_t n = 0;
        for (const int fd : {child.Out, child.Err})
            if (fd >= 0)
                fds[n++] = {fd, POLLIN, 0};
        // A timeout of -1 waits until one of the pipes has data or is hung up.
        if (::poll(fds, n, -1) < 0) {
            // Unread, the child ends at its next write.
            if (errno != EINTR) {
                Close(child.Out);
                Close(child.Err);
            }
            continue;
        }
        for (nfds_t i = 0; i < n; ++i) {
            // A hangup shows in revents too; the read that follows returns 0 and closes the pipe.
            if (fds[i].revents == 0)
                continue;
            if (fds[i].fd == child.Out)
                ReadSome(child.Out, end.Out);
            else
                ReadSome(child.Err, errText);
        }
    }
    int status = 0;
    // Reaped only once both pipes are closed; waitpid is retried when a signal interrupts it.
    while (::waitpid(child.Pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal has not exited, so it counts as failed.
    end.Succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (end.Succeeded)
        return end;
    // For error output "vivorazuv: bad seed\nmore" the error reads "bad seed"; only when that is
    // empty does the exit status or the signal number speak.
    end.Error = FirstErrorLine(errText);
    if (end.Error.empty())
        end.Error = WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status))
                                        : "exit status " + std::to_string(WEXITSTATUS(status));
    return end;
}

} // namespace

std::string FirstErrorLine(const std::string& text)
{
    // Text without a newline is taken whole; empty text gives an empty line.
    std::string line = text.substr(0, text.find('\n'));
    constexpr std::string_view Program = "vivorazuv: ";
    if (line.starts_with(Program))
        line.erase(0, Program.size());
    return line;
}

TChildEnd RunChild(const std::vector<std::string>& command)
{
    TChild child;
    // A child that never started has no process to wait for, so Collect is not reached.
    if (const std::string error = Spawn(command, child); !error.empty())
        return {false, {}, "cannot start: " + error};
    return Collect(child);
}

int ProcessorCount()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    // The affinity mask counts only the processors this process may use, fewer than are online
    // when it is pinned; the fallback never gives less than 1.
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

TSweepProgress::TSweepProgress(std::ostream& err, int64_t count, bool terminal)
    : err_(err), count_(count), terminal_(terminal), start_(Now())
{
}

void TSweepProgress::Ended(const TRunResult& run)
{
    // Counted before the estimate, so done_ is at least 1 where the remaining time divides by it.
    ++done_;
    const double elapsed = Now() - start_;
    char line[160];
    // Carriage return and erase-line clear the old bar, so a failure line starts at the left and
    // the bar is drawn afresh below it.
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
        // For 5 of 20 runs done after 10 s: 30 × 5 / 20 gives 7 marks, and 10 / 5 × 15 gives about
        // 30 s left.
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
    // Only a bar that was drawn needs its line ended.
    if (terminal_ && done_ > 0)
        err_ << '\n';
    err_.flush();
}
