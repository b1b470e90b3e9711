// A lesson played in the window as a teacher meets it: its captions in the companion
// window, which opens for it, and its waits, which hold everything until "Weiter" or Page
// Down, wherever the focus is; Page Down keeps its meaning for a slider otherwise.

#include "ui_test_support.h"

#include "frame_pace.h"
#include "lesson_panel.h"
#include "observe_window.h"
#include "screen_fit.h"
#include "session_menu.h"

#include <QDir>
#include <QSlider>
#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <string>

namespace uitest {
namespace {

class LessonTest : public ShownWindowTest {
protected:
    void Open(const std::string& text) { OpenSession("lektion.txt", text); }

    TLessonPanel* Panel() const
    {
        TObserveWindow* observe = window->ObserveWindow();
        return observe != nullptr ? observe->Lesson : nullptr;
    }
    bool Waits() const { return window->windowTitle().endsWith(QStringLiteral(" – wartet, Esc: zum Ende")); }
    // Until the lesson waits, five seconds at most.
    bool AwaitTheWait() { return Spin(5000, [this] { return Waits(); }); }
    // The event loop runs on for a while, and nothing of the lesson plays.
    void ExpectHeldAt(int64_t frames)
    {
        Spin(300);
        EXPECT_EQ(W().FrameCount(), frames);
        EXPECT_TRUE(Waits()) << W().windowTitle().toStdString();
        EXPECT_TRUE(Panel()->GoOnButton->isEnabled());
        EXPECT_EQ(Panel()->title(), QStringLiteral("Lektion – wartet: Weiter oder Bild ab"));
    }

    // Until the lesson has played, five seconds at most; the frames and the session as they
    // were then are kept, for the window goes on running frames.
    bool PlayToTheEnd()
    {
        const QMetaObject::Connection ended = QObject::connect(window.get(), &TVivoRazuv::ReplayEnded, [this] {
            endFrames = W().FrameCount();
            endSession = W().Session().Text("");
        });
        const bool played = Spin(5000, [this] { return !W().Replaying(); });
        QObject::disconnect(ended);
        return played;
    }

    int64_t endFrames = -1;
    std::string endSession;
};

TEST_F(LessonTest, ItsCaptionShowsAndItHoldsAtEachWaitUntilTheUserGoesOn)
{
    Open("say Ein Markt, die Produkte verstreut.\nframes 5\nsay Grün – Weiß: Ringe\nwait\nframes 7\n"
         "wait\nclick 100 100\nframes 3\n");
    TObserveWindow* observe = W().ObserveWindow();
    ASSERT_NE(observe, nullptr) << "the companion did not open for the lesson";
    EXPECT_TRUE(observe->isVisible());
    TLessonPanel* panel = observe->Lesson;
    EXPECT_TRUE(panel->isVisible());
    // The heading and the button as every view of a lesson names them.
    EXPECT_EQ(panel->title(), QStringLiteral("Lektion"));
    EXPECT_FALSE(panel->GoOnButton->isEnabled());
    EXPECT_EQ(panel->GoOnButton->text(), QStringLiteral("Weiter"));
    // Larger by far than the window's own texts, and wrapped to the panel's width.
    EXPECT_GE(panel->Caption->fontMetrics().height(), 2 * observe->fontMetrics().height());
    EXPECT_TRUE(panel->Caption->wordWrap());

    ASSERT_TRUE(AwaitTheWait()) << W().windowTitle().toStdString();
    EXPECT_EQ(panel->Caption->text(), QStringLiteral("Grün – Weiß: Ringe"));
    ExpectHeldAt(5);

    QTest::mouseClick(panel->GoOnButton, Qt::LeftButton);
    ASSERT_TRUE(Spin(5000, [this] { return W().FrameCount() == 12 && Waits(); }));
    ExpectHeldAt(12);

    // Page Down on a slider that has the focus goes on, and leaves the slider as it was.
    TSlider* radius = Slider(QStringLiteral("SB_TRad"));
    FocusOn(radius);
    const int before = radius->Position();
    QTest::keyClick(radius, Qt::Key_PageDown);
    EXPECT_EQ(radius->Position(), before);
    ASSERT_TRUE(PlayToTheEnd());
    EXPECT_EQ(endFrames, 15);
    EXPECT_EQ(World().MarktList.size(), 2u);
    EXPECT_FALSE(panel->GoOnButton->isEnabled());
    // The last caption stays for the teacher's last words.
    EXPECT_EQ(panel->Caption->text(), QStringLiteral("Grün – Weiß: Ringe"));

    // With no lesson waiting, Page Down is the slider's again: a page down.
    QTest::keyClick(radius, Qt::Key_PageDown);
    EXPECT_EQ(radius->Position(), std::max(before - radius->pageStep(), radius->minimum()));

    // The session holds what was done, not what was said or waited for: every frame of the
    // lesson, none in its waits.
    EXPECT_EQ(endSession, "frames 12\nclick 100 100\nframes 3\n");
}

TEST_F(LessonTest, WhileItWaitsThePaceAndTheStepWork)
{
    Open("say Gleich geht es weiter.\nframes 3\nwait\nframes 4\n");
    ASSERT_TRUE(AwaitTheWait());
    TObserveWindow* observe = W().ObserveWindow();
    const auto& paces = TObserveWindow::Paces();
    observe->PaceSlider->setValue(int(std::find(paces.begin(), paces.end(), 50) - paces.begin()));
    EXPECT_EQ(W().Pace().FramesPerSecond(), 50);

    // The user's pause while the lesson waits, and a step in it.
    QTest::mouseClick(W().ButtonPause, Qt::LeftButton);
    ASSERT_TRUE(observe->StepButton->isEnabled());
    QTest::mouseClick(observe->StepButton, Qt::LeftButton);
    EXPECT_EQ(W().FrameCount(), 4);
    QTest::mouseClick(W().ButtonPause, Qt::LeftButton);
    ExpectHeldAt(4);

    QTest::keyClick(observe, Qt::Key_PageDown);
    ASSERT_TRUE(PlayToTheEnd());
    EXPECT_EQ(endFrames, 8);
    EXPECT_EQ(endSession, "frames 3\npress ButtonPause\nstep\npress ButtonPause\nframes 4\n");
}

TEST_F(LessonTest, EscPassesOverItsWaitsAndASessionWithoutCaptionsShowsNoLesson)
{
    Open("say Erst\nframes 2\nwait\nframes 2\nsay Zuletzt\nwait\nframes 2\nwait\n");
    ASSERT_TRUE(AwaitTheWait());
    QApplication::setActiveWindow(window.get());
    QTest::keyClick(window.get(), Qt::Key_Escape);
    ASSERT_TRUE(PlayToTheEnd()) << W().windowTitle().toStdString();
    EXPECT_EQ(endFrames, 6);
    EXPECT_EQ(Panel()->Caption->text(), QStringLiteral("Zuletzt"));

    Open("frames 2\n");
    EXPECT_FALSE(Panel()->isVisible());
    ASSERT_TRUE(PlayToTheEnd());
}

// Each lesson we ship, played as a teacher plays it, Page Down at every wait: each caption
// is shown whole in the companion window at the size it opens at beside the main window.
TEST_F(LessonTest, EveryCaptionOfTheLessonsFitsTheCompanionWindow)
{
    const QDir examples(QStringLiteral(VIVO_EXAMPLES_DIR));
    const QStringList lessons = examples.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    ASSERT_EQ(lessons.size(), 5);
    for (const QString& lesson : lessons) {
        SCOPED_TRACE(lesson.toStdString());
        ASSERT_EQ(W().SessionMenu->OpenSessionFrom(examples.filePath(lesson).toStdString()), "");
        TObserveWindow* observe = W().ObserveWindow();
        // As it opens on a screen that has room for it: the offscreen screen is smaller.
        observe->resize(1000, 720);
        int waits = 0;
        while (W().Replaying()) {
            ASSERT_TRUE(Spin(20000, [this] { return Waits() || !W().Replaying(); })) << W().windowTitle().toStdString();
            if (!W().Replaying())
                break;
            ++waits;
            Spin(50);
            const QLabel* caption = Panel()->Caption;
            EXPECT_FALSE(caption->text().isEmpty()) << "wait " << waits;
            EXPECT_GE(caption->height(), caption->heightForWidth(caption->width()))
                << "wait " << waits << ": " << caption->text().toStdString();
            QTest::keyClick(observe, Qt::Key_PageDown);
            ASSERT_TRUE(Spin(5000, [this] { return !Waits(); }));
        }
        EXPECT_GE(waits, 2);
    }
}

// The zoom is fitted to the main window alone: the companion with a lesson's panel needs no
// more than it.
TEST_F(LessonTest, TheCompanionWithALessonFitsTheMainWindowsSize)
{
    Open("say Die Ringe ordnen sich nach der Transportkosten: Gelb innen, dann Weiß, außen Grün.\nwait\n");
    ASSERT_TRUE(AwaitTheWait());
    TObserveWindow* observe = W().ObserveWindow();
    const QSize least = observe->minimumSizeHint().expandedTo(observe->minimumSize());
    EXPECT_LE(least.width(), MainClientSize.width());
    EXPECT_LE(least.height(), MainClientSize.height());
}

} // namespace
} // namespace uitest
