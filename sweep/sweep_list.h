#pragma once

#include "sweep_args.h"
#include "sweep_plan.h"

#include <string>

// `--list`: the command of each run, one a line, as a POSIX shell reads it, with the
// digest of the sweep file it was listed from. A name that no quoting keeps on one line
// is refused, status 2. Returns the status.
int ListSweepRuns(const TSweepArgs& a, const TSweepPlan& plan, const std::string& digest, const char* programName);
