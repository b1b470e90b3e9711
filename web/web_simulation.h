#pragma once

#include "figure_course.h"
#include "frame_schedule.h"
#include "playback_view.h"
#include "session_playback.h"
#include "simulation.h"
#include "simulation_listener.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The simulation as the page drives it: controls by the names the scripts give them, the
// picture as RGBA bytes that a canvas takes as they are, the figures and charts as JSON,
// and a session played at the page's pace with the desktop's stepping. The page's clock is
// its own (milliseconds, as the browser reads them), handed in with every call that paces.
class TWebSimulation final : private TSimulationListener, private TPlaybackView, private TPlaybackPace {
public:
    explicit TWebSimulation(uint32_t startSeed);
    ~TWebSimulation();
    TWebSimulation(const TWebSimulation&) = delete;
    TWebSimulation& operator=(const TWebSimulation&) = delete;

    // The user's actions; false for a name that is no such control, which then does nothing.
    bool Slider(std::string_view name, int32_t position);
    bool Check(std::string_view name, bool checked);
    bool Press(std::string_view name);
    void Mouse(int32_t x, int32_t y) { simulation_.MouseMove(x, y); }
    void Click() { simulation_.Click(); }
    bool Idle() { return simulation_.Idle(); }
    void Frames(int32_t count);
    void Step() { simulation_.Step(); }
    void Seed(uint32_t seed) { simulation_.Seed(seed); }
    void Landscape(uint32_t seed) { simulation_.Landscape(seed); }
    void StartAfresh();

    // 0 for a name that is none.
    int32_t SliderValue(std::string_view name) const;
    int32_t SliderMinimum(std::string_view name) const;
    int32_t SliderMaximum(std::string_view name) const;
    int32_t SliderPageStep(std::string_view name) const;
    // The dragged thumb's size: a drag stops at maximum − (page size − 1).
    int32_t SliderPageSize(std::string_view name) const;
    // The text beside the slider; empty for a name that is none.
    std::string ValueLabel(std::string_view name) const;
    bool Checked(std::string_view name) const;
    bool Paused() const { return simulation_.World().Paused; }
    int64_t FrameCount() const { return simulation_.FrameCount(); }
    std::string MarketCountText() const { return simulation_.Controls().MarketCountText(); }
    // "#rrggbb".
    std::string Background() const;

    // The picture as last shown, RGBA row by row, made at this call; valid until the next.
    const uint8_t* Picture();
    int32_t PictureWidth() const { return simulation_.Picture().Width(); }
    int32_t PictureHeight() const { return simulation_.Picture().Height(); }

    // Counted as every watcher of the desktop counts: the figures are kept while any watches,
    // and so is the course, which starts afresh with a new landscape.
    void WatchStatistics(bool on);
    std::string FiguresJson() const;
    std::string RentDiagramJson() const;
    std::string LegendJson() const;
    std::string CourseJson() const;
    std::string CourseCsv() const { return course_.Csv(); }

    // The session as "Sitzung speichern" writes it, with `date` in its header.
    std::string Session(std::string_view date);
    std::string Dump() const;
    std::string Cells() const;

    // The pace: 0 for unlimited.
    void SetPace(int32_t fps, double nowMs);
    // Whether the pace lets a frame run at `nowMs`; if so, it counts as run.
    bool Due(double nowMs);
    // The frames of idle calls, as the desktop's idle loop runs them while nothing else
    // happens, for a page whose turn comes once a screen refresh: those that fell due by
    // `nowMs` since the last turn (all it can, unlimited), as far as `budgetMs` of wall time
    // reaches. Returns how many ran.
    int32_t RunFor(double nowMs, double budgetMs);

    // A session's text played from the start, as the desktop opens one: empty, or the error.
    std::string OpenSession(std::string_view text, std::string_view name);
    // One idle call of the playback at `nowMs`, and what the page shows next, as JSON.
    std::string PlaybackIdle(double nowMs);
    void GoOn();
    void SkipToEnd();
    bool Playing() const { return playback_ != nullptr; }
    // Of the session playing, or else of the one played last: the output commands passed over.
    int64_t SkippedOutputs() const { return playback_ ? playback_->SkippedOutputs() : skippedOutputs_; }

private:
    // TSimulationListener
    void FrameRan() override;
    void LandscapeRebuilt() override { course_.Clear(); }
    void Restarted() override { course_.Clear(); }
    // TPlaybackView
    void IdleFrame(bool shown) override;
    void ShowPicture() override {}
    void ShowTitle(const std::string& title) override { title_ = title; }
    void ShowLesson(const TLesson& lesson) override { lesson_ = lesson; }
    // TPlaybackPace
    bool Due() override { return schedule_.Due(now_); }

    TSimulation simulation_;
    TFrameSchedule schedule_;
    int64_t now_ = 0;
    std::vector<uint32_t> rgba_;
    int32_t watchers_ = 0;
    TFigureCourse course_;
    std::unique_ptr<TSessionPlayback> playback_;
    std::string title_;
    TLesson lesson_;
    bool frameShown_ = false;
    int64_t skippedOutputs_ = 0;
};
