#pragma once

#include "run_pool.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// How a child process ended.
struct TChildEnd {
    // Whether it ended with status 0.
    bool Succeeded = false;
    std::string Out;
    // When it failed, the first line of what it wrote to standard error, or else how it
    // ended, or why it could not start.
    std::string Error;
};

// Runs `command` (the program first) as a child process with no input and waits for it to
// end, collecting its standard output.
TChildEnd RunChild(const std::vector<std::string>& command);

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
    void Ended(const TRunResult& run);
    // Ends the bar's line.
    void Finish();

private:
    std::ostream& err_;
    int64_t count_;
    bool terminal_;
    int64_t done_ = 0;
    double start_;
};
