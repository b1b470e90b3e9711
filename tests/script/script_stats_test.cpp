// The landscape's figures in scripted runs: `stats` lines, `series` files and `step`.
#include "child_process.h"
#include "script_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The reporters in their printed order, written out here rather than taken from the program.
constexpr std::array<const char*, 15> Names = {"frame", "a",      "b",          "c",      "empty",
                                               "swaps", "rent",   "positive",   "rings",  "optimum",
                                               "random", "efficiency", "dist_a", "dist_b", "dist_c"};

// Order keeps the names in the order they were printed, so the test can compare sequence as well
// as content; Value keeps each figure as raw text, so a "-" and the count of decimals can be
// checked.
struct TStats {
    std::vector<std::string> Order;
    std::map<std::string, std::string> Value;
};

// The split words must be "stats" followed by 15 name and value pairs, which is 31 words. EXPECT
// rather than ASSERT lets parsing go on after a mismatch. The loop stops before a lone trailing
// word, so an odd count never reads past the end.
TStats ParseStats(const std::string& line)
{
    const std::vector<std::string> words = Split(line, ' ');
    TStats stats;
    EXPECT_EQ(words.at(0), "stats");
    EXPECT_EQ(words.size(), 1 + 2 * Names.size()) << line;
    for (size_t i = 1; i + 1 < words.size(); i += 2) {
        stats.Order.push_back(words[i]);
        stats.Value[words[i]] = words[i + 1];
    }
    return stats;
}

// The stats lines of a run's output, and the rest as dumps.
struct TRun {
    TChildResult Child;
    std::vector<TStats> Stats;
    TScriptOutput Output;
};

// Each "stats " line is parsed as it comes, in output order. All other lines are joined back with
// their newlines and handed to ParseOutput as a single text, so the dumps parse as though no stats
// lines had been printed between them.
TRun RunStats(const TTempDir& dir, const std::string& script)
{
    TRun run;
    run.Child = RunScriptText(dir, script);
    std::string rest;
    for (const std::string& line : Split(run.Child.Out, '\n')) {
        // rfind with position 0 only matches at the start, so this is a prefix test. Because of
        // the trailing space, a line that merely contains "stats" later on stays with the dumps.
        if (line.rfind("stats ", 0) == 0)
            run.Stats.push_back(ParseStats(line));
        else
            rest += line + "\n";
    }
    run.Output = ParseOutput(rest);
    return run;
}

// Counts every occurrence of the letter in every row. An empty grid gives 0.
int Count(const std::vector<std::string>& grid, char letter)
{
    int n = 0;
    for (const std::string& row : grid)
        for (const char c : row)
            n += c == letter ? 1 : 0;
    return n;
}

// Counts the cells that differ, walking a's shape. b is indexed without bounds checks, so it must
// have at least a's rows and columns.
int Differences(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    int n = 0;
    for (size_t r = 0; r < a.size(); ++r)
        for (size_t c = 0; c < a[r].size(); ++c)
            n += a[r][c] != b[r][c] ? 1 : 0;
    return n;
}

// Exactly that many characters must follow the first dot. For "1.000000" the dot is at 1 and the
// size is 8, so 8 - 1 - 1 = 6. A value without a dot is false.
bool HasDecimals(const std::string& value, size_t decimals)
{
    const size_t dot = value.find('.');
    return dot != std::string::npos && value.size() - dot - 1 == decimals;
}

TEST(ScriptStats, TheLineNamesEveryFigureInOrderWithItsForm)
{
    const TTempDir dir;
    const TRun run = RunStats(dir, "frames 300\nstats\n");
    ASSERT_EQ(run.Child.Status, 0) << run.Child.Err;
    ASSERT_EQ(run.Stats.size(), 1u);
    const TStats& s = run.Stats[0];
    EXPECT_EQ(s.Order, std::vector<std::string>(Names.begin(), Names.end()));
    // Compares the raw output rather than the parsed map, so the single spaces and the exact
    // counts after 300 frames are pinned too.
    const std::string begins = "stats frame 300 a 845 b 877 c 895 empty 848 swaps 0 ";
    EXPECT_EQ(run.Child.Out.substr(0, begins.size()), begins);
    for (const char* name : {"rings", "efficiency"})
        EXPECT_TRUE(HasDecimals(s.Value.at(name), 6)) << name << " " << s.Value.at(name);
    for (const char* name : {"dist_a", "dist_b", "dist_c"})
        EXPECT_TRUE(HasDecimals(s.Value.at(name), 2)) << name << " " << s.Value.at(name);
    for (const char* name : {"rent", "positive", "optimum", "random"})
        EXPECT_EQ(s.Value.at(name).find('.'), std::string::npos) << name;
    EXPECT_EQ(s.Value.at("rings"), "1.000000") << "the rings stand after 300 frames";
}

// The counts and the swaps follow from the dumps of the same frames.
TEST(ScriptStats, CountsAndSwapsAgreeWithTheDumps)
{
    const TTempDir dir;
    // Stats come before frame 0, after frame 1 and after frame 8. The dump printed after frames 6
    // (dump 2) has no stats line of its own.
    const TRun run = RunStats(dir, "stats\ndump\nframes 1\nstats\ndump\nframes 6\ndump\nframes 1\nstats\ndump\n");
    ASSERT_EQ(run.Child.Status, 0) << run.Child.Err;
    ASSERT_EQ(run.Stats.size(), 3u);
    ASSERT_EQ(run.Output.Dumps.size(), 4u);
    // Maps each stats line to the dump printed right after it: stats 0 to dump 0, stats 1 to dump
    // 1, and stats 2 to dump 3.
    const std::array<size_t, 3> dumpOf = {0, 1, 3};
    for (size_t i = 0; i < run.Stats.size(); ++i) {
        const TDump& d = run.Output.Dumps[dumpOf[i]];
        const TStats& s = run.Stats[i];
        EXPECT_EQ(s.Value.at("frame"), std::to_string(d.Frame));
        EXPECT_EQ(s.Value.at("a"), std::to_string(Count(d.Grid, 'A')));
        EXPECT_EQ(s.Value.at("b"), std::to_string(Count(d.Grid, 'B')));
        EXPECT_EQ(s.Value.at("c"), std::to_string(Count(d.Grid, 'C')));
        EXPECT_EQ(s.Value.at("empty"), std::to_string(Count(d.Grid, '.')));
    }
    // Before the first frame only the counts hold.
    for (const char* name : {"swaps", "rent", "positive", "rings", "optimum", "random", "efficiency", "dist_a"})
        EXPECT_EQ(run.Stats[0].Value.at(name), "-") << name;
    // After one frame, swaps equals the number of cells that changed between the dumps on either
    // side of that frame. The third stats line follows the single frame between dump 2 and dump 3.
    EXPECT_EQ(run.Stats[1].Value.at("swaps"),
              std::to_string(Differences(run.Output.Dumps[0].Grid, run.Output.Dumps[1].Grid)));
    EXPECT_EQ(run.Stats[2].Value.at("swaps"),
              std::to_string(Differences(run.Output.Dumps[2].Grid, run.Output.Dumps[3].Grid)));
    // Guards against the agreement above holding only because nothing moved.
    EXPECT_NE(run.Stats[1].Value.at("swaps"), "0");
}


// The added comma gives every field, including an empty last one, a separator after it. One row is
// pushed for each piece Split returns.
std::vector<std::vector<std::string>> Csv(const std::filesystem::path& path)
{
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : Split(ReadFile(path), '\n'))
        rows.push_back(Split(line + ",", ',')); // a trailing empty field is a field
    return rows;
}

TEST(ScriptSeries, ARowAfterEveryFrameWithTheStatsValues)
{
    const TTempDir dir;
    // The series is on for frames 1 to 3 only. The two frames after "series off" must add no rows,
    // and the first stats line reports frame 3, matching the last row.
    const TRun run = RunStats(dir, "series s.csv\nframes 3\nstats\nseries off\nframes 2\nstats\n");
    ASSERT_EQ(run.Child.Status, 0) << run.Child.Err;
    EXPECT_EQ(run.Child.Err, "");
    const auto rows = Csv(dir / "s.csv");
    ASSERT_EQ(rows.size(), 4u) << "a header and three frames";
    EXPECT_EQ(rows[0], std::vector<std::string>(Names.begin(), Names.end()));
    for (size_t f = 1; f <= 3; ++f)
        EXPECT_EQ(rows[f].at(0), std::to_string(f));
    // The last row says what stats said after the same frame; "-" is an empty field.
    for (size_t i = 0; i < Names.size(); ++i) {
        const std::string stats = run.Stats.at(0).Value.at(Names[i]);
        EXPECT_EQ(rows[3].at(i), stats == "-" ? "" : stats) << Names[i];
    }
}

// After "Märkte löschen" every figure of a distance is undefined: "-" in stats, an empty
// field in the series. Swaps only trade plots, so the counts are those of the start, and
// with no market no plot gains by a swap.
TEST(ScriptStats, WithoutAMarketTheDistanceFiguresAreUndefined)
{
    const TTempDir dir;
    // The stats lines fall at frames 0 and 4. The market goes after frame 2, so series rows 1 and
    // 2 have all figures, and rows 3 and 4 lack the distance ones.
    const TRun run = RunStats(dir, "series s.csv\nstats\nframes 2\npress B_delMarkt\nframes 2\nstats\n");
    ASSERT_EQ(run.Child.Status, 0) << run.Child.Err;
    ASSERT_EQ(run.Stats.size(), 2u);
    const TStats& start = run.Stats[0];
    const TStats& after = run.Stats[1];
    EXPECT_EQ(after.Value.at("frame"), "4");
    for (const char* name : {"a", "b", "c", "empty"})
        EXPECT_EQ(after.Value.at(name), start.Value.at(name)) << name;
    EXPECT_EQ(after.Value.at("swaps"), "0");
    const std::vector<std::string> distanceFigures = {"rent",       "positive", "rings",  "optimum",
                                                      "random",     "efficiency", "dist_a", "dist_b",
                                                      "dist_c"};
    for (const std::string& name : distanceFigures)
        EXPECT_EQ(after.Value.at(name), "-") << name;

    const auto rows = Csv(dir / "s.csv");
    ASSERT_EQ(rows.size(), 5u) << "a header and four frames";
    for (size_t i = 0; i < Names.size(); ++i) {
        // True for the nine figures that need a market. In rows 3 and 4, exactly these must be
        // empty.
        const bool ofADistance =
            std::find(distanceFigures.begin(), distanceFigures.end(), Names[i]) != distanceFigures.end();
        // The two frames with the market have every figure.
        for (const size_t frame : {1, 2})
            EXPECT_NE(rows[frame].at(i), "") << "frame " << frame << " " << Names[i];
        for (const size_t frame : {3, 4})
            EXPECT_EQ(rows[frame].at(i).empty(), ofADistance) << "frame " << frame << " " << Names[i];
    }
    EXPECT_EQ(rows[4].at(0), "4");
}

TEST(ScriptSeries, ASecondSeriesReplacesTheFirstAndOffWithoutOneIsNothing)
{
    const TTempDir dir;
    // "series off" with no series open must not fail. a.csv gets a header plus frames 1 and 2,
    // which is 3 rows. b.csv starts at frame 3, because frame numbers keep counting across series.
    const TRun run = RunStats(dir, "series off\nseries a.csv\nframes 2\nseries b.csv\nframes 1\n");
    ASSERT_EQ(run.Child.Status, 0) << run.Child.Err;
    EXPECT_EQ(Csv(dir / "a.csv").size(), 3u);
    const auto b = Csv(dir / "b.csv");
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[1].at(0), "3");
}

TEST(ScriptSeries, AFileThatCannotBeWrittenEndsTheRun)
{
    const TTempDir dir;
    // The missing directory makes the series line itself fail with status 1, so the dump never
    // runs.
    const TRun run = RunStats(dir, "series missing/s.csv\ndump\n");
    EXPECT_EQ(run.Child.Status, 1);
    EXPECT_NE(run.Child.Err.find("cannot write missing/s.csv"), std::string::npos) << run.Child.Err;
    EXPECT_TRUE(run.Output.Dumps.empty()) << "nothing after the failed line runs";
}

TEST(ScriptSeries, AFullDeviceIsAFailureNamed)
{
    const TTempDir dir;
    // The failure must stop the run no later than its first frame, since the dump after "frames 1"
    // never appears.
    const TRun run = RunStats(dir, "series /dev/full\nframes 1\ndump\n");
    EXPECT_EQ(run.Child.Status, 1);
    EXPECT_NE(run.Child.Err.find("cannot write /dev/full"), std::string::npos) << run.Child.Err;
    EXPECT_TRUE(run.Output.Dumps.empty());
}

TEST(ScriptStep, OneFrameAlsoWhilePaused)
{
    const TTempDir dir;
    // Frames are counted as: step gives 1, step while paused gives 2, frames 5 while paused give
    // none, and the last step gives 3.
    const TRun run = RunStats(dir, "step\ndump\npress ButtonPause\nstep\nframes 5\nstep\ndump\n");
    ASSERT_EQ(run.Child.Status, 0) << run.Child.Err;
    ASSERT_EQ(run.Output.Dumps.size(), 2u);
    EXPECT_EQ(run.Output.Dumps[0].Frame, 1);
    EXPECT_EQ(run.Output.Dumps[1].Frame, 3) << "two steps; idle calls while paused run none";
    EXPECT_EQ(run.Output.Dumps[1].Paused, 1);
}

TEST(ScriptStep, AStepIsTheFrameAnIdleCallRuns)
{
    const TTempDir dir;
    // Both runs share one directory and compare every dump line. The same click followed by two
    // steps or two idle frames must leave identical state.
    const TRun stepped = RunStats(dir, "click 100 100\nstep\nstep\ndump\n");
    const TRun idled = RunStats(dir, "click 100 100\nframes 2\ndump\n");
    ASSERT_EQ(stepped.Output.Dumps.size(), 1u);
    ASSERT_EQ(idled.Output.Dumps.size(), 1u);
    EXPECT_EQ(stepped.Output.Dumps[0].Lines, idled.Output.Dumps[0].Lines);
}

} // namespace
