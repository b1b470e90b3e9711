#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A command of a script as parsed: the row of its form in ScriptCommands, and its values.
struct TScriptCommand {
    size_t Form = 0;
    std::string Name; // control or file
    int32_t A = 0;
    int32_t B = 0;
    uint32_t Seed = 0; // of `seed`, the one unsigned value
    // Whether it writes a file or standard output, which a session opened in the window
    // does not do.
    bool Writes = false;

    // The command's word, as the script spells it.
    std::string_view Word() const;
};

// A command, nothing (a blank or comment line), or what is wrong with the line.
struct TParsedLine {
    std::optional<TScriptCommand> Command;
    std::string Error;
};

TParsedLine ParseScriptLine(std::string_view line);

// The words of a line: runs of bytes between blanks, tabs and carriage returns.
std::vector<std::string_view> ScriptWords(std::string_view line);
