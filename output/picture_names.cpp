/*
 * Checks and expands the name patterns of frame pictures. A pattern must hold exactly one frame
 * number, written '%d' or '%0Nd' with N from 1 to 9, and a suffix that is known or absent; the
 * suffix picks the picture format. CheckFramePattern runs both checks. FramePictureName puts the
 * frame number in place of the conversion, padded to N digits.
 */
#include "picture_names.h"

#include "script_text.h"

#include <array>
#include <cstdio>

namespace {

struct TSuffix {
    std::string_view Suffix;
    std::string_view Format;
};

// Both "jpg" and "jpeg" give the one format "jpg".
constexpr std::array<TSuffix, 4> Suffixes = {{{"png", "png"}, {"jpg", "jpg"}, {"jpeg", "jpg"}, {"bmp", "bmp"}}};

std::string Lower(std::string_view text)
{
    // Only ASCII letters are lowered, so ".PNG" matches "png".
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return lower;
}

// Where the frame number goes: the `%` and the length of its conversion; npos when the
// pattern has none, or more than one, or another `%`.
struct TConversion {
    size_t At = std::string_view::npos;
    size_t Length = 0;
    int Width = 0;
};

TConversion FindConversion(std::string_view pattern, std::string& error)
{
    TConversion found;
    for (size_t i = pattern.find('%'); i != std::string_view::npos; i = pattern.find('%', i + 1)) {
        const std::string_view rest = pattern.substr(i);
        TConversion here{i, 0, 0};
        // Any '%' that begins neither conversion is an error, even a lone one at the end of the
        // pattern.
        if (rest.starts_with("%d"))
            here.Length = 2;
        else if (rest.size() >= 4 && rest[1] == '0' && rest[2] >= '1' && rest[2] <= '9' && rest[3] == 'd')
            here = TConversion{i, 4, rest[2] - '0'};
        if (here.Length == 0) {
            error = "the pattern " + QuotedScriptText(pattern) + " holds a '%' that is not '%d' or '%0Nd'";
            return {};
        }
        if (found.Length != 0) {
            error = "the pattern " + QuotedScriptText(pattern) + " holds more than one frame number";
            return {};
        }
        found = here;
        // Steps past this conversion: for "%05d" at 3, i becomes 6 and the next search starts at
        // 7.
        i += here.Length - 1;
    }
    if (found.Length == 0)
        error = "the pattern " + QuotedScriptText(pattern) + " holds no frame number ('%d' or '%05d')";
    return found;
}

} // namespace

size_t SuffixStart(std::string_view path)
{
    const size_t slash = path.rfind('/');
    const size_t last = slash == std::string_view::npos ? 0 : slash + 1;
    // A dot counts only after the last slash: in "run.d/out" it is at 3, before 6, so the name has
    // no suffix.
    const size_t dot = path.rfind('.');
    // A name's leading dot begins a hidden name, not a suffix.
    if (dot == std::string_view::npos || dot <= last)
        return path.size();
    return dot;
}

std::string PictureFormat(std::string_view path, std::string& error)
{
    const size_t dot = SuffixStart(path);
    // A name without a suffix is written as png.
    if (dot == path.size())
        return "png";
    const std::string suffix = Lower(path.substr(dot + 1));
    for (const TSuffix& s : Suffixes)
        if (s.Suffix == suffix)
            return std::string(s.Format);
    error = "unknown picture suffix " + QuotedScriptText(path.substr(dot)) + " (.png, .jpg, .bmp)";
    return {};
}

std::string CheckFramePattern(std::string_view pattern)
{
    std::string error;
    // The frame number is checked first, so a pattern with both faults reports only that one.
    FindConversion(pattern, error);
    if (error.empty())
        PictureFormat(pattern, error);
    return error;
}

std::string FramePictureName(std::string_view pattern, int64_t frame)
{
    std::string error;
    const TConversion c = FindConversion(pattern, error);
    char number[32];
    // Expects a pattern that CheckFramePattern accepted. A width of 0, from '%d', pads nothing; a
    // negative frame keeps its sign within the width, so -3 in "%05d" gives "-0003".
    std::snprintf(number, sizeof number, "%0*lld", c.Width, static_cast<long long>(frame));
    std::string name(pattern.substr(0, c.At));
    name += number;
    name += pattern.substr(c.At + c.Length);
    return name;
}
