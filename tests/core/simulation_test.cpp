// The simulation without a window: simulations side by side in one process, what a view
// hears of it, the fresh start, and the seed a world is drawn from.

#include "core_test_support.h"
#include "simulation_listener.h"

#include "../script/child_process.h"
#include "../world_replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace coretest {
namespace {

// One action of the user, or one idle call, both as a script's line and as the call on
// the simulation that the line stands for.
struct TStep {
    std::string Line;
    std::function<void(TSimulation&)> Play;
};
using TScript = std::vector<TStep>;

TScript Frames(int n)
{
    return TScript(size_t(n), TStep{"frames 1", [](TSimulation& s) { s.Idle(); }});
}
TScript Mouse(int32_t x, int32_t y)
{
    return {{"mouse " + std::to_string(x) + ' ' + std::to_string(y), [=](TSimulation& s) { s.MouseMove(x, y); }}};
}
TScript Click(int32_t x, int32_t y)
{
    return {{"click " + std::to_string(x) + ' ' + std::to_string(y), [=](TSimulation& s) {
                 s.MouseMove(x, y);
                 s.Click();
             }}};
}
TScript Slider(std::string_view name, int32_t position)
{
    return {{"slider " + std::string(name) + ' ' + std::to_string(position),
             [=](TSimulation& s) { s.SetSlider(IndexOf(SliderNames, name), position); }}};
}
TScript Check(std::string_view name, bool checked)
{
    return {{"check " + std::string(name) + (checked ? " 1" : " 0"),
             [=](TSimulation& s) { s.Check(IndexOf(CheckBoxNames, name), checked); }}};
}
TScript Press(std::string_view name)
{
    return {{"press " + std::string(name), [=](TSimulation& s) { s.Press(IndexOf(ButtonNames, name)); }}};
}
TScript Seed(uint32_t seed)
{
    return {{"seed " + std::to_string(seed), [=](TSimulation& s) { s.Seed(seed); }}};
}
const TScript Step = {{"step", [](TSimulation& s) { s.Step(); }}};

TScript Join(std::initializer_list<TScript> parts)
{
    TScript script;
    for (const TScript& part : parts)
        script.insert(script.end(), part.begin(), part.end());
    return script;
}

void Play(TSimulation& simulation, const TScript& script)
{
    for (const TStep& step : script)
        step.Play(simulation);
}

std::string TextOf(const TScript& script)
{
    std::string text;
    for (const TStep& step : script)
        text += step.Line + '\n';
    return text;
}

// Clicks and sliders, a share cascade among them, with the markets moving under the mouse.
const TScript Rings = Join({
    Mouse(100, 100), Click(200, 150), Frames(5), Check("CB_moveMarkt", true), Slider("SB_AnzGelb", 60), Frames(5),
    Mouse(300, 200), Frames(5), Click(600, 400), Slider("SB_MarktPr2", 700), Slider("SB_TRad", 10), Frames(10),
    Press("Button2"), Mouse(590, 390), Frames(5),
});
// Seeds, the pause and a step, deleted markets, the other views.
const TScript Seeds = Join({
    Seed(12345), Slider("SB_AnzWeiss", 100), Click(50, 50), Check("CB_Lagerente", true), Frames(4),
    Press("ButtonPause"), Frames(3), Step, Slider("ScrollBar1", 0), Press("ButtonPause"), Seed(7), Click(700, 20),
    Press("B_delMarkt"), Frames(3), Click(384, 225), Check("CB_moveMarkt", true), Mouse(384, 230), Frames(8),
    Check("CB_Distanz", true), Slider("SB_TranspKost3", 1), Frames(3),
});

// What a simulation driven alone ends with: its dump and its picture.
struct TEnd {
    std::string Dump;
    std::vector<uint32_t> Picture;
};

TEnd EndAlone(const TScript& script)
{
    TSimulation simulation;
    Play(simulation, script);
    return {DumpOf(simulation), PixelsOf(simulation.Picture())};
}

// Each simulation has its world, its random source and its scratch to itself: driven in
// turn, a step of one and then a step of the other, each ends where it ends alone, and
// where the program's scripted run of the same lines ends.
TEST(Simulations, DrivenInTurnEachEndsAsAlone)
{
    TSimulation rings;
    TSimulation seeds;
    for (size_t i = 0; i < std::max(Rings.size(), Seeds.size()); ++i) {
        if (i < Rings.size())
            Rings[i].Play(rings);
        if (i < Seeds.size())
            Seeds[i].Play(seeds);
    }
    const TEnd ringsAlone = EndAlone(Rings);
    const TEnd seedsAlone = EndAlone(Seeds);
    ASSERT_NE(ringsAlone.Dump, seedsAlone.Dump);
    EXPECT_EQ(DumpOf(rings), ringsAlone.Dump);
    EXPECT_EQ(DumpOf(seeds), seedsAlone.Dump);
    EXPECT_TRUE(PixelsOf(rings.Picture()) == ringsAlone.Picture) << "the picture";
    EXPECT_TRUE(PixelsOf(seeds.Picture()) == seedsAlone.Picture) << "the picture";

    for (const auto& [script, alone] : {std::pair{&Rings, &ringsAlone}, std::pair{&Seeds, &seedsAlone}}) {
        const TTempDir dir;
        const TChildResult run = RunScriptText(dir, TextOf(*script) + "dump\n");
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Err, "");
        EXPECT_EQ(run.Out, alone->Dump) << TextOf(*script);
    }
}

// Every call a view hears, as a line naming the control.
class TEventLog final : public TSimulationListener {
public:
    std::vector<std::string> Lines;

    // The lines that start with one of `kinds`.
    std::vector<std::string> Of(std::initializer_list<std::string_view> kinds) const
    {
        std::vector<std::string> of;
        for (const std::string& line : Lines)
            for (std::string_view kind : kinds)
                if (line.substr(0, line.find(' ')) == kind)
                    of.push_back(line);
        return of;
    }

private:
    void SliderMoved(size_t slider) override { Lines.push_back("moved " + std::string(SliderNames[slider])); }
    void LabelShown(size_t slider) override { Lines.push_back("label " + std::string(SliderNames[slider])); }
    void CheckChanged(size_t box) override { Lines.push_back("check " + std::string(CheckBoxNames[box])); }
    void Pressed(size_t button) override { Lines.push_back("pressed " + std::string(ButtonNames[button])); }
    void MarketCountShown() override { Lines.push_back("markets"); }
    void BackgroundChanged() override { Lines.push_back("background"); }
    void PictureChanged() override { Lines.push_back("picture"); }
    void FrameRan() override { Lines.push_back("frame"); }
    void ProductParamChanged() override { Lines.push_back("param"); }
    void LandscapeRebuilt() override { Lines.push_back("rebuilt"); }
    void Restarted() override { Lines.push_back("restarted"); }
};

class Listener : public ::testing::Test {
protected:
    void SetUp() override { simulation.AddListener(log); }
    void TearDown() override { simulation.RemoveListener(log); }

    TSimulation simulation;
    TEventLog log;
};

// Yellow to 52 from 25/25/25: green is pulled to 24, whose handler finds 101 and pulls by
// 0, which moves nothing but shows yellow's and white's labels again; then white to 24.
TEST_F(Listener, HearsTheCascadeAsItRuns)
{
    simulation.SetSlider(control::FirstShare, 52);
    EXPECT_EQ(log.Of({"moved", "label", "rebuilt"}), (std::vector<std::string>{
                                                         "moved SB_AnzGelb",
                                                         "label SB_AnzGelb",
                                                         "rebuilt",
                                                         "moved SB_AnzGruen",
                                                         "label SB_AnzGruen",
                                                         "rebuilt",
                                                         "label SB_AnzGelb",
                                                         "label SB_AnzWeiss",
                                                         "label SB_AnzGruen",
                                                         "moved SB_AnzWeiss",
                                                         "label SB_AnzWeiss",
                                                         "rebuilt",
                                                         "label SB_AnzWeiss",
                                                     }));
}

TEST_F(Listener, HearsASliderOnlyWhenItMoves)
{
    simulation.SetSlider(control::ProductSlider(TProductParam::MarktPr, 1), 5000);
    simulation.SetSlider(control::ProductSlider(TProductParam::MarktPr, 1), 1000);
    simulation.SetSlider(control::ExchangeRadius, 40);
    simulation.SetSlider(control::MouseRadius, 0);
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"moved SB_MarktPr2", "label SB_MarktPr2", "param",
                                                   "moved ScrollBar1", "label ScrollBar1"}));
    EXPECT_EQ(simulation.Controls().LabelText(control::ProductSlider(TProductParam::MarktPr, 1)), "1000");
}

// A new landscape moves no slider and shows no label: the view hears the rebuild alone.
TEST_F(Listener, HearsANewLandscapeAsARebuild)
{
    simulation.Landscape(5);
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"rebuilt"}));
}

TEST_F(Listener, HearsACheckBoxOnlyWhenItChanges)
{
    simulation.Check(control::ShowDistances, true);
    simulation.Check(control::ShowDistances, true);
    simulation.Check(control::ShowRent, false);
    simulation.Check(control::ShowDistances, false);
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"check CB_Distanz", "check CB_Distanz"}));
}

// An idle call while paused runs no frame; a step runs one all the same.
TEST_F(Listener, HearsEachFrameOnce)
{
    EXPECT_TRUE(simulation.Idle());
    EXPECT_TRUE(simulation.Idle());
    simulation.Press(control::Pause);
    EXPECT_FALSE(simulation.Idle());
    EXPECT_FALSE(simulation.Idle());
    simulation.Step();
    EXPECT_FALSE(simulation.Idle());
    simulation.Press(control::Pause);
    EXPECT_TRUE(simulation.Idle());
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"frame", "frame", "background", "pressed ButtonPause", "frame",
                                                   "background", "pressed ButtonPause", "frame"}));
    EXPECT_EQ(simulation.FrameCount(), 4);
}

// Starting afresh moves back what the user moved, without a handler, clears what was
// checked, shows every label anew, and says so last.
TEST_F(Listener, HearsTheFreshStartLast)
{
    simulation.SetSlider(control::ExchangeRadius, 100);
    simulation.SetSlider(control::FirstShare, 60);
    simulation.Check(control::MoveMarkets, true);
    simulation.Click();
    simulation.Idle();
    log.Lines.clear();

    simulation.StartAfresh();
    ASSERT_FALSE(log.Lines.empty());
    EXPECT_EQ(log.Lines.back(), "restarted");
    EXPECT_EQ(log.Of({"moved", "check", "rebuilt", "frame"}),
              (std::vector<std::string>{"moved SB_TRad", "moved SB_AnzGelb", "moved SB_AnzGruen", "moved SB_AnzWeiss",
                                        "check CB_moveMarkt"}));
    std::vector<std::string> labels = log.Of({"label"});
    std::sort(labels.begin(), labels.end());
    std::vector<std::string> every;
    for (std::string_view name : SliderNames)
        every.push_back("label " + std::string(name));
    std::sort(every.begin(), every.end());
    EXPECT_EQ(labels, every) << "each label once";
    EXPECT_EQ(simulation.Session().Text(""), "");
}

// Whatever was done before, a fresh start is the start: the same dump, picture, check
// boxes and empty session as a simulation just made, and the same frames after it.
TEST(StartAfresh, IsTheStartWhateverCameBefore)
{
    const struct {
        const char* Name;
        std::function<void(TSimulation&)> Before;
    } cases[] = {
        {"nothing", [](TSimulation&) {}},
        {"frames", [](TSimulation& s) { Play(s, Frames(10)); }},
        {"paused",
         [](TSimulation& s) {
             s.Idle();
             s.Press(control::Pause);
         }},
        {"the rings script", [](TSimulation& s) { Play(s, Rings); }},
        {"the seeds script", [](TSimulation& s) { Play(s, Seeds); }},
        {"markets deleted, repelled, every box checked",
         [](TSimulation& s) {
             s.Press(control::DeleteMarkets);
             s.Press(control::AttractRepel);
             for (size_t box = 0; box < TControls::CheckBoxCount; ++box)
                 s.Check(box, true);
             s.MouseMove(-40, 900);
             s.Idle();
         }},
        {"statistics watched",
         [](TSimulation& s) {
             s.WatchStatistics(true);
             Play(s, Rings);
         }},
        {"a fresh start already",
         [](TSimulation& s) {
             Play(s, Seeds);
             s.StartAfresh();
             Play(s, Rings);
         }},
    };
    // A few frames after the start with the markets moving, as the frame's scratch left
    // over from before would show.
    const TScript after = Join({Check("CB_moveMarkt", true), Click(500, 100), Mouse(450, 120), Frames(12)});
    TSimulation fresh;
    const std::string startDump = DumpOf(fresh);
    const std::vector<uint32_t> startPicture = PixelsOf(fresh.Picture());
    Play(fresh, after);
    const std::string afterDump = DumpOf(fresh);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TSimulation simulation;
        c.Before(simulation);
        simulation.StartAfresh();
        EXPECT_EQ(DumpOf(simulation), startDump);
        EXPECT_TRUE(PixelsOf(simulation.Picture()) == startPicture) << "the picture";
        for (size_t box = 0; box < TControls::CheckBoxCount; ++box)
            EXPECT_FALSE(simulation.Controls().Checked(box)) << CheckBoxNames[box];
        EXPECT_EQ(simulation.Session().Text(""), "");
        Play(simulation, after);
        EXPECT_EQ(DumpOf(simulation), afterDump) << "the frames after it";
    }
}

// The part of a dump from its grid on: the land use alone.
std::string GridOf(const std::string& dump)
{
    const size_t grid = dump.find("\ngrid ");
    return grid == std::string::npos ? std::string() : dump.substr(grid);
}

// A simulation started from a seed draws its whole world from it: the start-up's grid takes
// the first 3465 draws and the first market the next two, as the rules replayed apart from
// the program take them. A fresh start goes back to the same seed.
TEST(SeededStart, TheWholeWorldIsDrawnFromIt)
{
    for (const uint32_t seed : {0u, 1u, 42u, 123456789u, 4294967295u}) {
        SCOPED_TRACE(seed);
        TSimulation simulation(seed);
        EXPECT_EQ(States(simulation.World()), GridFrom(seed, 25, 25, 25));
        EXPECT_EQ(simulation.World().Rand.Seed, SeedAfter(seed, DrawsPerRebuild + DrawsPerMarket));
        const std::string start = DumpOf(simulation);
        Play(simulation, Seeds);
        simulation.StartAfresh();
        EXPECT_EQ(DumpOf(simulation), start) << "a fresh start";
    }
    EXPECT_EQ(TSimulation(0).World().Rand.Seed, StartSeed) << "seed 0 is the window's start";
}

// `--script FILE --seed S` plays on a simulation started from S, share changes and frames
// included. A script whose first line is `seed S` starts the source over after the
// start-up instead: on the landscape of seed 0.
TEST(SeededStart, AScriptedRunStartsFromTheSeedOfItsCommandLine)
{
    const TTempDir dir;
    const TScript script = Join({Click(150, 120), Frames(12), Slider("SB_AnzWeiss", 40), Frames(3)});
    WriteFile(dir / "run.txt", "dump\n" + TextOf(script) + "dump\n");
    for (const uint32_t seed : {0u, 42u, 4294967295u}) {
        SCOPED_TRACE(seed);
        TSimulation simulation(seed);
        std::string expected = DumpOf(simulation);
        Play(simulation, script);
        expected += DumpOf(simulation);
        const TChildResult run = RunProgram({"--script", "run.txt", "--seed", std::to_string(seed)}, dir.Path());
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Err, "");
        EXPECT_EQ(run.Out, expected);
    }

    WriteFile(dir / "start.txt", "dump\n");
    WriteFile(dir / "seeded.txt", "seed 42\ndump\n");
    const TChildResult started = RunProgram({"--script", "start.txt", "--seed", "42"}, dir.Path());
    const TChildResult seeded = RunProgram({"--script", "seeded.txt"}, dir.Path());
    ASSERT_EQ(started.Status, 0) << started.Err;
    ASSERT_EQ(seeded.Status, 0) << seeded.Err;
    EXPECT_NE(GridOf(started.Out), GridOf(seeded.Out));
    EXPECT_EQ(GridOf(started.Out), GridOf(DumpOf(TSimulation(42))));
    EXPECT_EQ(GridOf(seeded.Out), GridOf(DumpOf(TSimulation())));
    EXPECT_NE(seeded.Out.find("\nseed 42\n"), std::string::npos) << seeded.Out;
    EXPECT_NE(started.Out.find("\nseed " + std::to_string(SeedAfter(42, DrawsPerRebuild + DrawsPerMarket)) + "\n"),
              std::string::npos)
        << started.Out;
}

} // namespace
} // namespace coretest
