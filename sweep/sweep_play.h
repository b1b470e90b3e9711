#pragma once

#include "sweep_args.h"
#include "sweep_plan.h"

// Both stop on SIGINT, SIGTERM and SIGHUP: the runs under way end within a frame, no other
// begins, and the table holds the rows of the runs that finished and one marked row for
// each of the others; then the program ends by that signal. A standard output that
// cannot take the header is reported and nothing is played.

// `--run K`: run K alone, its table. Returns the status.
int PlayOneSweepRun(const TSweepArgs& a, const TSweepPlan& plan);

// The whole sweep, at most --jobs runs at once, its table. A standard output that fails
// later is reported once, and the sweep stops. Returns the status.
int PlayWholeSweep(const TSweepArgs& a, const TSweepPlan& plan);
