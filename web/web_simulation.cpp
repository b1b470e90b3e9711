/*
 * Implements TWebSimulation. It finds controls by name in the name tables, passes the page's calls
 * to the simulation, and returns the answers as strings, RGBA bytes or JSON. The object listens to
 * its own simulation, adding figures to the course after each frame while any watcher is counted.
 * It also serves as view and pace for a session playback, which calls back through IdleFrame,
 * ShowTitle, ShowLesson and Due. Page times in milliseconds become nanoseconds for the frame
 * schedule, and now_ keeps the latest, so the playback's Due() asks the schedule at that moment.
 */
#include "web_simulation.h"

#include "control_names.h"
#include "json_writer.h"
#include "session_script.h"
#include "state_dump.h"
#include "view_json.h"
#include "window_texts.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <sstream>

namespace {

// The page's milliseconds, whatever JavaScript hands over: a number out of range or none is
// no time to convert, which would be undefined.
int64_t Nanoseconds(double ms)
{
    // Two such times apart, and an interval beyond, still fit in 64 bits.
    constexpr double Most = 4.0e18;
    const double ns = ms * 1e6;
    // NaN gives 0, and infinities or huge values are clamped to ±4e18 ns, so the cast is defined.
    // For example, 16.5 ms gives 16500000.
    return std::isnan(ns) ? 0 : int64_t(std::clamp(ns, -Most, Most));
}

} // namespace

TWebSimulation::TWebSimulation(uint32_t startSeed) : simulation_(startSeed)
{
    // Registers for FrameRan, LandscapeRebuilt and Restarted; the destructor removes the
    // registration again.
    simulation_.AddListener(*this);
}

TWebSimulation::~TWebSimulation()
{
    // The playback plays on the simulation; it goes first.
    playback_.reset();
    simulation_.RemoveListener(*this);
    // The simulation's watch is switched off only if this object still holds it on, keeping the
    // two counts in step.
    if (watchers_ > 0)
        simulation_.WatchStatistics(false);
}

bool TWebSimulation::Slider(std::string_view name, int32_t position)
{
    // A name missing from the table comes back as the table's size.
    const size_t slider = IndexOf(SliderNames, name);
    if (slider == SliderNames.size())
        return false;
    simulation_.SetSlider(slider, position);
    return true;
}

bool TWebSimulation::Check(std::string_view name, bool checked)
{
    const size_t box = IndexOf(CheckBoxNames, name);
    if (box == CheckBoxNames.size())
        return false;
    simulation_.Check(box, checked);
    return true;
}

bool TWebSimulation::Press(std::string_view name)
{
    const size_t button = IndexOf(ButtonNames, name);
    if (button == ButtonNames.size())
        return false;
    simulation_.Press(button);
    return true;
}

void TWebSimulation::Frames(int32_t count)
{
    // A count of 0 or less runs nothing, and every Idle call is made whatever it returns.
    for (int32_t i = 0; i < count; ++i)
        simulation_.Idle();
}

void TWebSimulation::StartAfresh()
{
    // Dropped first, so no session goes on playing on the fresh simulation.
    playback_.reset();
    simulation_.StartAfresh();
}

namespace {

// One figure of a slider's range by the slider's name; 0 for a name that is none.
int32_t RangeOf(std::string_view name, int32_t TSliderRange::*field)
{
    const size_t slider = IndexOf(SliderNames, name);
    // The member pointer picks which of the range's figures to return.
    return slider < SliderNames.size() ? TControls::Range(slider).*field : 0;
}

} // namespace

int32_t TWebSimulation::SliderValue(std::string_view name) const
{
    const size_t slider = IndexOf(SliderNames, name);
    return slider < SliderNames.size() ? simulation_.Controls().Position(slider) : 0;
}

int32_t TWebSimulation::SliderMinimum(std::string_view name) const
{
    return RangeOf(name, &TSliderRange::Minimum);
}

int32_t TWebSimulation::SliderMaximum(std::string_view name) const
{
    return RangeOf(name, &TSliderRange::Maximum);
}

int32_t TWebSimulation::SliderPageStep(std::string_view name) const
{
    return RangeOf(name, &TSliderRange::PageStep);
}

int32_t TWebSimulation::SliderPageSize(std::string_view name) const
{
    return RangeOf(name, &TSliderRange::PageSize);
}

std::string TWebSimulation::ValueLabel(std::string_view name) const
{
    const size_t slider = IndexOf(SliderNames, name);
    return slider < SliderNames.size() ? simulation_.Controls().LabelText(slider) : std::string();
}

bool TWebSimulation::Checked(std::string_view name) const
{
    const size_t box = IndexOf(CheckBoxNames, name);
    return box < CheckBoxNames.size() && simulation_.Controls().Checked(box);
}

std::string TWebSimulation::Background() const
{
    const TColor colour = simulation_.Controls().Background();
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", unsigned(colour & 0xFF), unsigned(colour >> 8 & 0xFF),
                  unsigned(colour >> 16 & 0xFF));
    return text;
}

const uint8_t* TWebSimulation::Picture()
{
    static_assert(std::endian::native == std::endian::little, "a pixel's bytes are R, G, B, A in memory");
    const TRasterCanvas& picture = simulation_.Picture();
    const size_t count = size_t(picture.Width()) * size_t(picture.Height());
    rgba_.resize(count);
    const uint32_t* pixels = picture.Pixels();
    // 0xFFRRGGBB to 0xAABBGGRR, opaque: red and blue change places.
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = pixels[i];
        // Example: 0xFF112233 becomes 0xFF332211, whose bytes in memory are 11, 22, 33, FF, that
        // is R, G, B, A.
        rgba_[i] = 0xFF000000u | (p & 0x0000FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
    }
    // Points into rgba_, which the next call may reallocate.
    return reinterpret_cast<const uint8_t*>(rgba_.data());
}

void TWebSimulation::WatchStatistics(bool on)
{
    if (on) {
        // Only the first watcher switches the simulation's watch on and only the last one off. An
        // extra "off" is ignored, so the count never drops below zero.
        if (watchers_++ == 0)
            simulation_.WatchStatistics(true);
    } else if (watchers_ > 0) {
        if (--watchers_ == 0)
            simulation_.WatchStatistics(false);
    }
}

void TWebSimulation::FrameRan()
{
    if (watchers_ > 0)
        course_.Add(simulation_.Statistics());
}

std::string TWebSimulation::FiguresJson() const
{
    return ::FiguresJson(simulation_.Statistics());
}

std::string TWebSimulation::RentDiagramJson() const
{
    return ::RentDiagramJson(simulation_.Settings(), simulation_.World(), TSimulation::LargestDistance());
}

std::string TWebSimulation::LegendJson() const
{
    return ::LegendJson(simulation_.Settings(), TSimulation::LargestDistance());
}

std::string TWebSimulation::CourseJson() const
{
    return ::CourseJson(course_);
}

std::string TWebSimulation::Session(std::string_view date)
{
    return simulation_.Session().Text(SessionHeader(VIVO_VERSION, date));
}

std::string TWebSimulation::Dump() const
{
    std::ostringstream out;
    WriteDump(simulation_, out);
    return out.str();
}

std::string TWebSimulation::Cells() const
{
    std::ostringstream out;
    WriteCells(simulation_, out);
    return out.str();
}

void TWebSimulation::SetPace(int32_t fps, double nowMs)
{
    // The schedule is only reset when the pace changes, so repeating the same pace keeps its
    // timing.
    if (fps != schedule_.FramesPerSecond())
        schedule_.SetFramesPerSecond(fps, Nanoseconds(nowMs));
}

bool TWebSimulation::Due(double nowMs)
{
    now_ = Nanoseconds(nowMs);
    return schedule_.Due(now_);
}

int32_t TWebSimulation::RunFor(double nowMs, double budgetMs)
{
    using TClock = std::chrono::steady_clock;
    // The budget is measured on the wall clock, apart from the page's time handed in as nowMs.
    const TClock::time_point end = TClock::now() + std::chrono::nanoseconds(Nanoseconds(budgetMs));
    // The page's turn comes once a screen refresh: at a limited pace the frames that fell due
    // since the last turn run now, as far as the budget reaches; as many as it holds unlimited.
    const int64_t most = std::numeric_limits<int32_t>::max();
    // Capped at the int32 maximum so `frames` can reach it. The loop also stops at a pause, at the
    // budget's end, or when Idle reports false.
    const int64_t due = schedule_.DueCount(Nanoseconds(nowMs), most);
    int32_t frames = 0;
    while (frames < due && !Paused() && TClock::now() < end && simulation_.Idle())
        ++frames;
    return frames;
}

std::string TWebSimulation::OpenSession(std::string_view text, std::string_view name)
{
    std::istringstream in{std::string(text)};
    TSessionScript script = ReadSessionScript(in, std::string(name));
    // A script with an error returns before anything is reset, so the running simulation and any
    // playback are left as they were.
    if (!script.Error.empty())
        return script.Error;
    StartAfresh();
    skippedOutputs_ = 0;
    title_.clear();
    lesson_ = {};
    TPlaybackView& view = *this;
    TPlaybackPace& pace = *this;
    // The private bases are taken as references here, inside the class, where the conversion is
    // allowed.
    playback_ = std::make_unique<TSessionPlayback>(simulation_, pace, view, std::move(script), std::string(name));
    lesson_ = playback_->Lesson();
    return {};
}

void TWebSimulation::IdleFrame(bool shown)
{
    simulation_.IdleFrame();
    // Or-ed over every idle frame of one PlaybackIdle call, which sets it back to false first.
    frameShown_ = frameShown_ || shown;
}

std::string TWebSimulation::PlaybackIdle(double nowMs)
{
    TJsonWriter json;
    json.BeginObject();
    // Without a playback, "done" stays true and "ended" false.
    bool done = true;
    bool ended = false;
    frameShown_ = false;
    if (playback_) {
        now_ = Nanoseconds(nowMs);
        playback_->Idle(done);
        if (playback_->AtEnd()) {
            ended = true;
            // Kept before the playback is freed, so SkippedOutputs still answers for the session
            // that ended.
            skippedOutputs_ = playback_->SkippedOutputs();
            playback_.reset();
        }
    }
    json.Member("shown", frameShown_)
        .Member("done", done)
        .Member("playing", Playing())
        .Member("ended", ended)
        .Member("skippedOutputs", SkippedOutputs())
        .Member("title", Playing() ? title_ : std::string(window_text::Title));
    json.Key("lesson")
        .BeginObject()
        .Member("shown", lesson_.Shown)
        .Member("caption", lesson_.Caption)
        .Member("waiting", lesson_.Waiting)
        .EndObject()
        .EndObject();
    return json.Text();
}

void TWebSimulation::GoOn()
{
    if (playback_)
        playback_->GoOn();
}

void TWebSimulation::SkipToEnd()
{
    if (!playback_)
        return;
    // The rest plays as the session has it, with its frames: the user's pause would leave
    // them nothing to run.
    if (playback_->Held())
        simulation_.Press(control::Pause);
    playback_->SkipToEnd();
}
