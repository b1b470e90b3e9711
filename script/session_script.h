#pragma once

#include "script_parser.h"

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

// A session file read whole before anything of it plays: its commands without those that
// write (of `frames N png PATTERN` the frames stay), how many it left out, or the message
// of its first fault, after which nothing of it is kept.
struct TSessionScript {
    std::vector<TScriptCommand> Commands;
    int64_t SkippedOutputs = 0;
    std::string Error;
};

TSessionScript ReadSessionScript(const std::string& path);
// The same for a session at hand, named `name` in messages.
TSessionScript ReadSessionScript(std::istream& in, const std::string& name);
