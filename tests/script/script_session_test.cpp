// The command line of sessions and pictures: a window that records as it goes and is
// killed, a session file given to the window, pictures at a scale and in the format their
// name asks for, one picture after every frame, and the bad input of each.
#include "child_process.h"
#include "script_output.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

namespace {

bool StartsWith(const std::string& s, const std::string& prefix)
{
    // compare returns 0 on a match, so an empty prefix always matches.
    return s.compare(0, prefix.size(), prefix) == 0;
}

// Reads four bytes starting at at as a little-endian number, with the byte at at + 3 the most
// significant: 01 03 00 00 gives 769. bytes.at throws when the file is too short.
int32_t LittleEndian32(const std::string& bytes, size_t at)
{
    uint32_t v = 0;
    for (size_t i = 4; i-- > 0;)
        v = v << 8 | static_cast<unsigned char>(bytes.at(at + i));
    return static_cast<int32_t>(v);
}

// A BMP as Qt writes a picture without alpha: 24 bits a pixel, rows bottom-up, each
// padded to four bytes.
struct TBitmap {
    int32_t Width = 0;
    int32_t Height = 0;
    std::string Bytes;

    // Reads the header at BMP's fixed offsets: width at 18, height at 22, and bits per pixel in
    // the low 16 bits at 28. Pixel takes a positive height, with rows stored bottom-up.
    explicit TBitmap(std::string bytes) : Bytes(std::move(bytes))
    {
        EXPECT_EQ(Bytes.substr(0, 2), "BM");
        Width = LittleEndian32(Bytes, 18);
        Height = LittleEndian32(Bytes, 22);
        EXPECT_EQ(LittleEndian32(Bytes, 28) & 0xFFFF, 24);
    }
    // Returns the pixel as 0xRRGGBB, since BMP stores blue, then green, then red.
    uint32_t Pixel(int32_t x, int32_t y) const
    {
        // Each row is padded to a multiple of four bytes: a width of 769 needs 2307 bytes, so the
        // stride is 2308.
        const size_t stride = (size_t(Width) * 3 + 3) / 4 * 4;
        // Offset 10 holds where the pixel data begins; picture row y is stored Height - 1 - y rows
        // in.
        const size_t at = size_t(LittleEndian32(Bytes, 10)) + size_t(Height - 1 - y) * stride + size_t(x) * 3;
        return uint32_t(static_cast<unsigned char>(Bytes.at(at))) |
               uint32_t(static_cast<unsigned char>(Bytes.at(at + 1))) << 8 |
               uint32_t(static_cast<unsigned char>(Bytes.at(at + 2))) << 16;
    }
};

// Removes both display variables, so a run can pass only by finishing before it needs a display.
TRunOptions WithoutDisplay()
{
    TRunOptions options;
    options.Unset = {"DISPLAY", "WAYLAND_DISPLAY"};
    return options;
}

// Qt's offscreen platform lets the window run without any display.
TRunOptions Offscreen()
{
    TRunOptions options;
    options.Set = {"QT_QPA_PLATFORM=offscreen"};
    return options;
}

// The file becomes the program's standard input.
TRunOptions InputFrom(const std::filesystem::path& path)
{
    TRunOptions options;
    options.Input = path;
    return options;
}

TEST(ScriptPictures, ScaledPicturesAreBlocksOfThePixels)
{
    const TTempDir dir;
    // The click adds a market and twenty frames run before the pictures. They are at scales 1, 3,
    // 4 and 2, and their formats are BMP, BMP, PNG and JPEG, taken from the suffix, the upper-case
    // ".PNG" included.
    const TChildResult r =
        RunScriptText(dir, "click 100 100\nframes 20\npng one.bmp\npng three.bmp 3\npng four.PNG 4\npng two.jpg 2\n");
    ASSERT_EQ(r.Status, 0) << r.Err;
    const TBitmap one(ReadFile(dir / "one.bmp"));
    const TBitmap three(ReadFile(dir / "three.bmp"));
    // At scale 1 the picture is the image's own size, 769 × 450.
    ASSERT_EQ(one.Width, 769);
    ASSERT_EQ(one.Height, 450);
    ASSERT_EQ(three.Width, 3 * 769);
    ASSERT_EQ(three.Height, 3 * 450);
    // Each pixel of the 3× picture must equal the scale-1 pixel at x / 3, y / 3, so every source
    // pixel becomes a 3 × 3 block.
    int64_t wrong = 0;
    for (int32_t y = 0; y < three.Height; ++y)
        for (int32_t x = 0; x < three.Width; ++x)
            wrong += three.Pixel(x, y) != one.Pixel(x / 3, y / 3);
    EXPECT_EQ(wrong, 0);

    const std::string png = ReadFile(dir / "four.PNG");
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // A PNG's header holds the width and height as big-endian numbers at bytes 16 and 20.
    EXPECT_EQ(BigEndian32(png, 16), 4u * 769u);
    EXPECT_EQ(BigEndian32(png, 20), 4u * 450u);
    // Only the JPEG's opening bytes are checked.
    EXPECT_EQ(ReadFile(dir / "two.jpg").substr(0, 3), "\xFF\xD8\xFF");
}

// One picture after every frame that runs, named by its number; paused, none.
TEST(ScriptPictures, FramesWritePictureAfterPicture)
{
    const TTempDir dir;
    // Picture numbers follow the frame count: after frames 2, the next three frames write 3, 4 and
    // 5. Once paused, the four frames write nothing.
    const TChildResult r = RunScriptText(dir, "frames 2\nframes 3 png f-%03d.bmp\npng last.bmp\n"
                                              "press ButtonPause\nframes 4 png p%d.bmp\n");
    ASSERT_EQ(r.Status, 0) << r.Err;
    for (const char* name : {"f-003.bmp", "f-004.bmp", "f-005.bmp"})
        EXPECT_EQ(TBitmap(ReadFile(dir / name)).Width, 769) << name;
    // Consecutive frames differ, and a png taken right after the last frame matches that frame's
    // picture.
    EXPECT_NE(ReadFile(dir / "f-003.bmp"), ReadFile(dir / "f-004.bmp"));
    EXPECT_EQ(ReadFile(dir / "f-005.bmp"), ReadFile(dir / "last.bmp"));
    size_t files = 0;
    // Counts everything in the folder, so any p*.bmp written while paused would raise the count.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        ++files;
    EXPECT_EQ(files, 5u) << "run.txt, three frames, last.bmp";
}

struct TBadRun {
    const char* Name;
    std::vector<std::string> Args;
    std::string Script; // run.txt, when not empty
    // 2 for bad arguments or a bad session or script, 1 for an output that cannot be written.
    int Status;
    std::string Err;
};

// Each a message that says what is wrong and the documented status. The window's modes
// judge their arguments and the session file before a window opens: no display is needed.
TEST(ScriptSessionCli, BadInputIsSaidWithItsStatus)
{
    const TBadRun cases[] = {
        {"a session that cannot be read", {"missing.txt"}, "", 2, "vivorazuv: missing.txt: cannot read the script\n"},
        {"a folder as the session", {"."}, "", 2, "vivorazuv: .: cannot read the script\n"},
        {"a session with a bad line", {"run.txt"}, "frames 3\nclick 1 1\nslider SB_Foo 1\n", 2,
         "vivorazuv: run.txt:3: unknown slider 'SB_Foo'\n"},
        {"a zoom out of range", {"--zoom", "9"}, "", 2, "vivorazuv: --zoom takes a factor from 1 to 4, not '9'\n"},
        {"an unknown option", {"--foo"}, "", 2, "vivorazuv: unknown option '--foo'\n"},
        {"an unknown option with a value", {"--foo=3", "run.txt"}, "", 2, "vivorazuv: unknown option '--foo'\n"},
        {"a pattern without a number", {"--script", "run.txt"}, "frames 1\nframes 2 png frame.png\n", 2,
         "vivorazuv: run.txt:2: the pattern 'frame.png' holds no frame number ('%d' or '%05d')\n"},
        {"an unknown picture suffix", {"--script", "run.txt"}, "png slide.gif\n", 2,
         "vivorazuv: run.txt:1: unknown picture suffix '.gif' (.png, .jpg, .bmp)\n"},
        {"a folder that cannot be written", {"--script", "run.txt"}, "png /proc/slide.png 2\n", 1,
         "vivorazuv: cannot write /proc/slide.png: No such file or directory\n"},
        {"an animation into it", {"--script", "run.txt"}, "frames 2 png /proc/f%d.bmp\n", 1,
         "vivorazuv: cannot write /proc/f1.bmp: No such file or directory\n"},
    };
    for (const TBadRun& c : cases) {
        const TTempDir dir;
        // Cases without a script leave run.txt absent.
        if (!c.Script.empty())
            WriteFile(dir / "run.txt", c.Script);
        const TChildResult r = RunProgram(c.Args, dir.Path(), WithoutDisplay());
        EXPECT_EQ(r.Status, c.Status) << c.Name;
        // Only the start is compared, because the message may go on past it.
        EXPECT_TRUE(StartsWith(r.Err, c.Err)) << c.Name << ": " << r.Err;
        // A failing run writes nothing to standard output.
        EXPECT_EQ(r.Out, "") << c.Name;
    }
}

TEST(ScriptSessionCli, ScriptFromStandardInputAndWithAnEqualsSign)
{
    const TTempDir dir;
    WriteFile(dir / "run.txt", "click 100 100\nframes 7\ndump\n");
    const TChildResult file = RunProgram({"--script", "run.txt"}, dir.Path());
    ASSERT_EQ(file.Status, 0) << file.Err;
    const TChildResult equals = RunProgram({"--script=run.txt"}, dir.Path());
    // "-" reads the script from standard input.
    const TChildResult input = RunProgram({"--script", "-"}, dir.Path(), InputFrom(dir / "run.txt"));
    EXPECT_EQ(equals.Status, 0) << equals.Err;
    EXPECT_EQ(equals.Out, file.Out);
    EXPECT_EQ(input.Status, 0) << input.Err;
    EXPECT_EQ(input.Out, file.Out);
    // A bad line of standard input is named by its number.
    WriteFile(dir / "bad.txt", "frames 1\nfrobnicate\n");
    const TChildResult bad = RunProgram({"--script", "-"}, dir.Path(), InputFrom(dir / "bad.txt"));
    EXPECT_EQ(bad.Status, 2);
    // "-" takes the place of the file name in the message.
    EXPECT_EQ(bad.Err, "vivorazuv: -:2: unknown command 'frobnicate'\n");
}

// The window plays a session file and records it as it goes, then runs on until it is
// killed; what the record holds replays to the world of its last action.
TEST(ScriptSessionCli, AKilledRecordingKeepsEveryAction)
{
    const TTempDir dir;
    const std::string actions = "click 100 100\nframes 40\nmouse 120 90\ncheck CB_moveMarkt 1\nframes 30\n"
                                "slider SB_AnzGelb 60\nframes 25\ncheck CB_Distanz 1\n";
    // The huge frame count keeps the window running after the lesson, so only the kill ends it.
    // The dump is output and must stay out of the record.
    WriteFile(dir / "lesson.txt", actions + "dump\nframes 2000000000\n");
    TRunOptions window = Offscreen();
    window.Set.push_back("XDG_STATE_HOME=" + (dir / "state").string());
    window.Watched = dir / "record.txt";
    // The watched record is checked until it ends with the last action, and the kill comes then.
    window.InterruptWhen = [](const std::string& record) { return record.ends_with("check CB_Distanz 1\n"); };
    window.Interrupt = SIGKILL;
    const TChildResult killed = RunProgram({"--record", "record.txt", "lesson.txt"}, dir.Path(), window);
    // A child killed by a signal reports 128 plus the signal number.
    ASSERT_EQ(killed.Status, 128 + SIGKILL) << killed.Err;

    const std::string record = ReadFile(dir / "record.txt");
    EXPECT_TRUE(StartsWith(record, "# ")) << record;
    EXPECT_EQ(record.find("dump"), std::string::npos) << "the opened file's output is left out";
    // A dump is appended to both scripts, so the replayed record and the actions played directly
    // must print the same state.
    WriteFile(dir / "replay.txt", record + "dump\n");
    WriteFile(dir / "expected.txt", actions + "dump\n");
    const TChildResult replayed = RunProgram({"--script", "replay.txt"}, dir.Path());
    const TChildResult expected = RunProgram({"--script", "expected.txt"}, dir.Path());
    ASSERT_EQ(replayed.Status, 0) << replayed.Err;
    ASSERT_EQ(expected.Status, 0) << expected.Err;
    EXPECT_EQ(replayed.Out, expected.Out);
}

TEST(ScriptSessionCli, ARecordThatCannotBeWrittenEndsBeforeTheWindowRuns)
{
    const TTempDir dir;
    const TChildResult r =
        RunProgram({"--record", "/proc/record.txt"}, dir.Path(), Offscreen());
    EXPECT_EQ(r.Status, 1);
    // Only the prefix is checked, because the reason after it comes from the system.
    EXPECT_TRUE(StartsWith(r.Err, "vivorazuv: cannot write /proc/record.txt: ")) << r.Err;
}

} // namespace
