#pragma once

#include "script_lines.h"
#include "script_parser.h"

#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

// A line of a script that says something: its number, its text and its command, none for a
// blank or comment line.
struct TScriptLine {
    int64_t Number = 0;
    std::string Text;
    std::optional<TScriptCommand> Command;
};

// A script read through TScriptLines and parsed line by line as it comes, so that what
// comes before a fault may play. The reading ends at the script's end or at its first fault:
// a bad line, a limit passed, a read that failed, or a stream that was never open. Then
// Error says which, as "FILE:LINE: what is wrong" or "FILE: cannot read the script", for
// the caller to print after the program's name.
class TScriptReader final {
public:
    // Lines that the caller reads itself, before the parser sees them: nothing for a line
    // that is not the caller's, else what is wrong with it, empty when nothing is.
    using TOwnLines = std::function<std::optional<std::string>(std::string_view line)>;

    // `file` names the script in messages as the mode shows it; `kind` says what it is
    // there, a word that outlives the reader ("script", "sweep").
    TScriptReader(std::istream& in, std::string file, std::string_view kind = "script", TOwnLines own = {});

    // The next line that is neither empty nor the caller's own; none at the end and at a
    // fault.
    const TScriptLine* NextLine();
    // The next line that holds a command.
    const TScriptLine* Next();

    // What went wrong, empty when the script ended well or has not ended yet.
    const std::string& Error() const { return error_; }

private:
    const TScriptLine* BadLine(const std::string& error);
    void Unreadable();

    TScriptLines lines_;
    std::string file_;
    std::string_view kind_;
    TOwnLines own_;
    TScriptLine line_;
    std::string error_;
};
