// The simulation as the page drives it, held to the program's own scripted runs.
#include "web_simulation.h"

#include "child_process.h"
#include "script_text_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Only exact names count. Empty, wrong-case, label, trailing-space and trailing-newline names are
// all refused by every call.
TEST(WebControls, NamesAsTheScriptsHaveThemAndNoOthers)
{
    TWebSimulation simulation(0);
    EXPECT_TRUE(simulation.Slider("SB_TRad", 7));
    EXPECT_EQ(simulation.SliderValue("SB_TRad"), 7);
    // The value label shows the slider's value as text.
    EXPECT_EQ(simulation.ValueLabel("SB_TRad"), "7");
    EXPECT_TRUE(simulation.Check("CB_Distanz", true));
    EXPECT_TRUE(simulation.Checked("CB_Distanz"));
    EXPECT_FALSE(simulation.Paused());
    EXPECT_TRUE(simulation.Press("ButtonPause"));
    EXPECT_TRUE(simulation.Paused());
    // The desktop's window turns red while paused.
    EXPECT_EQ(simulation.Background(), "#ff0000");
    // The session text is taken before the refused calls, so comparing it afterwards shows they
    // recorded nothing.
    const std::string before = simulation.Session("2026-01-01T00:00:00Z");
    for (const std::string_view name : {"", "SB_trad", "Lbl_TRad", "CB_Distanz ", "ButtonPause\n"}) {
        EXPECT_FALSE(simulation.Slider(name, 3)) << name;
        EXPECT_FALSE(simulation.Check(name, false)) << name;
        EXPECT_FALSE(simulation.Press(name)) << name;
        // An unknown slider reads as 0 and its label as empty, rather than failing.
        EXPECT_EQ(simulation.SliderValue(name), 0) << name;
        EXPECT_EQ(simulation.ValueLabel(name), "") << name;
    }
    EXPECT_EQ(simulation.Session("2026-01-01T00:00:00Z"), before);
}

TEST(WebPicture, EveryPixelAsRgbaBytes)
{
    TWebSimulation simulation(0);
    simulation.Mouse(120, 90);
    simulation.Click();
    simulation.Frames(30);
    // The reference simulation gets the same seed and the same mouse, click and 30 idle calls, so
    // its canvas is the picture the page must give.
    TSimulation reference(0);
    reference.MouseMove(120, 90);
    reference.Click();
    for (int i = 0; i < 30; ++i)
        reference.Idle();
    const uint8_t* rgba = simulation.Picture();
    const TRasterCanvas& picture = reference.Picture();
    ASSERT_EQ(simulation.PictureWidth(), picture.Width());
    ASSERT_EQ(simulation.PictureHeight(), picture.Height());
    size_t wrong = 0;
    for (int32_t y = 0; y < picture.Height(); ++y)
        for (int32_t x = 0; x < picture.Width(); ++x) {
            // The colour as the canvas gives it: 0x00BBGGRR.
            const TColor c = picture.PixelAt(x, y);
            // The page's bytes are row-major, four per pixel.
            const uint8_t* p = rgba + (size_t(y) * size_t(picture.Width()) + size_t(x)) * 4;
            // Example: a canvas colour of 0x00336699 must appear as bytes 0x99, 0x66, 0x33, 0xFF,
            // with red first and alpha always opaque.
            wrong += p[0] != (c & 0xFF) || p[1] != (c >> 8 & 0xFF) || p[2] != (c >> 16 & 0xFF) || p[3] != 0xFF;
        }
    // Wrong pixels are counted rather than asserted one by one, so a bad picture gives one failure
    // instead of thousands.
    EXPECT_EQ(wrong, 0u);
}

// The page's session, saved and played by the program, ends where the page stands.
TEST(WebSession, PlayedByTheProgramGivesThePagesDump)
{
    // The steps use every kind of input the session must record: mouse, click, slider, pause, a
    // step while paused, a check box and a new landscape.
    TWebSimulation simulation(0);
    simulation.Mouse(300, 200);
    simulation.Click();
    simulation.Frames(12);
    simulation.Slider("SB_AnzGelb", 50);
    simulation.Frames(5);
    simulation.Press("ButtonPause");
    simulation.Frames(3);
    simulation.Step();
    simulation.Press("ButtonPause");
    simulation.Check("CB_moveMarkt", true);
    simulation.Mouse(10, 400);
    simulation.Frames(4);
    simulation.Landscape(99);
    simulation.Frames(2);
    const TTempDir dir;
    // The appended dump makes the program print its state where the session ends, and that must
    // equal the page's own Dump.
    const TChildResult run = RunScriptText(dir, simulation.Session("2026-01-01T00:00:00Z") + "dump\n");
    // A failed run shows its error output before the dumps are compared.
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, simulation.Dump());
}

TEST(WebScript, PrintsWhatTheProgramPrintsAndEndsAsItEnds)
{
    // The cases include a run that ends on a bad line and an empty script.
    const char* scripts[] = {
        "frames 5\nstats\nmouse 100 100\nclick\nframes 3\ndump\n",
        "slider SB_AnzWeiss 60\nframes 2\ncells\n",
        // A bad line ends the run with what came before it printed.
        "frames 1\ndump\nframes x\ndump\n",
        "",
    };
    for (const char* script : scripts) {
        const TTempDir dir;
        const TChildResult native = RunScriptText(dir, script);
        const TScriptOutcome page = PlayScriptText(script);
        // Both the exit status and the printed output must match the program's own run.
        EXPECT_EQ(page.Status, native.Status) << script;
        EXPECT_EQ(page.Output, native.Out) << script;
    }
}

} // namespace
