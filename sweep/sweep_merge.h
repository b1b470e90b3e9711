#pragma once

#include "sweep_args.h"
#include "sweep_plan.h"

// `--merge`: the tables of single runs joined into the sweep's table. Returns the status.
int MergeSweepTables(const TSweepArgs& a, const TSweepPlan& plan);
