// The window's record as the command line makes it: the records it refuses before the
// window runs, a record killed at each of its system calls, a record on a full disk, and
// the frames after the last action written at every ordinary end.
#include "child_process.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

bool StartsWith(const std::string& s, const std::string& prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
}

// The window without a display, its last session kept in the test's folder.
TRunOptions Window(const TTempDir& dir)
{
    TRunOptions options;
    options.Set = {"QT_QPA_PLATFORM=offscreen", "XDG_STATE_HOME=" + (dir / "state").string()};
    return options;
}

// A session file without its comment lines.
std::string Body(const std::string& record)
{
    std::string body;
    for (const std::string& line : Split(record, '\n'))
        if (!StartsWith(line, "#"))
            body += line + "\n";
    return body;
}

// Whether --script plays `record` without a fault.
bool Replays(const TTempDir& dir, const std::string& record)
{
    WriteFile(dir / "replay.txt", record + "dump\n");
    const TChildResult r = RunProgram({"--script", "replay.txt"}, dir.Path());
    EXPECT_EQ(r.Err, "");
    return r.Status == 0;
}

// Each refused with its message and status 1 before a window is made, nothing written.
TEST(RecordCli, RecordsThatCannotBeAreRefused)
{
    const std::string lesson = "click 100 100\nframes 3\n";
    const struct {
        const char* Name;
        std::vector<std::string> Args;
        std::function<void(const TTempDir&)> Setup;
        std::string Err;
    } cases[] = {
        {"an empty name", {"--record", ""}, {}, "vivorazuv: --record needs the name of a file\n"},
        {"the session it opens", {"--record", "lesson.txt", "lesson.txt"}, {},
         "vivorazuv: cannot write lesson.txt: it is the session being opened, which the record would replace\n"},
        {"the session by another name", {"--record=./lesson.txt", "lesson.txt"}, {},
         "vivorazuv: cannot write ./lesson.txt: it is the session being opened, which the record would replace\n"},
        {"a link to the session", {"lesson.txt", "--record", "link.txt"},
         [](const TTempDir& dir) { std::filesystem::create_symlink("lesson.txt", dir / "link.txt"); },
         "vivorazuv: cannot write link.txt: it is the session being opened, which the record would replace\n"},
        {"a pipe that nobody reads", {"--record", "pipe"},
         [](const TTempDir& dir) { ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0); },
         "vivorazuv: cannot write pipe: nothing reads from it\n"},
    };
    for (const auto& c : cases) {
        const TTempDir dir;
        WriteFile(dir / "lesson.txt", lesson);
        if (c.Setup)
            c.Setup(dir);
        const TChildResult r = RunProgram(c.Args, dir.Path(), Window(dir));
        EXPECT_EQ(r.Status, 1) << c.Name;
        EXPECT_EQ(r.Err, c.Err) << c.Name;
        EXPECT_EQ(ReadFile(dir / "lesson.txt"), lesson) << c.Name;
        EXPECT_FALSE(std::filesystem::exists(dir / "state" / "vivorazuv" / "sitzung.txt")) << c.Name;
    }
}

// The lesson played into the record, and what the record gets of it, append by append: a
// move waits for what follows it, the frames go with the next action.
const std::string Lesson = "click 100 100\nframes 3\nmouse 120 90\nmouse 130 95\nframes 2\ncheck CB_moveMarkt 1\n"
                           "slider SB_AnzGelb 60\nframes 2\ncheck CB_Distanz 1\n";
const std::vector<std::string> Appends = {"click 100 100\n", "frames 3\n",
                                          "mouse 130 95\nframes 2\ncheck CB_moveMarkt 1\n",
                                          "slider SB_AnzGelb 60\n", "frames 2\ncheck CB_Distanz 1\n"};

// Killed on entering its N-th write of the record (strace's fault injection), or the
// reservation of room before the first, the window leaves the header and exactly the
// appends before, which replay.
TEST(RecordCli, AKillAtAnySystemCallLeavesTheAppendsBefore)
{
    if (::system("strace -V >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "strace is not installed";
    for (const std::string call : {"write", "fallocate"})
        // The first write is the header, each later one an append.
        for (size_t n = 1; n <= (call == "write" ? Appends.size() + 1 : 1); ++n) {
            const TTempDir dir;
            WriteFile(dir / "lesson.txt", Lesson + "frames 2000000000\n");
            TRunOptions options = Window(dir);
            const std::string record = (dir / "record.txt").string();
            // The program runs under strace, which ends with it.
            options.Shell = "exec strace -f -qq -o /dev/null -P '" + record + "' -e trace=" + call +
                            " -e inject=" + call + ":when=" + std::to_string(n) + ":signal=KILL \"$0\" \"$@\"";
            // Should the kill not come, the test ends the program itself.
            options.Watched = record;
            options.InterruptWhen = [](const std::string& r) { return r.ends_with("check CB_Distanz 1\n"); };
            options.Interrupt = SIGKILL;
            const TChildResult r = RunProgram({"--record", "record.txt", "lesson.txt"}, dir.Path(), options);
            const std::string what = call + " " + std::to_string(n);
            EXPECT_EQ(r.Status, 128 + SIGKILL) << what << ": " << r.Err;
            const std::string kept = ReadFile(record);
            std::string expected;
            for (size_t i = 0; i + 2 < n; ++i)
                expected += Appends[i];
            if (n == 1) {
                EXPECT_EQ(kept, "") << what << ": the header is the first write";
                continue;
            }
            EXPECT_TRUE(StartsWith(kept, "# A VivoRazuv session")) << what << ": " << kept;
            EXPECT_EQ(Body(kept), expected) << what;
            EXPECT_TRUE(Replays(dir, kept)) << what;
        }
}

// A lesson of many actions recorded onto a disk that fills up: the record ends with the
// last action that was written whole, it is said, and the window goes on.
TEST(RecordCli, AFullDiskEndsTheRecordWithAWholeAction)
{
    std::string lesson;
    for (int i = 0; i < 400; ++i)
        lesson += std::string("check CB_Distanz ") + (i % 2 == 0 ? "1" : "0") + (i % 50 == 49 ? "\nframes 1\n" : "\n");
    const struct {
        const char* Name;
        // The file system's limit, set up in the folder; false where it cannot be.
        std::function<bool(const TTempDir&)> Limit;
        std::string Shell;
        std::string Reason;
    } cases[] = {
        {"a small file system",
         [](const TTempDir& dir) {
             std::filesystem::create_directory(dir / "disk");
             return ::mount("vivo-test", (dir / "disk").c_str(), "tmpfs", 0, "size=4k") == 0;
         },
         "", "No space left on device"},
        // The state folder is held to the limit too, and says so as well.
        {"a limit of the file's size", [](const TTempDir& dir) { return std::filesystem::create_directory(dir / "disk"); },
         "trap '' XFSZ; ulimit -f 8", "File too large"},
    };
    for (const auto& c : cases) {
        const TTempDir dir;
        if (!c.Limit(dir)) {
            std::cout << c.Name << ": skipped, it needs root\n";
            continue;
        }
        WriteFile(dir / "lesson.txt", lesson);
        TRunOptions options = Window(dir);
        options.Shell = (c.Shell.empty() ? std::string() : c.Shell + "; ") + "exec 2>err.txt";
        options.Watched = dir / "err.txt";
        options.InterruptWhen = [](const std::string& err) { return err.find("disk/record.txt") != std::string::npos; };
        options.Interrupt = SIGTERM;
        const TChildResult r = RunProgram({"--record", "disk/record.txt", "lesson.txt"}, dir.Path(), options);
        const std::string err = ReadFile(dir / "err.txt");
        const std::string kept = ReadFile(dir / "disk" / "record.txt");
        ::umount((dir / "disk").c_str());
        EXPECT_EQ(r.Status, 0) << c.Name << ": " << err;
        EXPECT_NE(err.find("vivorazuv: cannot write disk/record.txt: " + c.Reason +
                           "; the session goes on in memory and can still be saved\n"),
                  std::string::npos)
            << c.Name << ": " << err;
        const std::string body = Body(kept);
        EXPECT_TRUE(kept.ends_with("\n")) << c.Name;
        EXPECT_GT(body.size(), 1000u) << c.Name;
        EXPECT_LT(body.size(), lesson.size()) << c.Name;
        EXPECT_TRUE(StartsWith(lesson, body)) << c.Name << ": the record is no whole lines of the lesson:\n" << body;
        EXPECT_TRUE(Replays(dir, kept)) << c.Name;
    }
}

// Ended by a signal a while after a click, the window writes the frames after it to the
// record and to the last session, and ends with status 0.
TEST(RecordCli, EverySignalOfAnOrdinaryEndWritesTheLastFrames)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        const TTempDir dir;
        WriteFile(dir / "lesson.txt", "frames 4\nclick 100 100\nframes 5\n");
        TRunOptions options = Window(dir);
        options.Watched = dir / "record.txt";
        // A second after the click, as a user closes a window: the lesson's frames have run.
        std::optional<std::chrono::steady_clock::time_point> clicked;
        options.InterruptWhen = [&clicked](const std::string& r) {
            if (!r.ends_with("click 100 100\n"))
                return false;
            const auto now = std::chrono::steady_clock::now();
            if (!clicked)
                clicked = now;
            return now - *clicked > std::chrono::seconds(1);
        };
        options.Interrupt = signal;
        const TChildResult r = RunProgram({"--record", "record.txt", "lesson.txt"}, dir.Path(), options);
        EXPECT_EQ(r.Status, 0) << signal << ": " << r.Err;
        for (const std::filesystem::path& file : {dir / "record.txt", dir / "state" / "vivorazuv" / "sitzung.txt"}) {
            const std::vector<std::string> lines = Split(Body(ReadFile(file)), '\n');
            ASSERT_GE(lines.size(), 3u) << file;
            EXPECT_EQ(lines[0], "frames 4") << file;
            EXPECT_EQ(lines[1], "click 100 100") << file;
            int64_t after = 0;
            for (size_t i = 2; i < lines.size(); ++i) {
                ASSERT_TRUE(StartsWith(lines[i], "frames ")) << file << ": " << lines[i];
                after += std::stoll(lines[i].substr(7));
            }
            EXPECT_GE(after, 5) << file << ": the lesson's frames after the click at least";
        }
    }
}

} // namespace
