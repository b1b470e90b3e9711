#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// How a picture's file name chooses its format, and the names of an animation's pictures.
// Free of Qt, so that a script's line is judged before anything runs.

// Where the suffix of a file name begins: at the last dot of its last part, unless that
// dot begins the part (a hidden name); the name's length for a name without one.
size_t SuffixStart(std::string_view path);

// The format a file name asks for: the lower-case suffix after the last dot of its last
// part ("png", "jpg", "bmp"; "jpeg" is "jpg"), "png" for a name without one (a device, a
// pipe). Empty, with `error` naming the suffix, for a suffix no picture is written as.
std::string PictureFormat(std::string_view path, std::string& error);

// The largest a picture is scaled, each pixel a square block.
inline constexpr int32_t MaxPictureScale = 4;

// An animation's name pattern holds one `%d`, or `%0Nd` with N from 1 to 9, for the frame
// number, and no other `%`. Returns what is wrong with it, empty when nothing is; the
// pattern's suffix must name a format too.
std::string CheckFramePattern(std::string_view pattern);

// The pattern with the frame number put in; the pattern must have passed the check.
std::string FramePictureName(std::string_view pattern, int64_t frame);
