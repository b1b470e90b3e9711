// The program's command line, its exit statuses and what it writes where.
#include "child_process.h"
#include "script_output.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

bool StartsWith(const std::string& s, const std::string& prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
}

// Bytes as a test log can show them.
std::string ShownBytes(const std::string& bytes)
{
    std::string shown;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F) {
            shown += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "<%02x>", b);
            shown += hex;
        }
    }
    return shown;
}

TEST(ScriptCli, HelpPrintsUsageAndSucceeds)
{
    const TTempDir dir;
    for (const std::string arg : {"--help", "-h"}) {
        const TChildResult r = RunProgram({arg}, dir.Path());
        EXPECT_EQ(r.Status, 0) << arg;
        EXPECT_NE(r.Out.find("usage:"), std::string::npos) << r.Out;
        EXPECT_NE(r.Out.find("--script FILE"), std::string::npos) << r.Out;
        EXPECT_EQ(r.Err, "");
    }
}

TEST(ScriptCli, VersionPrintsTheProjectVersion)
{
    const TTempDir dir;
    const TChildResult r = RunProgram({"--version"}, dir.Path());
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out, "vivorazuv " VIVORAZUV_VERSION "\n");
    EXPECT_EQ(r.Err, "");
}

TEST(ScriptCli, AnyOtherArgumentsAreAUsageError)
{
    const TTempDir dir;
    WriteFile(dir / "run.txt", "dump\n");
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"}, {"-x"}, {"--script"}, {"--script", "run.txt", "run.txt"},
        {"--help", "--version"}, {"--version", "extra"}, {"--Script", "run.txt"}, {""},
        {"--script", "run.txt", "--record", "session.txt"}, {"--script", "a.txt", "--script", "run.txt"},
        {"run.txt", "run.txt"}, {"--zoom", "9"}, {"--zoom", "0.5"}, {"--zoom", "two"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.size() > 0 ? "first argument: '" + args[0] + "'" : "");
        const TChildResult r = RunProgram(args, dir.Path());
        EXPECT_EQ(r.Status, 2);
        EXPECT_EQ(r.Out, "");
        EXPECT_NE(r.Err.find("usage:"), std::string::npos) << r.Err;
    }
}

// Both programs read --seed alike, the window's handing it over with --script: the same
// run from a good seed, which is that seed's, the same message for a bad one.
TEST(ScriptCli, BothProgramsTakeTheSeedAlike)
{
    const TTempDir dir;
    WriteFile(dir / "run.txt", "click 150 120\nframes 5\ndump\n");
    const std::string bad = "vivorazuv: --seed takes a seed from 0 to 4294967295, not ";
    struct TSeedCase {
        std::vector<std::string> Args;
        // The first line of the message; none for a run that succeeds.
        std::string Message;
    };
    const std::vector<TSeedCase> cases = {
        {{"--script", "run.txt", "--seed", "0"}, ""},
        {{"--seed=4294967295", "--script", "run.txt"}, ""},
        {{"--script", "run.txt", "--seed", "0017"}, ""},
        {{"--script", "run.txt", "--seed", "17"}, ""},
        {{"--script", "run.txt", "--seed", "4294967296"}, bad + "'4294967296'"},
        {{"--script", "run.txt", "--seed", "-3"}, bad + "'-3'"},
        {{"--script", "run.txt", "--seed", "+3"}, bad + "'+3'"},
        {{"--script", "run.txt", "--seed", " 3"}, bad + "' 3'"},
        {{"--script", "run.txt", "--seed", "0x3"}, bad + "'0x3'"},
        {{"--script", "run.txt", "--seed="}, bad + "''"},
        {{"--script", "run.txt", "--seed"}, "vivorazuv: Missing value after '--seed'."},
        {{"--seed", "3"}, "vivorazuv: --seed goes with --script only"},
        {{"--sweep", "run.txt", "--seed", "3"}, "vivorazuv: --seed goes with --script only"},
    };
    std::map<std::string, std::string> outOf;
    for (const TSeedCase& c : cases) {
        std::string shown;
        for (const std::string& a : c.Args)
            shown += "[" + a + "] ";
        SCOPED_TRACE(shown);
        const TChildResult window = RunProgram(c.Args, dir.Path());
        TRunOptions runProgram;
        runProgram.Program = VIVORAZUV_RUN_BIN;
        const TChildResult run = RunProgram(c.Args, dir.Path(), runProgram);
        EXPECT_EQ(window.Out, run.Out);
        EXPECT_EQ(window.Status, c.Message.empty() ? 0 : 2);
        EXPECT_EQ(run.Status, window.Status);
        for (const TChildResult* r : {&window, &run}) {
            EXPECT_EQ(r->Err.substr(0, r->Err.find('\n')), c.Message);
            if (!c.Message.empty()) {
                EXPECT_NE(r->Err.find("usage:"), std::string::npos) << r->Err;
            }
        }
        if (c.Message.empty())
            outOf[c.Args.back() == "run.txt" ? c.Args.front() : c.Args.back()] = run.Out;
    }
    // The seed is what the run starts from: 0 is the run without one, leading zeros are
    // the same seed, and two seeds give two worlds.
    EXPECT_EQ(outOf["0"], RunProgram({"--script", "run.txt"}, dir.Path()).Out);
    EXPECT_EQ(outOf["0017"], outOf["17"]);
    EXPECT_NE(outOf["17"], outOf["0"]);
    EXPECT_NE(outOf["--seed=4294967295"], outOf["0"]);
}

TEST(ScriptCli, MissingScriptIsAnErrorThatNamesIt)
{
    const TTempDir dir;
    const TChildResult r = RunProgram({"--script", "no-such-script.txt"}, dir.Path());
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Out, "");
    EXPECT_TRUE(StartsWith(r.Err, "vivorazuv: no-such-script.txt: ")) << r.Err;
}

TEST(ScriptCli, UnreadableScriptIsAnErrorThatNamesIt)
{
    // A folder opens, but cannot be read as a script.
    const TTempDir dir;
    std::filesystem::create_directory(dir / "folder.txt");
    const TChildResult r = RunProgram({"--script", "folder.txt"}, dir.Path());
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Out, "");
    EXPECT_TRUE(StartsWith(r.Err, "vivorazuv: folder.txt: ")) << r.Err;
}

TEST(ScriptCli, EmptyScriptWritesNothingAndSucceeds)
{
    const TTempDir dir;
    for (const std::string text : {"", "\n\n", "# nothing to do\n", "  \t\r\n"}) {
        const TChildResult r = RunScriptText(dir, text);
        EXPECT_EQ(r.Status, 0);
        EXPECT_EQ(r.Out, "");
        EXPECT_EQ(r.Err, "");
    }
}

TEST(ScriptCli, BadLineStopsTheRunAndIsReportedWithFileAndLine)
{
    const TTempDir dir;
    // Line 7, counting the comment, the blank and the CRLF lines.
    const std::string script = "# a run that goes wrong\r\n"
                               "\n"
                               "dump\r\n"
                               "frames 1\n"
                               "  # still fine\n"
                               "png before.png\n"
                               "slider SB_Foo 3\n"
                               "dump\n"
                               "cells\n"
                               "png after.png\n";
    const TChildResult r = RunScriptText(dir, script, "run.txt");
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Err, "vivorazuv: run.txt:7: unknown slider 'SB_Foo'\n");
    // The dump before the faulty line only.
    const TScriptOutput out = ParseOutput(r.Out);
    ASSERT_EQ(out.Dumps.size(), 1u);
    EXPECT_EQ(out.Dumps[0].Frame, 0);
    EXPECT_TRUE(out.Cells.empty());
    EXPECT_TRUE(std::filesystem::exists(dir / "before.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "after.png"));
}

TEST(ScriptCli, BadLineOnTheFirstLineWritesNothing)
{
    const TTempDir dir;
    const TChildResult r = RunScriptText(dir, "click 769 10\ndump\n", "first.txt");
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Out, "");
    EXPECT_TRUE(StartsWith(r.Err, "vivorazuv: first.txt:1: ")) << r.Err;
    EXPECT_NE(r.Err.find("769"), std::string::npos) << r.Err;
}

TEST(ScriptCli, LastLineWithoutLineEndCounts)
{
    const TTempDir dir;
    const TChildResult good = RunScriptText(dir, "frames 2\ndump");
    EXPECT_EQ(good.Status, 0);
    ASSERT_EQ(ParseOutput(good.Out).Dumps.size(), 1u);
    EXPECT_EQ(ParseOutput(good.Out).Dumps[0].Frame, 2);

    const TChildResult bad = RunScriptText(dir, "dump\nframes -3");
    EXPECT_EQ(bad.Status, 2);
    EXPECT_TRUE(StartsWith(bad.Err, "vivorazuv: run.txt:2: ")) << bad.Err;
    EXPECT_EQ(ParseOutput(bad.Out).Dumps.size(), 1u);
}

TEST(ScriptCli, PngWritesTheDisplayImageAndPrintsNothing)
{
    const TTempDir dir;
    const TChildResult r = RunScriptText(dir, "frames 1\npng shot.png\ncheck CB_Lagerente 1\nframes 1\npng rent.png\n");
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(r.Err, "");
    for (const std::string name : {"shot.png", "rent.png"}) {
        SCOPED_TRACE(name);
        const std::string png = ReadFile(dir / name);
        ASSERT_GE(png.size(), 33u);
        EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        EXPECT_EQ(BigEndian32(png, 8), 13u); // IHDR length
        EXPECT_EQ(png.substr(12, 4), "IHDR");
        EXPECT_EQ(BigEndian32(png, 16), 769u);
        EXPECT_EQ(BigEndian32(png, 20), 450u);
    }
    EXPECT_NE(ReadFile(dir / "shot.png"), ReadFile(dir / "rent.png"));
}

TEST(ScriptCli, PngThatCannotBeWrittenFailsWithStatusOneAndNamesTheFile)
{
    const TTempDir dir;
    const TChildResult r = RunScriptText(dir, "dump\npng /nonexistent-dir/x.png\n");
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Err.find("/nonexistent-dir/x.png"), std::string::npos) << r.Err;
    EXPECT_TRUE(StartsWith(r.Err, "vivorazuv: ")) << r.Err;
    // What came before the failing command is there in full.
    EXPECT_EQ(ParseOutput(r.Out).Dumps.size(), 1u);
}

bool IsPng(const std::string& bytes)
{
    return bytes.size() > 33 && bytes.substr(0, 8) == std::string("\x89PNG\r\n\x1a\n", 8) &&
           BigEndian32(bytes, 16) == 769u && BigEndian32(bytes, 20) == 450u;
}

// The names in a folder, as bytes.
std::set<std::string> Names(const std::filesystem::path& dir)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.insert(entry.path().filename().native());
    return names;
}

bool IsCharacterDevice(const char* path)
{
    struct stat info {};
    return ::lstat(path, &info) == 0 && S_ISCHR(info.st_mode);
}

// A device that takes no bytes fails the run; it is written, never replaced.
TEST(ScriptCli, PngOntoAFullDeviceFailsAndLeavesTheDevice)
{
    const TTempDir dir;
    ASSERT_TRUE(IsCharacterDevice("/dev/full"));
    const TChildResult r = RunScriptText(dir, "dump\npng /dev/full\ndump\n");
    EXPECT_EQ(r.Status, 1);
    EXPECT_TRUE(StartsWith(r.Err, "vivorazuv: cannot write /dev/full")) << r.Err;
    EXPECT_EQ(ParseOutput(r.Out).Dumps.size(), 1u);
    EXPECT_TRUE(IsCharacterDevice("/dev/full"));
}

// A pipe is written directly: its reader gets the whole picture and the pipe stays.
TEST(ScriptCli, PngIntoAPipeIsWrittenDirectly)
{
    const TTempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = ReadFile(dir / "pipe"); });
    const TChildResult r = RunScriptText(dir, "png pipe\n");
    reader.join();
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    EXPECT_TRUE(IsPng(received));
    struct stat info {};
    ASSERT_EQ(::lstat((dir / "pipe").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// Under a file-size limit of 2 KiB the picture cannot be written whole: the run fails and
// the old file stays as it was, with nothing left beside it.
TEST(ScriptCli, PngThatCannotBeWrittenWholeLeavesTheOldFile)
{
    const TTempDir dir;
    const std::string old = "the old picture";
    WriteFile(dir / "good.png", old);
    TRunOptions limited;
    limited.Shell = "trap '' XFSZ; ulimit -f 2; exec \"$0\" \"$@\"";
    const TChildResult r = RunScriptText(dir, "png good.png\n", "run.txt", limited);
    EXPECT_EQ(r.Status, 1);
    EXPECT_TRUE(StartsWith(r.Err, "vivorazuv: cannot write good.png")) << r.Err;
    EXPECT_EQ(ReadFile(dir / "good.png"), old);
    EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"good.png", "run.txt"}));
}

// A file that is replaced keeps its permissions; a new one gets what the umask leaves;
// a symbolic link stays a link, and its target gets the picture.
TEST(ScriptCli, PngReplacesFilesAsTheyWere)
{
    const TTempDir dir;
    namespace fs = std::filesystem;
    WriteFile(dir / "old.png", "old");
    fs::permissions(dir / "old.png", fs::perms(0640));
    WriteFile(dir / "target.png", "old");
    fs::create_symlink("target.png", dir / "link.png");
    const TChildResult r = RunScriptText(dir, "png old.png\npng new.png\npng link.png\n");
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Err, "");

    EXPECT_TRUE(IsPng(ReadFile(dir / "old.png")));
    EXPECT_EQ(fs::status(dir / "old.png").permissions(), fs::perms(0640));
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_TRUE(IsPng(ReadFile(dir / "new.png")));
    EXPECT_EQ(fs::status(dir / "new.png").permissions(), fs::perms(0666 & ~mask));
    EXPECT_TRUE(fs::is_symlink(dir / "link.png"));
    EXPECT_TRUE(IsPng(ReadFile(dir / "target.png")));
    EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"link.png", "new.png", "old.png", "run.txt", "target.png"}));
}

// A name's bytes reach the file system as they are, UTF-8 or not.
TEST(ScriptCli, PngNamesAreBytes)
{
    const TTempDir dir;
    const std::vector<std::string> names = {"gr\xFCn.png", "gr\xE4n.png", "gr\xC3\xBCn.png", "\x1B[1m.png"};
    std::string script;
    for (const std::string& name : names)
        script += "png " + name + "\n";
    const TChildResult r = RunScriptText(dir, script);
    ASSERT_EQ(r.Status, 0) << r.Err;
    std::set<std::string> expected(names.begin(), names.end());
    expected.insert("run.txt");
    EXPECT_EQ(Names(dir.Path()), expected);
    for (const std::string& name : names)
        EXPECT_TRUE(IsPng(ReadFile(dir / name))) << ShownBytes(name);
}

// What a message shows of the script cannot act on a terminal, nor flood it.
TEST(ScriptCli, MessagesShowTheScriptEscapedAndCut)
{
    const TTempDir dir;
    struct TCase {
        std::string Script;
        std::string Err;
    };
    // As long as a line may be.
    const std::string longWord(1 << 20, 'w');
    const std::vector<TCase> cases = {
        {"frames\033]2;PWNED\007 1\n", "vivorazuv: run.txt:1: unknown command 'frames\\x1b]2;PWNED\\x07'\n"},
        {"dump\n" + longWord + "\n",
         "vivorazuv: run.txt:2: unknown command '" + std::string(64, 'w') + "\xE2\x80\xA6'\n"},
        {"png /nonexistent-dir/\033[2J\xFF.png\n",
         "vivorazuv: cannot write /nonexistent-dir/\\x1b[2J\\xff.png: No such file or directory\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(ShownBytes(c.Err));
        const TChildResult r = RunScriptText(dir, c.Script);
        EXPECT_NE(r.Status, 0);
        EXPECT_EQ(r.Err, c.Err) << ShownBytes(r.Err.substr(0, 300));
    }
}

// Each dump and cell table goes out whole when it is done, so that a run cut short keeps
// every block it finished.
TEST(ScriptCli, InterruptedRunKeepsTheBlocksItFinished)
{
    struct TCase {
        std::string Script;
        size_t Dumps;
        size_t Cells;
    };
    const std::vector<TCase> cases = {
        {"dump\nframes 2147483647\n", 1, 0},
        {"cells\nframes 2147483647\n", 0, 1},
        {"dump\ncells\nframes 1\ndump\nframes 2147483647\n", 2, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Script);
        const size_t blocks = c.Dumps + c.Cells;
        TRunOptions interrupted;
        interrupted.InterruptWhen = [blocks](const std::string& out) {
            size_t ends = 0;
            for (size_t at = 0; (at = out.find("\nend\n", at)) != std::string::npos; ++at)
                ++ends;
            return ends == blocks;
        };
        // Nor does it leave a runtime folder of its own behind.
        interrupted.Unset = {"XDG_RUNTIME_DIR"};
        const TTempDir dir;
        std::filesystem::create_directory(dir / "tmp");
        interrupted.Set = {"TMPDIR=" + (dir / "tmp").string()};
        const TChildResult r = RunScriptText(dir, c.Script, "run.txt", interrupted);
        EXPECT_EQ(r.Status, 128 + SIGINT);
        const TScriptOutput out = ParseOutput(r.Out);
        EXPECT_EQ(out.Dumps.size(), c.Dumps);
        EXPECT_EQ(out.Cells.size(), c.Cells);
        EXPECT_TRUE(std::filesystem::is_empty(dir / "tmp"));
    }
}

// Without a runtime folder in the environment, as for root, in cron or CI, a run that
// succeeds still writes nothing to standard error, and leaves no folder of its own behind.
TEST(ScriptCli, RunWithoutRuntimeFolderIsQuietAndTidy)
{
    const TTempDir dir;
    std::filesystem::create_directory(dir / "tmp");
    for (const char* runtime : {"", "XDG_RUNTIME_DIR="}) {
        SCOPED_TRACE(runtime);
        TRunOptions options;
        options.Unset = {"XDG_RUNTIME_DIR"};
        options.Set = {"TMPDIR=" + (dir / "tmp").string()};
        if (*runtime != '\0')
            options.Set.push_back(runtime);
        const TChildResult r = RunScriptText(dir, "frames 1\ndump\npng shot.png\n", "run.txt", options);
        EXPECT_EQ(r.Status, 0);
        EXPECT_EQ(r.Err, "");
        EXPECT_EQ(ParseOutput(r.Out).Dumps.size(), 1u);
        EXPECT_TRUE(std::filesystem::is_empty(dir / "tmp"));
    }
}

// A dump that never reached its reader is a failed run, not a finished one.
TEST(ScriptCli, StandardOutputThatCannotBeWrittenFailsWithStatusOne)
{
    const TTempDir dir;
    WriteFile(dir / "run.txt", "dump\ncells\n");
    const std::string command = "cd '" + dir.Path().string() + "' && '" VIVORAZUV_BIN
                                "' --script run.txt >/dev/full 2>err.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string err = ReadFile(dir / "err.txt");
    EXPECT_NE(err.find("vivorazuv: cannot write standard output"), std::string::npos) << err;
}

} // namespace
