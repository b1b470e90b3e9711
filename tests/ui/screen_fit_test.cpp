// Windows that fit the screen: the zoom lowered to the largest that fits, the companion
// window placed beside the main window or wholly within the available area, and, at its
// least size, its charts with every text whole and its legend uncut.

#include "ui_test_support.h"

#include "colour_legend.h"
#include "observe_window.h"
#include "rent_diagram.h"
#include "screen_fit.h"
#include "series_chart.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>

#include <optional>

namespace uitest {
namespace {

struct TZoomCase {
    const char* Name;
    double Wanted;
    QMargins Frame;
    QSize Available;
    std::optional<double> Expected;
};

TEST(ScreenFit, TheZoomIsLoweredToTheLargestThatFits)
{
    const QSize client = MainClientSize;
    const QMargins allowance{8, 40, 8, 8};
    // A factor z fits where ⌈784 z⌉ + 16 and ⌈647 z⌉ + 48 stay within the screen; the next
    // hundredth up would not.
    const TZoomCase cases[] = {
        {"2 on 1920x1080: (1080 - 48) / 647 = 1.595", 2.0, allowance, {1920, 1080}, 1.59},
        {"1.5 on 1920x1080 fits", 1.5, allowance, {1920, 1080}, std::nullopt},
        {"1.5 on 1366x768: (768 - 48) / 647 = 1.113", 1.5, allowance, {1366, 768}, 1.11},
        {"4 on 3840x2160: 2112 / 647 = 3.264", 4.0, allowance, {3840, 2160}, 3.26},
        {"the width bounds it: 1584 / 784 = 2.020", 4.0, allowance, {1600, 2000}, 2.02},
        {"4 fits exactly", 4.0, allowance, {3152, 2636}, std::nullopt},
        {"nothing fits: down to 1", 2.0, allowance, {800, 600}, 1.0},
        {"1 cannot be lowered", 1.0, allowance, {800, 600}, std::nullopt},
        {"no frame: twice the window fits twice its size", 2.0, {}, {1568, 1294}, std::nullopt},
        {"no frame: a pixel less, 1293 / 647 = 1.998", 2.0, {}, {1568, 1293}, 1.99},
    };
    for (const TZoomCase& c : cases) {
        const std::optional<double> zoom = LoweredZoom(c.Wanted, client, c.Frame, c.Available);
        ASSERT_EQ(zoom.has_value(), c.Expected.has_value()) << c.Name;
        if (zoom) {
            EXPECT_DOUBLE_EQ(*zoom, *c.Expected) << c.Name;
        }
    }
}

struct TPlaceCase {
    const char* Name;
    QRect Available;
    QRect MainFrame;
    QRect Expected;
};

TEST(ScreenFit, TheCompanionOpensBesideOrWhollyVisible)
{
    // A frame as a window manager draws it, the companion's size as it wants it and its least.
    const QMargins frame{1, 20, 1, 5};
    const QSize wanted{1000, 720};
    const QSize minimum{667, 532};
    const QRect mainAtTop{0, 0, 786, 672};
    const TPlaceCase cases[] = {
        {"room on the right", {0, 0, 1920, 1080}, mainAtTop, {786, 0, 1002, 745}},
        {"less room on the right than it wants", {0, 0, 1600, 1000}, mainAtTop, {786, 0, 814, 745}},
        {"room on the left only", {0, 0, 1920, 1080}, {1134, 0, 786, 672}, {132, 0, 1002, 745}},
        // 578 pixels beside the main window, less than its least 667: at the right edge.
        {"no room on either side", {0, 0, 1366, 768}, mainAtTop, {697, 0, 669, 745}},
        {"the main window lower down", {0, 0, 1920, 1080}, {0, 500, 786, 672}, {786, 335, 1002, 745}},
        {"a panel at the top: 738 pixels high", {0, 30, 1366, 738}, {0, 30, 786, 672}, {697, 30, 669, 738}},
        {"a screen smaller than its least size", {0, 0, 640, 480}, mainAtTop, {0, 0, 669, 557}},
    };
    for (const TPlaceCase& c : cases)
        EXPECT_EQ(CompanionFrame(c.Available, c.MainFrame, wanted, minimum, frame), c.Expected) << c.Name;
}

// Qt Charts shortens a text it has no room for to its start and three dots.
std::vector<std::string> CutTexts(QChartView& view)
{
    std::vector<std::string> cut;
    for (QGraphicsItem* item : view.scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item);
            text && text->isVisible() && text->toPlainText().endsWith(QStringLiteral("...")))
            cut.push_back(text->toPlainText().toStdString());
    return cut;
}

TEST_F(WindowTest, AtItsLeastSizeTheCompanionCutsNoText)
{
    // The sliders where the rent diagram's labels are widest: every product the largest
    // yield and transport cost, the lowest rent about −4.5e9.
    for (int32_t product = 0; product < 3; ++product) {
        const std::string suffix = product == 0 ? "" : std::to_string(product + 1);
        for (const char* name : {"SB_AnbauErtr", "SB_TranspKost", "SB_MarktPr"}) {
            TSlider* slider = Slider(QString::fromStdString(name + suffix));
            ASSERT_NE(slider, nullptr);
            slider->setValue(slider->maximum());
        }
        Slider(QString::fromStdString("SB_ErzeugKost" + suffix))->setValue(1);
    }
    W().ObserveAction->setChecked(true);
    TObserveWindow* observe = W().ObserveWindow();
    ASSERT_NE(observe, nullptr);
    // The zoom is fitted to the main window alone: the companion's least size must not need more.
    const QSize least = observe->minimumSizeHint().expandedTo(observe->minimumSize());
    EXPECT_LE(least.width(), MainClientSize.width());
    EXPECT_LE(least.height(), MainClientSize.height());
    // Frames to fill the course, whose labels count frames.
    for (int i = 0; i < 30; ++i)
        W().Step();
    observe->resize(least);
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    ASSERT_EQ(observe->size(), least);
    EXPECT_EQ(CutTexts(*observe->RentDiagram), std::vector<std::string>{});
    EXPECT_EQ(CutTexts(*observe->Series), std::vector<std::string>{});
    // The legend draws its rows at their places: smaller, it would cut them.
    EXPECT_GE(observe->Legend->width(), observe->Legend->sizeHint().width());
    EXPECT_GE(observe->Legend->height(), observe->Legend->sizeHint().height());
}

} // namespace
} // namespace uitest
