#pragma once

#include "played_file.h"
#include "script_parser.h"

#include <functional>
#include <istream>
#include <ostream>
#include <stop_token>
#include <string>

class TSimulation;

// Plays a script (standard input for "-") on the simulation. Returns the exit
// status: 0 when the whole script ran, 2 for an unreadable script or a bad line (nothing
// after it runs), 1 when an output file cannot be written or is the script itself.
int RunScript(TSimulation& simulation, const std::string& path, std::ostream& out, std::ostream& err);

// Where a script's files go: the file it is played from, which none may write over, and
// the name each file a command names is written as (none: the name as it stands).
struct TScriptFiles {
    const TPlayedFile& Played;
    std::function<std::string(const std::string& name)> Named = {};
};

// What PlayScript returns when it was stopped before its end; no exit status is negative.
constexpr int ScriptStopped = -1;

// The same for a script already open, named `path` in messages. `measured`: whether the
// statistics are kept from the start, which a script that asks for them needs. Once `stop`
// is asked, the script ends before its next command or frame, within a frame.
int PlayScript(TSimulation& simulation, const std::string& path, std::istream& script, bool measured,
               const TScriptFiles& files, std::ostream& out, std::ostream& err, std::stop_token stop = {});

// Plays one command that writes nothing on the simulation, as a script would.
void PlayScriptCommand(TSimulation& simulation, const TScriptCommand& command);
// Plays one command, one that writes too, as a script without a file would: what it prints
// goes to `out`, its messages to `err`. Returns the exit status of a command that cannot
// complete, or 0. A `series` it opens ends with it.
int PlayScriptCommand(TSimulation& simulation, const TScriptCommand& command, std::ostream& out, std::ostream& err);
