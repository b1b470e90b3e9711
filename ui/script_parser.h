#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class TScriptVerb { Frames, Mouse, Click, Slider, Check, Press, Dump, Cells, Png };

struct TScriptCommand {
    TScriptVerb Verb;
    std::string Name; // control or file
    int32_t A = 0;
    int32_t B = 0;
};

// A command, nothing (a blank or comment line), or what is wrong with the line.
struct TParsedLine {
    std::optional<TScriptCommand> Command;
    std::string Error;
};

TParsedLine ParseScriptLine(std::string_view line);
