/*
 * Builds the companion window and keeps it in step with the simulation as one of its listeners.
 * The slider and step button act through the shared TFramePace and the step callback. Frames and
 * parameter changes only mark changed_ or redraw the lines and legend. While the window is shown,
 * a timer calls Refresh, which writes the figures, chart and plots in one pass. Refresh then sets
 * the timer's next interval from how long that pass and the window's painting took.
 */
#include "observe_window.h"

#include "colour_legend.h"
#include "figure_words.h"
#include "figure_copy.h"
#include "frame_pace.h"
#include "german_number.h"
#include "lesson.h"
#include "lesson_panel.h"
#include "frame_paces.h"
#include "rent_diagram.h"
#include "reporters.h"
#include "seed_field.h"
#include "series_chart.h"
#include "simulation.h"
#include "window_texts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QElapsedTimer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

QString PaceText(int32_t fps)
{
    return QString::fromStdString(observe_text::PaceName(fps));
}

} // namespace

const std::vector<int32_t>& TObserveWindow::Paces()
{
    // Copied once on first use, so slider positions and pace lookups share one list for the
    // program's life.
    static const std::vector<int32_t> paces(FramePaces.begin(), FramePaces.end());
    return paces;
}

TObserveWindow::TObserveWindow(QWidget& main, TSimulation& simulation, TFramePace& pace, TLandscapeSeed& seed,
                               std::function<void()> step)
    : QWidget(&main, Qt::Window), simulation_(simulation), pace_(pace), step_(std::move(step))
{
    // The widgets must exist before ConnectHandlers connects them and before ShowPace and ShowView
    // fill them.
    BuildLayout(seed);
    // Shortcuts of the main window's actions then work while this window has focus.
    addActions(main.actions());
    ConnectHandlers();
    ShowPace();
    ShowView();
    RentDiagram->ShowLines(simulation_.Settings());
}

TObserveWindow::~TObserveWindow()
{
    // Undoes the AddListener in ConnectHandlers, so the simulation keeps no reference to a
    // destroyed window.
    simulation_.RemoveListener(*this);
}

void TObserveWindow::BuildLayout(TLandscapeSeed& seed)
{
    setObjectName(QStringLiteral("Beobachtung"));
    setWindowTitle(QString::fromUtf8(observe_text::Title));
    resize(1000, 720);

    auto* paceBox = new QGroupBox(QString::fromUtf8(observe_text::Pace), this);
    PaceSlider = new QSlider(Qt::Horizontal, paceBox);
    PaceSlider->setObjectName(QStringLiteral("Tempo"));
    // Each slider position is an index into Paces(). With 6 paces, positions run from 0 to 5.
    PaceSlider->setRange(0, int(Paces().size()) - 1);
    PaceSlider->setPageStep(1);
    PaceSlider->setMinimumWidth(180);
    paceLabel_ = new QLabel(paceBox);
    paceLabel_->setMinimumWidth(90);
    StepButton = new QPushButton(QString::fromUtf8(observe_text::Step), paceBox);
    StepButton->setObjectName(QStringLiteral("Schritt"));
    StepButton->setToolTip(QString::fromUtf8(observe_text::StepHint));
    FrameLabel = new QLabel(paceBox);
    FrameLabel->setObjectName(QStringLiteral("Bild"));
    auto* paceRow = new QHBoxLayout(paceBox);
    paceRow->addWidget(new QLabel(QString::fromUtf8(observe_text::FramesPerSecond), paceBox));
    paceRow->addWidget(PaceSlider);
    paceRow->addWidget(paceLabel_);
    paceRow->addSpacing(20);
    paceRow->addWidget(StepButton);
    paceRow->addSpacing(20);
    paceRow->addWidget(FrameLabel);
    paceRow->addStretch();

    auto* figureBox = new QGroupBox(QString::fromUtf8(observe_text::Figures), this);
    auto* figureGrid = new QGridLayout(figureBox);
    // Closer rows keep the window's least height below the main window's, which the zoom is
    // fitted to.
    figureGrid->setVerticalSpacing(3);
    for (const TReporter& reporter : Reporters()) {
        // The reporter's name becomes the value label's object name, which FigureLabel searches
        // by.
        const auto name = QString::fromLatin1(reporter.Name.data(), qsizetype(reporter.Name.size()));
        // Rows follow Reporters() order, and figures_[i] belongs to reporter i. Refresh relies on
        // that pairing.
        const int row = int(figures_.size());
        const QString tip = QString::fromStdString(FigureToolTip(reporter));
        auto* caption = new QLabel(QString::fromStdString(CaptionWithUnit(reporter)), figureBox);
        caption->setToolTip(tip);
        figureGrid->addWidget(caption, row, 0);
        // An empty value is shown until the first Refresh writes real figures.
        auto* value = new QLabel(QString::fromStdString(GermanStatValue(std::monostate{}, 0)), figureBox);
        value->setObjectName(name);
        value->setToolTip(tip);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(90);
        figureGrid->addWidget(value, row, 1);
        figures_.push_back(value);
    }
    new TFigureCopy(*figureBox, simulation_);

    auto* legendBox = new QGroupBox(QString::fromUtf8(observe_text::Legend), this);
    Legend = new TColourLegend(legendBox);
    (new QVBoxLayout(legendBox))->addWidget(Legend);

    auto* left = new QVBoxLayout;
    left->addWidget(figureBox);
    left->addWidget(legendBox);
    left->addStretch();

    Series = new TSeriesChart(this);
    RentDiagram = new TRentDiagram(this, TSimulation::LargestDistance());
    Lesson = new TLessonPanel(this);
    auto* right = new QVBoxLayout;
    SeedField = new TSeedField(seed, this);
    right->addWidget(SeedField, 0, Qt::AlignLeft);
    right->addWidget(Lesson);
    right->addWidget(Series, 1);
    right->addWidget(RentDiagram, 1);

    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(right, 1);
    auto* top = new QVBoxLayout(this);
    top->addWidget(paceBox);
    top->addLayout(body, 1);

    redraw_ = new QTimer(this);
    // 1000 / 20 gives a first interval of 50 ms. Refresh adapts it afterwards.
    redraw_->setInterval(1000 / RedrawsPerSecond);
}

void TObserveWindow::ConnectHandlers()
{
    connect(PaceSlider, &QSlider::valueChanged, this,
            [this](int i) { pace_.SetFramesPerSecond(Paces()[size_t(i)]); });
    // A pace changed elsewhere moves the slider and label to match.
    connect(&pace_, &TFramePace::Changed, this, &TObserveWindow::ShowPace);
    connect(StepButton, &QPushButton::clicked, this, [this] { step_(); });
    connect(redraw_, &QTimer::timeout, this, &TObserveWindow::Refresh);
    simulation_.AddListener(*this);
}

void TObserveWindow::CheckChanged(size_t)
{
    ShowView();
}

void TObserveWindow::ProductParamChanged()
{
    RentDiagram->ShowLines(simulation_.Settings());
    Legend->Show(simulation_.Settings());
}

// The course of a landscape thrown away would crowd the forming of the new one to the
// chart's edge. The figures and the plots wait for the new landscape's first frame, which
// gives its cells their distances.
void TObserveWindow::LandscapeRebuilt()
{
    Series->Clear();
    Series->Redraw();
}

void TObserveWindow::Restarted()
{
    Series->Clear();
    ShowView();
    RentDiagram->ShowLines(simulation_.Settings());
    // The next timer tick redraws even if no frame has run since the restart.
    changed_ = true;
}

QLabel* TObserveWindow::FigureLabel(const QString& name) const
{
    for (QLabel* label : figures_)
        if (label->objectName() == name)
            return label;
    return nullptr;
}

bool TObserveWindow::event(QEvent* event)
{
    // Only the paint-and-flush pass is timed. Every other event goes straight to the base class.
    if (event->type() != QEvent::UpdateRequest)
        return QWidget::event(event);
    // Here the window paints whatever changed, the charts and labels alike, and sends it
    // to the screen.
    QElapsedTimer clock;
    clock.start();
    const bool handled = QWidget::event(event);
    // Accumulates across updates until Refresh takes the total and resets it to zero.
    paintNanoseconds_ += clock.nsecsElapsed();
    return handled;
}

void TObserveWindow::showEvent(QShowEvent*)
{
    emit VisibilityChanged(true);
    // The simulation gathers statistics only while this window is shown. hideEvent switches that
    // off again.
    simulation_.WatchStatistics(true);
    // Forces the immediate Refresh to draw, even if no frame ran while the window was hidden.
    changed_ = true;
    Refresh();
    redraw_->start();
}

void TObserveWindow::hideEvent(QHideEvent*)
{
    redraw_->stop();
    simulation_.WatchStatistics(false);
    emit VisibilityChanged(false);
}

void TObserveWindow::FrameRan()
{
    // Closed, the window has no figures to chart: nobody measures them.
    if (!isVisible())
        return;
    Series->Add(simulation_.Statistics());
    changed_ = true;
}

// Whatever the frames did since the last redraw is shown at once, at most RedrawsPerSecond
// times a second.
void TObserveWindow::Refresh()
{
    // Without a frame or restart since the last redraw, the timer tick does nothing.
    if (!changed_)
        return;
    changed_ = false;
    QElapsedTimer clock;
    clock.start();
    FrameLabel->setText(QString::fromStdString(observe_text::FrameCounter(simulation_.FrameCount())));
    const TLandscapeFigures& figures = simulation_.Statistics();
    const auto reporters = Reporters();
    for (size_t i = 0; i < figures_.size(); ++i)
        figures_[i]->setText(QString::fromStdString(GermanStatValue(reporters[i].Value(figures), reporters[i].Decimals)));
    Series->Redraw();
    RentDiagram->ShowPlots(simulation_.World());
    // The window painted what the last redraw gave it since then.
    const int64_t ns = clock.nsecsElapsed() + std::exchange(paintNanoseconds_, 0);
    // The next interval is nine times the last pass's time, so drawing takes about a tenth of the
    // time. The result is clamped to 50 to 2000 ms. Example: 12 ms spent gives 108 ms. 2 ms gives
    // 18, raised to 50. 300 ms gives 2700, cut to 2000.
    redraw_->setInterval(int(std::clamp<int64_t>(ns * 9 / 1'000'000, 1000 / RedrawsPerSecond, 2000)));
}

void TObserveWindow::ShowLesson(const TLesson& lesson)
{
    Lesson->Show(lesson);
    SeedField->setVisible(!lesson.Shown);
}

void TObserveWindow::ShowPace()
{
    const int32_t fps = pace_.FramesPerSecond();
    const auto& paces = Paces();
    for (size_t i = 0; i < paces.size(); ++i)
        if (paces[i] == fps && PaceSlider->value() != int(i)) {
            // Blocking valueChanged keeps this update from calling SetFramesPerSecond again and
            // looping back through Changed.
            const QSignalBlocker quiet(PaceSlider);
            PaceSlider->setValue(int(i));
        }
    paceLabel_->setText(PaceText(fps));
}

void TObserveWindow::ShowView()
{
    Legend->Show(simulation_.Settings());
}
