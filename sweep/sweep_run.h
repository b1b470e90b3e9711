#pragma once

#include "played_file.h"
#include "run_pool.h"
#include "sweep_plan.h"

#include <cstdint>
#include <ostream>
#include <sstream>
#include <stop_token>
#include <string>

class TSimulation;

// Plays one run of a sweep on the simulation, which starts from the run's seed, and adds
// its rows to `rows`: one every MeasureEvery frames, and one at the end unless the last
// frame had its row already. The body's own output (dump, cells, stats) is no part of the
// table and goes nowhere; the files it writes are the run's own (RunFileName), and none is
// the sweep's file `played`, named `path`. Its messages go to `err`. Returns the script's
// exit status, or ScriptStopped when `stop` ended it, without the row of its end.
// A relative name is written in `folder`, where one is given, rather than in the current
// folder, for a process that plays the runs of a sweep started elsewhere.
int PlaySweepRun(TSimulation& simulation, const TSweepPlan& plan, const TSweepRun& run, const std::string& path,
                 const TPlayedFile& played, std::string& rows, std::ostream& err, std::stop_token stop = {},
                 const std::string& folder = {});

// Run k played on a simulation of its own, its whole world drawn from the run's seed,
// whatever thread or process it is on; a failed run has the one row that marks it, a run
// that `stop` cut short none. Its messages go to `err`.
TRunResult PlaySweepRunAlone(const TSweepPlan& plan, const std::string& path, const TPlayedFile& played, int64_t k,
                             std::stop_token stop, std::ostringstream& err, const std::string& folder = {});
