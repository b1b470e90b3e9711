// Sweeps end to end: the table against the same runs scripted by hand, its sameness over
// --jobs, --list, --run and --merge, and what bad input and failed runs give.
#include "child_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The header, written out here rather than taken from the program.
const std::string Figures = "frame,a,b,c,empty,swaps,rent,positive,rings,optimum,random,efficiency,dist_a,dist_b,dist_c";

// Two sliders of two values each, times two seeds: eight runs, the first slider slowest.
const std::string Sweep = "# white against green\n"
                          "vary SB_TranspKost3 2 6\n"
                          "\n"
                          "range SB_AnbauErtr2 50 30 -20\n"
                          "seeds 7 8\n"
                          "measure every 4\n"
                          "click 150 120\n"
                          "frames 6\n"
                          "dump\n";

struct THandRun {
    uint32_t Seed;
    int32_t Transport;
    int32_t Yield;
};

const std::vector<THandRun> HandRuns = {
    {7, 2, 50}, {8, 2, 50}, {7, 2, 30}, {8, 2, 30}, {7, 6, 50}, {8, 6, 50}, {7, 6, 30}, {8, 6, 30},
};

// A stats line as a table's figures: the values alone, a figure that does not hold empty.
std::string FiguresOf(const std::string& statsLine)
{
    const std::vector<std::string> words = Split(statsLine, ' ');
    std::string figures;
    for (size_t i = 2; i < words.size(); i += 2)
        figures += (i > 2 ? "," : "") + (words[i] == "-" ? std::string() : words[i]);
    return figures;
}

// The table the sweep should give, from each run played as a script of its own that
// prints `stats` where the sweep takes a row.
std::string HandTable(const TTempDir& dir)
{
    std::string table = "run,seed,SB_TranspKost3,SB_AnbauErtr2," + Figures + ",error\n";
    for (size_t i = 0; i < HandRuns.size(); ++i) {
        const THandRun& h = HandRuns[i];
        const std::string script = "seed " + std::to_string(h.Seed) + "\nslider SB_TranspKost3 " +
                                   std::to_string(h.Transport) + "\nslider SB_AnbauErtr2 " + std::to_string(h.Yield) +
                                   "\nclick 150 120\nframes 4\nstats\nframes 2\nstats\n";
        const TChildResult r = RunScriptText(dir, script, "hand.txt");
        EXPECT_EQ(r.Status, 0) << r.Err;
        const std::vector<std::string> lines = Split(r.Out, '\n');
        EXPECT_EQ(lines.size(), 2u) << r.Out;
        const std::string start = std::to_string(i + 1) + "," + std::to_string(h.Seed) + "," +
                                  std::to_string(h.Transport) + "," + std::to_string(h.Yield) + ",";
        for (const std::string& line : lines)
            table += start + FiguresOf(line) + ",\n";
    }
    return table;
}

class SweepCli : public ::testing::Test {
protected:
    void SetUp() override { WriteFile(dir_ / "sweep.txt", Sweep); }

    TChildResult Run(std::vector<std::string> args) const
    {
        args.insert(args.begin(), {"--sweep", "sweep.txt"});
        return RunProgram(args, dir_.Path());
    }

    TTempDir dir_;
};

TEST_F(SweepCli, TheTableIsThatOfTheRunsScriptedByHandWithAnyJobs)
{
    const std::string expected = HandTable(dir_);
    for (const std::string jobs : {"1", "2", "3"}) {
        SCOPED_TRACE("--jobs " + jobs);
        const TChildResult r = Run({"--jobs", jobs});
        EXPECT_EQ(r.Status, 0) << r.Err;
        EXPECT_EQ(r.Out, expected);
        // Not a terminal: a line for each run.
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 8) << r.Err;
    }
    const TChildResult toFile = Run({"--out", "table.csv"});
    EXPECT_EQ(toFile.Status, 0) << toFile.Err;
    EXPECT_EQ(toFile.Out, "");
    EXPECT_EQ(ReadFile(dir_ / "table.csv"), expected);
    // The command line is read as any other: options in any order, FILE after '='.
    const TChildResult reordered = RunProgram({"--jobs", "2", "--sweep=sweep.txt"}, dir_.Path());
    EXPECT_EQ(reordered.Status, 0) << reordered.Err;
    EXPECT_EQ(reordered.Out, expected);
}

TEST_F(SweepCli, SingleRunsFromTheListMergeIntoTheSameTable)
{
    const TChildResult whole = Run({"--jobs", "2"});
    ASSERT_EQ(whole.Status, 0) << whole.Err;

    const TChildResult list = Run({"--list"});
    ASSERT_EQ(list.Status, 0) << list.Err;
    const std::vector<std::string> commands = Split(list.Out, '\n');
    ASSERT_EQ(commands.size(), 8u) << list.Out;
    std::vector<std::string> tables;
    for (size_t k = 1; k <= commands.size(); ++k) {
        // "PROGRAM --sweep sweep.txt --run K --digest D", the program as this test started it.
        const std::vector<std::string> words = Split(commands[k - 1], ' ');
        ASSERT_EQ(words.size(), 7u) << commands[k - 1];
        EXPECT_EQ(words[0], VIVORAZUV_BIN);
        EXPECT_EQ(std::vector<std::string>(words.begin() + 1, words.begin() + 6),
                  (std::vector<std::string>{"--sweep", "sweep.txt", "--run", std::to_string(k), "--digest"}));
        const std::string name = "run-" + std::to_string(k) + ".csv";
        const TChildResult r = Run({"--run", std::to_string(k), "--digest", words[6], "--out", name});
        EXPECT_EQ(r.Status, 0) << r.Err;
        tables.push_back(name);
    }
    // The tables in any order.
    std::reverse(tables.begin(), tables.end());
    std::vector<std::string> merge = {"--merge"};
    merge.insert(merge.end(), tables.begin(), tables.end());
    const TChildResult merged = Run(merge);
    EXPECT_EQ(merged.Status, 0) << merged.Err;
    EXPECT_EQ(merged.Out, whole.Out);
}

TEST_F(SweepCli, MergeReportsMissingRunsAndRefusesForeignOrDoubledRows)
{
    ASSERT_EQ(Run({"--run", "3", "--out", "run-3.csv"}).Status, 0);
    const std::string header = "run,seed,SB_TranspKost3,SB_AnbauErtr2," + Figures + ",error\n";

    const TChildResult partial = Run({"--merge", "run-3.csv"});
    EXPECT_EQ(partial.Status, 1);
    const std::vector<std::string> rows = Split(partial.Out, '\n');
    ASSERT_EQ(rows.size(), 1u + 7 + 2); // the header, seven marked runs, run 3's two rows
    EXPECT_EQ(rows[1], "1,7,2,50,,,,,,,,,,,,,,,,\"no rows in the merged tables\"");
    EXPECT_EQ(rows[3].substr(0, 9), "3,7,2,30,");
    for (const int64_t missing : {1, 2, 4, 5, 6, 7, 8})
        EXPECT_NE(partial.Err.find("run " + std::to_string(missing) + " failed: no rows in the merged tables"),
                  std::string::npos)
            << partial.Err;

    WriteFile(dir_ / "other.csv", "run,seed,SB_TRad," + Figures + ",error\n");
    WriteFile(dir_ / "nine.csv", header + "9,7,2,50," + std::string(15, ',') + "\n");
    WriteFile(dir_ / "cut.csv", header + "3,7,2,30,1");
    struct TBadMerge {
        std::vector<std::string> Tables;
        std::string Message;
    };
    for (const TBadMerge& c : std::vector<TBadMerge>{
             {{"run-3.csv", "run-3.csv"}, "run-3.csv: run 3 has rows twice"},
             {{"other.csv"}, "other.csv: its header is not that of the sweep"},
             {{"nine.csv"}, "nine.csv: line 2 is no row of a run of the sweep"},
             {{"cut.csv"}, "cut.csv: line 2 has no line end"},
             {{"absent.csv"}, "absent.csv: cannot read the table"},
         }) {
        SCOPED_TRACE(c.Message);
        std::vector<std::string> args = {"--merge"};
        args.insert(args.end(), c.Tables.begin(), c.Tables.end());
        const TChildResult r = Run(args);
        EXPECT_EQ(r.Status, 2);
        EXPECT_EQ(r.Out, "");
        EXPECT_EQ(r.Err, "vivorazuv: " + c.Message + "\n");
    }
}

TEST_F(SweepCli, AFailedRunIsMarkedAndReportedAndTheOthersGoOn)
{
    // Every run writes into a folder that does not exist; one at a time, so that the
    // second starts after the first has failed.
    const std::string failed = "cannot write missing/last.png: No such file or directory";
    WriteFile(dir_ / "failing.txt", "vary SB_TRad 10 20\nframes 1\npng missing/last.png\n");
    const TChildResult r = RunProgram({"--sweep", "failing.txt", "--jobs", "1"}, dir_.Path());
    EXPECT_EQ(r.Status, 1);
    const std::string empty(15, ',');
    EXPECT_EQ(r.Out, "run,seed,SB_TRad," + Figures + ",error\n"
                     "1,,10," + empty + "\"" + failed + "\"\n"
                     "2,,20," + empty + "\"" + failed + "\"\n");
    EXPECT_NE(r.Err.find("vivorazuv: run 1 failed: " + failed + "\n"), std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find("vivorazuv: run 2 failed: " + failed + "\n"), std::string::npos) << r.Err;

    // A single run fails as in the whole sweep, with its marked row; merged with good
    // runs, it stays marked and the merge fails too.
    const TChildResult one = RunProgram({"--sweep", "failing.txt", "--run", "2"}, dir_.Path());
    EXPECT_EQ(one.Status, 1);
    EXPECT_EQ(one.Out, "run,seed,SB_TRad," + Figures + ",error\n2,,20," + empty + "\"" + failed + "\"\n");
    WriteFile(dir_ / "run-2.csv", one.Out);
    WriteFile(dir_ / "failing.txt", "vary SB_TRad 10 20\nframes 1\n");
    const TChildResult good = RunProgram({"--sweep", "failing.txt", "--run", "1", "--out", "run-1.csv"}, dir_.Path());
    ASSERT_EQ(good.Status, 0) << good.Err;
    const TChildResult merged = RunProgram({"--sweep", "failing.txt", "--merge", "run-1.csv", "run-2.csv"}, dir_.Path());
    EXPECT_EQ(merged.Status, 1);
    EXPECT_EQ(merged.Out, ReadFile(dir_ / "run-1.csv") + "2,,20," + empty + "\"" + failed + "\"\n");
    EXPECT_EQ(merged.Err, "vivorazuv: run 2 failed: " + failed + "\n");
}

TEST_F(SweepCli, BadInputIsAnErrorNamingFileAndLineAndRunsNothing)
{
    struct TBad {
        std::string Text;
        std::string Message;
    };
    const std::vector<TBad> cases = {
        {"vary SB_Foo 1 2\nframes 1\n", "bad.txt:1: unknown slider 'SB_Foo'"},
        {"# a comment first\nvary SB_TRad\n", "bad.txt:2: expected 'vary NAME V1 V2 ...'"},
        {"vary SB_TRad 1 x\n", "bad.txt:1: 'x' is not a number"},
        {"vary SB_TRad 1\nrange SB_TRad 1 3 1\n", "bad.txt:2: SB_TRad is varied twice"},
        {"range SB_TRad 1 5 0\n", "bad.txt:1: range takes a step other than 0"},
        {"range SB_TRad 1 5 -1\n", "bad.txt:1: range from 1 to 5 takes a step of the other sign, not -1"},
        {"range SB_TRad 5 1 2\n", "bad.txt:1: range from 5 to 1 takes a step of the other sign, not 2"},
        {"range SB_TRad 1 5\n", "bad.txt:1: expected 'range NAME FROM TO STEP'"},
        {"seeds 5 1\n", "bad.txt:1: seeds 5 1 run no seed: FROM exceeds TO"},
        {"seeds 1 -2\n", "bad.txt:1: '-2' is not an unsigned number"},
        {"seeds 1 2\nseeds 3 4\n", "bad.txt:2: seeds are given twice"},
        {"measure every 0\n", "bad.txt:1: measure every takes a count of 1 or more, not 0"},
        {"measure each 5\n", "bad.txt:1: expected 'measure every K'"},
        {"range SB_TRad 0 1000000 1\n", "bad.txt:1: range gives more than 1000000 values"},
        {"range SB_TRad 1 1000000 1\nvary ScrollBar1 1 2\n", "bad.txt:2: the sweep has more than 1000000 runs"},
        {"seeds 0 4294967295\n", "bad.txt:1: the sweep has more than 1000000 runs"},
        {"vary SB_TRad 1 2\nframes 1\nseeds 1 2\n",
         "bad.txt:3: seeds is a sweep line, which belongs before the script's first command"},
        {"vary SB_TRad 1 2\nframes 1\n\nfrobnicate\n", "bad.txt:4: unknown command 'frobnicate'"},
    };
    for (const TBad& c : cases) {
        SCOPED_TRACE(c.Message);
        WriteFile(dir_ / "bad.txt", c.Text);
        for (const std::vector<std::string>& mode :
             {std::vector<std::string>{}, {"--list"}, {"--run", "1"}, {"--merge", "sweep.txt"}}) {
            std::vector<std::string> args = {"--sweep", "bad.txt"};
            args.insert(args.end(), mode.begin(), mode.end());
            const TChildResult r = RunProgram(args, dir_.Path());
            EXPECT_EQ(r.Status, 2);
            EXPECT_EQ(r.Out, "");
            EXPECT_EQ(r.Err, "vivorazuv: " + c.Message + "\n");
        }
    }
}

TEST_F(SweepCli, UsageErrorsAreStatusTwo)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--sweep"},
        {"--sweep", "absent.txt"},
        {"--sweep", "sweep.txt", "--jobs", "0"},
        {"--sweep", "sweep.txt", "--jobs", "two"},
        {"--sweep", "sweep.txt", "--jobs"},
        {"--sweep", "sweep.txt", "--run", "9"},
        {"--sweep", "sweep.txt", "--run", "-1"},
        {"--sweep", "sweep.txt", "--run", "1", "--list"},
        {"--sweep", "sweep.txt", "--run", "1", "--jobs", "2"},
        {"--sweep", "sweep.txt", "--merge"},
        {"--sweep", "sweep.txt", "--list", "--out", "x.csv"},
        {"--sweep", "sweep.txt", "--bogus"},
        {"--sweep", "sweep.txt", "session.txt"},
        {"--sweep", "sweep.txt", "--zoom", "2"},
        {"--jobs", "2"},
        {"--merge", "table.csv"},
    };
    for (const auto& args : cases) {
        std::string shown;
        for (const std::string& a : args)
            shown += a + " ";
        SCOPED_TRACE(shown);
        const TChildResult r = RunProgram(args, dir_.Path());
        EXPECT_EQ(r.Status, 2);
        EXPECT_EQ(r.Out, "");
        EXPECT_EQ(r.Err.rfind("vivorazuv: ", 0), 0u) << r.Err;
    }
}

} // namespace
