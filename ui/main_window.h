#pragma once

#include "playback_view.h"
#include "replay_host.h"
#include "simulation.h"
#include "simulation_listener.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QMenu;
class QLabel;
class QPushButton;
class TApplicationEvents;
class TFramePace;
class TImagePaint;
class TLandscapeSeed;
class TMouseUpButton;
class TObserveWindow;
class TSessionMenu;
class TSessionPlayback;
class TSlider;
class TValueLabel;

// The one window: the display image and every control, a view of the simulation they
// steer. The user's input becomes the simulation's actions, and what the simulation
// changes, the widgets show without acting on it again. Every control carries its layout
// name as its object name.
class TVivoRazuv final : public QWidget,
                         private TSimulationListener,
                         private TPlaybackView,
                         private TReplayHost {
    Q_OBJECT

public:
    explicit TVivoRazuv(QWidget* parent = nullptr);
    ~TVivoRazuv() override;

    // One idle call, as the application makes it when its queue has run empty.
    void ApplicationEvents1Idle(bool& done);
    // Exactly one frame, also while paused; the pause stays as it is.
    void Step();
    // A frame as an idle call runs it, the pace and the pause left to the caller. Unshown,
    // it reaches the screen with the next repaint, as in a scripted run.
    void IdleFrame(bool shown) override;
    // The world as the program starts it: the controls at their start positions, the
    // random source from its start, the first market, no frame run; the session empty.
    void StartAfresh();
    // Starts afresh and plays the session in the window; the user goes on from its end.
    void PlaySession(TSessionScript script, const QString& name) override;
    bool Replaying() const { return player_ != nullptr; }
    // The rest of the session plays at once, whatever the pace, shown when it has played;
    // a pause of the user's that holds it ends.
    void SkipReplay() override;
    void NewLandscape() override;
    // What the user did since the start or since the session opened last.
    TSessionRecorder& Session() { return simulation_.Session(); }

    // What the window shows and steers.
    TSimulation& Simulation() { return simulation_; }
    const TSimulation& Simulation() const { return simulation_; }
    const TWorld& World() const { return simulation_.World(); }
    int64_t FrameCount() const { return simulation_.FrameCount(); }
    TFramePace& Pace() { return *pace_; }
    // The companion window, made the first time it is shown.
    TObserveWindow* ObserveWindow() const { return observe_; }

    TImagePaint* ImagePaint = nullptr;
    TSlider* SB_TRad = nullptr;
    TSlider* SB_AnzGelb = nullptr;
    TSlider* SB_AnzGruen = nullptr;
    TSlider* SB_AnzWeiss = nullptr;
    TSlider* ScrollBar1 = nullptr;
    QCheckBox* CB_moveMarkt = nullptr;
    QCheckBox* CB_Distanz = nullptr;
    QCheckBox* CB_Lagerente = nullptr;
    QPushButton* B_delMarkt = nullptr;
    QPushButton* ButtonPause = nullptr;
    TMouseUpButton* Button2 = nullptr;
    QLabel* Label2 = nullptr;
    // Shows and hides the companion window (F2 on either window, and the picture's menu).
    QAction* ObserveAction = nullptr;
    // Saving and opening the session, saving the picture; on both windows too.
    TSessionMenu* SessionMenu = nullptr;
    // What "Neue Landschaft" throws the landscape from.
    TLandscapeSeed* LandscapeSeed = nullptr;

signals:
    // A session played to its end; it had that many output commands, which it left out.
    void ReplayEnded(int64_t skippedOutputs);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildLayout();
    void BuildProductBox(int32_t product, QGroupBox* box);
    TSlider* MakeSlider(QWidget* parent, size_t slider, QPoint at);
    void ConnectHandlers();
    void ShowControls();

    void PlayIdle(bool& done);
    void ShowObserveWindow(bool shown);
    void ShowPictureMenu(QPoint at);

    // TSimulationListener
    void SliderMoved(size_t slider) override;
    void LabelShown(size_t slider) override;
    void CheckChanged(size_t box) override;
    void MarketCountShown() override;
    void BackgroundChanged() override;
    void PictureChanged() override;

    // TPlaybackView
    void ShowPicture() override;
    void ShowTitle(const std::string& title) override;
    void ShowLesson(const TLesson& lesson) override;

    // First, so that it is there for every widget and outlives them.
    TSimulation simulation_;

    // At the indices of SliderNames, CheckBoxNames and ButtonNames.
    std::array<TSlider*, TControls::SliderCount> sliders_{};
    std::array<TValueLabel*, TControls::SliderCount> valueLabels_{};
    std::array<QCheckBox*, TControls::CheckBoxCount> checkBoxes_{};
    TApplicationEvents* ApplicationEvents1 = nullptr;
    TFramePace* pace_ = nullptr;
    TObserveWindow* observe_ = nullptr;
    QMenu* pictureMenu_ = nullptr;

    std::unique_ptr<TSessionPlayback> player_;
};
