/*
 * Checks how picture paths map to a file format, and how a frame number is put into a name
 * pattern.
 */
#include "picture_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PictureNames, FormatFollowsTheSuffix)
{
    const struct {
        const char* Path;
        const char* Format;
    } cases[] = {
        {"a.png", "png"},       {"a.PNG", "png"},        {"a.jpg", "jpg"},     {"a.JPEG", "jpg"},
        {"a.bmp", "bmp"},       {"dir.d/a.png", "png"},  {"noext", "png"},     {"/dev/stdout", "png"},
        {"dir.d/noext", "png"}, {".hidden", "png"},      {"a.b.bmp", "bmp"},
    };
    for (const auto& c : cases) {
        std::string error;
        // Matching ignores case, "JPEG" maps to "jpg", and a path with no suffix in its last part
        // gets "png".
        EXPECT_EQ(PictureFormat(c.Path, error), c.Format) << c.Path;
        EXPECT_EQ(error, "") << c.Path;
    }
    std::string error;
    // An unknown suffix yields an empty format, with the error naming the suffix and the ones
    // allowed.
    EXPECT_EQ(PictureFormat("slide.webp", error), "");
    EXPECT_EQ(error, "unknown picture suffix '.webp' (.png, .jpg, .bmp)");
}

TEST(PictureNames, TheFrameNumberGoesWhereThePatternSays)
{
    const struct {
        const char* Pattern;
        int64_t Frame;
        const char* Name;
    } cases[] = {
        {"f-%d.png", 7, "f-7.png"},
        {"out/%05d.jpg", 42, "out/00042.jpg"},
        {"%05d.png", 1234567, "1234567.png"},
        {"%01d", 123, "123"},
        {"a%09db.bmp", 5, "a000000005b.bmp"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckFramePattern(c.Pattern), "") << c.Pattern;
        // The width is only a minimum: 1234567 under %05d keeps all seven digits.
        EXPECT_EQ(FramePictureName(c.Pattern, c.Frame), c.Name) << c.Pattern;
    }
}

} // namespace
