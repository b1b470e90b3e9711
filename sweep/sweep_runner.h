#pragma once

#include "sweep_plan.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

// How a run ended, as its parent saw it.
struct TChildRun {
    int64_t Run = 0;
    bool Succeeded = false;
    std::string Out;
    // The first line of what it wrote to standard error, or how it ended.
    std::string Error;
    double Seconds = 0;
};

// Runs runs 1 … count, each as the child process `command(k)` (the program first), at most
// `jobs` at once, and hands each to `finished` in the order of the runs as soon as it and
// every run before it have ended. `progress` hears of each as it ends, in whatever order.
void RunChildren(int64_t count, int jobs, const std::function<std::vector<std::string>(int64_t)>& command,
                 const std::function<void(const TChildRun&)>& progress,
                 const std::function<void(const TChildRun&)>& finished);

// The first line of a run's messages, without the program's name, which the report of
// the run gives already.
std::string FirstErrorLine(const std::string& text);

// The processors this process may run on.
int ProcessorCount();

// The progress of a sweep on standard error: on a terminal a bar of the runs done, the
// time so far and an estimate of the rest, redrawn in place; elsewhere a line per run.
// A failed run has a line of its own either way.
class TSweepProgress {
public:
    TSweepProgress(std::ostream& err, int64_t count, bool terminal);
    void Ended(const TChildRun& run);
    // Ends the bar's line.
    void Finish();

private:
    std::ostream& err_;
    int64_t count_;
    bool terminal_;
    int64_t done_ = 0;
    double start_;
};
