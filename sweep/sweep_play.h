#pragma once

#include "sweep_args.h"
#include "sweep_plan.h"

// `--run K`: run K alone, its table. Returns the status.
int PlayOneSweepRun(const TSweepArgs& a, const TSweepPlan& plan);

// The whole sweep, at most --jobs runs at once, its table. Returns the status.
int PlayWholeSweep(const TSweepArgs& a, const TSweepPlan& plan);
