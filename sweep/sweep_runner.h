#pragma once

#include "run_pool.h"

#include <cstdint>
#include <ostream>
#include <string>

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
