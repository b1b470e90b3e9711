#include "picture_writer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class PictureWriterTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = testing::TempDir() + "picture-writer-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

private:
    std::filesystem::path dir_;
};

// What a command prints, read whole.
std::string Output(const std::string& command)
{
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return out;
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

// The file's pixels as ImageMagick decodes them: R, G, B bytes, rows from the top. A JPEG's
// colour is spread over its blocks without blending them with their neighbours.
std::string DecodedRgb(const std::string& path)
{
    return Output("convert -define jpeg:fancy-upsampling=off '" + path + "' -depth 8 rgb:-");
}

std::string Described(const std::string& path, const std::string& format)
{
    return Output("convert '" + path + "' -format '" + format + "' info:");
}

struct TPicture {
    std::vector<uint32_t> Pixels;
    int32_t Width;
    int32_t Height;
    TPicturePixels View() const { return {Pixels.data(), Width, Height}; }
};

// Every pixel its own colour, red, green and blue each different; the width is odd, so
// that a BMP row needs padding.
TPicture Speckled()
{
    TPicture p{{}, 7, 5};
    for (int32_t y = 0; y < p.Height; ++y)
        for (int32_t x = 0; x < p.Width; ++x)
            p.Pixels.push_back(0xFF000000u | uint32_t(30 * x + 10) << 16 | uint32_t(50 * y + 20) << 8 |
                               uint32_t(250 - 9 * (x + y)));
    return p;
}

// Four flat squares of 16 × 16, each as large as a JPEG block of colour at half the
// resolution, so that the encoder's losses stay small.
TPicture Quartered()
{
    constexpr uint32_t colours[2][2] = {{0xC83C14, 0x1EB45A}, {0x2832DC, 0xF0DC28}};
    TPicture p{{}, 32, 32};
    for (int32_t y = 0; y < p.Height; ++y)
        for (int32_t x = 0; x < p.Width; ++x)
            p.Pixels.push_back(colours[y / 16][x / 16]);
    return p;
}

TEST_F(PictureWriterTest, EachFormatHoldsThePixelsScaledToBlocks)
{
    const TPicture speckled = Speckled();
    const TPicture quartered = Quartered();
    const struct {
        const char* Name;
        const TPicture& Picture;
        // JPEG loses a little even on flat squares.
        int Tolerance;
    } cases[] = {
        {"p.png", speckled, 0},
        {"p.bmp", speckled, 0},
        {"p.jpg", quartered, 4},
        {"p.JPEG", quartered, 4},
    };
    for (const auto& c : cases)
        for (int scale = 1; scale <= 4; ++scale) {
            SCOPED_TRACE(std::string(c.Name) + " at scale " + std::to_string(scale));
            const std::string path = Path(c.Name);
            ASSERT_EQ(WritePicture(c.Picture.View(), path, scale), "");
            const int32_t width = c.Picture.Width * scale;
            const int32_t height = c.Picture.Height * scale;
            const std::string rgb = DecodedRgb(path);
            ASSERT_EQ(rgb.size(), size_t(width) * size_t(height) * 3);
            int worst = 0;
            for (int32_t y = 0; y < height; ++y)
                for (int32_t x = 0; x < width; ++x) {
                    const uint32_t pixel = c.Picture.Pixels[size_t(y / scale) * size_t(c.Picture.Width) + size_t(x / scale)];
                    const int expected[3] = {int(pixel >> 16 & 0xFF), int(pixel >> 8 & 0xFF), int(pixel & 0xFF)};
                    for (int channel = 0; channel < 3; ++channel) {
                        const int got = uint8_t(rgb[(size_t(y) * size_t(width) + size_t(x)) * 3 + size_t(channel)]);
                        worst = std::max(worst, std::abs(got - expected[channel]));
                    }
                }
            EXPECT_LE(worst, c.Tolerance);
        }
}

// The resolution is the program's own, not the screen's; JPEG keeps the quality and the
// halved colour resolution that pictures have always had.
TEST_F(PictureWriterTest, EveryFormatSaysNinetySixDotsPerInch)
{
    const TPicture picture = Quartered();
    const std::string perMetre = "%[fx:round(resolution.x*100)] %[fx:round(resolution.y*100)] %U";
    const struct {
        const char* Name;
        std::string Format;
        const char* Expected;
    } cases[] = {
        {"p.png", perMetre, "3780 3780 PixelsPerCentimeter"},
        {"p.bmp", perMetre, "3780 3780 PixelsPerCentimeter"},
        {"p.jpg", "%x %y %U %Q %[jpeg:sampling-factor]", "96 96 PixelsPerInch 75 2x2,1x1,1x1"},
    };
    for (const auto& c : cases) {
        const std::string path = Path(c.Name);
        ASSERT_EQ(WritePicture(picture.View(), path, 2), "") << c.Name;
        EXPECT_EQ(Described(path, c.Format), c.Expected) << c.Name;
    }
}

TEST_F(PictureWriterTest, WhatCannotBeWrittenIsSaidAndLeavesNoFile)
{
    const TPicture picture = Speckled();
    const std::vector<uint32_t> none;
    const struct {
        const char* Name;
        TPicturePixels Picture;
        const char* Error;
    } cases[] = {
        {"p.gif", picture.View(), "unknown picture suffix '.gif' (.png, .jpg, .bmp)"},
        {"missing/p.png", picture.View(), "No such file or directory"},
        {"empty.png", {none.data(), 0, 0}, "the picture cannot be encoded as png"},
        {"empty.jpg", {none.data(), 0, 5}, "the picture cannot be encoded as jpg"},
        {"empty.bmp", {none.data(), 7, 0}, "the picture cannot be encoded as bmp"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WritePicture(c.Picture, Path(c.Name), 1), c.Error) << c.Name;
        EXPECT_FALSE(std::filesystem::exists(Path(c.Name))) << c.Name;
    }
    EXPECT_TRUE(std::filesystem::is_empty(Path(""))) << "no temporary file is left";
}

} // namespace
