#include "script_text_run.h"

#include "played_file.h"
#include "script_runner.h"
#include "simulation.h"

#include <sstream>

TScriptOutcome PlayScriptText(std::string_view text)
{
    TSimulation simulation;
    std::istringstream script{std::string(text)};
    std::ostringstream out;
    std::ostringstream err;
    // Nothing the script writes can be the text it is played from.
    const TPlayedFile none;
    // As from standard input, which cannot be read twice: measured from the start.
    const int status = PlayScript(simulation, "-", script, true, {none}, out, err);
    return {out.str(), status};
}
