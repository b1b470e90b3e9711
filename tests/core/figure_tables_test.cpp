// The figures as tables to take away: the course of the last frames, the oldest given up
// first, in the form of a script's `series`, and one frame's figures for a spreadsheet.

#include "figure_course.h"
#include "figure_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>

namespace {

// A frame with every figure set: counts 1, 2, 3, 4, rent and the like whole, rings 1/3,
// random 7/2, efficiency −1/8, the mean distances 5/4, 2/3 and none.
TLandscapeFigures Figures(int64_t frame)
{
    TLandscapeFigures f;
    f.Frame = frame;
    f.Count = {1, 2, 3, 4};
    f.Swaps = 5;
    f.Rent = -60;
    f.Positive = 7;
    f.Rings = TFraction{1, 3};
    f.Optimum = 90;
    f.Random = TFraction{7, 2};
    f.Efficiency = TFraction{-1, 8};
    f.MeanDistance = {TFraction{5, 4}, TFraction{2, 3}, std::nullopt};
    return f;
}

constexpr const char* Header =
    "frame,a,b,c,empty,swaps,rent,positive,rings,optimum,random,efficiency,dist_a,dist_b,dist_c\n";

TEST(FigureCourse, TheTableIsTheSeriesOfItsFrames)
{
    TFigureCourse course;
    EXPECT_EQ(course.Csv(), Header);
    course.Add(Figures(1));
    // Before the first frame's exchange only the counts hold.
    TLandscapeFigures counts;
    counts.Frame = 2;
    counts.Count = {845, 877, 860, 883};
    course.Add(counts);
    // random rounds half away from zero, the ratios to 6 decimals, the distances to 2.
    EXPECT_EQ(course.Csv(), std::string(Header) + "1,1,2,3,4,5,-60,7,0.333333,90,4,-0.125000,1.25,0.67,\n" +
                                "2,845,877,860,883,,,,,,,,,,\n");
}

TEST(FigureCourse, KeepsTheLastFramesOnly)
{
    TFigureCourse course;
    for (int64_t frame = 1; frame <= int64_t(TFigureCourse::Capacity) + 5; ++frame)
        course.Add(Figures(frame));
    ASSERT_EQ(course.Size(), TFigureCourse::Capacity);
    EXPECT_EQ(course.At(0).Frame, 6);
    EXPECT_EQ(course.At(TFigureCourse::Capacity - 1).Frame, int64_t(TFigureCourse::Capacity) + 5);
    const std::string csv = course.Csv();
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), std::ptrdiff_t(TFigureCourse::Capacity) + 1);
    EXPECT_EQ(csv.substr(std::string(Header).size(), 2), "6,");
    EXPECT_TRUE(csv.ends_with("\n10005,1,2,3,4,5,-60,7,0.333333,90,4,-0.125000,1.25,0.67,\n"));

    course.Clear();
    EXPECT_EQ(course.Size(), 0u);
    course.Add(Figures(42));
    EXPECT_EQ(course.At(0).Frame, 42);
    EXPECT_EQ(course.Csv(), std::string(Header) + "42,1,2,3,4,5,-60,7,0.333333,90,4,-0.125000,1.25,0.67,\n");
}

// Tabs between the columns, the values as `stats` prints them.
TEST(FigureTable, NamesAboveValues)
{
    TLandscapeFigures counts;
    counts.Count = {845, 877, 860, 883};
    const struct {
        const char* Name;
        TLandscapeFigures Figures;
        const char* Values;
    } cases[] = {
        {"every figure", Figures(300), "300\t1\t2\t3\t4\t5\t-60\t7\t0.333333\t90\t4\t-0.125000\t1.25\t0.67\t-\n"},
        {"before the first frame", counts, "0\t845\t877\t860\t883\t-\t-\t-\t-\t-\t-\t-\t-\t-\t-\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FigureTable(c.Figures), std::string("frame\ta\tb\tc\tempty\tswaps\trent\tpositive\trings\toptimum\t"
                                                       "random\tefficiency\tdist_a\tdist_b\tdist_c\n") +
                                               c.Values)
            << c.Name;
}

} // namespace
