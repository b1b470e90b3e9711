// The product sliders, the exchange radius and the mouse radius: each copies its position
// where it belongs and shows it; positions are clamped, and a handler runs only when the
// clamped position changes.

#include "ui_test_support.h"

#include <array>

namespace uitest {
namespace {

const std::array<const char*, 4> ParamNames = {"AnbauErtr", "ErzeugKost", "MarktPr", "TranspKost"};
const std::array<const char*, 3> ProductSuffixes = {"", "2", "3"};

int32_t ParamOf(const TCell& c, size_t param, size_t product)
{
    switch (param) {
    case 0:
        return c.AnbauErtr[product];
    case 1:
        return c.ErzeugKost[product];
    case 2:
        return c.MarktPr[product];
    default:
        return c.TranspKost[product];
    }
}

// Every product parameter of every cell, [param][product] flattened.
std::vector<std::array<int32_t, 12>> AllParams(const TWorld& world)
{
    std::vector<std::array<int32_t, 12>> all;
    for (const TCell& c : world.Cells) {
        std::array<int32_t, 12> p{};
        for (size_t param = 0; param < 4; ++param)
            for (size_t product = 0; product < 3; ++product)
                p[param * 3 + product] = ParamOf(c, param, product);
        all.push_back(p);
    }
    return all;
}

using ProductSliders = WindowTest;

TEST_F(ProductSliders, MarketPriceOfBReachesEveryCell)
{
    const std::vector<int32_t> states = States(World());
    Slider(QStringLiteral("SB_MarktPr2"))->SetPosition(777);
    EXPECT_EQ(Text("Lbl_MarktPr2"), "777");
    for (const TCell& c : World().Cells) {
        ASSERT_EQ(c.MarktPr[1], 777);
        ASSERT_EQ(c.MarktPr[0], 400);
        ASSERT_EQ(c.MarktPr[2], 400);
    }
    EXPECT_EQ(States(World()), states);
    EXPECT_EQ(World().Rand.Seed, StartSeed);
}

// Each of the twelve sliders sets its own parameter of its own product, nothing else.
TEST_F(ProductSliders, EachSetsItsOwnParameter)
{
    const std::vector<int32_t> states = States(World());
    for (size_t product = 0; product < 3; ++product) {
        for (size_t param = 0; param < 4; ++param) {
            const QString suffix = QLatin1String(ProductSuffixes[product]);
            const QString name = QStringLiteral("SB_") + QLatin1String(ParamNames[param]) + suffix;
            const QString label = QStringLiteral("Lbl_") + QLatin1String(ParamNames[param]) + suffix;
            SCOPED_TRACE(name.toStdString());
            std::vector<std::array<int32_t, 12>> expected = AllParams(World());
            const int32_t value = int32_t(100 + 10 * param + product);
            for (auto& p : expected)
                p[param * 3 + product] = value;

            Slider(name)->SetPosition(value);
            EXPECT_EQ(Text(label), std::to_string(value));
            EXPECT_EQ(AllParams(World()) == expected, true);
        }
    }
    EXPECT_EQ(States(World()), states);
    EXPECT_EQ(World().Rand.Seed, StartSeed);
}

// The real input: a click on the right arrow steps up by one, a click on the groove right
// of the thumb pages up by ten, End and Home jump to the ends, Right and Left step by one.
TEST_F(ProductSliders, ClicksAndKeysMoveThem)
{
    TSlider* yield = Slider(QStringLiteral("SB_AnbauErtr"));
    QTest::mouseClick(yield, Qt::LeftButton, Qt::NoModifier, QPoint(yield->width() - 3, yield->height() / 2));
    EXPECT_EQ(yield->Position(), 2501);
    EXPECT_EQ(Text("Lbl_AnbauErtr"), "2501");
    EXPECT_EQ(World().Cells[100].AnbauErtr[0], 2501);

    // 2500 of 1 … 10000 puts the thumb in the first quarter; three quarters is right of it.
    QTest::mouseClick(yield, Qt::LeftButton, Qt::NoModifier, QPoint(yield->width() * 3 / 4, yield->height() / 2));
    EXPECT_EQ(yield->Position(), 2511);
    EXPECT_EQ(World().Cells[100].AnbauErtr[0], 2511);

    TSlider* price = Slider(QStringLiteral("SB_MarktPr2"));
    QTest::keyClick(price, Qt::Key_End);
    EXPECT_EQ(price->Position(), 1000);
    EXPECT_EQ(Text("Lbl_MarktPr2"), "1000");
    EXPECT_EQ(World().Cells[0].MarktPr[1], 1000);
    QTest::keyClick(price, Qt::Key_Home);
    EXPECT_EQ(Text("Lbl_MarktPr2"), "1");
    EXPECT_EQ(World().Cells.back().MarktPr[1], 1);
    // A scroll bar of Qt's reverses the keys unless told otherwise.
    QTest::keyClick(price, Qt::Key_Right);
    EXPECT_EQ(price->Position(), 2);
    QTest::keyClick(price, Qt::Key_Left);
    EXPECT_EQ(price->Position(), 1);
    EXPECT_EQ(World().Rand.Seed, StartSeed);
}

TEST_F(ProductSliders, ClampedToTheRange)
{
    TSlider* transport = Slider(QStringLiteral("SB_TranspKost"));
    ASSERT_EQ(transport->minimum(), 1);
    ASSERT_EQ(transport->maximum(), 500);
    transport->SetPosition(-5);
    EXPECT_EQ(transport->Position(), 1);
    EXPECT_EQ(Text("Lbl_TranspKost"), "1");
    EXPECT_EQ(World().Cells[7].TranspKost[0], 1);
    transport->SetPosition(600);
    EXPECT_EQ(transport->Position(), 500);
    EXPECT_EQ(Text("Lbl_TranspKost"), "500");
    EXPECT_EQ(World().Cells[7].TranspKost[0], 500);
}

// The handler shows the position on its label; a label set to something else by hand
// shows whether the handler ran.
TEST_F(ProductSliders, HandlerRunsOnlyWhenTheClampedValueChanges)
{
    TSlider* transport = Slider(QStringLiteral("SB_TranspKost"));
    QLabel* label = Label(QStringLiteral("Lbl_TranspKost"));
    transport->SetPosition(-5);
    ASSERT_EQ(label->text(), QStringLiteral("1"));

    label->setText(QStringLiteral("mark"));
    transport->SetPosition(-7);
    transport->SetPosition(0);
    transport->SetPosition(1);
    EXPECT_EQ(label->text(), QStringLiteral("mark"));
    transport->SetPosition(2);
    EXPECT_EQ(label->text(), QStringLiteral("2"));

    transport->SetPosition(9999);
    label->setText(QStringLiteral("mark"));
    transport->SetPosition(501);
    transport->SetPosition(500);
    EXPECT_EQ(label->text(), QStringLiteral("mark"));
}

using ExchangeRadius = WindowTest;

TEST_F(ExchangeRadius, LabelFollows)
{
    W().SB_TRad->SetPosition(77);
    EXPECT_EQ(Text("Lbl_TRad"), "77");
    W().SB_TRad->SetPosition(0);
    EXPECT_EQ(W().SB_TRad->Position(), 1);
    EXPECT_EQ(Text("Lbl_TRad"), "1");
    W().SB_TRad->SetPosition(1000);
    EXPECT_EQ(Text("Lbl_TRad"), "200");
    EXPECT_EQ(World().Rand.Seed, StartSeed);
}

using MouseRadius = WindowTest;

TEST_F(MouseRadius, SetsTheWorldAndTheLabel)
{
    W().ScrollBar1->SetPosition(123);
    EXPECT_EQ(World().MouseRadius, 123);
    EXPECT_EQ(Text("Label_Radius"), "123");
    W().ScrollBar1->SetPosition(0);
    EXPECT_EQ(World().MouseRadius, 0);
    EXPECT_EQ(Text("Label_Radius"), "0");
    W().ScrollBar1->SetPosition(-3);
    EXPECT_EQ(W().ScrollBar1->Position(), 0);
    W().ScrollBar1->SetPosition(250);
    EXPECT_EQ(World().MouseRadius, 200);
    EXPECT_EQ(Text("Label_Radius"), "200");
    EXPECT_EQ(World().Rand.Seed, StartSeed);
}

// Its page step is one: a click on the groove moves it by one, as the arrows do.
TEST_F(MouseRadius, PagesByOne)
{
    TSlider* radius = W().ScrollBar1;
    QTest::mouseClick(radius, Qt::LeftButton, Qt::NoModifier, QPoint(radius->width() * 3 / 4, radius->height() / 2));
    EXPECT_EQ(radius->Position(), 61);
    EXPECT_EQ(World().MouseRadius, 61);
    EXPECT_EQ(Text("Label_Radius"), "61");
    QTest::mouseClick(radius, Qt::LeftButton, Qt::NoModifier, QPoint(radius->width() - 3, radius->height() / 2));
    EXPECT_EQ(radius->Position(), 62);
    QTest::mouseClick(radius, Qt::LeftButton, Qt::NoModifier, QPoint(3, radius->height() / 2));
    EXPECT_EQ(radius->Position(), 61);
    EXPECT_EQ(World().MouseRadius, 61);
}

} // namespace
} // namespace uitest
