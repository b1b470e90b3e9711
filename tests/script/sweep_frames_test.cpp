// Where a run's rows stand, told by the plan without playing, against the runs played.
#include "simulation.h"
#include "sweep_plan.h"
#include "sweep_run.h"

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

std::vector<int64_t> FramesOf(const TRowFrames& frames)
{
    std::vector<int64_t> all = {frames.First()};
    while (const std::optional<int64_t> next = frames.After(all.back()))
        all.push_back(*next);
    return all;
}

// The frame of each row run k writes when played.
std::vector<int64_t> PlayedFrames(const TSweepPlan& plan, int64_t k)
{
    const TSweepRun run = plan.Run(k);
    TSimulation simulation(run.Seed.value_or(0));
    std::string rows;
    std::ostringstream err;
    EXPECT_EQ(PlaySweepRun(simulation, plan, run, "s.txt", TPlayedFile("s.txt"), rows, err), 0) << err.str();
    std::vector<int64_t> frames;
    std::istringstream lines(rows);
    for (std::string row; std::getline(lines, row);) {
        // run, seed, the varied values, then the frame.
        size_t at = 0;
        for (size_t i = 0; i < 2 + plan.Axes.size(); ++i)
            at = row.find(',', at) + 1;
        frames.push_back(std::stoll(row.substr(at, row.find(',', at) - at)));
    }
    return frames;
}

TEST(SweepFrames, ThePlanTellsTheFramesOfEveryRowAsTheRunsPlayThem)
{
    struct TCase {
        std::string Sweep;
        std::vector<int64_t> Frames;
    };
    const std::vector<TCase> cases = {
        {"frames 0\n", {0}},
        {"measure every 3\nframes 7\n", {3, 6, 7}},
        {"measure every 4\nframes 8\n", {4, 8}},
        {"measure every 9\nframes 4\n", {4}},
        {"measure every 5\ndump\n", {0}},
        // A pause holds the frames of idle calls; a step runs one whatever the pause.
        {"measure every 2\npress ButtonPause\nframes 5\nstep\nstep\npress ButtonPause\nframes 3\n", {2, 4, 5}},
        {"step\nframes 2\npress ButtonPause\nframes 100\npress ButtonPause\npress ButtonPause\nframes 9\n", {3}},
        {"press ButtonPause\nframes 10\n", {0}},
        {"press ButtonPause\nframes 10\npress ButtonPause\nframes 1\n", {1}},
        // The other buttons and commands run no frame, and a new landscape keeps the count.
        {"measure every 3\nseeds 1 2\nvary SB_AnzGelb 10 90\nclick 100 100\nframes 2\npress B_delMarkt\n"
         "press Button2\nslider SB_AnzWeiss 70\ncheck CB_Distanz 1\nmouse -5 900\nseed 12\nstats\ncells\n"
         "# a comment\nframes 2\nstep\n",
         {3, 5}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Sweep);
        const TSweepPlan plan = Plan(c.Sweep);
        EXPECT_EQ(FramesOf(plan.RowFrames()), c.Frames);
        for (int64_t k = 1; k <= plan.RunCount(); ++k)
            EXPECT_EQ(PlayedFrames(plan, k), c.Frames) << "run " << k;
    }
}

TEST(SweepFrames, ALongRunIsCountedWithoutPlayingIt)
{
    const TSweepPlan plan = Plan("measure every 1000000000\nframes 2147483647\nframes 2147483647\nstep\n");
    const TRowFrames frames = plan.RowFrames();
    EXPECT_EQ(frames.Last, 4294967295);
    EXPECT_EQ(frames.First(), 1000000000);
    EXPECT_EQ(frames.After(4000000000), 4294967295);
    EXPECT_EQ(frames.After(4294967295), std::nullopt);
}

} // namespace
