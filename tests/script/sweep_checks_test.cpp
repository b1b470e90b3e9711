// What a sweep checks before its work and on the way: the sweep file that --list read and
// a run is handed, the --out that cannot be written, a standard output that fails, the
// bound of --jobs, and names that --list cannot write on one line.
#include "child_process.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each run leaves a picture, so that a run that should not have played is seen.
const std::string Sweep = "vary SB_TRad 2 3 4\n"
                          "frames 3\n"
                          "png ran.bmp\n";

size_t Lines(const std::string& text)
{
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

class SweepChecks : public ::testing::Test {
protected:
    void SetUp() override { WriteFile(dir_ / "sweep.txt", Sweep); }

    TChildResult Run(std::vector<std::string> args, const TRunOptions& options = {}) const
    {
        return RunProgram(args, dir_.Path(), options);
    }

    // The table of the whole sweep, played to its end.
    std::string Whole() const
    {
        const TChildResult r = Run({"--sweep", "sweep.txt", "--jobs", "1"});
        EXPECT_EQ(r.Status, 0) << r.Err;
        return r.Out;
    }

    TTempDir dir_;
};

// The list's commands played by a shell, one line each, as a batch system would.
std::vector<TChildResult> PlayListed(const std::string& shell, const std::string& list, const fs::path& dir)
{
    std::vector<TChildResult> results;
    for (const std::string& line : Split(list, '\n')) {
        TRunOptions options;
        options.Program = shell;
        results.push_back(RunProgram({"-c", line}, dir, options));
    }
    return results;
}

TEST_F(SweepChecks, ARunRefusesASweepFileEditedSinceItWasListed)
{
    const std::string whole = Whole();
    const TChildResult list = Run({"--sweep", "sweep.txt", "--list"});
    ASSERT_EQ(list.Status, 0) << list.Err;
    ASSERT_EQ(Lines(list.Out), 3u) << list.Out;

    // Unedited, the listed runs give the sweep's table.
    std::string merged = Split(whole, '\n')[0] + "\n";
    for (const TChildResult& r : PlayListed("/bin/sh", list.Out, dir_.Path())) {
        EXPECT_EQ(r.Status, 0) << r.Err;
        merged += r.Out.substr(r.Out.find('\n') + 1);
    }
    EXPECT_EQ(merged, whole);

    // The same slider values, another length of run: a table of both would mix two sweeps.
    WriteFile(dir_ / "sweep.txt", "vary SB_TRad 2 3 4\nframes 50\npng ran.bmp\n");
    fs::remove(dir_ / "ran.bmp");
    for (const std::string& line : Split(list.Out, '\n')) {
        SCOPED_TRACE(line);
        TRunOptions options;
        options.Program = "/bin/sh";
        const TChildResult r = RunProgram({"-c", line + " --out run.csv"}, dir_.Path(), options);
        EXPECT_EQ(r.Status, 2);
        EXPECT_EQ(r.Out, "");
        EXPECT_EQ(r.Err, "vivorazuv: sweep.txt has changed since it was listed\n");
        EXPECT_FALSE(fs::exists(dir_ / "run.csv"));
        EXPECT_FALSE(fs::exists(dir_ / "ran.bmp"));
    }
    // Without the digest a run plays whatever the file holds now, as a job array's does.
    const TChildResult now = Run({"--sweep", "sweep.txt", "--run", "1"});
    EXPECT_EQ(now.Status, 0) << now.Err;
    EXPECT_EQ(Split(now.Out, '\n')[1].substr(0, 8), "1,,2,50,");

    for (const auto& [args, message] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--digest", "0123456789abcdef"}, "--digest goes with --run only"},
             {{"--list", "--digest", "0123456789abcdef"}, "--digest goes with --run only"},
             {{"--run", "1", "--digest", "0123456789ABCDEF"},
              "--digest takes the 16 hex digits that --list gives, not 0123456789ABCDEF"},
             {{"--run", "1", "--digest", ""}, "--digest takes the 16 hex digits that --list gives, not "},
         }) {
        std::vector<std::string> all = {"--sweep", "sweep.txt"};
        all.insert(all.end(), args.begin(), args.end());
        const TChildResult r = Run(all);
        EXPECT_EQ(r.Status, 2);
        EXPECT_EQ(r.Out, "");
        EXPECT_EQ(Split(r.Err, '\n')[0], "vivorazuv: " + message);
    }
}

// A named pipe gives its bytes once: a sweep that read its file again would find it empty,
// or wait for a writer that never comes, and `timeout` would end it.
TEST_F(SweepChecks, TheSweepFileIsReadOnce)
{
    const std::string whole = Whole();
    const fs::path fifo = dir_ / "sweep.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&] { WriteFile(fifo, Sweep); });
    TRunOptions options;
    options.Program = "/usr/bin/timeout";
    const TChildResult r = Run({"60", VIVORAZUV_BIN, "--sweep", "sweep.fifo", "--jobs", "2"}, options);
    // A writer still waiting for a reader is let go.
    const int release = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    writer.join();
    ::close(release);
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, whole);
}

TEST_F(SweepChecks, AnOutThatCannotBeWrittenIsFoundBeforeAnyRun)
{
    fs::create_directory(dir_ / "folder");
    fs::create_symlink("sweep.txt", dir_ / "link.txt");
    fs::create_hard_link(dir_ / "sweep.txt", dir_ / "hard.txt");
    struct TCase {
        std::string Out;
        std::string Why;
    };
    const std::vector<TCase> cases = {
        {"missing/table.csv", "No such file or directory"},
        {"folder", "Is a directory"},
        {"folder/", "Is a directory"},
        {"", "No such file or directory"},
        {"sweep.txt/table.csv", "Not a directory"},
        {"sweep.txt", "it is the sweep file"},
        {"./sweep.txt", "it is the sweep file"},
        {"link.txt", "it is the sweep file"},
        {"hard.txt", "it is the sweep file"},
        {(dir_ / "sweep.txt").string(), "it is the sweep file"},
    };
    for (const TCase& c : cases)
        for (const std::vector<std::string>& mode : {std::vector<std::string>{}, {"--jobs", "2"}, {"--run", "2"}}) {
            SCOPED_TRACE("--out '" + c.Out + "'" + (mode.empty() ? "" : " " + mode[0]));
            std::vector<std::string> args = {"--sweep", "sweep.txt", "--out", c.Out};
            args.insert(args.end(), mode.begin(), mode.end());
            const TChildResult r = Run(args);
            EXPECT_EQ(r.Status, 1);
            EXPECT_EQ(r.Out, "");
            EXPECT_EQ(r.Err, "vivorazuv: cannot write " + c.Out + ": " + c.Why + "\n");
            EXPECT_FALSE(fs::exists(dir_ / "ran.bmp"));
            EXPECT_EQ(ReadFile(dir_ / "sweep.txt"), Sweep);
        }
}

TEST_F(SweepChecks, AStandardOutputThatFailsFailsTheSweepOnce)
{
    // No room for the header, or for the first command of the list: nothing is played.
    for (const std::vector<std::string>& mode : {std::vector<std::string>{}, {"--run", "2"}, {"--list"}}) {
        SCOPED_TRACE(mode.empty() ? "whole" : mode[0]);
        TRunOptions full;
        full.Shell = "exec >/dev/full";
        std::vector<std::string> args = {"--sweep", "sweep.txt"};
        args.insert(args.end(), mode.begin(), mode.end());
        const TChildResult r = Run(args, full);
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(r.Err, "vivorazuv: cannot write standard output\n");
        EXPECT_FALSE(fs::exists(dir_ / "ran.bmp"));
    }
    // Room for the header and a few rows (dash's limit is in blocks of 512 bytes): the
    // first row that finds none stops the sweep, with one message.
    WriteFile(dir_ / "many.txt", "range SB_TRad 1 100 1\nframes 1\n");
    TRunOptions limited;
    limited.Shell = "trap '' XFSZ; ulimit -f 1";
    const TChildResult r = Run({"--sweep", "many.txt", "--jobs", "1"}, limited);
    EXPECT_EQ(r.Status, 1);
    EXPECT_LE(r.Out.size(), 512u);
    const std::vector<std::string> lines = Split(r.Err, '\n');
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "vivorazuv: cannot write standard output"), 1) << r.Err;
    EXPECT_EQ(r.Err.find("run 100 done"), std::string::npos) << r.Err;
}

// The processors as this test may use them, which the child inherits.
int64_t Processors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    EXPECT_EQ(::sched_getaffinity(0, sizeof set, &set), 0);
    return CPU_COUNT(&set);
}

TEST_F(SweepChecks, JobsGoUpToFourPerProcessor)
{
    WriteFile(dir_ / "quick.txt", "vary SB_TRad 2 3\nframes 1\n");
    const std::string most = std::to_string(std::min<int64_t>(4 * Processors(), 1024));
    const std::string beyond = std::to_string(std::min<int64_t>(4 * Processors(), 1024) + 1);
    struct TCase {
        // Run on processor 0 alone, so that the bound is 4.
        bool OneProcessor;
        std::string Jobs;
        // Empty when it is taken.
        std::string Error;
    };
    const std::vector<TCase> cases = {
        {true, "1", ""},
        {true, "4", ""},
        {true, "5", "--jobs takes a count from 1 to 4, not 5"},
        {true, "0", "--jobs takes a count from 1 to 4, not 0"},
        {true, "-1", "--jobs takes a count from 1 to 4, not -1"},
        {true, "1025", "--jobs takes a count from 1 to 4, not 1025"},
        {true, "99999999999999999999", "--jobs takes a count from 1 to 4, not 99999999999999999999"},
        {false, most, ""},
        {false, beyond, "--jobs takes a count from 1 to " + most + ", not " + beyond},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("--jobs " + c.Jobs + (c.OneProcessor ? " on one processor" : ""));
        std::vector<std::string> args = {"--sweep", "quick.txt", "--jobs", c.Jobs};
        TRunOptions options;
        if (c.OneProcessor) {
            options.Program = "/usr/bin/taskset";
            args.insert(args.begin(), {"-c", "0", VIVORAZUV_BIN});
        }
        const TChildResult r = Run(args, options);
        if (c.Error.empty()) {
            EXPECT_EQ(r.Status, 0) << r.Err;
            EXPECT_EQ(Lines(r.Out), 3u);
        } else {
            EXPECT_EQ(r.Status, 2);
            EXPECT_EQ(r.Out, "");
            EXPECT_EQ(Split(r.Err, '\n')[0], "vivorazuv: " + c.Error);
        }
    }
}

// A quote and a space are quoted so that bash and dash read the same words back; a
// control character, which dash can write on no single line, is refused.
TEST_F(SweepChecks, ListedNamesAreReadBackByBashAndDashOrRefused)
{
    const std::string odd = "it's a sweep.txt";
    WriteFile(dir_ / odd, Sweep);
    const fs::path program = dir_ / "the run's program";
    fs::create_symlink(VIVORAZUV_BIN, program);
    TRunOptions byOddName;
    byOddName.Program = program.string();
    const TChildResult list = Run({"--sweep", odd, "--list"}, byOddName);
    ASSERT_EQ(list.Status, 0) << list.Err;
    ASSERT_EQ(Lines(list.Out), 3u) << list.Out;
    for (const std::string shell : {"/bin/bash", "/bin/dash"}) {
        SCOPED_TRACE(shell);
        const std::vector<TChildResult> runs = PlayListed(shell, list.Out, dir_.Path());
        for (size_t k = 1; k <= runs.size(); ++k) {
            const TChildResult alone = Run({"--sweep", odd, "--run", std::to_string(k)});
            EXPECT_EQ(runs[k - 1].Status, 0) << runs[k - 1].Err;
            EXPECT_EQ(runs[k - 1].Out, alone.Out);
        }
    }

    const fs::path broken = dir_ / "the\nprogram";
    fs::create_symlink(VIVORAZUV_BIN, broken);
    WriteFile(dir_ / "two\nlines.txt", Sweep);
    WriteFile(dir_ / "tab\there.txt", Sweep);
    struct TCase {
        std::string Program;
        std::string Sweep;
        std::string Message;
    };
    const std::vector<TCase> cases = {
        {"", "two\nlines.txt", "the sweep's name 'two\\x0alines.txt'"},
        {"", "tab\there.txt", "the sweep's name 'tab\\x09here.txt'"},
        {broken.string(), "sweep.txt", "the program's name '" + (dir_ / "the\\x0aprogram").string() + "'"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Message);
        TRunOptions options;
        options.Program = c.Program;
        const TChildResult r = Run({"--sweep", c.Sweep, "--list"}, options);
        EXPECT_EQ(r.Status, 2);
        EXPECT_EQ(r.Out, "");
        EXPECT_EQ(r.Err,
                  "vivorazuv: --list cannot write " + c.Message + " on one line: it holds a control character\n");
    }
}

} // namespace
