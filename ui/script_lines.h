#pragma once

#include <cstdint>
#include <istream>
#include <string>

// The lines of a script, numbered from 1 in 64 bits: a script read from a pipe has no
// length to bound them. Empty lines, which say nothing, are counted and passed over
// without being handed out.
class TScriptLines final {
public:
    explicit TScriptLines(std::istream& in) : in_(in) {}

    // The next line that is not empty, without its line end; false at the end.
    bool Next(std::string& line);
    // The number of the line Next gave last.
    int64_t Number() const { return number_; }
    // Whether reading failed, rather than the script ending.
    bool Failed() const { return in_.bad(); }

private:
    std::istream& in_;
    int64_t number_ = 0;
};

// The messages every mode gives for a bad script, naming the file as it was given: a bad
// line ("vivorazuv: FILE:LINE: what is wrong") and a script that cannot be read.
std::string BadLineMessage(const std::string& path, int64_t line, const std::string& error);
std::string UnreadableScriptMessage(const std::string& path);
