#include "main_window.h"

#include "application_events.h"
#include "frame.h"
#include "frame_pace.h"
#include "grid.h"
#include "help_window.h"
#include "image_paint.h"
#include "lesson_panel.h"
#include "landscape_seed.h"
#include "mouse_up_button.h"
#include "numeric.h"
#include "observe_window.h"
#include "product_colours.h"
#include "screen_fit.h"
#include "control_captions.h"
#include "control_names.h"
#include "session_menu.h"
#include "session_playback.h"
#include "slider.h"
#include "start_up.h"
#include "value_entry.h"
#include "value_label.h"
#include "window_texts.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QSignalBlocker>

#include <cassert>
#include <cmath>

#include <vector>

namespace {

QFont Tahoma(int pixelSize)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

// Labels and check boxes have no background of their own: they show the window's.
template <typename T>
T* Make(QWidget* parent, const char* name, QRect geometry, const QString& text)
{
    auto* w = new T(text, parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(geometry);
    w->setFont(Tahoma(11));
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    w->setPalette(palette);
    return w;
}

struct TProductParamRow {
    int CaptionWidth;
    std::array<const char*, ProductCount> CaptionLabels;
};

// In the order of TProductParam.
constexpr std::array<TProductParamRow, 4> ProductParamRows = {{
    {65, {"Label11", "Label4", "Label17"}},
    {92, {"Label8", "Label9", "Label19"}},
    {54, {"Label6", "Label12", "Label21"}},
    {83, {"Label14", "Label15", "Label23"}},
}};

struct TProductBox {
    const char* Name;
    QRect Geometry;
    int CaptionRight;
    int ValueLeft;
    int SliderLeft;
};

constexpr std::array<TProductBox, ProductCount> ProductBoxes = {{
    {"GroupBox2", QRect(6, 552, 235, 91), 97, 104, 132},
    {"GroupBox3", QRect(252, 552, 235, 91), 98, 104, 132},
    {"GroupBox4", QRect(504, 552, 277, 91), 98, 112, 148},
}};

// The text beside a slider, as the core names the slider to users.
QString Caption(size_t slider)
{
    const std::string_view caption = SliderCaption(slider);
    return QString::fromUtf8(caption.data(), qsizetype(caption.size()));
}

// What the window manager put around the window; nothing before it is shown.
QMargins FrameMargins(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

} // namespace

TVivoRazuv::TVivoRazuv(QWidget* parent) : QWidget(parent)
{
    BuildLayout();
    ShowControls();
    ConnectHandlers();
}

TVivoRazuv::~TVivoRazuv()
{
    simulation_.RemoveListener(*this);
    // Before the simulation it listens to.
    delete observe_;
}

void TVivoRazuv::BuildLayout()
{
    setObjectName(QStringLiteral("VivoRazuv"));
    setWindowTitle(QString::fromUtf8(window_text::Title));
    setFont(Tahoma(10));
    resize(MainClientSize);
    move(screen()->availableGeometry().topLeft());

    auto* groupBox1 = new QGroupBox(this);
    groupBox1->setObjectName(QStringLiteral("GroupBox1"));
    groupBox1->setGeometry(6, 0, 779, 469);
    groupBox1->setFont(Tahoma(11));
    ImagePaint = new TImagePaint(groupBox1, simulation_.Picture());
    ImagePaint->setObjectName(QStringLiteral("ImagePaint"));
    ImagePaint->move(ImageLeft, ImageTop);

    Make<QLabel>(this, "Label1", QRect(6, 474, 72, 13), QString::fromUtf8(window_text::MarketCount));
    Label2 = Make<QLabel>(this, "Label2", QRect(84, 474, 24, 13), QStringLiteral("0000"));
    CB_moveMarkt = Make<QCheckBox>(this, "CB_moveMarkt", QRect(6, 492, 97, 13), QString::fromUtf8(window_text::MoveMarkets));
    CB_Distanz = Make<QCheckBox>(this, "CB_Distanz", QRect(6, 510, 109, 13), QString::fromUtf8(window_text::ShowDistances));
    CB_Lagerente =
        Make<QCheckBox>(this, "CB_Lagerente", QRect(6, 528, 145, 13), QString::fromUtf8(window_text::ShowRent));
    // The boxes are sized for a 13-pixel indicator next to the text; the default one is wider.
    checkBoxes_ = {CB_moveMarkt, CB_Distanz, CB_Lagerente};
    for (QCheckBox* box : checkBoxes_)
        box->setStyleSheet(QStringLiteral("QCheckBox { spacing: 4px; } QCheckBox::indicator { width: 11px; height: 11px; }"));

    Make<QLabel>(this, "Label7", QRect(146, 475, 67, 13), Caption(control::ExchangeRadius));
    valueLabels_[control::ExchangeRadius] =
        Make<TValueLabel>(this, "Lbl_TRad", QRect(216, 475, 24, 13), QStringLiteral("____"));
    SB_TRad = MakeSlider(this, control::ExchangeRadius, QPoint(144, 490));

    struct TShareRow {
        const char* CaptionName;
        QRect CaptionGeometry;
        const char* LabelName;
        int Top;
    };
    static constexpr std::array<TShareRow, ProductCount> shareRows = {{
        {"Label10", QRect(258, 493, 85, 13), "Lbl_AnzGelb", 490},
        {"Label16", QRect(256, 511, 87, 13), "Lbl_AnzGruen", 508},
        {"Label20", QRect(251, 529, 92, 13), "Lbl_AnzWeiss", 526},
    }};
    for (size_t i = 0; i < shareRows.size(); ++i) {
        const TShareRow& row = shareRows[i];
        Make<QLabel>(this, row.CaptionName, row.CaptionGeometry, Caption(control::FirstShare + i));
        valueLabels_[control::FirstShare + i] =
            Make<TValueLabel>(this, row.LabelName, QRect(353, row.Top + 3, 24, 13), QStringLiteral("____"));
        MakeSlider(this, control::FirstShare + i, QPoint(384, row.Top));
    }
    SB_AnzGelb = sliders_[control::FirstShare];
    SB_AnzGruen = sliders_[control::FirstShare + 1];
    SB_AnzWeiss = sliders_[control::FirstShare + 2];

    B_delMarkt = new QPushButton(QString::fromUtf8(window_text::DeleteMarkets), this);
    B_delMarkt->setObjectName(QStringLiteral("B_delMarkt"));
    B_delMarkt->setGeometry(502, 495, 75, 18);
    ButtonPause = new QPushButton(QString::fromUtf8(window_text::Pause), this);
    ButtonPause->setObjectName(QStringLiteral("ButtonPause"));
    ButtonPause->setGeometry(502, 519, 75, 18);

    Make<QLabel>(this, "Label3", QRect(630, 485, 61, 13), Caption(control::MouseRadius));
    valueLabels_[control::MouseRadius] =
        Make<TValueLabel>(this, "Label_Radius", QRect(702, 485, 24, 13), QStringLiteral("____"));
    ScrollBar1 = MakeSlider(this, control::MouseRadius, QPoint(630, 505));
    Button2 = new TMouseUpButton(QString::fromUtf8(window_text::AttractRepel), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(630, 527, 97, 18);

    for (int32_t p = 0; p < ProductCount; ++p) {
        const TProductBox& spec = ProductBoxes[size_t(p)];
        auto* box = new QGroupBox(QString::fromStdString(ProductBoxCaption(p)), this);
        box->setObjectName(QString::fromLatin1(spec.Name));
        box->setGeometry(spec.Geometry);
        box->setFont(Tahoma(11));
        QPalette palette = box->palette();
        palette.setColor(QPalette::WindowText, QGuiApplication::palette().color(QPalette::Base));
        box->setPalette(palette);
        BuildProductBox(p, box);
    }

    std::vector<QWidget*> tabOrder = {ScrollBar1, Button2, CB_moveMarkt, ButtonPause, CB_Distanz};
    for (int32_t p = 0; p < ProductCount; ++p)
        for (size_t param = 0; param < ProductParamRows.size(); ++param)
            tabOrder.push_back(sliders_[control::ProductSlider(TProductParam(param), p)]);
    tabOrder.insert(tabOrder.end(), {CB_Lagerente, B_delMarkt, SB_TRad, SB_AnzGelb, SB_AnzGruen, SB_AnzWeiss});
    for (size_t i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);

    ApplicationEvents1 = new TApplicationEvents(this);
    pace_ = new TFramePace(this);

    // Nothing of the layout: a shortcut and the picture's menu, which the right button opens.
    ObserveAction = new QAction(QString::fromUtf8(menu_text::Observe), this);
    ObserveAction->setCheckable(true);
    ObserveAction->setShortcut(Qt::Key_F2);
    addAction(ObserveAction);
    pictureMenu_ = new QMenu(this);
    pictureMenu_->addAction(ObserveAction);
    SessionMenu =
        new TSessionMenu(*this, *pictureMenu_, simulation_.Session(), *ImagePaint, simulation_.Controls(), *this);
    LandscapeSeed = new TLandscapeSeed(this);
    AddHelpAction(*this, *pictureMenu_);
    connect(this, &TVivoRazuv::ReplayEnded, SessionMenu, &TSessionMenu::ReplayEnded);
    ImagePaint->setContextMenuPolicy(Qt::CustomContextMenu);
}

void TVivoRazuv::BuildProductBox(int32_t product, QGroupBox* box)
{
    const TProductBox& spec = ProductBoxes[size_t(product)];
    for (size_t param = 0; param < ProductParamRows.size(); ++param) {
        const TProductParamRow& row = ProductParamRows[param];
        const int labelTop = 19 + 18 * int(param);
        const size_t index = control::ProductSlider(TProductParam(param), product);
        Make<QLabel>(box, row.CaptionLabels[size_t(product)],
                     QRect(spec.CaptionRight - row.CaptionWidth, labelTop, row.CaptionWidth, 13),
                     Caption(index));
        // A value label reaches up to its slider, which leaves five digits room in box C.
        valueLabels_[index] =
            Make<TValueLabel>(box, ValueLabelNames[index].data(),
                              QRect(spec.ValueLeft, labelTop, spec.SliderLeft - spec.ValueLeft, 13), QStringLiteral("____"));
        TSlider* slider = MakeSlider(box, index, QPoint(spec.SliderLeft, labelTop - 3));
        // The box's caption colour is the box's alone: its sliders draw their arrows as all others do.
        QPalette palette = slider->palette();
        palette.setColor(QPalette::WindowText, QGuiApplication::palette().color(QPalette::WindowText));
        slider->setPalette(palette);
    }
}

TSlider* TVivoRazuv::MakeSlider(QWidget* parent, size_t index, QPoint at)
{
    const TSliderRange& range = TControls::Range(index);
    auto* slider = new TSlider(parent, range.Minimum, range.Maximum, simulation_.Controls().Position(index),
                               range.PageStep, range.PageSize);
    const std::string_view name = SliderNames[index];
    slider->setObjectName(QString::fromLatin1(name.data(), qsizetype(name.size())));
    slider->setGeometry(QRect(at, QSize(97, 15)));
    sliders_[index] = slider;
    return slider;
}

// All signals are wired here, after the sliders took their start positions, so that no
// change handler runs at start-up.
void TVivoRazuv::ConnectHandlers()
{
    for (size_t i = 0; i < sliders_.size(); ++i) {
        connect(sliders_[i], &QAbstractSlider::valueChanged, this,
                [this, i](int position) { simulation_.SetSlider(i, position); });
        // A double-click on a value label lets the user type the slider's value.
        connect(valueLabels_[i], &TValueLabel::DoubleClicked, sliders_[i],
                [label = valueLabels_[i], slider = sliders_[i]] { TValueEntry::Open(*label, *slider); });
    }
    for (size_t i = 0; i < checkBoxes_.size(); ++i)
        connect(checkBoxes_[i], &QCheckBox::toggled, this, [this, i](bool checked) { simulation_.Check(i, checked); });
    connect(ImagePaint, &TImagePaint::MouseMoved, this, [this](int x, int y) { simulation_.MouseMove(x, y); });
    connect(ImagePaint, &TImagePaint::Clicked, this, [this] { simulation_.Click(); });
    connect(Button2, &TMouseUpButton::MouseUp, this, [this] { simulation_.Press(control::AttractRepel); });
    connect(ButtonPause, &QPushButton::clicked, this, [this] { simulation_.Press(control::Pause); });
    connect(B_delMarkt, &QPushButton::clicked, this, [this] { simulation_.Press(control::DeleteMarkets); });
    connect(ObserveAction, &QAction::toggled, this, &TVivoRazuv::ShowObserveWindow);
    connect(ImagePaint, &QWidget::customContextMenuRequested, this, &TVivoRazuv::ShowPictureMenu);
    ApplicationEvents1->OnIdle = [this](bool& done) {
        if (player_)
            PlayIdle(done);
        else
            ApplicationEvents1Idle(done);
    };
    simulation_.AddListener(*this);
}

// What the simulation made before the window listened: the labels' texts, the market count.
void TVivoRazuv::ShowControls()
{
    for (size_t i = 0; i < valueLabels_.size(); ++i)
        LabelShown(i);
    MarketCountShown();
    BackgroundChanged();
}

void TVivoRazuv::ApplicationEvents1Idle(bool& done)
{
    // A limited pace lets the program sleep until the next frame is due.
    if (World().Paused || !pace_->Due()) {
        done = true;
        return;
    }
    done = false;
    IdleFrame(true);
}

void TVivoRazuv::IdleFrame(bool shown)
{
    simulation_.IdleFrame();
    // At once, not when the queue next runs: every finished frame reaches the screen
    // before the next one is built.
    if (shown)
        ImagePaint->repaint();
}

void TVivoRazuv::Step()
{
    simulation_.Step();
    ImagePaint->repaint();
}

void TVivoRazuv::ShowPicture()
{
    ImagePaint->update();
}

void TVivoRazuv::ShowTitle(const std::string& title)
{
    // Set only when it changes: the window system is told of every title.
    const QString text = QString::fromStdString(title);
    if (text != windowTitle())
        setWindowTitle(text);
}

void TVivoRazuv::ShowLesson(const TLesson& lesson)
{
    if (observe_)
        observe_->ShowLesson(lesson);
}

void TVivoRazuv::StartAfresh()
{
    simulation_.StartAfresh();
}

void TVivoRazuv::PlaySession(TSessionScript script, const QString& name)
{
    StartAfresh();
    TPlaybackView& view = *this;
    player_ = std::make_unique<TSessionPlayback>(simulation_, *pace_, view, std::move(script), name.toStdString());
    SessionMenu->SkipAction->setEnabled(true);
    // A lesson's captions and its "Weiter" are in the companion window, which opens for it.
    if (player_->Lesson().Shown)
        ObserveAction->setChecked(true);
    ShowLesson(player_->Lesson());
}

void TVivoRazuv::SkipReplay()
{
    if (!player_)
        return;
    // The rest plays as the session has it, with its frames: the user's pause would
    // leave them nothing to run.
    if (player_->Held())
        ButtonPause->click();
    player_->SkipToEnd();
}

void TVivoRazuv::NewLandscape()
{
    simulation_.Landscape(LandscapeSeed->Value());
}

void TVivoRazuv::PlayIdle(bool& done)
{
    player_->Idle(done);
    if (!player_->AtEnd())
        return;
    const int64_t skipped = player_->SkippedOutputs();
    player_.reset();
    setWindowTitle(QString::fromUtf8(window_text::Title));
    SessionMenu->SkipAction->setEnabled(false);
    emit ReplayEnded(skipped);
}

void TVivoRazuv::ShowObserveWindow(bool shown)
{
    if (!observe_) {
        if (!shown)
            return;
        // Its step pauses a running simulation first, as "Pause" does, so that the frame stays.
        observe_ = new TObserveWindow(*this, simulation_, *pace_, *LandscapeSeed, [this] {
            if (!World().Paused)
                ButtonPause->click();
            Step();
        });
        // The action follows the window, however it is shown or hidden.
        connect(observe_, &TObserveWindow::VisibilityChanged, ObserveAction, &QAction::setChecked);
        connect(observe_->Lesson, &TLessonPanel::GoOn, this, [this] {
            if (player_)
                player_->GoOn();
        });
        // Beside the main window, which it would hide otherwise, and wholly on the screen.
        // Its frame is not known before it is shown; the main window's is the same. At a
        // zoom of a fraction Qt rounds the frame and the size each on its own, to a pixel
        // more than their sum; a pixel off the right and the bottom edge keeps that on screen.
        const QRect available = screen()->availableGeometry().adjusted(0, 0, -1, -1);
        const QMargins margins = FrameMargins(*this);
        const QRect frame = CompanionFrame(available, frameGeometry(), observe_->size(),
                                           observe_->minimumSizeHint().expandedTo(observe_->minimumSize()), margins);
        observe_->move(frame.topLeft());
        observe_->resize(frame.size().shrunkBy(margins));
    }
    observe_->setVisible(shown);
    if (shown) {
        observe_->raise();
        observe_->activateWindow();
    }
}

void TVivoRazuv::ShowPictureMenu(QPoint at)
{
    pictureMenu_->popup(ImagePaint->mapToGlobal(at));
}

void TVivoRazuv::closeEvent(QCloseEvent* event)
{
    if (observe_)
        observe_->close();
    // Closed, the window plays no more of a session, however much of it is left.
    player_.reset();
    // The frames since the last action go to the live files now, while a failure can still be told.
    Session().Settle();
    QWidget::closeEvent(event);
}

void TVivoRazuv::SliderMoved(size_t slider)
{
    const QSignalBlocker quiet(sliders_[slider]);
    sliders_[slider]->SetPosition(simulation_.Controls().Position(slider));
}

void TVivoRazuv::LabelShown(size_t slider)
{
    valueLabels_[slider]->ShowText(QString::fromStdString(simulation_.Controls().LabelText(slider)));
}

void TVivoRazuv::CheckChanged(size_t box)
{
    const QSignalBlocker quiet(checkBoxes_[box]);
    checkBoxes_[box]->setChecked(simulation_.Controls().Checked(box));
}

void TVivoRazuv::MarketCountShown()
{
    Label2->setText(QString::fromStdString(simulation_.Controls().MarketCountText()));
}

void TVivoRazuv::BackgroundChanged()
{
    update();
}

void TVivoRazuv::PictureChanged()
{
    ImagePaint->update();
}

// Painted here rather than through the palette, which would also recolour the sliders and
// buttons; labels, check boxes and group boxes show it through.
void TVivoRazuv::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), ToQColor(simulation_.Controls().Background()));
}
