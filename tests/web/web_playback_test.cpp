// A session played in the page: the desktop's stepping, paced by the page's clock.
#include "web_simulation.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

bool Has(const std::string& json, const std::string& part)
{
    return json.find(part) != std::string::npos;
}

// The playback's answer starts with whether a frame to show ran; the lesson has a "shown" too.
bool FrameShown(const std::string& json)
{
    return json.starts_with(R"({"shown":true)");
}

TEST(WebPlayback, ALessonWaitsUntilTheUserGoesOnAndTheTitleSaysHowFar)
{
    TWebSimulation simulation(0);
    ASSERT_EQ(simulation.OpenSession("say Erster Blick\nwait\nframes 3\nsay Zweiter\nframes 2\n", "lektion.txt"), "");
    ASSERT_TRUE(simulation.Playing());
    // Of 8 commands and idle calls, the say and the wait have played.
    std::string step = simulation.PlaybackIdle(0);
    EXPECT_TRUE(Has(step, R"("lesson":{"shown":true,"caption":"Erster Blick","waiting":true})")) << step;
    EXPECT_TRUE(Has(step, R"("title":"VivoRazuv – Wiedergabe: lektion.txt – 25 % – wartet, Esc: zum Ende")")) << step;
    EXPECT_TRUE(Has(step, R"("done":true)")) << step;
    step = simulation.PlaybackIdle(1);
    EXPECT_FALSE(FrameShown(step)) << step;
    EXPECT_EQ(simulation.FrameCount(), 0);
    simulation.GoOn();
    int shown = 0;
    int ended = 0;
    for (int call = 0; call < 100 && simulation.Playing(); ++call) {
        step = simulation.PlaybackIdle(2 + call);
        shown += FrameShown(step);
        ended += Has(step, R"("ended":true)");
    }
    EXPECT_FALSE(simulation.Playing());
    EXPECT_EQ(shown, 5);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(simulation.FrameCount(), 5);
    EXPECT_TRUE(Has(step, R"("title":"VivoRazuv")")) << step;
    EXPECT_TRUE(Has(step, R"("caption":"Zweiter","waiting":false)")) << step;
}

TEST(WebPlayback, FramesAtThePagesPaceAndAllAtOnceWhenSkipped)
{
    TWebSimulation simulation(0);
    simulation.SetPace(10, 0);
    ASSERT_EQ(simulation.OpenSession("frames 20\n", "s.txt"), "");
    // At 10 frames a second: due at 0, 100 and 200 ms, not between.
    int shown = 0;
    for (const double ms : {0.0, 50.0, 99.0, 100.0, 150.0, 200.0})
        shown += FrameShown(simulation.PlaybackIdle(ms));
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(simulation.FrameCount(), 3);
    simulation.SkipToEnd();
    std::string step;
    for (int call = 0; call < 100 && simulation.Playing(); ++call)
        step = simulation.PlaybackIdle(201);
    EXPECT_FALSE(simulation.Playing());
    EXPECT_EQ(simulation.FrameCount(), 20);
}

TEST(WebPlayback, TheUsersPauseHoldsItAndSkippingGoesOnFromThere)
{
    TWebSimulation simulation(0);
    ASSERT_EQ(simulation.OpenSession("frames 10\n", "s.txt"), "");
    simulation.PlaybackIdle(0);
    simulation.Press("ButtonPause");
    const std::string held = simulation.PlaybackIdle(1);
    EXPECT_TRUE(Has(held, "angehalten, Esc: zum Ende")) << held;
    EXPECT_EQ(simulation.FrameCount(), 1);
    simulation.SkipToEnd();
    EXPECT_FALSE(simulation.Paused());
    for (int call = 0; call < 100 && simulation.Playing(); ++call)
        simulation.PlaybackIdle(2);
    EXPECT_EQ(simulation.FrameCount(), 10);
}

TEST(WebPlayback, ABadSessionSaysWhyAndPlaysNothing)
{
    TWebSimulation simulation(0);
    simulation.Frames(2);
    const std::string error = simulation.OpenSession("frames 1\nfliegen 3\n", "kaputt.txt");
    EXPECT_EQ(error.rfind("vivorazuv: kaputt.txt:2: ", 0), 0u) << error;
    EXPECT_FALSE(simulation.Playing());
    EXPECT_EQ(simulation.FrameCount(), 2);
}

TEST(WebPace, RunsTheFramesDueSinceTheLastTurnOrAsManyAsTheBudgetHoldsUnlimited)
{
    TWebSimulation simulation(0);
    // 20 frames a second: one every 50 ms from 1000 ms on.
    simulation.SetPace(20, 1000);
    const std::pair<double, int32_t> turns[] = {
        {1000, 1}, {1040, 0}, {1050, 1},
        // Late by four frames: the turn runs the five that fell due, the rhythm goes on.
        {1300, 5}, {1340, 0}, {1350, 1}, {1399, 0},
    };
    int64_t frames = 0;
    for (const auto& [ms, due] : turns) {
        EXPECT_EQ(simulation.RunFor(ms, 1000), due) << ms;
        frames += due;
    }
    EXPECT_EQ(simulation.FrameCount(), frames);
    simulation.SetPace(0, 1400);
    EXPECT_GT(simulation.RunFor(1400, 20), 1);
    simulation.Press("ButtonPause");
    EXPECT_EQ(simulation.RunFor(1500, 20), 0);
}

} // namespace
