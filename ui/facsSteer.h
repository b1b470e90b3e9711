#pragma once

#include "frame.h"
#include "raster_canvas.h"
#include "session_recorder.h"
#include "settings.h"
#include "statistics.h"
#include "world.h"

#include <QSize>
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
class TMouseUpButton;
class TObserveWindow;
class TSessionMenu;
class TSessionPlayer;
struct TSessionScript;
class TSlider;
class TValueLabel;

// The one window: the display image, every control, and the world they steer. It is the
// model's settings, answered from the live positions of its sliders and check boxes.
// Every control carries its layout name as its object name.
class TVivoRazuv final : public QWidget, private TSettings {
    Q_OBJECT

public:
    // The client area of an 800 × 685 window with the usual frame.
    static constexpr QSize ClientSize{784, 647};

    explicit TVivoRazuv(QWidget* parent = nullptr);
    ~TVivoRazuv() override;

    // One idle call, as the application makes it when its queue has run empty.
    void ApplicationEvents1Idle(bool& done);
    // Exactly one frame, also while paused; the pause stays as it is.
    void Step();
    // A frame as an idle call runs it, the pace and the pause left to the caller. Unshown,
    // it reaches the screen with the next repaint, as in a scripted run.
    void IdleFrame(bool shown);
    // The random source starts over from `seed`, as a script's `seed` asks.
    void Seed(uint32_t seed);

    // The world as the program starts it: the controls at their start positions, the
    // random source from its start, the first market, no frame run; the session empty.
    void StartAfresh();
    // Starts afresh and plays the session in the window; the user goes on from its end.
    void PlaySession(TSessionScript script, const QString& name);
    bool Replaying() const { return player_ != nullptr; }
    // The rest of the session plays at once, whatever the pace, shown when it has played;
    // a pause of the user's that holds it ends.
    void SkipReplay();
    // What the user did since the start or since the session opened last.
    TSessionRecorder& Session() { return session_; }

    const TWorld& World() const { return world_; }
    // Frames run so far; idle calls while paused do not count.
    int64_t FrameCount() const { return frameCount_; }
    TColor BackgroundColor() const { return background_; }
    const TSettings& Settings() const { return *this; }
    TFramePace& Pace() { return *pace_; }
    // The farthest a plot can lie from a market on the picture.
    double LargestDistance() const;
    // The figures of the last frame, kept only while someone watches them: every watcher
    // turns this on for as long as it needs them.
    void WatchStatistics(bool on);
    const TLandscapeFigures& Statistics() const { return statistics_.Figures(); }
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

signals:
    void FrameRan();
    void ProductParamChanged();
    // A share slider threw the landscape away and drew a new one.
    void LandscapeRebuilt();
    // StartAfresh has set everything back.
    void Restarted();
    // A session played to its end; it had that many output commands, which it left out.
    void ReplayEnded(int64_t skippedOutputs);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct TShareControls {
        TSlider* Slider;
        TValueLabel* Label;
    };

    void BuildLayout();
    void BuildProductBox(int32_t product, QGroupBox* box);
    void ConnectHandlers();
    void FormCreate();
    void FormDestroy();

    void AddMarkt(int32_t x, int32_t y);
    void Frame(bool shown);
    void PlayIdle(bool& done);
    void ShowObserveWindow(bool shown);
    void ShowPictureMenu(QPoint at);

    void ProductSliderChange(TProductParam param, int32_t product);
    void SB_TRadChange();
    void ScrollBar1Change();
    void ShareSliderChange(int32_t k);
    void BalanceShares(int32_t k);
    void ImagePaintMouseMove(int x, int y);
    void ImagePaintClick();
    void Button2MouseUp();
    void ButtonPauseClick();
    void B_delMarktClick();

    void SetBackgroundColor(TColor color);
    static void ShowPosition(TValueLabel* label, const TSlider* slider);

    // TSettings
    int32_t ProductParam(TProductParam param, int32_t product) const override;
    int32_t Share(int32_t product) const override;
    int32_t ExchangeRadius() const override;
    bool MoveMarketsChecked() const override;
    TView View() const override;

    TWorld world_;
    TFrameScratch scratch_;
    TLandscapeStatistics statistics_;
    int32_t statisticsWatchers_ = 0;
    std::unique_ptr<TRasterCanvas> backBuffer_;
    int64_t frameCount_ = 0;
    TColor background_ = clBlack;

    // [parameter][product], parameters in the order of TProductParam.
    std::array<std::array<TSlider*, ProductCount>, 4> productSliders_{};
    std::array<std::array<TValueLabel*, ProductCount>, 4> productLabels_{};
    // Yellow, green, white.
    std::array<TShareControls, ProductCount> shares_{};
    TValueLabel* Lbl_TRad = nullptr;
    TValueLabel* Label_Radius = nullptr;
    TApplicationEvents* ApplicationEvents1 = nullptr;
    TFramePace* pace_ = nullptr;
    TObserveWindow* observe_ = nullptr;
    QMenu* pictureMenu_ = nullptr;

    TSessionRecorder session_;
    std::unique_ptr<TSessionPlayer> player_;
    // How deep the share balancing has nested: its changes are not the user's.
    int32_t balancing_ = 0;
};
