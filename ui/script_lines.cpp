#include "script_lines.h"

#include <streambuf>

bool TScriptLines::Next(std::string& line)
{
    // A run of empty lines is counted byte by byte in the stream's buffer. The buffer
    // reports a failed read by throwing, which the stream's own reads turn into badbit.
    if (std::streambuf* buffer = in_.rdbuf(); buffer != nullptr && in_.good()) {
        try {
            while (buffer->sgetc() == '\n') {
                buffer->sbumpc();
                ++number_;
            }
        } catch (...) {
            in_.setstate(std::ios::badbit);
            return false;
        }
    }
    if (!std::getline(in_, line))
        return false;
    ++number_;
    return true;
}

std::string BadLineMessage(const std::string& path, int64_t line, const std::string& error)
{
    return "vivorazuv: " + path + ':' + std::to_string(line) + ": " + error;
}

std::string UnreadableScriptMessage(const std::string& path)
{
    return "vivorazuv: " + path + ": cannot read the script";
}
