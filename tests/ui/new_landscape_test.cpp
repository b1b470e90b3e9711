// "Neue Landschaft" (Ctrl+N) throws the landscape from the seed the companion window's
// "Startwert" shows, which the user types or draws afresh with "Zufällig".

#include "ui_test_support.h"

#include "landscape_seed.h"
#include "observe_window.h"
#include "seed_field.h"
#include "session_menu.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include <string>
#include <vector>

namespace uitest {
namespace {

class NewLandscapeTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        QApplication::setActiveWindow(window.get());
    }

    // The companion window open, its "Startwert" field found.
    QLineEdit* SeedField()
    {
        W().ObserveAction->trigger();
        TObserveWindow* observe = W().ObserveWindow();
        EXPECT_TRUE(observe && observe->isVisible());
        return observe ? observe->findChild<QLineEdit*>(QStringLiteral("Startwert")) : nullptr;
    }

    // The field emptied and `text` typed into it, key by key, as the user types it.
    static void Type(QLineEdit* field, const QString& text)
    {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
};

// Typed into the companion window, the seed makes the landscape at Ctrl+N, on either window:
// one Random(100) a plot from it. The markets, the frames and the pause stay.
TEST_F(NewLandscapeTest, CtrlNThrowsTheLandscapeOfTheStartwert)
{
    Frames(3);
    QLineEdit* field = SeedField();
    ASSERT_NE(field, nullptr);
    Type(field, QStringLiteral("123456"));
    EXPECT_EQ(W().LandscapeSeed->Value(), 123456u) << "taken as typed";
    // The key goes to the field, which has the focus, and on to the shortcut.
    QApplication::setActiveWindow(W().ObserveWindow());
    QTest::keyClick(field, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(States(World()), GridFrom(123456, 25, 25, 25));
    EXPECT_EQ(World().Rand.Seed, SeedAfter(123456, DrawsPerRebuild));
    EXPECT_EQ(W().FrameCount(), 3);
    EXPECT_EQ(World().MarktList.size(), 1u);

    QTest::mouseClick(W().ButtonPause, Qt::LeftButton);
    Type(field, QStringLiteral("4294967295"));
    QApplication::setActiveWindow(window.get());
    QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(States(World()), GridFrom(4294967295u, 25, 25, 25));
    EXPECT_TRUE(World().Paused);
    EXPECT_EQ(W().Session().Text(""), "frames 3\nlandscape 123456\npress ButtonPause\nlandscape 4294967295\n");
}

// The companion window need not have been open: the seed is the window's.
TEST_F(NewLandscapeTest, TheSeedIsThereBeforeTheCompanionWindow)
{
    W().LandscapeSeed->Set(7);
    QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(States(World()), GridFrom(7, 25, 25, 25));
    EXPECT_EQ(SeedField()->text(), QStringLiteral("7"));
}

// Digits of the unsigned 32-bit range and nothing else; what would leave it is refused key by
// key, and a field left empty shows the seed again.
TEST_F(NewLandscapeTest, TheFieldTakesTheUnsignedRangeOnly)
{
    QLineEdit* field = SeedField();
    ASSERT_NE(field, nullptr);
    W().LandscapeSeed->Set(55);
    const struct {
        const char* Typed;
        const char* Shown;
        uint32_t Seed;
    } cases[] = {
        {"0", "0", 0u},
        {"4294967295", "4294967295", 4294967295u},
        {"4294967296", "429496729", 429496729u},
        {"12345678901", "1234567890", 1234567890u},
        {"-1", "1", 1u},
        {"+8", "8", 8u},
        {"1 2", "12", 12u},
        {"3x", "3", 3u},
        {"007", "007", 7u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        Type(field, QString::fromLatin1(c.Typed));
        EXPECT_EQ(field->text(), QString::fromLatin1(c.Shown));
        EXPECT_EQ(W().LandscapeSeed->Value(), c.Seed);
    }
    Type(field, QString());
    EXPECT_EQ(W().LandscapeSeed->Value(), 7u) << "an empty field changes nothing";
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(field->text(), QStringLiteral("7"));
}

// "Zufällig" shows a fresh seed from outside the model: the world's draws stay as they were.
TEST_F(NewLandscapeTest, ZufaelligDrawsAFreshSeedApartFromTheModel)
{
    QLineEdit* field = SeedField();
    ASSERT_NE(field, nullptr);
    auto* fresh = W().ObserveWindow()->findChild<QPushButton*>(QStringLiteral("Zufällig"));
    ASSERT_NE(fresh, nullptr);
    const uint32_t modelSeed = World().Rand.Seed;
    std::vector<uint32_t> drawn;
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(fresh, Qt::LeftButton);
        drawn.push_back(W().LandscapeSeed->Value());
        EXPECT_EQ(field->text(), QString::number(drawn.back()));
    }
    EXPECT_FALSE(drawn[0] == drawn[1] && drawn[1] == drawn[2]) << "three draws alike";
    EXPECT_EQ(World().Rand.Seed, modelSeed);
    EXPECT_EQ(W().Session().Text(""), "") << "drawing a seed is no action on the world";
}

TEST_F(NewLandscapeTest, ThePicturesMenuOffersIt)
{
    auto* menu = W().findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->actions().contains(W().SessionMenu->NewLandscapeAction));
    EXPECT_EQ(W().SessionMenu->NewLandscapeAction->text(), QStringLiteral("Neue Landschaft"));
}

} // namespace
} // namespace uitest
