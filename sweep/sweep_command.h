#pragma once

#include "sweep_options.h"

// Returns the exit status: 0 when every run succeeded, 1 when one failed or the table
// cannot be written, 2 for a usage error or a bad sweep. A sweep that a signal stops ends
// by that signal once its table is written.
int RunSweepCommand(const TSweepOptions& options, char* programName);
