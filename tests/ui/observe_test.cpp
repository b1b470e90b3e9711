// The companion window: opened and closed from either window, its pace and step, its
// figures following the frames, the rent diagram following the sliders.

#include "ui_test_support.h"

#include "frame_pace.h"
#include "observe_window.h"
#include "rent_diagram.h"
#include "series_chart.h"
#include "session_menu.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QLineSeries>
#include <QMenu>
#include <QPointer>
#include <QSlider>

#include <functional>

namespace uitest {
namespace {

// The lines of the three products are A − S·d with A = (price − cost) × yield and
// S = yield × transport cost; two lines cross at d = (A1 − A2) / (S1 − S2).
struct TEnvelopeCase {
    const char* Name;
    std::array<TBidRent, ProductCount> Lines;
    std::vector<TEnvelopePiece> Expected;
};

TEST(RentEnvelope, PiecesAndRingLimits)
{
    // The start's sliders: A (400 − 10) × 2500 and 2500 × 5, B (900 − 1) × 500 and 500 × 6,
    // C (400 − 6) × 2000 and 2000 × 3.
    const std::array<TBidRent, ProductCount> start = {{{975000, 12500}, {449500, 3000}, {788000, 6000}}};
    const TEnvelopeCase cases[] = {
        {"start: A, then C, then B", start,
         {{0, 0.0, 187000.0 / 6500.0}, {2, 187000.0 / 6500.0, 338500.0 / 3000.0}, {1, 338500.0 / 3000.0, 891.0}}},
        {"one line above the others everywhere", {{{100, 1}, {5000, 1}, {10, 1}}}, {{1, 0.0, 891.0}}},
        {"equal lines go to the lower index", {{{100, 2}, {100, 2}, {100, 2}}}, {{0, 0.0, 891.0}}},
        {"a crossing beyond the range is no limit", {{{1000, 2}, {0, 1}, {-5000, 1}}}, {{0, 0.0, 891.0}}},
        {"crossing at the start", {{{1000, 3}, {1000, 1}, {0, 0}}}, {{1, 0.0, 891.0}}},
    };
    for (const TEnvelopeCase& c : cases) {
        const std::vector<TEnvelopePiece> pieces = UpperEnvelope(c.Lines, 891.0);
        ASSERT_EQ(pieces.size(), c.Expected.size()) << c.Name;
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i].Product, c.Expected[i].Product) << c.Name << " piece " << i;
            EXPECT_DOUBLE_EQ(pieces[i].From, c.Expected[i].From) << c.Name << " piece " << i;
            EXPECT_DOUBLE_EQ(pieces[i].To, c.Expected[i].To) << c.Name << " piece " << i;
        }
    }
}

class ObserveTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        QApplication::setActiveWindow(window.get());
    }

    TObserveWindow* Observe() const { return window->ObserveWindow(); }
    bool ObserveShown() const { return Observe() && Observe()->isVisible(); }
};

TEST_F(ObserveTest, F2OnEitherWindowOpensAndCloses)
{
    EXPECT_EQ(Observe(), nullptr);
    QTest::keyClick(window.get(), Qt::Key_F2);
    ASSERT_TRUE(ObserveShown());
    EXPECT_EQ(Observe()->windowTitle(), QStringLiteral("VivoRazuv – Beobachtung"));
    QApplication::setActiveWindow(Observe());
    QTest::keyClick(Observe(), Qt::Key_F2);
    EXPECT_FALSE(ObserveShown());
    QApplication::setActiveWindow(window.get());
    QTest::keyClick(window.get(), Qt::Key_F2);
    EXPECT_TRUE(ObserveShown());
    // Closed by its own title bar, the next F2 opens it again.
    Observe()->close();
    EXPECT_FALSE(W().ObserveAction->isChecked());
    QTest::keyClick(window.get(), Qt::Key_F2);
    EXPECT_TRUE(ObserveShown());
}

TEST_F(ObserveTest, TheRightButtonOnThePictureOffersIt)
{
    const int framesBefore = int(W().FrameCount());
    // The platform turns a right press into a context-menu event; QTest sends neither alone.
    QTest::mouseClick(W().ImagePaint, Qt::RightButton, Qt::NoModifier, QPoint(100, 100));
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(100, 100),
                              W().ImagePaint->mapToGlobal(QPoint(100, 100)));
    QApplication::sendEvent(W().ImagePaint, &request);
    auto* menu = W().findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(menu->actions().contains(W().ObserveAction));
    menu->actions().front()->trigger();
    menu->close();
    EXPECT_TRUE(ObserveShown());
    // The right button adds no market and moves nothing.
    EXPECT_EQ(World().MarktList.size(), 1u);
    EXPECT_EQ(W().FrameCount(), framesBefore);
}

// "Schritt" while running pauses first, as "Pause" does, which the session keeps; while
// paused it runs one frame and the pause stays.
TEST_F(ObserveTest, StepPausesFirstThenRunsOneFrame)
{
    W().ObserveAction->trigger();
    ASSERT_TRUE(ObserveShown());
    ASSERT_FALSE(World().Paused);
    EXPECT_TRUE(Observe()->StepButton->isEnabled());
    const auto states = States(World());
    const int64_t productCells = CellCount - std::count(states.begin(), states.end(), NoCrop);
    for (int frame = 1; frame <= 2; ++frame) {
        SCOPED_TRACE(frame == 1 ? "running" : "paused");
        const uint32_t seed = World().Rand.Seed;
        QTest::mouseClick(Observe()->StepButton, Qt::LeftButton);
        EXPECT_EQ(W().FrameCount(), frame);
        EXPECT_TRUE(World().Paused);
        EXPECT_EQ(W().Simulation().Controls().Background(), clRed);
        // One frame's draws: twelve for each plot with a product.
        EXPECT_EQ(World().Rand.Seed, SeedAfter(seed, 12 * productCells));
    }
    EXPECT_EQ(W().Session().Text(""), "press ButtonPause\nstep\nstep\n");
    Spin(100);
    EXPECT_EQ(W().FrameCount(), 2) << "idle calls while paused run no frame";
}

TEST_F(ObserveTest, APaceOfTenGivesAboutTenFramesASecond)
{
    W().ObserveAction->trigger();
    QSlider* pace = Observe()->PaceSlider;
    EXPECT_EQ(TObserveWindow::Paces()[size_t(pace->value())], 0) << "unlimited by default";
    const auto& paces = TObserveWindow::Paces();
    pace->setValue(int(std::find(paces.begin(), paces.end(), 10) - paces.begin()));
    ASSERT_EQ(W().Pace().FramesPerSecond(), 10);
    // Judged by the time five frames take, not by the frames in a second: a loaded machine
    // may run fewer, never more.
    QElapsedTimer clock;
    clock.start();
    const int64_t first = W().FrameCount();
    Spin(20000, [&] { return W().FrameCount() - first >= 5; });
    ASSERT_GE(W().FrameCount() - first, 5) << "a paced window still runs its frames";
    // The first may run at once; the next four each wait a tenth of a second, give or take
    // the few microseconds by which this clock started after the pace's.
    EXPECT_GE(clock.elapsed(), 399);
    Spin(1000);
    EXPECT_LE(W().FrameCount() - first, 5 + 11) << "at most ten frames a second, and one that was due";
}

TEST_F(ObserveTest, TheDiagramFollowsTheSliders)
{
    W().ObserveAction->trigger();
    const auto before = Observe()->RentDiagram->Envelope();
    ASSERT_EQ(before.size(), 3u);
    EXPECT_EQ(before[0].Product, 0);
    // B's price at 1000: (1000 − 1) × 500 = 499500, so C and B cross at
    // (788000 − 499500) / 3000.
    Slider(QStringLiteral("SB_MarktPr2"))->SetPosition(1000);
    const auto after = Observe()->RentDiagram->Envelope();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[2].Product, 1);
    EXPECT_DOUBLE_EQ(after[2].From, 288500.0 / 3000.0);
}

TEST_F(ObserveTest, TheFiguresFollowTheFrames)
{
    W().ObserveAction->trigger();
    Frames(3);
    Spin(100);
    QTest::mouseClick(W().ButtonPause, Qt::LeftButton);
    const int64_t frames = W().FrameCount();
    // The redraws come at their own pace, slower where drawing takes long: wait for one.
    Spin(10000, [&] { return Observe()->FrameLabel->text() == QStringLiteral("Bild: %1").arg(frames); });
    EXPECT_EQ(Observe()->FrameLabel->text(), QStringLiteral("Bild: %1").arg(frames));
    QLabel* frame = Observe()->FigureLabel(QStringLiteral("frame"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->text(), QString::number(frames));
    EXPECT_EQ(Observe()->Series->Size(), size_t(frames));
}

TEST_F(ObserveTest, ItsCourseHoldsOnlyTheFramesItWatched)
{
    W().ObserveAction->trigger();
    Frames(3);
    W().ObserveAction->trigger();
    ASSERT_FALSE(Observe()->isVisible());
    Frames(5);
    W().ObserveAction->trigger();
    Frames(2);
    EXPECT_EQ(Observe()->Series->Size(), 5u);
    EXPECT_EQ(W().FrameCount(), 10);
}

// With no market no figure of a distance holds, and the window shows a dash where stats
// prints "-".
TEST_F(ObserveTest, WithoutAMarketItsDistanceFiguresAreDashes)
{
    W().ObserveAction->trigger();
    QTest::mouseClick(W().ButtonPause, Qt::LeftButton);
    QTest::mouseClick(W().B_delMarkt, Qt::LeftButton);
    W().Step();
    W().Step();
    Spin(10000, [&] { return Observe()->FrameLabel->text() == QStringLiteral("Bild: 2"); });
    ASSERT_EQ(Observe()->FrameLabel->text(), QStringLiteral("Bild: 2"));
    for (const char* name : {"rent", "positive", "rings", "optimum", "random", "efficiency", "dist_a", "dist_b", "dist_c"})
        EXPECT_EQ(Observe()->FigureLabel(QString::fromLatin1(name))->text(), QStringLiteral("–")) << name;
    EXPECT_EQ(Observe()->FigureLabel(QStringLiteral("swaps"))->text(), QStringLiteral("0"));
    const auto states = States(World());
    EXPECT_EQ(Observe()->FigureLabel(QStringLiteral("a"))->text(),
              QString::number(std::count(states.begin(), states.end(), 0)));
}

// A new landscape starts its course afresh, as an opened session does; whatever changes
// the same landscape continues it.
TEST_F(ObserveTest, ItsCourseStartsOverWithEveryNewLandscape)
{
    struct TCase {
        const char* What;
        std::function<void()> Change;
        bool NewLandscape;
    };
    const TCase cases[] = {
        {"a share", [this] { Slider(QStringLiteral("SB_AnzGelb"))->SetPosition(30); }, true},
        // 25 + 25 + 80 pulls the other two down, and each of them rebuilds once more.
        {"a share that the others give way to",
         [this] { Slider(QStringLiteral("SB_AnzWeiss"))->SetPosition(80); }, true},
        {"Neue Landschaft", [this] { W().SessionMenu->NewLandscapeAction->trigger(); }, true},
        {"a price", [this] { Slider(QStringLiteral("SB_MarktPr2"))->SetPosition(1000); }, false},
        {"the exchange radius", [this] { Slider(QStringLiteral("SB_TRad"))->SetPosition(3); }, false},
        {"the markets deleted", [this] { QTest::mouseClick(W().B_delMarkt, Qt::LeftButton); }, false},
        {"a market added", [this] { ClickImage(QPoint(150, 120)); }, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        window = std::make_unique<TVivoRazuv>();
        window->show();
        W().ObserveAction->trigger();
        Frames(3);
        ASSERT_EQ(Observe()->Series->Size(), 3u);
        Observe()->Series->Redraw();
        auto* rings = qobject_cast<QLineSeries*>(Observe()->Series->chart()->series().value(0));
        ASSERT_NE(rings, nullptr);
        ASSERT_EQ(rings->count(), 3);
        c.Change();
        // At once, also while paused, not only with the next frame.
        EXPECT_EQ(rings->count(), c.NewLandscape ? 0 : 3);
        Frames(2);
        EXPECT_EQ(Observe()->Series->Size(), c.NewLandscape ? 2u : 5u);
        EXPECT_EQ(W().FrameCount(), 5) << "the frames count on";
    }
}

TEST_F(ObserveTest, ClosingTheMainWindowClosesIt)
{
    W().ObserveAction->trigger();
    QPointer<TObserveWindow> observe = Observe();
    ASSERT_TRUE(observe->isVisible());
    window->close();
    EXPECT_FALSE(observe->isVisible());
    window.reset();
    EXPECT_TRUE(observe.isNull());
}

} // namespace
} // namespace uitest
