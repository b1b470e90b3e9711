// Sweeps end to end: the table against the same runs scripted by hand, its sameness over
// --jobs, --list, --run and --merge, seeds as replicates, the files of each run, and what
// bad input and failed runs give.
#include "child_process.h"

#include <gtest/gtest.h>

#include "../random_replay.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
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

// The table the sweep should give, from each run played as a script of its own, from the
// run's seed, that prints `stats` where the sweep takes a row.
std::string HandTable(const TTempDir& dir)
{
    std::string table = "run,seed,SB_TranspKost3,SB_AnbauErtr2," + Figures + ",error\n";
    for (size_t i = 0; i < HandRuns.size(); ++i) {
        const THandRun& h = HandRuns[i];
        const std::string script = "slider SB_TranspKost3 " + std::to_string(h.Transport) +
                                   "\nslider SB_AnbauErtr2 " + std::to_string(h.Yield) +
                                   "\nclick 150 120\nframes 4\nstats\nframes 2\nstats\n";
        WriteFile(dir / "hand.txt", script);
        const TChildResult r = RunProgram({"--script", "hand.txt", "--seed", std::to_string(h.Seed)}, dir.Path());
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

// --names plain names the sliders as the window does; a merge reads tables named either
// way, and names its own as asked.
TEST_F(SweepCli, PlainNamesAreTheWindowsCaptionsAndMergeEitherWay)
{
    const TChildResult code = Run({"--jobs", "2"});
    ASSERT_EQ(code.Status, 0) << code.Err;
    const std::string rows = code.Out.substr(code.Out.find('\n') + 1);
    const std::string plainHeader = "run,seed,Transportkosten C,Anbauertrag B," + Figures + ",error\n";
    const TChildResult plain = Run({"--jobs", "2", "--names", "plain"});
    EXPECT_EQ(plain.Status, 0) << plain.Err;
    EXPECT_EQ(plain.Out, plainHeader + rows);
    EXPECT_EQ(Run({"--names", "code"}).Out, code.Out);

    std::vector<std::string> merge = {"--merge"};
    for (int k = 1; k <= 8; ++k) {
        const std::string name = "run-" + std::to_string(k) + ".csv";
        const TChildResult r = Run({"--run", std::to_string(k), "--out", name, "--names", k % 2 ? "plain" : "code"});
        ASSERT_EQ(r.Status, 0) << r.Err;
        merge.push_back(name);
    }
    EXPECT_EQ(ReadFile(dir_ / "run-1.csv").rfind(plainHeader, 0), 0u);
    EXPECT_EQ(Run(merge).Out, code.Out);
    merge.insert(merge.end(), {"--names", "plain"});
    EXPECT_EQ(Run(merge).Out, plain.Out);
}

// A whole sweep's summary is that of its single runs merged, whichever way each run's
// table names the sliders, and names them as the table does.
TEST_F(SweepCli, TheSummaryOfTheSweepIsThatOfItsRunsMerged)
{
    const TChildResult code = Run({"--jobs", "2"});
    ASSERT_EQ(code.Status, 0) << code.Err;
    const TChildResult whole = Run({"--jobs", "2", "--summary", "whole.csv", "--names", "plain"});
    ASSERT_EQ(whole.Status, 0) << whole.Err;

    std::vector<std::string> merge = {"--merge"};
    for (int k = 8; k >= 1; --k) {
        const std::string name = "run-" + std::to_string(k) + ".csv";
        const TChildResult r = Run({"--run", std::to_string(k), "--out", name, "--names", k % 2 ? "plain" : "code"});
        ASSERT_EQ(r.Status, 0) << r.Err;
        merge.push_back(name);
    }
    merge.insert(merge.end(), {"--summary", "merged.csv", "--names", "plain"});
    const TChildResult merged = Run(merge);
    EXPECT_EQ(merged.Status, 0) << merged.Err;
    EXPECT_EQ(merged.Out, whole.Out);
    const std::string summary = ReadFile(dir_ / "whole.csv");
    EXPECT_EQ(ReadFile(dir_ / "merged.csv"), summary);

    // A row for each combination and frame, in the order of the runs, each over two seeds;
    // a's mean, least and greatest worked out here from the table's two rows.
    const std::vector<std::string> lines = Split(summary, '\n');
    ASSERT_EQ(lines.size(), 1u + 4 * 2) << summary;
    EXPECT_EQ(lines[0].rfind("Transportkosten C,Anbauertrag B,frame,runs,a_n,a_mean,a_sd,a_min,a_max,b_n,", 0), 0u)
        << lines[0];
    const std::vector<std::string> rows = Split(code.Out, '\n');
    const std::vector<std::string> starts = {"2,50,4,", "2,50,6,", "2,30,4,", "2,30,6,",
                                             "6,50,4,", "6,50,6,", "6,30,4,", "6,30,6,"};
    for (size_t i = 0; i < starts.size(); ++i) {
        SCOPED_TRACE(lines[i + 1]);
        // The combination's two runs, two rows each: the same frame's row of both.
        const std::string first = rows[1 + (i / 2) * 4 + i % 2], second = rows[1 + (i / 2) * 4 + 2 + i % 2];
        const int64_t a1 = std::stoll(Split(first, ',')[5]), a2 = std::stoll(Split(second, ',')[5]);
        char mean[64];
        std::snprintf(mean, sizeof mean, "%lld.%s", static_cast<long long>((a1 + a2) / 2),
                      (a1 + a2) % 2 ? "500000" : "000000");
        const std::vector<std::string> fields = Split(lines[i + 1], ',');
        ASSERT_GE(fields.size(), 10u);
        EXPECT_EQ(lines[i + 1].substr(0, starts[i].size()), starts[i]);
        EXPECT_EQ(fields[3], "2");
        EXPECT_EQ(fields[4], "2");
        EXPECT_EQ(fields[5], mean);
        EXPECT_EQ(fields[7], std::to_string(std::min(a1, a2)));
        EXPECT_EQ(fields[8], std::to_string(std::max(a1, a2)));
    }
}

TEST_F(SweepCli, ASummaryThatCannotBeWrittenIsFoundFirstAndOneOfNoRunIsItsHeader)
{
    // Found before the first run, as a bad --out is: nothing played, nothing written.
    const TChildResult unwritten = Run({"--summary", "missing/summary.csv"});
    EXPECT_EQ(unwritten.Status, 1);
    EXPECT_EQ(unwritten.Out, "");
    EXPECT_NE(unwritten.Err.find("cannot write missing/summary.csv"), std::string::npos) << unwritten.Err;

    // A run whose figures no run wrote is marked failed, and a summary leaves it out: with
    // no other run merged, the summary is its header alone.
    ASSERT_EQ(Run({"--run", "3", "--out", "run-3.csv"}).Status, 0);
    std::string table = ReadFile(dir_ / "run-3.csv");
    // Before the first row's a, after run, seed, the two sliders and frame.
    size_t a = table.find('\n') + 1;
    for (int field = 0; field < 5; ++field)
        a = table.find(',', a) + 1;
    WriteFile(dir_ / "run-3.csv", table.insert(a, "abc"));
    const TChildResult bad = Run({"--merge", "run-3.csv", "--summary", "summary.csv", "--out", "table.csv"});
    EXPECT_EQ(bad.Status, 1);
    EXPECT_NE(bad.Err.find("run 3 failed: run-3.csv:2: a 'abc"), std::string::npos) << bad.Err;
    const std::vector<std::string> merged = Split(ReadFile(dir_ / "table.csv"), '\n');
    ASSERT_EQ(merged.size(), 1u + 8);
    EXPECT_NE(merged[3].find("is not a figure"), std::string::npos) << merged[3];
    EXPECT_EQ(Split(ReadFile(dir_ / "summary.csv"), '\n').size(), 1u);
}

TEST_F(SweepCli, MergeReportsMissingRunsAndRefusesForeignTables)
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
    struct TBadMerge {
        std::vector<std::string> Tables;
        std::string Message;
    };
    for (const TBadMerge& c : std::vector<TBadMerge>{
             {{"other.csv"}, "other.csv: its header is not that of the sweep"},
             {{"nine.csv"}, "nine.csv:2: no row of a run of the sweep"},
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
    const auto failed = [](int run) {
        return "cannot write missing/last-" + std::to_string(run) + ".png: No such file or directory";
    };
    WriteFile(dir_ / "failing.txt", "vary SB_TRad 10 20\nframes 1\npng missing/last.png\n");
    const TChildResult r = RunProgram({"--sweep", "failing.txt", "--jobs", "1"}, dir_.Path());
    EXPECT_EQ(r.Status, 1);
    const std::string empty(15, ',');
    EXPECT_EQ(r.Out, "run,seed,SB_TRad," + Figures + ",error\n"
                     "1,,10," + empty + "\"" + failed(1) + "\"\n"
                     "2,,20," + empty + "\"" + failed(2) + "\"\n");
    EXPECT_NE(r.Err.find("vivorazuv: run 1 failed: " + failed(1) + "\n"), std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find("vivorazuv: run 2 failed: " + failed(2) + "\n"), std::string::npos) << r.Err;

    // A single run fails as in the whole sweep, with its marked row; merged with good
    // runs, it stays marked and the merge fails too.
    const TChildResult one = RunProgram({"--sweep", "failing.txt", "--run", "2"}, dir_.Path());
    EXPECT_EQ(one.Status, 1);
    EXPECT_EQ(one.Out, "run,seed,SB_TRad," + Figures + ",error\n2,,20," + empty + "\"" + failed(2) + "\"\n");
    WriteFile(dir_ / "run-2.csv", one.Out);
    WriteFile(dir_ / "failing.txt", "vary SB_TRad 10 20\nframes 1\n");
    const TChildResult good = RunProgram({"--sweep", "failing.txt", "--run", "1", "--out", "run-1.csv"}, dir_.Path());
    ASSERT_EQ(good.Status, 0) << good.Err;
    const TChildResult merged = RunProgram({"--sweep", "failing.txt", "--merge", "run-1.csv", "run-2.csv"}, dir_.Path());
    EXPECT_EQ(merged.Status, 1);
    EXPECT_EQ(merged.Out, ReadFile(dir_ / "run-1.csv") + "2,,20," + empty + "\"" + failed(2) + "\"\n");
    EXPECT_EQ(merged.Err, "vivorazuv: run 2 failed: " + failed(2) + "\n");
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
        {"--sweep", "sweep.txt", "--names", "caption"},
        {"--sweep", "sweep.txt", "--names", "Plain"},
        {"--sweep", "sweep.txt", "--list", "--names", "plain"},
        {"--sweep", "sweep.txt", "--list", "--summary", "s.csv"},
        {"--sweep", "sweep.txt", "--run", "1", "--summary", "s.csv"},
        {"--sweep", "sweep.txt", "--out", "s.csv", "--summary", "s.csv"},
        {"--summary", "s.csv"},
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

// The fields of each line of a table, the header's first. No field here holds a comma.
std::vector<std::vector<std::string>> FieldsOf(const std::string& table)
{
    std::vector<std::vector<std::string>> fields;
    for (const std::string& line : Split(table, '\n'))
        fields.push_back(Split(line + ",", ','));
    return fields;
}

size_t ColumnOf(const std::vector<std::string>& header, const std::string& name)
{
    return size_t(std::find(header.begin(), header.end(), name) - header.begin());
}

// The README's example at one pair of its sliders, with its ten seeds: each run's world is
// drawn from its seed, the start landscape too, so that the products' counts are those of
// the grid that the rules draw from that seed, and the rings differ from seed to seed.
TEST_F(SweepCli, SeedsAreReplicatesDrawnWholeFromTheirSeed)
{
    const std::string sliders = "range SB_TranspKost3 6 6 4\nvary SB_AnbauErtr3 20\n";
    const std::string body = "measure every 50\n\nclick 150 120\nframes 200\n";
    WriteFile(dir_ / "white.txt", sliders + "seeds 1 10\n" + body);
    const TChildResult r = RunProgram({"--sweep", "white.txt", "--jobs", "4"}, dir_.Path());
    ASSERT_EQ(r.Status, 0) << r.Err;
    const auto table = FieldsOf(r.Out);
    ASSERT_EQ(table.size(), 1u + 10 * 4) << r.Out;
    const std::vector<std::string>& header = table[0];
    std::set<std::string> rings;
    for (size_t i = 1; i < table.size(); ++i) {
        const std::vector<std::string>& row = table[i];
        ASSERT_EQ(row.size(), header.size()) << i;
        const auto seed = uint32_t(std::stoul(row[1]));
        EXPECT_EQ(seed, (i - 1) / 4 + 1);
        // 25/25/25: A below 25, B below 50, C below 75.
        std::array<int, 4> counts{};
        for (const int32_t a : DrawsFrom(seed, 100, 3465))
            ++counts[size_t(std::min(a / 25, 3))];
        for (size_t p = 0; p < counts.size(); ++p)
            EXPECT_EQ(row[ColumnOf(header, std::array{"a", "b", "c", "empty"}[p])], std::to_string(counts[p]))
                << "seed " << seed;
        if (row[ColumnOf(header, "frame")] == "200")
            rings.insert(row[ColumnOf(header, "rings")]);
    }
    EXPECT_GT(rings.size(), 5u) << "rings after 200 frames, seed by seed";

    // Seed 0 is the run without seeds: the same rows, but for the seed they name.
    WriteFile(dir_ / "zero.txt", sliders + "seeds 0 0\n" + body);
    WriteFile(dir_ / "none.txt", sliders + body);
    const TChildResult zero = RunProgram({"--sweep", "zero.txt"}, dir_.Path());
    const TChildResult none = RunProgram({"--sweep", "none.txt"}, dir_.Path());
    ASSERT_EQ(zero.Status, 0) << zero.Err;
    ASSERT_EQ(none.Status, 0) << none.Err;
    const std::vector<std::string> zeroRows = Split(zero.Out, '\n');
    const std::vector<std::string> noneRows = Split(none.Out, '\n');
    ASSERT_EQ(zeroRows.size(), 5u);
    ASSERT_EQ(noneRows.size(), zeroRows.size());
    EXPECT_EQ(noneRows[0], zeroRows[0]);
    for (size_t i = 1; i < zeroRows.size(); ++i) {
        EXPECT_EQ(zeroRows[i].substr(0, 4), "1,0,");
        EXPECT_EQ(noneRows[i], "1," + zeroRows[i].substr(3));
    }
}

// A body's files are each run's own, the run's number before the suffix. Played eight,
// four or one at a time, every run's file is whole, the one that run writes alone, and the
// table is the same.
TEST(SweepFiles, EachRunWritesFilesOfItsOwn)
{
    const std::string body = "click 150 120\nseries course.csv\nframes 25\npng end.png\nframes 2 png f-%03d.png\n"
                             "series off\nframes 1\n";
    const std::string sweep = "vary SB_TranspKost3 2 6\nseeds 1 4\n\n" + body;
    const std::vector<std::string> written = {"course.csv", "end.png", "f-026.png", "f-027.png"};
    // Run k, seeds fastest: the name it writes for each of `written`.
    const auto ofRun = [](const std::string& name, int k) {
        const size_t dot = name.rfind('.');
        return name.substr(0, dot) + "-" + std::to_string(k) + name.substr(dot);
    };
    std::vector<std::map<std::string, std::string>> alone;
    for (int k = 1; k <= 8; ++k) {
        const TTempDir dir;
        WriteFile(dir / "run.txt", "slider SB_TranspKost3 " + std::string(k <= 4 ? "2" : "6") + "\n" + body);
        const TChildResult r =
            RunProgram({"--script", "run.txt", "--seed", std::to_string((k - 1) % 4 + 1)}, dir.Path());
        ASSERT_EQ(r.Status, 0) << r.Err;
        std::map<std::string, std::string> files;
        for (const std::string& name : written)
            files[ofRun(name, k)] = ReadFile(dir / name);
        alone.push_back(files);
    }
    EXPECT_EQ(Split(alone[0]["course-1.csv"], '\n').size(), 1u + 27) << "the header and a row a frame";

    std::string firstTable;
    for (const std::string jobs : {"8", "4", "1"}) {
        SCOPED_TRACE("--jobs " + jobs);
        const TTempDir dir;
        WriteFile(dir / "sweep.txt", sweep);
        const TChildResult r = RunProgram({"--sweep", "sweep.txt", "--jobs", jobs}, dir.Path());
        ASSERT_EQ(r.Status, 0) << r.Err;
        EXPECT_EQ(Split(r.Out, '\n').size(), 1u + 8);
        if (firstTable.empty())
            firstTable = r.Out;
        EXPECT_EQ(r.Out, firstTable);
        std::set<std::string> expected = {"sweep.txt"};
        for (int k = 1; k <= 8; ++k)
            for (const auto& [name, bytes] : alone[size_t(k - 1)]) {
                expected.insert(name);
                EXPECT_TRUE(ReadFile(dir / name) == bytes) << name;
            }
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            found.insert(entry.path().filename().string());
        EXPECT_EQ(found, expected);
    }
}

// A run's name that comes out as the sweep file, by its name or another, fails that run
// as an output onto the script being played does: the sweep file stays as it was, and the
// other runs go on.
TEST(SweepFiles, ARunsNameThatIsTheSweepFileFailsThatRun)
{
    for (const std::string named : {"w-2.txt", "./w-2.txt"}) {
        SCOPED_TRACE(named);
        const TTempDir dir;
        const std::string sweep = "vary SB_TRad 10 20 30\n\nframes 1\nseries w.txt\nframes 1\n";
        WriteFile(dir / "w-2.txt", sweep);
        const TChildResult r = RunProgram({"--sweep", named, "--jobs", "3"}, dir.Path());
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(ReadFile(dir / "w-2.txt"), sweep);
        const std::string error = "cannot write w-2.txt: it is the script being played";
        EXPECT_NE(r.Err.find("vivorazuv: run 2 failed: " + error + "\n"), std::string::npos) << r.Err;
        const std::vector<std::string> rows = Split(r.Out, '\n');
        ASSERT_EQ(rows.size(), 4u) << r.Out;
        EXPECT_EQ(rows[2], "2,,20," + std::string(15, ',') + "\"" + error + "\"");
        EXPECT_EQ(rows[1].back(), ',') << "run 1 succeeded";
        EXPECT_EQ(rows[3].back(), ',') << "run 3 succeeded";
        EXPECT_EQ(Split(ReadFile(dir / "w-1.txt"), '\n').size(), 2u);
        EXPECT_EQ(Split(ReadFile(dir / "w-3.txt"), '\n').size(), 2u);
    }
}

} // namespace
