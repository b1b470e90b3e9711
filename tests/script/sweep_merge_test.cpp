// --merge against tables that are not what --run K wrote: each made from real tables of a
// small sweep, cut, edited or joined as a killed job, a full disk or a hand would leave
// them, and what the merge makes of them: the run marked, or the merge refused.
#include "child_process.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

// Two transport costs times two seeds, rows at frames 2, 4 and 5.
const std::string Sweep = "vary SB_TranspKost3 2 6\n"
                          "seeds 7 8\n"
                          "measure every 2\n"
                          "click 150 120\n"
                          "frames 5\n";
// Nineteen fields: run, seed, the one varied slider, frame, fourteen figures and the error, which
// stays empty for a run that played.
const std::string Header = "run,seed,SB_TranspKost3,frame,a,b,c,empty,swaps,rent,positive,rings,optimum,random,"
                           "efficiency,dist_a,dist_b,dist_c,error\n";
// Each run's seed and value, as its rows start.
const std::map<int64_t, std::string> RowStarts = {{1, "1,7,2,"}, {2, "2,8,2,"}, {3, "3,7,6,"}, {4, "4,8,6,"}};
// After a row's start, these commas leave the frame and all fourteen figures empty, so the next
// field is the error.
const std::string NoFigures(15, ',');

// The row that marks run k failed, its error's quotes doubled.
std::string MarkedRow(int64_t k, const std::string& error)
{
    // Doubles each quote as CSV does: an error a"b becomes the field "a""b".
    std::string field;
    for (const char c : error)
        field += c == '"' ? std::string("\"\"") : std::string(1, c);
    return RowStarts.at(k) + NoFigures + "\"" + field + "\"\n";
}

// The row with field `index` (from 0) replaced.
std::string WithField(const std::string& row, size_t index, const std::string& value)
{
    // As SetUp shows, Split yields nothing after a final separator; the added comma keeps the
    // row's empty error field, so a full row splits into 19 fields.
    std::vector<std::string> fields = Split(row + ",", ',');
    fields.at(index) = value;
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i)
        out += (i > 0 ? "," : "") + fields[i];
    return out;
}

// Each test gets a fresh temporary directory holding the sweep, the whole sweep's table and one
// table per run, so a test may overwrite bad.csv or add tables without touching another test's
// files.
class SweepMerge : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteFile(dir_ / "sweep.txt", Sweep);
        // With two jobs the runs may play at once, yet the first test expects the rows in run
        // order, so this output is the reference every merge is held to.
        const TChildResult whole = Run({"--jobs", "2"});
        ASSERT_EQ(whole.Status, 0) << whole.Err;
        whole_ = whole.Out;
        for (int64_t k = 1; k <= 4; ++k) {
            const std::string name = "run-" + std::to_string(k) + ".csv";
            // Each run alone writes run-k.csv in the temporary directory, the tables the merges
            // below take as the work of separate jobs.
            const TChildResult r = Run({"--run", std::to_string(k), "--out", name});
            ASSERT_EQ(r.Status, 0) << r.Err;
            const std::string table = ReadFile(dir_ / name);
            ASSERT_EQ(table.substr(0, Header.size()), Header);
            rows_[k] = Split(table.substr(Header.size()), '\n');
            // Measuring every 2 frames over 5 frames gives rows at frames 2, 4 and 5, so three
            // rows; the table ends with a line end, and three pieces means no empty piece follows
            // it.
            ASSERT_EQ(rows_[k].size(), 3u) << table;
            // Checks that the program writes each row's start as RowStarts has it, since MarkedRow
            // and the expected tables are built from those starts.
            for (const std::string& row : rows_[k])
                ASSERT_EQ(row.substr(0, RowStarts.at(k).size()), RowStarts.at(k));
        }
    }

    TChildResult Run(std::vector<std::string> args) const
    {
        // The arguments are taken by value, so putting the sweep's name in front leaves the
        // caller's list as it was; the program runs in the temporary directory, so every relative
        // file name resolves there.
        args.insert(args.begin(), {"--sweep", "sweep.txt"});
        return RunProgram(args, dir_.Path());
    }

    TChildResult Merge(const std::vector<std::string>& tables) const
    {
        // Table names follow --merge; options such as --out may stand among or after them.
        std::vector<std::string> args = {"--merge"};
        args.insert(args.end(), tables.begin(), tables.end());
        return Run(args);
    }

    // Run k's rows as the whole sweep wrote them, each with its line end.
    std::string RowsOf(int64_t k) const
    {
        std::string rows;
        for (const std::string& row : rows_.at(k))
            rows += row + "\n";
        return rows;
    }

    // The temporary directory lives as long as the fixture and holds every file the tests read and
    // write.
    TTempDir dir_;
    std::string whole_;
    // Keyed by run 1 to 4, each row without its line end, in the order of its frames.
    std::map<int64_t, std::vector<std::string>> rows_;
};

TEST_F(SweepMerge, TheTablesOfEveryRunInAnyGroupingMergeIntoTheWholeSweepsTableByteForByte)
{
    // Four runs of three rows each, header first, runs in order even though two jobs played them.
    EXPECT_EQ(whole_, Header + RowsOf(1) + RowsOf(2) + RowsOf(3) + RowsOf(4));
    // Tables given out of order still merge into run order, with nothing on standard error.
    const TChildResult single = Merge({"run-3.csv", "run-1.csv", "run-4.csv", "run-2.csv"});
    EXPECT_EQ(single.Status, 0) << single.Err;
    EXPECT_EQ(single.Err, "");
    EXPECT_EQ(single.Out, whole_);

    // A table of several runs, in any order, and the whole sweep's, alone.
    WriteFile(dir_ / "some.csv", Header + RowsOf(4) + RowsOf(2));
    // Here the table goes to all.csv, the --out after the table names.
    const TChildResult grouped = Merge({"run-3.csv", "some.csv", "run-1.csv", "--out", "all.csv"});
    EXPECT_EQ(grouped.Status, 0) << grouped.Err;
    EXPECT_EQ(ReadFile(dir_ / "all.csv"), whole_);
    WriteFile(dir_ / "whole.csv", whole_);
    const TChildResult again = Merge({"whole.csv"});
    EXPECT_EQ(again.Status, 0) << again.Err;
    EXPECT_EQ(again.Out, whole_);
}

TEST_F(SweepMerge, AFaultyTableMarksTheRunsItSpoilsOrEndsTheMergeWhenItIsNoTableOfTheSweep)
{
    const std::vector<std::string>& two = rows_[2];
    const std::vector<std::string>& three = rows_[3];
    // Cut after its tenth comma, two bytes into its eleventh field.
    size_t tenth = 0;
    for (int i = 0; i < 10; ++i)
        tenth = two[2].find(',', tenth) + 1;
    const std::string midway = two[2].substr(0, tenth + 2);
    // The length argument keeps the NUL byte inside the string, where a literal alone would end at
    // it; field 5 is b.
    const std::string nul = WithField(two[1], 5, std::string("87\0" "7", 4));

    struct TCase {
        std::string Name;
        // bad.csv, merged with the tables of the other runs; none of run 3's where it holds
        // run 3's rows.
        std::string Table;
        // False where bad.csv holds run 3's rows, so run-3.csv is left out and run 3 is not in two
        // tables.
        bool WithRunThree;
        // 1: the merge ends with its table and marks runs; 2: the merge is refused with no table.
        int Status;
        // The runs marked, with their error; for status 2 the one message.
        std::map<int64_t, std::string> Marked;
        std::string Message;
    };
    const std::vector<TCase> cases = {
        {"wrong seed", Header + WithField(two[0], 1, "7") + "\n" + two[1] + "\n" + two[2] + "\n", true, 1,
         {{2, "bad.csv:2: run 2 has seed 8, not '7'"}}, ""},
        {"wrong value", Header + two[0] + "\n" + WithField(two[1], 2, "6") + "\n" + two[2] + "\n", true, 1,
         {{2, "bad.csv:3: run 2 has SB_TranspKost3 2, not '6'"}}, ""},
        {"last row missing", Header + two[0] + "\n" + two[1] + "\n", true, 1,
         {{2, "bad.csv:3: run 2's rows end at frame 4, before its last frame, 5"}}, ""},
        {"row cut midway", Header + two[0] + "\n" + two[1] + "\n" + midway, true, 1,
         {{2, "bad.csv:4: the row has no line end: it is cut short"}}, ""},
        {"row cut within its run's number", Header + two[0] + "\n" + two[1] + "\n" + "2", true, 1,
         {{2, "bad.csv:3: run 2's rows end at frame 4, before its last frame, 5"}}, ""},
        // 11 fields of the cut row, the last joined to the first of run 3's 19.
        {"row cut and joined to the next run's first",
         Header + two[0] + "\n" + two[1] + "\n" + midway + three[0] + "\n" + three[1] + "\n" + three[2] + "\n", false,
         1,
         {{2, "bad.csv:4: the row has 29 fields, not the table's 19"},
          {3, "bad.csv:5: run 3 has its next row at frame 2, not '4'"}},
         ""},
        {"three fields", Header + two[0] + "\n2,8,2\n" + two[2] + "\n", true, 1,
         {{2, "bad.csv:3: the row has 3 fields, not the table's 19"}}, ""},
        {"NUL byte", Header + two[0] + "\n" + nul + "\n" + two[2] + "\n", true, 1,
         {{2, "bad.csv:3: the row holds the control byte \\x00"}}, ""},
        {"frames out of order", Header + two[1] + "\n" + two[0] + "\n" + two[2] + "\n", true, 1,
         {{2, "bad.csv:2: run 2 has its next row at frame 2, not '4'"}}, ""},
        {"a row too many", Header + two[0] + "\n" + two[1] + "\n" + two[2] + "\n" + two[2] + "\n", true, 1,
         {{2, "bad.csv:5: a row after run 2's last frame, 5"}}, ""},
        {"formula for a figure", Header + two[0] + "\n" + WithField(two[1], 9, "=1+1") + "\n" + two[2] + "\n", true, 1,
         {{2, "bad.csv:3: rent '=1+1' is not a figure"}}, ""},
        {"rows apart", Header + two[0] + "\n" + three[0] + "\n" + two[1] + "\n" + two[2] + "\n", false, 1,
         {{2, "bad.csv:4: a row of run 2 apart from its rows before, up to line 2"},
          {3, "bad.csv:3: run 3's rows end at frame 2, before its last frame, 5"}},
         ""},
        {"empty file", "", true, 1, {{2, "no rows in the merged tables"}}, ""},
        {"cut within its header", Header.substr(0, 20), true, 1, {{2, "no rows in the merged tables"}}, ""},
        {"run 01", Header + "0" + two[0] + "\n", true, 2, {}, "bad.csv:2: no row of a run of the sweep"},
        {"run 5 of 4", Header + "5" + two[0].substr(1) + "\n", true, 2, {}, "bad.csv:2: no row of a run of the sweep"},
        {"header of another sweep", "run,seed,SB_TRad," + Header.substr(Header.find("frame")) + two[0] + "\n", true, 2,
         {}, "bad.csv: its header is not that of the sweep"},
        {"header without its line end", Header.substr(0, Header.size() - 1) + "x\n", true, 2, {},
         "bad.csv: its header is not that of the sweep"},
        {"a line longer than a row can be", Header + "2," + std::string(70000, '1') + "\n", true, 2, {},
         "bad.csv:2: the line is longer than 64 KiB"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(dir_ / "bad.csv", c.Table);
        // bad.csv stands between other tables, so the result does not depend on where the faulty
        // table comes.
        std::vector<std::string> tables = {"run-4.csv", "bad.csv", "run-1.csv"};
        if (c.WithRunThree)
            tables.push_back("run-3.csv");
        const TChildResult r = Merge(tables);
        EXPECT_EQ(r.Status, c.Status);
        // A refusal writes no table, only one message prefixed by the program's name.
        if (c.Status == 2) {
            EXPECT_EQ(r.Out, "");
            EXPECT_EQ(r.Err, "vivorazuv: " + c.Message + "\n");
            continue;
        }
        std::string expected = Header;
        std::string messages;
        // Expected table: runs 1 to 4 in order, each marked run's rows replaced by one marked row,
        // and one stderr line per marked run in the same order.
        for (int64_t k = 1; k <= 4; ++k) {
            const auto marked = c.Marked.find(k);
            expected += marked == c.Marked.end() ? RowsOf(k) : MarkedRow(k, marked->second);
            if (marked != c.Marked.end())
                messages += "vivorazuv: run " + std::to_string(k) + " failed: " + marked->second + "\n";
        }
        EXPECT_EQ(r.Out, expected);
        EXPECT_EQ(r.Err, messages);
    }
}

TEST_F(SweepMerge, AFailedRunsRowIsTakenAsItsErrorShownAsAMessageAndNoFormulaInTheTable)
{
    // A byte outside ASCII followed by 70 letters, to test escaping and cutting in the shown
    // message.
    const std::string longError = "\xff" + std::string(70, 'a');
    struct TCase {
        std::string Row;
        std::string Written;
        std::string Shown;
    };
    // The third case starts with an apostrophe: it is written unchanged, without a second one, and
    // shown without it.
    const std::vector<TCase> cases = {
        {MarkedRow(2, "cannot write x.png: No such file or directory"),
         MarkedRow(2, "cannot write x.png: No such file or directory"), "cannot write x.png: No such file or directory"},
        // Quoted as a spreadsheet would run it, the merge writes it as text.
        {MarkedRow(2, "=HYPERLINK(\"http://x\")"), MarkedRow(2, "'=HYPERLINK(\"http://x\")"),
         "=HYPERLINK(\"http://x\")"},
        {MarkedRow(2, "'=1+1"), MarkedRow(2, "'=1+1"), "=1+1"},
        // Shown with its bytes escaped and cut, as every message is.
        {MarkedRow(2, longError), MarkedRow(2, longError), "\\xff" + std::string(63, 'a') + "\u2026"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Row);
        WriteFile(dir_ / "bad.csv", Header + c.Row);
        const TChildResult r = Merge({"run-1.csv", "bad.csv", "run-3.csv", "run-4.csv"});
        EXPECT_EQ(r.Status, 1);
        // The marked row comes through as Written between the other runs' rows, and the status is
        // 1 as for any failed run.
        EXPECT_EQ(r.Out, Header + RowsOf(1) + c.Written + RowsOf(3) + RowsOf(4));
        EXPECT_EQ(r.Err, "vivorazuv: run 2 failed: " + c.Shown + "\n");
    }

    // A marked row with figures, rows after it or before it, an error not quoted: faults.
    struct TFault {
        std::string Rows;
        std::string Error;
    };
    const std::string marked = MarkedRow(2, "stopped");
    // The first fault sets the error field, index 18, of a row that has figures; the last one is
    // an empty quoted error, also refused.
    const std::vector<TFault> faults = {
        {WithField(rows_[2][0], 18, "\"stopped\"") + "\n", "bad.csv:2: the row of a failed run has figures"},
        {marked + rows_[2][0] + "\n", "bad.csv:3: a row after the row that marks run 2 failed"},
        {rows_[2][0] + "\n" + marked, "bad.csv:3: a failed run's row after run 2's rows"},
        {RowStarts.at(2) + NoFigures + "stopped\n", "bad.csv:2: the error 'stopped' is not quoted as the table writes it"},
        {RowStarts.at(2) + NoFigures + "\"\"\n", "bad.csv:2: the error '\"\"' is not quoted as the table writes it"},
    };
    for (const TFault& f : faults) {
        SCOPED_TRACE(f.Rows);
        WriteFile(dir_ / "bad.csv", Header + f.Rows);
        const TChildResult r = Merge({"run-1.csv", "bad.csv", "run-3.csv", "run-4.csv"});
        EXPECT_EQ(r.Status, 1);
        // Each fault's own message becomes run 2's error, quoted into its marked row.
        EXPECT_EQ(r.Out, Header + RowsOf(1) + MarkedRow(2, f.Error) + RowsOf(3) + RowsOf(4));
        EXPECT_EQ(r.Err, "vivorazuv: run 2 failed: " + f.Error + "\n");
    }
}

TEST_F(SweepMerge, ARunInTwoTablesIsMarkedAndADeviceWithoutEndIsRefusedAtOnce)
{
    const TChildResult twice = Merge({"run-1.csv", "run-2.csv", "run-3.csv", "run-4.csv", "run-2.csv"});
    EXPECT_EQ(twice.Status, 1);
    const std::string error = "run-2.csv:2: run 2 has rows in run-2.csv as well";
    EXPECT_EQ(twice.Out, Header + RowsOf(1) + MarkedRow(2, error) + RowsOf(3) + RowsOf(4));
    EXPECT_EQ(twice.Err, "vivorazuv: run 2 failed: " + error + "\n");

    // /dev/zero never ends a line, so the merge stops at its first line once it passes 64 KiB,
    // rather than reading without end.
    const TChildResult zero = Merge({"run-1.csv", "/dev/zero"});
    EXPECT_EQ(zero.Status, 2);
    EXPECT_EQ(zero.Out, "");
    EXPECT_EQ(zero.Err, "vivorazuv: /dev/zero:1: the line is longer than 64 KiB\n");
}

} // namespace
