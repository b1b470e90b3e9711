// The page's way into the core: the names and shapes the page's JavaScript calls.
#include "help_document.h"
#include "script_text_run.h"
#include "texts_json.h"
#include "web_simulation.h"

#include "german_number.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <string>

namespace {

using emscripten::val;

// The view is not a copy: the page reads the simulation's pixel buffer in place, through the
// pointer Picture returns.
val Picture(TWebSimulation& simulation)
{
    const uint8_t* pixels = simulation.Picture();
    // Four bytes a pixel, multiplied in size_t: 400 × 300 pixels give 480000 bytes.
    const size_t bytes = size_t(simulation.PictureWidth()) * size_t(simulation.PictureHeight()) * 4;
    return val(emscripten::typed_memory_view(bytes, pixels));
}

// Plays on a simulation of its own, not on any Simulation the page holds; the page gets an object
// with output and status.
val RunScript(const std::string& text)
{
    const TScriptOutcome outcome = PlayScriptText(text);
    val result = val::object();
    result.set("output", outcome.Output);
    result.set("status", outcome.Status);
    return result;
}

std::string Texts()
{
    // Built on the first call only, and kept for the module's lifetime.
    static const std::string texts = TextsJson(HelpDocument);
    return texts;
}

// Frame counts stay exact in a double far beyond what a page runs.
double FrameCount(const TWebSimulation& simulation)
{
    return double(simulation.FrameCount());
}

std::string Number(double value)
{
    // A JavaScript number arrives as a double and loses its fraction before formatting: 1234.9 is
    // written as 1234.
    return GermanNumber(int64_t(value));
}

// The names come as JavaScript strings, UTF-8 here.
bool Slider(TWebSimulation& s, const std::string& name, int32_t value) { return s.Slider(name, value); }
bool Check(TWebSimulation& s, const std::string& name, bool on) { return s.Check(name, on); }
bool Press(TWebSimulation& s, const std::string& name) { return s.Press(name); }
int32_t SliderValue(const TWebSimulation& s, const std::string& name) { return s.SliderValue(name); }
int32_t SliderMinimum(const TWebSimulation& s, const std::string& name) { return s.SliderMinimum(name); }
int32_t SliderMaximum(const TWebSimulation& s, const std::string& name) { return s.SliderMaximum(name); }
int32_t SliderPageStep(const TWebSimulation& s, const std::string& name) { return s.SliderPageStep(name); }
int32_t SliderPageSize(const TWebSimulation& s, const std::string& name) { return s.SliderPageSize(name); }
// A 64-bit count goes to the page as a double, the kind of number JavaScript has.
double SkippedOutputs(const TWebSimulation& s) { return double(s.SkippedOutputs()); }
std::string ValueLabel(const TWebSimulation& s, const std::string& name) { return s.ValueLabel(name); }
bool Checked(const TWebSimulation& s, const std::string& name) { return s.Checked(name); }
std::string Session(TWebSimulation& s, const std::string& date) { return s.Session(date); }
// The session text and its name are passed on as they came.
std::string OpenSession(TWebSimulation& s, const std::string& text, const std::string& name)
{
    return s.OpenSession(text, name);
}
// Time comes in milliseconds as a double, as the page's clocks give it.
bool Due(TWebSimulation& s, double nowMs) { return s.Due(nowMs); }
// A seed arrives as a JavaScript number; its fraction is dropped, so 42.7 seeds as 42.
void Seed(TWebSimulation& s, double seed) { s.Seed(uint32_t(seed)); }
void Landscape(TWebSimulation& s, double seed) { s.Landscape(uint32_t(seed)); }

} // namespace

// Registers at module start the names the page's JavaScript sees; a Simulation is built from one
// 32-bit seed.
EMSCRIPTEN_BINDINGS(vivorazuv)
{
    // Members whose types embind passes as they are are bound directly; the wrappers above stand
    // in where a name, a 64-bit count or a double seed needs converting.
    emscripten::class_<TWebSimulation>("Simulation")
        .constructor<uint32_t>()
        .function("slider", &Slider)
        .function("check", &Check)
        .function("press", &Press)
        .function("mouse", &TWebSimulation::Mouse)
        .function("click", &TWebSimulation::Click)
        .function("idle", &TWebSimulation::Idle)
        .function("frames", &TWebSimulation::Frames)
        .function("step", &TWebSimulation::Step)
        .function("seed", &Seed)
        .function("landscape", &Landscape)
        .function("startAfresh", &TWebSimulation::StartAfresh)
        .function("sliderValue", &SliderValue)
        .function("sliderMinimum", &SliderMinimum)
        .function("sliderMaximum", &SliderMaximum)
        .function("sliderPageStep", &SliderPageStep)
        .function("sliderPageSize", &SliderPageSize)
        .function("valueLabel", &ValueLabel)
        .function("checked", &Checked)
        .function("paused", &TWebSimulation::Paused)
        .function("frameCount", &FrameCount)
        .function("marketCountText", &TWebSimulation::MarketCountText)
        .function("background", &TWebSimulation::Background)
        .function("picture", &Picture)
        .function("pictureWidth", &TWebSimulation::PictureWidth)
        .function("pictureHeight", &TWebSimulation::PictureHeight)
        .function("watchStatistics", &TWebSimulation::WatchStatistics)
        .function("figures", &TWebSimulation::FiguresJson)
        .function("rentDiagram", &TWebSimulation::RentDiagramJson)
        .function("legend", &TWebSimulation::LegendJson)
        .function("course", &TWebSimulation::CourseJson)
        .function("courseCsv", &TWebSimulation::CourseCsv)
        .function("session", &Session)
        .function("dump", &TWebSimulation::Dump)
        .function("cells", &TWebSimulation::Cells)
        .function("setPace", &TWebSimulation::SetPace)
        .function("due", &Due)
        .function("runFor", &TWebSimulation::RunFor)
        .function("openSession", &OpenSession)
        .function("playbackIdle", &TWebSimulation::PlaybackIdle)
        .function("goOn", &TWebSimulation::GoOn)
        .function("skipToEnd", &TWebSimulation::SkipToEnd)
        .function("playing", &TWebSimulation::Playing)
        .function("skippedOutputs", &SkippedOutputs);
    // Free functions of the module, called without a Simulation.
    emscripten::function("runScript", &RunScript);
    emscripten::function("texts", &Texts);
    emscripten::function("germanNumber", &Number);
}
