// F1 shows the help, the document that comes with the program, in a window of its own; it
// names every key of the windows' actions and the captions of the sliders it explains.

#include "ui_test_support.h"

#include "help_window.h"
#include "observe_window.h"
#include "qt_german.h"

#include <QAction>
#include <QKeySequence>

#include <string>

namespace uitest {
namespace {

// The title of the document as its source spells it.
std::string SourceTitle()
{
    const std::string text = ReadText(VIVO_HELP_DOCUMENT);
    const size_t start = text.find("<title>");
    const size_t end = text.find("</title>");
    if (start == std::string::npos || end == std::string::npos)
        return "<no title in " VIVO_HELP_DOCUMENT ">";
    return text.substr(start + 7, end - start - 7);
}

class HelpTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        QApplication::setActiveWindow(window.get());
    }

    THelpWindow* Help() const { return window->findChild<THelpWindow*>(); }
};

TEST_F(HelpTest, F1OnEitherWindowShowsTheDocument)
{
    EXPECT_EQ(Help(), nullptr) << "made when first asked for";
    QTest::keyClick(window.get(), Qt::Key_F1);
    THelpWindow* help = Help();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->isWindow());
    EXPECT_EQ(help->windowTitle().toStdString(), SourceTitle());
    EXPECT_EQ(help->windowTitle(), QStringLiteral("VivoRazuv – Hilfe"));
    EXPECT_TRUE(help->toPlainText().contains(QStringLiteral("Die Lagerente")));

    help->close();
    W().ObserveAction->trigger();
    QApplication::setActiveWindow(W().ObserveWindow());
    QTest::keyClick(W().ObserveWindow(), Qt::Key_F1);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(window->findChildren<THelpWindow*>().size(), 1) << "one help, shown again";
    EXPECT_EQ(W().FrameCount(), 0);
    EXPECT_EQ(W().Session().Text(""), "") << "the help is no action on the world";
}

// What the help names is there: the captions of the controls it explains, as the windows
// show them, and the key of every action of the windows as Qt names it in German.
TEST_F(HelpTest, ItNamesTheCaptionsAndEveryKey)
{
    const TQtGerman german;
    W().ObserveAction->trigger();
    QTest::keyClick(window.get(), Qt::Key_F1);
    ASSERT_NE(Help(), nullptr);
    const QString text = Help()->toPlainText();
    QStringList captions;
    for (const char* label : {"Label11", "Label8", "Label6", "Label14", "Label7", "Label3", "Label1"})
        captions << QString::fromStdString(Text(QString::fromLatin1(label))).remove(QLatin1Char(':'));
    for (const QAbstractButton* button : std::initializer_list<const QAbstractButton*>{
             W().CB_moveMarkt, W().CB_Distanz, W().CB_Lagerente, W().B_delMarkt, W().ButtonPause, W().Button2,
             W().ObserveWindow()->StepButton, W().ObserveWindow()->findChild<QPushButton*>(QStringLiteral("Zufällig"))})
        captions << (button ? button->text() : QStringLiteral("<missing button>"));
    captions << QStringLiteral("Startwert") << W().ObserveWindow()->windowTitle();
    for (const QString& caption : captions)
        EXPECT_TRUE(text.contains(caption)) << caption.toStdString();
    for (const QAction* action : window->actions()) {
        if (action->shortcut().isEmpty())
            continue;
        const QString key = action->shortcut().toString(QKeySequence::NativeText);
        EXPECT_TRUE(text.contains(key)) << action->text().toStdString() << ": " << key.toStdString();
    }
}

} // namespace
} // namespace uitest
