#pragma once

#include <cstdint>
#include <istream>
#include <string>

// The lines of a script, numbered from 1 in 64 bits. Empty lines, which say nothing, are
// counted and passed over without being handed out, and so is the UTF-8 byte-order mark
// that some editors put before the first line. A line longer than MaxLineBytes (its line end
// not counted), or a script longer than its limit, stops the reading the moment the limit
// is passed: a device or a pipe that never ends fills no memory.
class TScriptLines final {
public:
    static constexpr int64_t MaxLineBytes = int64_t(1) << 20;
    static constexpr int64_t MaxScriptBytes = int64_t(256) << 20;

    // `maxBytes`: how many bytes the script may hold, its line ends and mark included.
    explicit TScriptLines(std::istream& in, int64_t maxBytes = MaxScriptBytes) : in_(in), maxBytes_(maxBytes) {}

    // The next line that is not empty, without its line end; false at the end, when reading
    // failed, and when a limit was passed.
    bool Next(std::string& line);
    // The number of the line Next gave last, or of the line that passed a limit.
    int64_t Number() const { return number_; }
    // Whether reading failed, rather than the script ending.
    bool Failed() const { return in_.bad(); }
    // Which limit the script passed, as a bad line's message says it; empty when none.
    const std::string& LimitPassed() const { return limitPassed_; }

private:
    void PassByteOrderMark(std::streambuf& buffer, std::string& line);

    std::istream& in_;
    int64_t maxBytes_;
    int64_t number_ = 0;
    int64_t bytes_ = 0;
    std::string limitPassed_;
};
