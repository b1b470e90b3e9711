// A sweep, or one run of it, that SIGINT, SIGTERM or SIGHUP stops: the runs under way end,
// no other begins, the table holds the rows of the runs that finished, whole and in the
// order of the runs, and one marked row for each of the others, and the program ends by
// the signal, leaving no temporary file.
#include "child_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Six runs of three rows each, long enough that a signal finds two under way and two not
// begun under --jobs 2.
const std::string Sweep = "vary SB_TRad 2 3 4 5 6 7\n"
                          "measure every 1000\n"
                          "frames 3000\n";
constexpr int RunCount = 6;
constexpr int RowsOfARun = 3;

const std::string NoFigures(15, ',');

struct TSignal {
    int Number;
    std::string Name;
};
const std::vector<TSignal> Signals = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};

size_t Lines(const std::string& text)
{
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

bool HoldsTemporaryFile(const fs::path& dir)
{
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().starts_with(".vivorazuv-"))
            return true;
    return false;
}

// The rows of each run, in the order they stand, by run.
std::vector<std::pair<int, std::vector<std::string>>> RowsByRun(const std::string& table)
{
    std::vector<std::pair<int, std::vector<std::string>>> runs;
    const std::vector<std::string> lines = Split(table, '\n');
    for (size_t i = 1; i < lines.size(); ++i) {
        const int run = std::stoi(lines[i].substr(0, lines[i].find(',')));
        if (runs.empty() || runs.back().first != run)
            runs.push_back({run, {}});
        runs.back().second.push_back(lines[i]);
    }
    return runs;
}

class SweepStop : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        whole_ = new TTempDir;
        WriteFile(*whole_ / "sweep.txt", Sweep);
        const TChildResult r = RunProgram({"--sweep", "sweep.txt", "--jobs", "2"}, whole_->Path());
        ASSERT_EQ(r.Status, 0) << r.Err;
        ASSERT_EQ(Lines(r.Out), 1u + RunCount * RowsOfARun);
        table_ = r.Out;
    }
    static void TearDownTestSuite() { delete whole_; }

    void SetUp() override { WriteFile(dir_ / "sweep.txt", Sweep); }

    // The table of a stopped sweep: every run has its rows as the sweep played to its end
    // gives them, or the one row that marks it; those that began come first.
    static void CheckStoppedTable(const std::string& table, const TSignal& signal, int finishedAtLeast)
    {
        ASSERT_EQ(Split(table, '\n')[0], Split(table_, '\n')[0]);
        const auto whole = RowsByRun(table_);
        const auto stopped = RowsByRun(table);
        ASSERT_EQ(stopped.size(), static_cast<size_t>(RunCount)) << table;
        int finished = 0;
        bool notBegunSeen = false;
        for (int k = 1; k <= RunCount; ++k) {
            SCOPED_TRACE("run " + std::to_string(k));
            const auto& [run, rows] = stopped[static_cast<size_t>(k - 1)];
            EXPECT_EQ(run, k);
            const std::string start = std::to_string(k) + ",," + std::to_string(k + 1) + ",";
            const std::string cutShort = start + NoFigures + "\"cut short by " + signal.Name + "\"";
            const std::string notBegun =
                start + NoFigures + "\"not run: the sweep was stopped by " + signal.Name + "\"";
            if (rows == whole[static_cast<size_t>(k - 1)].second) {
                EXPECT_FALSE(notBegunSeen);
                ++finished;
            } else if (rows == std::vector<std::string>{notBegun}) {
                notBegunSeen = true;
            } else {
                EXPECT_EQ(rows, std::vector<std::string>{cutShort});
                EXPECT_FALSE(notBegunSeen);
            }
        }
        EXPECT_GE(finished, finishedAtLeast);
        EXPECT_TRUE(notBegunSeen) << table;
    }

    TTempDir dir_;
    static TTempDir* whole_;
    static std::string table_;
};

TTempDir* SweepStop::whole_ = nullptr;
std::string SweepStop::table_;

TEST_F(SweepStop, ASignalStopsTheWholeSweepWithTheTableOfWhatFinished)
{
    for (const TSignal& signal : Signals)
        for (const bool toFile : {false, true}) {
            SCOPED_TRACE(signal.Name + (toFile ? " with --out" : ""));
            TRunOptions options;
            options.Interrupt = signal.Number;
            std::vector<std::string> args = {"--sweep", "sweep.txt", "--jobs", "2"};
            if (toFile) {
                // The file waits for the whole table: the signal comes as a run is done.
                args.insert(args.end(), {"--out", "table.csv"});
                options.Watched = dir_ / "done-1";
                WriteFile(dir_ / "sweep.txt", Sweep + "png done\n");
                options.InterruptWhen = [](const std::string& picture) { return !picture.empty(); };
            } else {
                // Once the rows of the first two runs are out.
                options.InterruptWhen = [](const std::string& out) { return Lines(out) >= 1 + 2 * RowsOfARun; };
            }
            const TChildResult r = RunProgram(args, dir_.Path(), options);
            EXPECT_EQ(r.Status, 128 + signal.Number) << r.Err;
            const std::string table = toFile ? ReadFile(dir_ / "table.csv") : r.Out;
            if (toFile) {
                EXPECT_EQ(r.Out, "");
            }
            CheckStoppedTable(table, signal, toFile ? 1 : 2);
            const std::vector<std::string> errors = Split(r.Err, '\n');
            ASSERT_FALSE(errors.empty());
            EXPECT_TRUE(errors.back().starts_with("vivorazuv: the sweep was stopped by " + signal.Name + " after "))
                << r.Err;
            EXPECT_TRUE(errors.back().ends_with(" of 6 runs")) << r.Err;
            EXPECT_FALSE(HoldsTemporaryFile(dir_.Path()));
            for (int k = 1; k <= RunCount; ++k)
                fs::remove(dir_ / ("done-" + std::to_string(k)));
            fs::remove(dir_ / "table.csv");
            WriteFile(dir_ / "sweep.txt", Sweep);
        }
}

TEST_F(SweepStop, ASignalCutsASingleRunShort)
{
    for (const TSignal& signal : Signals)
        for (const bool toFile : {false, true}) {
            SCOPED_TRACE(signal.Name + (toFile ? " with --out" : ""));
            TRunOptions options;
            options.Interrupt = signal.Number;
            std::vector<std::string> args = {"--sweep", "sweep.txt", "--run", "4"};
            // The run writes a series of its own as it goes: its first row says it is under way. Not
            // stopped, it would play for far longer than the test.
            WriteFile(dir_ / "sweep.txt", "vary SB_TRad 2 3 4 5 6 7\nseries rows.csv\nframes 200000\n");
            options.Watched = dir_ / "rows-4.csv";
            options.InterruptWhen = [](const std::string& series) { return Lines(series) >= 2; };
            if (toFile)
                args.insert(args.end(), {"--out", "table.csv"});
            const TChildResult r = RunProgram(args, dir_.Path(), options);
            EXPECT_EQ(r.Status, 128 + signal.Number) << r.Err;
            const std::string table = toFile ? ReadFile(dir_ / "table.csv") : r.Out;
            EXPECT_EQ(table, Split(table_, '\n')[0] + "\n4,,5," + NoFigures + "\"cut short by " + signal.Name + "\"\n");
            EXPECT_EQ(r.Err, "vivorazuv: run 4 was cut short by " + signal.Name + "\n");
            EXPECT_FALSE(HoldsTemporaryFile(dir_.Path()));
            fs::remove(dir_ / "table.csv");
            fs::remove(dir_ / "rows-4.csv");
        }
}

// A background job of a shell without job control, or one under nohup, keeps the signal
// ignored, and plays to its end.
TEST_F(SweepStop, AnIgnoredSignalStaysIgnored)
{
    WriteFile(dir_ / "short.txt", "vary SB_TRad 2 3\nframes 1500\n");
    for (const auto& [trap, signal] : std::vector<std::pair<std::string, int>>{{"INT", SIGINT}, {"HUP", SIGHUP}}) {
        SCOPED_TRACE(trap);
        TRunOptions options;
        options.Shell = "trap '' " + trap;
        options.Interrupt = signal;
        options.InterruptWhen = [](const std::string& out) { return Lines(out) >= 2; };
        const TChildResult r = RunProgram({"--sweep", "short.txt", "--jobs", "1"}, dir_.Path(), options);
        EXPECT_EQ(r.Status, 0) << r.Err;
        EXPECT_EQ(Lines(r.Out), 3u) << r.Out;
    }
}

} // namespace
