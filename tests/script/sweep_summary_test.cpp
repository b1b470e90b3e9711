// The summary of a sweep's table over its seeds, from tables written by hand and figures
// worked out by hand.
#include "sweep_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two transport costs, three seeds each: the first combination's runs all play, and a
// does not hold once; of the second, one run plays and two failed, an error with a comma
// and quotes among them.
const std::string Table = "run,seed,SB_TranspKost3,frame,a,rings,dist_c,error\n"
                          "1,1,6,50,10,0.250000,10.50,\n"
                          "1,1,6,100,12,0.500000,12.00,\n"
                          "2,2,6,50,20,0.750000,,\n"
                          "2,2,6,100,22,1.000000,11.00,\n"
                          "3,3,6,50,60,0.500000,9.00,\n"
                          "3,3,6,100,62,0.750000,10.00,\n"
                          "4,1,2,50,-5,,3.25,\n"
                          "5,2,2,,,,,\"stopped, by \"\"frames\"\" at 3\"\n"
                          "6,3,2,,,,,\"no rows in the merged tables\"\n";

TEST(SweepSummary, MeanSampleDeviationAndBoundsOverTheRunsThatHoldAFigure)
{
    // a at frame 50: 10, 20, 60, mean 30, sd sqrt((400 + 100 + 900) / 2) = sqrt(700);
    // rings: 0.25, 0.75, 0.5, sd sqrt(0.125 / 2) = 0.25; dist_c: 10.5 and 9, mean 9.75,
    // sd sqrt(1.125). The second combination in the order of the runs, not of the values:
    // one run, no deviation, and rings that hold in no run.
    const std::string expected =
        "SB_TranspKost3,frame,runs,a_n,a_mean,a_sd,a_min,a_max,rings_n,rings_mean,rings_sd,rings_min,rings_max,"
        "dist_c_n,dist_c_mean,dist_c_sd,dist_c_min,dist_c_max\n"
        "6,50,3,3,30.000000,26.457513,10,60,3,0.500000,0.250000,0.250000,0.750000,2,9.750000,1.060660,9.00,10.50\n"
        "6,100,3,3,32.000000,26.457513,12,62,3,0.750000,0.250000,0.500000,1.000000,3,11.000000,1.000000,10.00,12.00\n"
        "2,50,1,1,-5.000000,,-5,-5,0,,,,,1,3.250000,,3.25,3.25\n";
    const TSweepSummary summary = SummariseSweepTable(Table, 1);
    EXPECT_EQ(summary.Error, "");
    EXPECT_EQ(summary.Text, expected);
}

TEST(SweepSummary, CombinationsOfSeveralSlidersAndASweepWithoutSeeds)
{
    // Without seeds every combination is one run; the sliders' captions are names too.
    const std::string table = "run,seed,Tauschradius,Anzahl Gelb in %,frame,a,error\n"
                              "1,,10,0,7,1,\n"
                              "2,,10,5,7,2,\n"
                              "3,,20,0,7,3,\n";
    const TSweepSummary summary = SummariseSweepTable(table, 2);
    EXPECT_EQ(summary.Error, "");
    EXPECT_EQ(summary.Text, "Tauschradius,Anzahl Gelb in %,frame,runs,a_n,a_mean,a_sd,a_min,a_max\n"
                            "10,0,7,1,1,1.000000,,1,1\n"
                            "10,5,7,1,1,2.000000,,2,2\n"
                            "20,0,7,1,1,3.000000,,3,3\n");
    // Only a header: no rows to give.
    EXPECT_EQ(SummariseSweepTable("run,seed,SB_TRad,frame,a,error\n", 1).Text,
              "SB_TRad,frame,runs,a_n,a_mean,a_sd,a_min,a_max\n");
}

TEST(SweepSummary, RefusesWhatNoSweepWrites)
{
    const std::string header = "run,seed,SB_TRad,frame,a,error\n";
    struct TCase {
        std::string Table;
        size_t Varied;
        std::string Error;
    };
    const std::vector<TCase> cases = {
        {"", 1, "its header is not that of a sweep's table"},
        {"run,seed,SB_TRad,frame,a,error", 1, "its header is not that of a sweep's table"},
        {header, 2, "its header is not that of a sweep's table"},
        {"run,seed,SB_TRad,frames,a,error\n", 1, "its header is not that of a sweep's table"},
        {"run,seed,SB_TRad,frame,a\n", 1, "its header is not that of a sweep's table"},
        {header + "1,1,5,7,2,\n2,1,5,7,2,", 1, "line 3 has no line end"},
        {header + "1,1,5,7,2\n", 1, "line 2 is no row of a run"},
        {header + "0,1,5,7,2,\n", 1, "line 2 is no row of a run"},
        {header + "x,1,5,7,2,\n", 1, "line 2 is no row of a run"},
        {header + "1,1,5,7,2,3,\n", 1, "run 1: its error '3,' is not a quoted field"},
        {header + "1,1,5,7,2,oops\n", 1, "run 1: its error 'oops' is not a quoted field"},
        {header + "1,1,5,7,2,\"a\"b\"\n", 1, "run 1: its error '\"a\"b\"' is not a quoted field"},
        {header + "1,1,5,7,\"2\",\n", 1, "run 1: a is '\"2\"', not a number"},
        {header + "1,1,5,7,abc,\n", 1, "run 1: a is 'abc', not a number"},
        {header + "1,1,5,7,1e3,\n", 1, "run 1: a is '1e3', not a number"},
        {header + "1,1,5,7,.5,\n", 1, "run 1: a is '.5', not a number"},
        {header + "1,1,5,7,-,\n", 1, "run 1: a is '-', not a number"},
        {header + "1,1,5,7,-12345678901234567890.5,\n", 1, "run 1: a is '-12345678901234567890.5', not a number"},
        {header + "1,1,5.5,7,2,\n", 1, "run 1: SB_TRad is '5.5', not a whole number"},
        {header + "1,-,5,7,2,\n", 1, "run 1: seed is '-', not a whole number"},
        {header + "1,1,5,,2,\n", 1, "run 1: frame is '', not a whole number"},
        {header + "1,1,5,99999999999999999999,2,\n", 1,
         "run 1: frame is '99999999999999999999', not a whole number"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Table);
        const TSweepSummary summary = SummariseSweepTable(c.Table, c.Varied);
        EXPECT_EQ(summary.Error, c.Error);
        EXPECT_EQ(summary.Text, "");
    }
}

} // namespace
