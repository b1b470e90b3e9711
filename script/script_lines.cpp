#include "script_lines.h"

#include <streambuf>
#include <string_view>

namespace {

using TTraits = std::char_traits<char>;

std::string Mebibytes(int64_t bytes)
{
    return std::to_string(bytes >> 20) + " MiB";
}

} // namespace

void TScriptLines::PassByteOrderMark(std::streambuf& buffer, std::string& line)
{
    // Bytes that only begin the mark are the first line's.
    constexpr std::string_view Mark = "\xEF\xBB\xBF";
    for (const char byte : Mark) {
        if (buffer.sgetc() != TTraits::to_int_type(byte))
            return;
        buffer.sbumpc();
        ++bytes_;
        line += byte;
    }
    line.clear();
}

bool TScriptLines::Next(std::string& line)
{
    line.clear();
    std::streambuf* buffer = in_.rdbuf();
    if (buffer == nullptr || !in_.good() || !limitPassed_.empty())
        return false;
    // Byte by byte, as a standard input typed or piped in arrives. The buffer reports a
    // failed read by throwing, which the stream's own reads turn into badbit.
    try {
        if (bytes_ == 0)
            PassByteOrderMark(*buffer, line);
        for (;;) {
            const TTraits::int_type c = buffer->sbumpc();
            if (c == TTraits::eof()) {
                in_.setstate(std::ios::eofbit);
                if (line.empty())
                    return false;
                ++number_;
                return true;
            }
            if (++bytes_ > maxBytes_) {
                ++number_;
                limitPassed_ = "the file is larger than " + Mebibytes(maxBytes_);
                return false;
            }
            if (c == '\n') {
                ++number_;
                if (!line.empty())
                    return true;
                continue;
            }
            if (int64_t(line.size()) == MaxLineBytes) {
                ++number_;
                limitPassed_ = "the line is longer than " + Mebibytes(MaxLineBytes);
                return false;
            }
            line += TTraits::to_char_type(c);
        }
    } catch (...) {
        in_.setstate(std::ios::badbit);
        return false;
    }
}
