// The sweep lines alone: the values they give, the order of the runs, each run's script and
// the names of its files.
#include "run_file_name.h"
#include "sweep_plan.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

TSweepPlan Plan(const std::string& text)
{
    std::istringstream in(text);
    TSweepParse parsed = ParseSweep(in, "s.txt");
    EXPECT_EQ(parsed.Error, "");
    return parsed.Plan.value_or(TSweepPlan{});
}

TEST(SweepPlan, RangesStopAtTheirEndAndReachTheEdgesOfThirtyTwoBits)
{
    struct TCase {
        std::string Line;
        std::vector<int32_t> Values;
    };
    const std::vector<TCase> cases = {
        {"range SB_TRad 1 10 4", {1, 5, 9}},
        {"range SB_TRad 10 1 -4", {10, 6, 2}},
        {"range SB_TRad 3 3 1", {3}},
        {"range SB_TRad 3 3 -1", {3}},
        {"range SB_TRad 2147483640 2147483647 5", {2147483640, 2147483645}},
        {"range SB_TRad -2147483647 -2147483648 -1", {-2147483647, -2147483648}},
        {"range SB_TRad -2147483648 2147483647 2147483647", {-2147483648, -1, 2147483646}},
        {"vary SB_TRad 5 -3 5", {5, -3, 5}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Line);
        const TSweepPlan plan = Plan(c.Line + "\n");
        ASSERT_EQ(plan.Axes.size(), 1u);
        EXPECT_EQ(plan.Axes[0].Values, c.Values);
        EXPECT_EQ(plan.RunCount(), static_cast<int64_t>(c.Values.size()));
    }
}

TEST(SweepPlan, RunsTakeTheFirstLineSlowestAndTheSeedFastest)
{
    const TSweepPlan plan = Plan("vary SB_TRad 1 2\n# between\n\nvary ScrollBar1 7 8 9\nseeds 4294967294 4294967295\n");
    ASSERT_EQ(plan.RunCount(), 12);
    std::vector<std::string> runs;
    for (int64_t k = 1; k <= plan.RunCount(); ++k) {
        const TSweepRun run = plan.Run(k);
        EXPECT_EQ(run.Number, k);
        runs.push_back(std::to_string(run.Values.at(0)) + "/" + std::to_string(run.Values.at(1)) + "/" +
                       std::to_string(run.Seed.value()));
    }
    EXPECT_EQ(runs, (std::vector<std::string>{
                        "1/7/4294967294", "1/7/4294967295", "1/8/4294967294", "1/8/4294967295",
                        "1/9/4294967294", "1/9/4294967295", "2/7/4294967294", "2/7/4294967295",
                        "2/8/4294967294", "2/8/4294967295", "2/9/4294967294", "2/9/4294967295",
                    }));
}

// The seed is no line of the script: the run's simulation starts from it, before the
// start-up draws the landscape.
TEST(SweepPlan, ARunsScriptIsItsSlidersBeforeTheBody)
{
    const TSweepPlan withSeeds = Plan("seeds 3 4\nrange SB_AnzGelb 30 40 10\nmeasure every 5\n"
                                      "# the body\nclick 1 2\n\n# inside\nframes 3\n");
    EXPECT_EQ(withSeeds.MeasureEvery, 5);
    EXPECT_EQ(withSeeds.Run(4).Seed, 4u);
    EXPECT_EQ(withSeeds.Script(withSeeds.Run(4)), "slider SB_AnzGelb 40\nclick 1 2\n# inside\nframes 3\n");

    // Without seeds a run keeps the start's; without sweep lines the body is the one run.
    const TSweepPlan plain = Plan("frames 2\ndump\n");
    ASSERT_EQ(plain.RunCount(), 1);
    EXPECT_FALSE(plain.Run(1).Seed.has_value());
    EXPECT_EQ(plain.Script(plain.Run(1)), "frames 2\ndump\n");
    EXPECT_EQ(plain.MeasureEvery, 0);
}

// The run's number goes before the suffix: the last dot of the last part, unless it begins
// that part.
TEST(RunFileName, PutsTheRunBeforeTheSuffix)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"course.csv", "course-7.csv"},
        {"end.png", "end-7.png"},
        {"frame-00012.png", "frame-00012-7.png"},
        {"out", "out-7"},
        {"a.tar.gz", "a.tar-7.gz"},
        {"name.", "name-7."},
        {".hidden", ".hidden-7"},
        {"dir.d/out", "dir.d/out-7"},
        {"dir.d/.csv", "dir.d/.csv-7"},
        {"../up/end.PNG", "../up/end-7.PNG"},
        {"/dev/null", "/dev/null-7"},
        {"gr\xFCn.csv", "gr\xFCn-7.csv"},
    };
    for (const auto& [name, named] : cases)
        EXPECT_EQ(RunFileName(name, 7), named) << name;
    EXPECT_EQ(RunFileName("end.png", 1000000), "end-1000000.png");
}

} // namespace
