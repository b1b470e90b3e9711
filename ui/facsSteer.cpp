#include "facsSteer.h"

#include "application_events.h"
#include "frame.h"
#include "frame_pace.h"
#include "grid.h"
#include "image_paint.h"
#include "mouse_up_button.h"
#include "numeric.h"
#include "observe_window.h"
#include "product_colours.h"
#include "screen_fit.h"
#include "control_names.h"
#include "session_menu.h"
#include "session_player.h"
#include "slider.h"
#include "start_up.h"
#include "value_entry.h"
#include "value_label.h"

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

TSlider* MakeSlider(QWidget* parent, std::string_view name, QPoint at, int minimum, int maximum, int position,
                    int pageStep = 10, int pageSize = 8)
{
    auto* slider = new TSlider(parent, minimum, maximum, position, pageStep, pageSize);
    slider->setObjectName(QString::fromLatin1(name.data(), qsizetype(name.size())));
    slider->setGeometry(QRect(at, QSize(97, 15)));
    return slider;
}

struct TProductParamRow {
    const char* Caption;
    int CaptionWidth;
    int Minimum;
    int Maximum;
    std::array<const char*, ProductCount> CaptionLabels;
};

// In the order of TProductParam.
constexpr std::array<TProductParamRow, 4> ProductParamRows = {{
    {"Anbauertrag:", 65, 1, 10000, {"Label11", "Label4", "Label17"}},
    {"Erzeugungskosten:", 92, 1, 1000, {"Label8", "Label9", "Label19"}},
    {"Marktpreis:", 54, 1, 1000, {"Label6", "Label12", "Label21"}},
    {"Transportkosten:", 83, 1, 500, {"Label14", "Label15", "Label23"}},
}};

struct TProductBox {
    const char* Name;
    const char* Caption;
    QRect Geometry;
    int CaptionRight;
    int ValueLeft;
    int SliderLeft;
};

constexpr std::array<TProductBox, ProductCount> ProductBoxes = {{
    {"GroupBox2", "Produkt A - Gelb", QRect(6, 552, 235, 91), 97, 104, 132},
    {"GroupBox3", "Produkt B - Grün", QRect(252, 552, 235, 91), 98, 104, 132},
    {"GroupBox4", "Produkt C - Weiss", QRect(504, 552, 277, 91), 98, 112, 148},
}};

// The name of a product slider or its value label: index = product × 4 + parameter.
constexpr size_t ProductIndex(int32_t param, int32_t product)
{
    return size_t(product) * 4 + size_t(param);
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
    FormCreate();
    ConnectHandlers();
}

TVivoRazuv::~TVivoRazuv()
{
    FormDestroy();
}

void TVivoRazuv::BuildLayout()
{
    setObjectName(QStringLiteral("VivoRazuv"));
    setWindowTitle(QStringLiteral("VivoRazuv"));
    setFont(Tahoma(10));
    resize(ClientSize);
    move(screen()->availableGeometry().topLeft());

    auto* groupBox1 = new QGroupBox(this);
    groupBox1->setObjectName(QStringLiteral("GroupBox1"));
    groupBox1->setGeometry(6, 0, 779, 469);
    groupBox1->setFont(Tahoma(11));
    ImagePaint = new TImagePaint(groupBox1, ImageWidth, ImageHeight);
    ImagePaint->setObjectName(QStringLiteral("ImagePaint"));
    ImagePaint->move(ImageLeft, ImageTop);

    Make<QLabel>(this, "Label1", QRect(6, 474, 72, 13), QStringLiteral("Anzahl Märkte:"));
    Label2 = Make<QLabel>(this, "Label2", QRect(84, 474, 24, 13), QStringLiteral("0000"));
    CB_moveMarkt = Make<QCheckBox>(this, "CB_moveMarkt", QRect(6, 492, 97, 13), QStringLiteral("Märkte bewegen"));
    CB_Distanz = Make<QCheckBox>(this, "CB_Distanz", QRect(6, 510, 109, 13), QStringLiteral("Distanzen anzeigen"));
    CB_Lagerente =
        Make<QCheckBox>(this, "CB_Lagerente", QRect(6, 528, 145, 13), QStringLiteral("pos. Lagerente anzeigen"));
    // The boxes are sized for a 13-pixel indicator next to the text; the default one is wider.
    for (QCheckBox* box : {CB_moveMarkt, CB_Distanz, CB_Lagerente})
        box->setStyleSheet(QStringLiteral("QCheckBox { spacing: 4px; } QCheckBox::indicator { width: 11px; height: 11px; }"));

    Make<QLabel>(this, "Label7", QRect(146, 475, 67, 13), QStringLiteral("Tauschradius:"));
    Lbl_TRad = Make<TValueLabel>(this, "Lbl_TRad", QRect(216, 475, 24, 13), QStringLiteral("____"));
    SB_TRad = MakeSlider(this, "SB_TRad", QPoint(144, 490), 1, 200, StartExchangeRadius);

    struct TShareRow {
        const char* Caption;
        const char* CaptionName;
        QRect CaptionGeometry;
        const char* LabelName;
        const char* SliderName;
        int Top;
    };
    static constexpr std::array<TShareRow, ProductCount> shareRows = {{
        {"Anzahl Gelb in %:", "Label10", QRect(258, 493, 85, 13), "Lbl_AnzGelb", "SB_AnzGelb", 490},
        {"Anzahl Grün in %:", "Label16", QRect(256, 511, 87, 13), "Lbl_AnzGruen", "SB_AnzGruen", 508},
        {"Anzahl Weiss in %:", "Label20", QRect(251, 529, 92, 13), "Lbl_AnzWeiss", "SB_AnzWeiss", 526},
    }};
    for (size_t i = 0; i < shareRows.size(); ++i) {
        const TShareRow& row = shareRows[i];
        Make<QLabel>(this, row.CaptionName, row.CaptionGeometry, QString::fromUtf8(row.Caption));
        shares_[i].Label = Make<TValueLabel>(this, row.LabelName, QRect(353, row.Top + 3, 24, 13), QStringLiteral("____"));
        shares_[i].Slider = MakeSlider(this, row.SliderName, QPoint(384, row.Top), 0, 100, StartShare);
    }
    SB_AnzGelb = shares_[0].Slider;
    SB_AnzGruen = shares_[1].Slider;
    SB_AnzWeiss = shares_[2].Slider;

    B_delMarkt = new QPushButton(QStringLiteral("Märkte löschen"), this);
    B_delMarkt->setObjectName(QStringLiteral("B_delMarkt"));
    B_delMarkt->setGeometry(502, 495, 75, 18);
    ButtonPause = new QPushButton(QStringLiteral("Pause"), this);
    ButtonPause->setObjectName(QStringLiteral("ButtonPause"));
    ButtonPause->setGeometry(502, 519, 75, 18);

    Make<QLabel>(this, "Label3", QRect(630, 485, 61, 13), QStringLiteral("MausRadius:"));
    Label_Radius = Make<TValueLabel>(this, "Label_Radius", QRect(702, 485, 24, 13), QStringLiteral("____"));
    ScrollBar1 = MakeSlider(this, "ScrollBar1", QPoint(630, 505), 0, 200, StartMouseRadius, 1, 0);
    Button2 = new TMouseUpButton(QStringLiteral("Attract/Repel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(630, 527, 97, 18);

    for (int32_t p = 0; p < ProductCount; ++p) {
        const TProductBox& spec = ProductBoxes[size_t(p)];
        auto* box = new QGroupBox(QString::fromUtf8(spec.Caption), this);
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
        for (auto& sliders : productSliders_)
            tabOrder.push_back(sliders[size_t(p)]);
    tabOrder.insert(tabOrder.end(), {CB_Lagerente, B_delMarkt, SB_TRad, SB_AnzGelb, SB_AnzGruen, SB_AnzWeiss});
    for (size_t i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);

    ApplicationEvents1 = new TApplicationEvents(this);
    pace_ = new TFramePace(this);

    // Nothing of the layout: a shortcut and the picture's menu, which the right button opens.
    ObserveAction = new QAction(QStringLiteral("Beobachtungsfenster"), this);
    ObserveAction->setCheckable(true);
    ObserveAction->setShortcut(Qt::Key_F2);
    addAction(ObserveAction);
    pictureMenu_ = new QMenu(this);
    pictureMenu_->addAction(ObserveAction);
    SessionMenu = new TSessionMenu(*this, *pictureMenu_);
    ImagePaint->setContextMenuPolicy(Qt::CustomContextMenu);
}

void TVivoRazuv::BuildProductBox(int32_t product, QGroupBox* box)
{
    const TProductBox& spec = ProductBoxes[size_t(product)];
    for (size_t param = 0; param < ProductParamRows.size(); ++param) {
        const TProductParamRow& row = ProductParamRows[param];
        const int labelTop = 19 + 18 * int(param);
        const size_t index = ProductIndex(int32_t(param), product);
        Make<QLabel>(box, row.CaptionLabels[size_t(product)],
                     QRect(spec.CaptionRight - row.CaptionWidth, labelTop, row.CaptionWidth, 13),
                     QString::fromUtf8(row.Caption));
        // A value label reaches up to its slider, which leaves five digits room in box C.
        productLabels_[param][size_t(product)] =
            Make<TValueLabel>(box, ValueLabelNames[index].data(),
                              QRect(spec.ValueLeft, labelTop, spec.SliderLeft - spec.ValueLeft, 13), QStringLiteral("____"));
        TSlider* slider = MakeSlider(box, SliderNames[index], QPoint(spec.SliderLeft, labelTop - 3), row.Minimum,
                                     row.Maximum, StartProductParams[param][size_t(product)]);
        // The box's caption colour is the box's alone: its sliders draw their arrows as all others do.
        QPalette palette = slider->palette();
        palette.setColor(QPalette::WindowText, QGuiApplication::palette().color(QPalette::WindowText));
        slider->setPalette(palette);
        productSliders_[param][size_t(product)] = slider;
    }
}

// All signals are wired here, after the sliders took their start positions, so that no
// change handler runs at start-up.
void TVivoRazuv::ConnectHandlers()
{
    for (size_t param = 0; param < productSliders_.size(); ++param)
        for (int32_t p = 0; p < ProductCount; ++p)
            connect(productSliders_[param][size_t(p)], &QAbstractSlider::valueChanged, this,
                    [this, param, p] { ProductSliderChange(TProductParam(param), p); });
    connect(SB_TRad, &QAbstractSlider::valueChanged, this, &TVivoRazuv::SB_TRadChange);
    connect(ScrollBar1, &QAbstractSlider::valueChanged, this, &TVivoRazuv::ScrollBar1Change);
    for (int32_t k = 1; k <= ProductCount; ++k)
        connect(shares_[size_t(k - 1)].Slider, &QAbstractSlider::valueChanged, this, [this, k] { ShareSliderChange(k); });
    // A double-click on a value label lets the user type the slider's value.
    const auto named = [](std::string_view name) { return QString::fromLatin1(name.data(), qsizetype(name.size())); };
    for (size_t i = 0; i < SliderNames.size(); ++i) {
        auto* label = findChild<TValueLabel*>(named(ValueLabelNames[i]));
        auto* slider = findChild<TSlider*>(named(SliderNames[i]));
        connect(label, &TValueLabel::DoubleClicked, slider, [label, slider] { TValueEntry::Open(*label, *slider); });
    }
    connect(ImagePaint, &TImagePaint::MouseMoved, this, &TVivoRazuv::ImagePaintMouseMove);
    connect(ImagePaint, &TImagePaint::Clicked, this, &TVivoRazuv::ImagePaintClick);
    connect(Button2, &TMouseUpButton::MouseUp, this, &TVivoRazuv::Button2MouseUp);
    connect(ButtonPause, &QPushButton::clicked, this, &TVivoRazuv::ButtonPauseClick);
    connect(B_delMarkt, &QPushButton::clicked, this, &TVivoRazuv::B_delMarktClick);
    connect(ObserveAction, &QAction::toggled, this, &TVivoRazuv::ShowObserveWindow);
    connect(ImagePaint, &QWidget::customContextMenuRequested, this, &TVivoRazuv::ShowPictureMenu);
    // The check boxes have no handlers; the session records them all the same.
    for (QCheckBox* box : {CB_moveMarkt, CB_Distanz, CB_Lagerente})
        connect(box, &QCheckBox::toggled, this, [this, box](bool checked) {
            session_.Check(box->objectName().toLatin1().toStdString(), checked);
        });
    ApplicationEvents1->OnIdle = [this](bool& done) {
        if (player_)
            PlayIdle(done);
        else
            ApplicationEvents1Idle(done);
    };
}

void TVivoRazuv::FormCreate()
{
    world_.Paused = false;
    SizeWorld(world_, ImagePaint->x(), ImagePaint->y(), ImagePaint->width(), ImagePaint->height());
    world_.MarktList.clear();
    SetBackgroundColor(clBlack);
    world_.MouseRadius = ScrollBar1->Position();
    ShowPosition(Label_Radius, ScrollBar1);
    for (int32_t p = 0; p < ProductCount; ++p)
        for (size_t param = 0; param < productSliders_.size(); ++param)
            ShowPosition(productLabels_[param][size_t(p)], productSliders_[param][size_t(p)]);
    ShowPosition(Lbl_TRad, SB_TRad);
    ShowPosition(shares_[1].Label, SB_AnzGruen);
    ShowPosition(shares_[0].Label, SB_AnzGelb);
    ShowPosition(shares_[2].Label, SB_AnzWeiss);

    backBuffer_ = std::make_unique<TRasterCanvas>(ImagePaint->width(), ImagePaint->height());
    backBuffer_->SetBrushColor(clGreen);
    backBuffer_->Rectangle(10, 10, backBuffer_->Width(), backBuffer_->Height());
    CreateCells(world_, *this, *backBuffer_);
    AddMarkt(400, 300);
}

void TVivoRazuv::FormDestroy()
{
    DeleteMarkets(world_);
    FreeCells(world_);
}

void TVivoRazuv::AddMarkt(int32_t x, int32_t y)
{
    ::AddMarkt(world_, ImagePaint->Canvas(), x, y);
    Label2->setText(QString::number(world_.MarktList.size()));
    ImagePaint->update();
}

void TVivoRazuv::ApplicationEvents1Idle(bool& done)
{
    // A limited pace lets the program sleep until the next frame is due.
    if (world_.Paused || !pace_->Due()) {
        done = true;
        return;
    }
    done = false;
    IdleFrame(true);
}

void TVivoRazuv::IdleFrame(bool shown)
{
    Frame(shown);
    session_.Frame();
}

void TVivoRazuv::Seed(uint32_t seed)
{
    world_.Rand.Seed = seed;
    session_.Seed(seed);
}

void TVivoRazuv::Step()
{
    Frame(true);
    session_.Step();
}

void TVivoRazuv::StartAfresh()
{
    // The controls as the layout sets them: without their handlers, as at start-up.
    for (size_t param = 0; param < productSliders_.size(); ++param)
        for (int32_t p = 0; p < ProductCount; ++p) {
            const QSignalBlocker quiet(productSliders_[param][size_t(p)]);
            productSliders_[param][size_t(p)]->SetPosition(StartProductParams[param][size_t(p)]);
        }
    for (const auto& [slider, position] : {std::pair{SB_TRad, StartExchangeRadius}, std::pair{ScrollBar1, StartMouseRadius},
                                          std::pair{SB_AnzGelb, StartShare}, std::pair{SB_AnzGruen, StartShare},
                                          std::pair{SB_AnzWeiss, StartShare}}) {
        const QSignalBlocker quiet(slider);
        slider->SetPosition(position);
    }
    for (QCheckBox* box : {CB_moveMarkt, CB_Distanz, CB_Lagerente})
        box->setChecked(false);

    FormDestroy();
    world_ = TWorld{};
    frameCount_ = 0;
    ImagePaint->ClearPicture();
    FormCreate();
    if (statisticsWatchers_ > 0)
        statistics_.CountOnly(world_, frameCount_);
    session_.Clear();
    emit Restarted();
}

void TVivoRazuv::PlaySession(TSessionScript script, const QString& name)
{
    StartAfresh();
    player_ = std::make_unique<TSessionPlayer>(*this, std::move(script), name);
    SessionMenu->SkipAction->setEnabled(true);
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

void TVivoRazuv::PlayIdle(bool& done)
{
    player_->Idle(done);
    if (!player_->AtEnd())
        return;
    const int64_t skipped = player_->SkippedOutputs();
    player_.reset();
    setWindowTitle(QStringLiteral("VivoRazuv"));
    SessionMenu->SkipAction->setEnabled(false);
    emit ReplayEnded(skipped);
}

void TVivoRazuv::Frame(bool shown)
{
    const bool measured = statisticsWatchers_ > 0;
    RunFrame(world_, *this, scratch_, *backBuffer_, ImagePaint->Canvas());
    // At once, not when the queue next runs: every finished frame reaches the screen
    // before the next one is built.
    if (shown)
        ImagePaint->repaint();
    ++frameCount_;
    if (measured)
        statistics_.AfterFrame(world_, *this, frameCount_, &scratch_.Exchange);
    emit FrameRan();
}

void TVivoRazuv::WatchStatistics(bool on)
{
    statisticsWatchers_ += on ? 1 : -1;
    assert(statisticsWatchers_ >= 0);
    if (on && statisticsWatchers_ == 1)
        statistics_.CountOnly(world_, frameCount_);
    // The exchange keeps the states it starts from, for the swaps.
    scratch_.Exchange.KeepStatesBefore = statisticsWatchers_ > 0;
}

void TVivoRazuv::ShowObserveWindow(bool shown)
{
    if (!observe_) {
        if (!shown)
            return;
        observe_ = new TObserveWindow(*this);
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

double TVivoRazuv::LargestDistance() const
{
    return std::hypot(double(ImagePaint->width()), double(ImagePaint->height()));
}

void TVivoRazuv::closeEvent(QCloseEvent* event)
{
    if (observe_)
        observe_->close();
    // Closed, the window plays no more of a session, however much of it is left.
    player_.reset();
    // The frames since the last action go to the live files now, while a failure can still be told.
    session_.Settle();
    QWidget::closeEvent(event);
}

void TVivoRazuv::ShowPosition(TValueLabel* label, const TSlider* slider)
{
    label->ShowNumber(slider->Position());
}

void TVivoRazuv::ProductSliderChange(TProductParam param, int32_t product)
{
    session_.Slider(SliderNames[ProductIndex(int32_t(param), product)], ProductParam(param, product));
    ShowPosition(productLabels_[size_t(param)][size_t(product)], productSliders_[size_t(param)][size_t(product)]);
    CopyProductParam(world_, *this, param, product);
    emit ProductParamChanged();
}

void TVivoRazuv::SB_TRadChange()
{
    session_.Slider("SB_TRad", SB_TRad->Position());
    ShowPosition(Lbl_TRad, SB_TRad);
}

void TVivoRazuv::ScrollBar1Change()
{
    session_.Slider("ScrollBar1", ScrollBar1->Position());
    ShowPosition(Label_Radius, ScrollBar1);
    world_.MouseRadius = ScrollBar1->Position();
}

void TVivoRazuv::ShareSliderChange(int32_t k)
{
    const TShareControls& moved = shares_[size_t(k - 1)];
    // A change the balancing makes follows from the user's, which alone is recorded.
    if (balancing_ == 0)
        session_.Slider(moved.Slider->objectName().toLatin1().toStdString(), moved.Slider->Position());
    ShowPosition(moved.Label, moved.Slider);
    FreeCells(world_);
    CreateCells(world_, *this, *backBuffer_);
    emit LandscapeRebuilt();
    BalanceShares(k);
}

// Pulls the two partners down by half the excess each. Setting a partner runs its own
// handler at once, nested, which rebuilds and balances again from that partner.
void TVivoRazuv::BalanceShares(int32_t k)
{
    static constexpr std::array<std::array<size_t, 2>, ProductCount> partners = {{{1, 2}, {0, 2}, {1, 0}}};
    const TShareControls& first = shares_[partners[size_t(k - 1)][0]];
    const TShareControls& second = shares_[partners[size_t(k - 1)][1]];

    const int32_t sum = SB_AnzGelb->Position() + SB_AnzGruen->Position() + SB_AnzWeiss->Position();
    if (sum <= 100)
        return;
    const auto h = static_cast<int32_t>(Round(static_cast<long double>(sum - 100) / 2));
    auto pullDown = [h](const TShareControls& preferred, const TShareControls& other) {
        const TShareControls& target = preferred.Slider->Position() > 0 ? preferred : other;
        target.Slider->SetPosition(target.Slider->Position() - h);
        ShowPosition(target.Label, target.Slider);
    };
    ++balancing_;
    pullDown(first, second);
    pullDown(second, first);
    --balancing_;
}

void TVivoRazuv::ImagePaintMouseMove(int x, int y)
{
    session_.Mouse(x, y);
    world_.MouseX = x;
    world_.MouseY = y;
}

void TVivoRazuv::ImagePaintClick()
{
    // The window system moves the pointer to where a button is released before it tells
    // of the release, which the image takes only inside itself: a click lies on the image.
    if (world_.MouseX >= 0 && world_.MouseX < ImagePaint->width() && world_.MouseY >= 0 &&
        world_.MouseY < ImagePaint->height())
        session_.Click(world_.MouseX, world_.MouseY);
    AddMarkt(world_.MouseX, world_.MouseY);
}

void TVivoRazuv::Button2MouseUp()
{
    session_.Press("Button2");
    world_.RepelSign = -world_.RepelSign;
}

void TVivoRazuv::ButtonPauseClick()
{
    session_.Press("ButtonPause");
    world_.Paused = !world_.Paused;
    SetBackgroundColor(BackgroundColor() == clRed ? clBlack : clRed);
}

void TVivoRazuv::B_delMarktClick()
{
    session_.Press("B_delMarkt");
    DeleteMarkets(world_);
}

void TVivoRazuv::SetBackgroundColor(TColor color)
{
    background_ = color;
    update();
}

// Painted here rather than through the palette, which would also recolour the sliders and
// buttons; labels, check boxes and group boxes show it through.
void TVivoRazuv::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), ToQColor(background_));
}

int32_t TVivoRazuv::ProductParam(TProductParam param, int32_t product) const
{
    return productSliders_[size_t(param)][size_t(product)]->Position();
}

int32_t TVivoRazuv::Share(int32_t product) const
{
    return shares_[size_t(product)].Slider->Position();
}

int32_t TVivoRazuv::ExchangeRadius() const
{
    return SB_TRad->Position();
}

bool TVivoRazuv::MoveMarketsChecked() const
{
    return CB_moveMarkt->isChecked();
}

// The rent view's box takes precedence when both are checked.
TView TVivoRazuv::View() const
{
    if (CB_Lagerente->isChecked())
        return TView::Rent;
    if (CB_Distanz->isChecked())
        return TView::Distance;
    return TView::LandUse;
}
