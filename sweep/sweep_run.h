#pragma once

#include "played_file.h"
#include "sweep_plan.h"

#include <ostream>
#include <stop_token>
#include <string>

class TSimulation;

// Plays one run of a sweep on the simulation, which starts from the run's seed, and adds
// its rows to `rows`: one every MeasureEvery frames, and one at the end unless the last
// frame had its row already. The body's own output (dump, cells, stats) is no part of the
// table and goes nowhere; the files it writes are the run's own (RunFileName), and none is
// the sweep's file `played`, named `path`. Its messages go to `err`. Returns the script's
// exit status, or ScriptStopped when `stop` ended it, without the row of its end.
int PlaySweepRun(TSimulation& simulation, const TSweepPlan& plan, const TSweepRun& run, const std::string& path,
                 const TPlayedFile& played, std::string& rows, std::ostream& err, std::stop_token stop = {});
