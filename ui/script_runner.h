#pragma once

#include "script_parser.h"

#include <istream>
#include <ostream>
#include <string>

class TVivoRazuv;

// Plays a script (standard input for "-") against the window's own handlers and frame function. Returns the exit
// status: 0 when the whole script ran, 2 for an unreadable script or a bad line (nothing
// after it runs), 1 when an output file cannot be written or is the script itself.
int RunScript(TVivoRazuv& window, const std::string& path, std::ostream& out, std::ostream& err);

// The same for a script already open, named `path` in messages and read from the file of
// that name, which its outputs may not write over. `measured`: whether the
// statistics are kept from the start, which a script that asks for them needs.
int PlayScript(TVivoRazuv& window, const std::string& path, std::istream& script, bool measured, std::ostream& out,
               std::ostream& err);

// Plays one command that writes nothing against the window, as a script would.
void PlayScriptCommand(TVivoRazuv& window, const TScriptCommand& command);
