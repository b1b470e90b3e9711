// A slider's value typed into the field that a double-click on its value label opens:
// each label's field sets its own slider, clamped to the range, as the user's own change
// does (the handler, the balancing of the shares, the session's line); Esc, a click
// elsewhere, an empty field or the same value leave everything as it was; the layout
// stays where it is.

#include "ui_test_support.h"

#include "control_names.h"
#include "../seed_after.h"
#include "session_menu.h"
#include "session_playback.h"
#include "value_entry.h"

#include <QAction>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <fstream>
#include <map>

namespace uitest {
namespace {

QString Named(std::string_view name)
{
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

class ValueEntry : public WindowTest {
protected:
    // The field that a double-click on the label opens, or null.
    TValueEntry* Open(const QString& labelName)
    {
        QLabel* label = Label(labelName);
        if (!label)
            return nullptr;
        QTest::mouseDClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(label->width() / 2, label->height() / 2));
        return qobject_cast<TValueEntry*>(QApplication::activePopupWidget());
    }

    // Types over the selected value, then the key that ends it; true once the field is gone.
    static bool Type(TValueEntry* entry, const char* typed, Qt::Key end = Qt::Key_Return)
    {
        QPointer<TValueEntry> field(entry);
        QTest::keyClicks(entry, QString::fromLatin1(typed));
        QTest::keyClick(entry, end);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return field.isNull() && QApplication::activePopupWidget() == nullptr;
    }

    std::string Session() { return W().Session().Text(""); }
};

// The mapping of labels to sliders is the dump's table; every one of them is typed into.
TEST_F(ValueEntry, EachLabelTypesIntoItsOwnSlider)
{
    std::string expected;
    for (size_t i = 0; i < SliderNames.size(); ++i) {
        const QString label = Named(ValueLabelNames[i]);
        SCOPED_TRACE(label.toStdString());
        TSlider* slider = Slider(Named(SliderNames[i]));
        ASSERT_NE(slider, nullptr);
        ASSERT_NE(slider->Position(), 7);
        TValueEntry* entry = Open(label);
        ASSERT_NE(entry, nullptr) << "no field opened";
        EXPECT_EQ(entry->text(), QString::number(slider->Position())) << "the field starts with the position";
        EXPECT_EQ(entry->selectedText(), entry->text()) << "what is typed replaces it";
        EXPECT_TRUE(Type(entry, "7")) << "the field stays open after Return";
        EXPECT_EQ(slider->Position(), 7);
        EXPECT_EQ(Text(label), "7") << "the handler shows the position";
        expected += "slider " + std::string(SliderNames[i]) + " 7\n";
        EXPECT_EQ(Session(), expected);
    }
}

// What the field takes: digits only, no more than the largest value has; a number beyond
// the range is clamped to it, and the ends are reached, as dragging cannot.
TEST_F(ValueEntry, TypedValuesWithinTheRange)
{
    const struct {
        const char* Label;
        const char* Slider;
        const char* Typed;
        int32_t Position;
    } cases[] = {
        {"Lbl_TranspKost", "SB_TranspKost", "82", 82},
        {"Lbl_AnbauErtr", "SB_AnbauErtr", "10000", 10000},
        {"Lbl_AnbauErtr3", "SB_AnbauErtr3", "123456", 10000}, // "12345": five digits at most
        {"Lbl_TranspKost2", "SB_TranspKost2", "999", 500},
        {"Lbl_ErzeugKost", "SB_ErzeugKost", "0", 1},
        {"Lbl_MarktPr2", "SB_MarktPr2", "-5x.7 ", 57},
        {"Lbl_MarktPr3", "SB_MarktPr3", "0042", 42},
        {"Label_Radius", "ScrollBar1", "0", 0},
        {"Lbl_TRad", "SB_TRad", "200", 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label + std::string(" ") + c.Typed);
        W().Session().Clear();
        TValueEntry* entry = Open(QString::fromLatin1(c.Label));
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(Type(entry, c.Typed));
        EXPECT_EQ(Slider(QString::fromLatin1(c.Slider))->Position(), c.Position);
        EXPECT_EQ(Text(QString::fromLatin1(c.Label)), std::to_string(c.Position));
        EXPECT_EQ(Session(), "slider " + std::string(c.Slider) + " " + std::to_string(c.Position) + "\n");
    }
    // The handler copied them into the cells.
    for (const TCell& cell : World().Cells) {
        ASSERT_EQ(cell.TranspKost[0], 82);
        ASSERT_EQ(cell.AnbauErtr[0], 10000);
        ASSERT_EQ(cell.TranspKost[1], 500);
        ASSERT_EQ(cell.MarktPr[1], 57);
    }
    EXPECT_EQ(World().MouseRadius, 0);
}

// A typed share throws new grids and pulls the others down as a dragged one does; the
// session holds the typed value alone, which a replay balances again.
TEST_F(ValueEntry, ATypedShareIsBalanced)
{
    TValueEntry* entry = Open(QStringLiteral("Lbl_AnzGelb"));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(Type(entry, "80"));
    EXPECT_EQ(W().SB_AnzGelb->Position(), 70);
    EXPECT_EQ(W().SB_AnzGruen->Position(), 6);
    EXPECT_EQ(W().SB_AnzWeiss->Position(), 0);
    EXPECT_EQ(Text("Lbl_AnzGelb"), "70");
    EXPECT_EQ(Text("Lbl_AnzGruen"), "6");
    EXPECT_EQ(Text("Lbl_AnzWeiss"), "0");
    EXPECT_EQ(World().Rand.Seed, SeedAfter(StartSeed, DrawsPerRebuild * 9)) << "not nine grids";
    EXPECT_EQ(Session(), "slider SB_AnzGelb 80\n");
}

// Nothing changes, nothing is recorded, no grid is thrown, and the field goes.
TEST_F(ValueEntry, LeftWithoutAChange)
{
    const struct {
        const char* How;
        const char* Typed;
        Qt::Key End;
    } cases[] = {
        {"Esc", "40", Qt::Key_Escape},
        {"an empty field", "", Qt::Key_Return},
        {"the same value", "25", Qt::Key_Enter},
    };
    const auto positions = [this] {
        std::vector<int32_t> all;
        for (std::string_view name : SliderNames)
            all.push_back(Slider(Named(name))->Position());
        return all;
    };
    const std::vector<int32_t> before = positions();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.How);
        TValueEntry* entry = Open(QStringLiteral("Lbl_AnzWeiss"));
        ASSERT_NE(entry, nullptr);
        if (*c.Typed == '\0')
            QTest::keyClick(entry, Qt::Key_Backspace);
        EXPECT_TRUE(Type(entry, c.Typed, c.End));
    }
    {
        SCOPED_TRACE("a click elsewhere");
        QPointer<TValueEntry> entry = Open(QStringLiteral("Lbl_AnzWeiss"));
        ASSERT_FALSE(entry.isNull());
        QTest::keyClicks(entry, QStringLiteral("60"));
        QTest::mouseClick(entry, Qt::LeftButton, Qt::NoModifier, QPoint(-20, entry->height() / 2));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(entry.isNull());
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
    EXPECT_EQ(positions(), before);
    EXPECT_EQ(Session(), "");
    EXPECT_EQ(World().Rand.Seed, StartSeed);
}

// While a lesson plays, Esc plays the rest at once; in the field it only closes the field,
// and Return there takes the value, not the window's shortcuts.
TEST_F(ValueEntry, KeysInTheFieldAreTheFieldsDuringPlayback)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string lesson = dir.filePath(QStringLiteral("lesson.txt")).toStdString();
    std::ofstream(lesson) << "frames 1000\n";
    TSessionScript script = ReadSessionScript(lesson);
    ASSERT_EQ(script.Error, "");
    W().PlaySession(std::move(script), QStringLiteral("lesson.txt"));
    ASSERT_TRUE(W().SessionMenu->SkipAction->isEnabled());
    QSignalSpy skipped(W().SessionMenu->SkipAction, &QAction::triggered);

    TValueEntry* entry = Open(QStringLiteral("Lbl_TranspKost3"));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(Type(entry, "9", Qt::Key_Escape));
    entry = Open(QStringLiteral("Lbl_TranspKost3"));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(Type(entry, "12"));
    EXPECT_EQ(skipped.count(), 0);
    EXPECT_EQ(Slider(QStringLiteral("SB_TranspKost3"))->Position(), 12);
    EXPECT_TRUE(W().Replaying());
    EXPECT_EQ(Session(), "slider SB_TranspKost3 12\n");
}

// The field lies over its label, wide enough for the largest value, and every control
// stays where it was, while it is open and after.
TEST_F(ValueEntry, TheLayoutStays)
{
    const auto layout = [this] {
        std::map<QWidget*, QRect> all;
        for (QWidget* w : window->findChildren<QWidget*>())
            if (!w->isWindow())
                all[w] = w->geometry();
        return all;
    };
    const std::map<QWidget*, QRect> before = layout();
    QLabel* label = Label(QStringLiteral("Lbl_AnbauErtr"));
    TValueEntry* entry = Open(QStringLiteral("Lbl_AnbauErtr"));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->geometry().contains(label->mapToGlobal(QPoint(0, label->height() / 2))));
    EXPECT_TRUE(entry->geometry().contains(label->mapToGlobal(QPoint(label->width() - 1, label->height() / 2))));
    EXPECT_LE(entry->fontMetrics().horizontalAdvance(QStringLiteral("10000")), entry->width());
    EXPECT_EQ(layout(), before);
    EXPECT_TRUE(Type(entry, "", Qt::Key_Escape));
    EXPECT_EQ(layout(), before);
}

} // namespace
} // namespace uitest
