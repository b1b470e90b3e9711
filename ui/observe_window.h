#pragma once

#include "simulation_listener.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QSlider;
class QTimer;
class TColourLegend;
class TFramePace;
class TLandscapeSeed;
class TLessonPanel;
struct TLesson;
class TRentDiagram;
class TSeriesChart;
class TSimulation;

// The companion window: the pace of the frames and a step, the frame counter, the
// landscape's figures, their course over the frames, the rent diagram and a legend of the
// main picture's colours. It only watches the simulation and sets the main window's pace:
// every change to the world goes through the main window, a step too.
class TObserveWindow final : public QWidget, private TSimulationListener {
    Q_OBJECT

public:
    // The paces the control offers, frames per second; 0 is unlimited, the last position.
    static const std::vector<int32_t>& Paces();
    // At most this many redraws a second, however fast the frames run, and fewer where
    // drawing would take more than a tenth of the time.
    static constexpr int RedrawsPerSecond = 20;

    // A window of `main`'s, with all of `main`'s actions and their shortcuts; `step` runs
    // one frame there, paused. Its "Startwert" shows and sets `seed`.
    TObserveWindow(QWidget& main, TSimulation& simulation, TFramePace& pace, TLandscapeSeed& seed,
                   std::function<void()> step);
    ~TObserveWindow() override;

    QSlider* PaceSlider = nullptr;
    QPushButton* StepButton = nullptr;
    QLabel* FrameLabel = nullptr;
    TSeriesChart* Series = nullptr;
    TRentDiagram* RentDiagram = nullptr;
    TColourLegend* Legend = nullptr;
    // A lesson's caption and its "Weiter", while one plays.
    TLessonPanel* Lesson = nullptr;
    // "Startwert", the seed of "Neue Landschaft".
    QWidget* SeedField = nullptr;

    // The lesson's panel takes the place of the seed's while a lesson shows, so that the
    // window stays within a small screen.
    void ShowLesson(const TLesson& lesson);

    // The value label of a figure by its reporter's name; null for an unknown name.
    QLabel* FigureLabel(const QString& name) const;

signals:
    // Shown or hidden in any way, closed by the window manager too.
    void VisibilityChanged(bool visible);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildLayout(TLandscapeSeed& seed);
    void ConnectHandlers();
    void Refresh();
    void ShowPace();
    void ShowView();

    // TSimulationListener
    void CheckChanged(size_t box) override;
    void FrameRan() override;
    void ProductParamChanged() override;
    void LandscapeRebuilt() override;
    void Restarted() override;

    TSimulation& simulation_;
    TFramePace& pace_;
    std::function<void()> step_;
    QLabel* paceLabel_ = nullptr;
    std::vector<QLabel*> figures_;
    QTimer* redraw_ = nullptr;
    bool changed_ = true;
    // The time the window took to paint itself and send the picture since the last redraw.
    int64_t paintNanoseconds_ = 0;
};
