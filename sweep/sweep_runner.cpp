/*
 * Helpers for playing a sweep: they trim a run's messages to one line, count the processors that
 * can be used, and report progress on standard error. TSweepProgress is built once with the run
 * count. Ended is then called after each run and Finish once at the end. On a terminal each call
 * clears the line and redraws a bar; elsewhere it writes a line per run.
 */
#include "sweep_runner.h"

#include <sched.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string_view>

namespace {

double Now()
{
    // Seconds on the steady clock, so elapsed times do not jump when the wall clock is changed.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

std::string FirstErrorLine(const std::string& text)
{
    // With no newline, find gives npos and substr keeps the whole text.
    std::string line = text.substr(0, text.find('\n'));
    constexpr std::string_view Program = "vivorazuv: ";
    if (line.starts_with(Program))
        line.erase(0, Program.size());
    return line;
}

int ProcessorCount()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    // The affinity mask counts only the processors this process may use. If it cannot be read, the
    // online count is used, and failing that 1.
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
        // Integer division rounds down: with 7 of 20 runs done, 30 * 7 / 20 gives 10 hashes.
        const auto filled = static_cast<int>(Width * done_ / count_);
        // The mean time per finished run times the runs still to go; 12 s for 4 of 10 runs leaves
        // 18 s.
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
    // Only a bar that was drawn has a line to end.
    if (terminal_ && done_ > 0)
        err_ << '\n';
    err_.flush();
}
