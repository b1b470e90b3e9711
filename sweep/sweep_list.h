#pragma once

#include "sweep_args.h"
#include "sweep_plan.h"

// `--list`: the command of each run, one a line, as a POSIX shell reads it. Returns the
// status.
int ListSweepRuns(const TSweepArgs& a, const TSweepPlan& plan, const char* programName);
