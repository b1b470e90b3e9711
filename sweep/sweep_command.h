#pragma once

#include "sweep_options.h"

// Returns the exit status: 0 when every run succeeded, 1 when one failed or the table
// cannot be written, 2 for a usage error or a bad sweep.
int RunSweepCommand(const TSweepOptions& options, char* programName);
