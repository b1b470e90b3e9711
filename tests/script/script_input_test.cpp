// What the modes that read a script take from it: input that never ends or is too large,
// a byte-order mark before the first line, and outputs that would write over the script
// being played.
#include "child_process.h"
#include "script_output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string Mark = "\xEF\xBB\xBF";

TRunOptions WithoutDisplay()
{
    TRunOptions options;
    options.Unset = {"DISPLAY", "WAYLAND_DISPLAY"};
    return options;
}

// Refused at the line that passes the limit, as soon as it passes it: a device of zeros is
// one line without end.
TEST(ScriptInput, InputPastALimitIsABadLineInEveryMode)
{
    const std::string tooLong = ":1: the line is longer than 1 MiB\n";
    const std::string overlong(size_t(1 << 20) + 1, 'w');
    struct TCase {
        std::string Name;
        std::vector<std::string> Args;
        std::string File; // in.txt, when not empty
        fs::path Input;
        std::string Err;
        size_t Dumps;
    };
    const std::vector<TCase> cases = {
        {"a script of zeros", {"--script", "/dev/zero"}, "", {}, "vivorazuv: /dev/zero" + tooLong, 0},
        {"zeros as standard input", {"--script", "-"}, "", "/dev/zero", "vivorazuv: -" + tooLong, 0},
        {"a session of zeros", {"/dev/zero"}, "", {}, "vivorazuv: /dev/zero" + tooLong, 0},
        {"a sweep of zeros", {"--sweep", "/dev/zero"}, "", {}, "vivorazuv: /dev/zero" + tooLong, 0},
        {"a script's second line", {"--script", "in.txt"}, "dump\n" + overlong + "\ndump\n", {},
         "vivorazuv: in.txt:2: the line is longer than 1 MiB\n", 1},
        {"a session's second line", {"in.txt"}, "frames 1\n" + overlong + "\n", {},
         "vivorazuv: in.txt:2: the line is longer than 1 MiB\n", 0},
        {"a sweep's second line", {"--sweep", "in.txt"}, "vary SB_TRad 2 3\n" + overlong + "\n", {},
         "vivorazuv: in.txt:2: the line is longer than 1 MiB\n", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TTempDir dir;
        if (!c.File.empty())
            WriteFile(dir / "in.txt", c.File);
        TRunOptions options = WithoutDisplay();
        options.Input = c.Input;
        const TChildResult r = RunProgram(c.Args, dir.Path(), options);
        EXPECT_EQ(r.Status, 2);
        EXPECT_EQ(r.Err, c.Err);
        EXPECT_EQ(ParseOutput(r.Out).Dumps.size(), c.Dumps);
    }
}

TEST(ScriptInput, AByteOrderMarkBeforeTheFirstLineIsPassedOver)
{
    const TTempDir dir;
    WriteFile(dir / "marked.txt", Mark + "frames 2\ndump\n");
    for (const bool standardInput : {false, true}) {
        SCOPED_TRACE(standardInput ? "standard input" : "a file");
        TRunOptions options;
        if (standardInput)
            options.Input = dir / "marked.txt";
        const TChildResult r = RunProgram({"--script", standardInput ? "-" : "marked.txt"}, dir.Path(), options);
        EXPECT_EQ(r.Status, 0) << r.Err;
        EXPECT_EQ(r.Err, "");
        const TScriptOutput out = ParseOutput(r.Out);
        ASSERT_EQ(out.Dumps.size(), 1u);
        EXPECT_EQ(out.Dumps[0].Frame, 2);
    }

    // The session's first line is read as a command, so that its fault is the one on line 2.
    WriteFile(dir / "session.txt", Mark + "frames 1\nslider SB_Foo 1\n");
    const TChildResult session = RunProgram({"session.txt"}, dir.Path(), WithoutDisplay());
    EXPECT_EQ(session.Status, 2);
    EXPECT_EQ(session.Err, "vivorazuv: session.txt:2: unknown slider 'SB_Foo'\n");

    // A sweep line first stays a sweep line: two runs.
    WriteFile(dir / "sweep.txt", Mark + "vary SB_TRad 2 3\nframes 1\n");
    const TChildResult sweep = RunProgram({"--sweep", "sweep.txt", "--list"}, dir.Path());
    EXPECT_EQ(sweep.Status, 0) << sweep.Err;
    EXPECT_EQ(Split(sweep.Out, '\n').size(), 2u) << sweep.Out;
}

// However the name is spelt, an output onto the script being played is refused before it
// writes: the script stays whole, and what came before the line is done.
TEST(ScriptInput, AnOutputOntoThePlayedScriptIsRefused)
{
    struct TCase {
        std::string Name;
        std::string Line;
        std::string Shown; // the name the message gives; empty for the one in the line
    };
    const std::vector<TCase> cases = {
        {"a picture by the script's name", "png lesson2.png", ""},
        {"by another path", "png ./sub/../lesson2.png", ""},
        {"by its whole path", "png ", "/lesson2.png"},
        {"by a symbolic link", "png link.png", ""},
        {"by a hard link", "png hard.png", ""},
        {"a series", "series lesson2.png", ""},
        {"a series by a link", "series link.png", ""},
        {"the second picture of frames", "frames 3 png lesson%d.png", "lesson2.png"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TTempDir dir;
        std::string line = c.Line;
        std::string shown = c.Shown;
        if (c.Shown.starts_with("/")) {
            line += dir.Path().string() + c.Shown;
            shown.clear();
        }
        if (shown.empty())
            shown = line.substr(line.find(' ') + 1);
        const std::string script = "dump\n" + line + "\ndump\n";
        WriteFile(dir / "lesson2.png", script);
        fs::create_directory(dir / "sub");
        fs::create_symlink("lesson2.png", dir / "link.png");
        fs::create_hard_link(dir / "lesson2.png", dir / "hard.png");
        const TChildResult r = RunProgram({"--script", "lesson2.png"}, dir.Path());
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(r.Err, "vivorazuv: cannot write " + shown + ": it is the script being played\n");
        EXPECT_EQ(ParseOutput(r.Out).Dumps.size(), 1u);
        EXPECT_EQ(ReadFile(dir / "lesson2.png"), script);
    }
}

TEST(ScriptInput, AnOutputOntoTheStandardInputOrTheSweepIsRefused)
{
    const TTempDir dir;
    for (const std::string name : {"/dev/stdin", "/proc/self/fd/0"}) {
        SCOPED_TRACE(name);
        const std::string script = "png " + name + "\n";
        WriteFile(dir / "input.txt", script);
        TRunOptions options;
        options.Input = dir / "input.txt";
        const TChildResult r = RunProgram({"--script", "-"}, dir.Path(), options);
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(r.Err, "vivorazuv: cannot write " + name + ": it is the script being played\n");
        EXPECT_EQ(ReadFile(dir / "input.txt"), script);
    }

    // Every run reads the sweep again: a run may not write over it, under the name it
    // writes as, with its number.
    const std::string sweep = "vary SB_TRad 2\nseries sweep.txt\nframes 1\n";
    WriteFile(dir / "sweep-1.txt", sweep);
    const TChildResult r = RunProgram({"--sweep", "sweep-1.txt", "--run", "1"}, dir.Path());
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Err, "vivorazuv: cannot write sweep-1.txt: it is the script being played\n");
    EXPECT_EQ(ReadFile(dir / "sweep-1.txt"), sweep);
}

// Names beside the script, or of its name in another folder, are other files.
TEST(ScriptInput, AnOutputBesideThePlayedScriptIsWritten)
{
    const TTempDir dir;
    fs::create_directory(dir / "sub");
    const std::string script = "png lesson3.png\npng sub/lesson2.png\nseries lesson2.png.csv\nframes 1 png lesson%d.png\n";
    WriteFile(dir / "lesson2.png", script);
    const TChildResult r = RunProgram({"--script", "lesson2.png"}, dir.Path());
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    EXPECT_EQ(ReadFile(dir / "lesson2.png"), script);
    for (const std::string name : {"lesson3.png", "sub/lesson2.png", "lesson2.png.csv", "lesson1.png"})
        EXPECT_TRUE(fs::is_regular_file(dir / name)) << name;
}

} // namespace
