// The session: what the window records of the user's actions, saved and replayed by a
// scripted run to the same world; a session opened in the window, played and continued;
// the world started afresh as the program starts it.

#include "ui_test_support.h"

#include "frame_pace.h"
#include "observe_window.h"
#include "picture_file.h"
#include "session_menu.h"
#include "session_playback.h"
#include "session_recorder.h"
#include "state_dump.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>

namespace uitest {
namespace {

// What the program prints for `--script` of the file at `path` followed by `dump`.
std::string ReplayedDump(const QTemporaryDir& dir, const std::string& path)
{
    // Appends dump to a copy of the session, so the program prints its state once the replay is
    // done.
    const std::string replay = dir.filePath(QStringLiteral("replay.txt")).toStdString();
    WriteText(replay, ReadText(path) + "dump\n");
    QProcess program;
    // Runs in the temporary directory, so relative paths resolve there.
    program.setWorkingDirectory(dir.path());
    program.start(QStringLiteral(VIVORAZUV_BIN), {QStringLiteral("--script"), QString::fromStdString(replay)});
    EXPECT_TRUE(program.waitForFinished(120000));
    // Standard error is attached, so a failing replay shows its message in the test output.
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    return program.readAllStandardOutput().toStdString();
}

class SessionTest : public ShownWindowTest {
protected:
    // Every file of a test lives in the fixture's temporary directory.
    std::string Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)).toStdString(); }
    // The native window: events sent to it pass through the window system, as a real user's events
    // do, not straight to a widget.
    QWindow* Handle() const { return window->windowHandle(); }
    // Events sent to Handle need window coordinates, so a point in a widget is mapped into the
    // window first.
    QPoint InWindow(QWidget* widget, QPoint at) const { return widget->mapTo(window.get(), at); }

    // Where a slider's thumb is, in the slider.
    static QPoint Thumb(TSlider* slider)
    {
        // Fills in the style option that a horizontal scroll bar is drawn with, using the slider's
        // current range, steps, position and value. The style then reports the thumb's rectangle
        // where it is actually drawn.
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.subControls = QStyle::SC_All;
        option.orientation = Qt::Horizontal;
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = slider->sliderPosition();
        option.sliderValue = slider->value();
        option.singleStep = slider->singleStep();
        option.pageStep = slider->pageStep();
        return slider->style()
            ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, slider)
            .center();
    }

    // Uses the shared helper with its default time limit.
    bool PlayToTheEnd() { return uitest::PlayToTheEnd(W()); }
};

// A session of several hundred frames with every kind of action, made with real events,
// some of them through the window system with the event loop running frames between them.
TEST_F(SessionTest, SavedSessionReplaysToTheSameDump)
{
    Hover(W().ImagePaint, QPoint(100, 100));
    // Frames run between the first hover and the later ones, so this move is kept as its own
    // command.
    Frames(40);
    for (int x = 0; x < 50; ++x)
        Hover(W().ImagePaint, QPoint(300 + x, 200 - x)); // no frame between: only the last counts
    ClickImage(QPoint(380, 120));
    ClickCheckBox(W().CB_moveMarkt);
    Frames(60);
    Hover(W().ImagePaint, QPoint(390, 130));
    Frames(30);

    // A drag of a share slider's thumb to the right end: each position a change, each
    // setting off the balancing of the others.
    TSlider* yellow = Slider(QStringLiteral("SB_AnzGelb"));
    // Press on the thumb's centre, move right in six-pixel steps up to 60 pixels, and release
    // there. Each intermediate position is a separate change.
    const QPoint thumb = InWindow(yellow, Thumb(yellow));
    QTest::mousePress(Handle(), Qt::LeftButton, Qt::NoModifier, thumb);
    for (int dx = 5; dx <= 60; dx += 5)
        QTest::mouseMove(Handle(), thumb + QPoint(dx, 0));
    QTest::mouseRelease(Handle(), Qt::LeftButton, Qt::NoModifier, thumb + QPoint(60, 0));
    EXPECT_GT(yellow->Position(), 50);
    // Yellow grew past 50, and the balancing of the other two shares keeps the sum of all three
    // within 101.
    EXPECT_LE(yellow->Position() + Slider(QStringLiteral("SB_AnzGruen"))->Position() +
                  Slider(QStringLiteral("SB_AnzWeiss"))->Position(),
              101);
    Frames(50);

    TSlider* price = Slider(QStringLiteral("SB_MarktPr2"));
    FocusOn(price);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(price, Qt::Key_Right);
    QTest::keyClick(price, Qt::Key_PageUp);
    // From 900, three Right keys of one step each and one PageUp of ten give 913.
    EXPECT_EQ(price->Position(), 900 + 3 + 10);
    Frames(40);

    const QPoint repel = InWindow(W().Button2, W().Button2->rect().center());
    // A right-button click through the window handle must set RepelSign to -1.
    QTest::mousePress(Handle(), Qt::RightButton, Qt::NoModifier, repel);
    QTest::mouseRelease(Handle(), Qt::RightButton, Qt::NoModifier, repel);
    EXPECT_EQ(World().RepelSign, -1);
    Frames(40);
    ClickCheckBox(W().CB_Lagerente);
    // Lets the event loop run frames after the check box, as it would between a user's actions.
    Spin(30);

    QTest::mouseClick(W().ButtonPause, Qt::LeftButton);
    ASSERT_TRUE(World().Paused);
    // F2 opens the companion window. Its step button runs exactly one frame while the world is
    // paused, and that step must replay the same way.
    QTest::keyClick(window.get(), Qt::Key_F2);
    ASSERT_NE(W().ObserveWindow(), nullptr);
    const int64_t before = W().FrameCount();
    QTest::mouseClick(W().ObserveWindow()->StepButton, Qt::LeftButton);
    EXPECT_EQ(W().FrameCount(), before + 1);
    QTest::mouseClick(W().B_delMarkt, Qt::LeftButton);
    ClickImage(QPoint(200, 300));
    ClickImage(QPoint(600, 80));
    // Frames(25) runs nothing while paused; the replay must also run none here.
    Frames(25); // paused: nothing
    QTest::mouseClick(W().ButtonPause, Qt::LeftButton);
    Frames(60);
    Spin(30);
    Hover(W().ImagePaint, QPoint(-20, 500));
    Frames(20);
    // At least 300 frames, so that the replay covers a long run of the world.
    ASSERT_GE(W().FrameCount(), 300);

    const std::string saved = Path("session.txt");
    ASSERT_EQ(W().SessionMenu->SaveSessionTo(saved), "");
    const std::string expected = DumpOf(W());
    const std::string text = ReadText(saved);
    // The saved file opens with a comment header that names the program version. Replaying it in a
    // separate process must reproduce the live window's dump exactly.
    EXPECT_TRUE(text.starts_with("# ")) << text.substr(0, 200);
    EXPECT_NE(text.find("vivorazuv " VIVORAZUV_VERSION "\n"), std::string::npos) << text.substr(0, 300);
    EXPECT_EQ(ReplayedDump(dir, saved), expected);
}

TEST_F(SessionTest, AnOpenedSessionPlaysWithoutItsOutputsAndGoesOn)
{
    const std::string lesson = Path("lesson.txt");
    // The lesson mixes three output commands (dump and the two png commands) with actions. Opened
    // in the window, the outputs are skipped, and the title reports the count.
    WriteText(lesson, "click 150 120\n"
                      "frames 30\n"
                      "dump\n"
                      "seed 7\n"
                      "slider SB_AnzWeiss 70\n"
                      "frames 20 png " + Path("frame-%d.png") + "\n"
                      "png " + Path("picture.png") + "\n"
                      "check CB_Distanz 1\n"
                      "frames 10\n"
                      // so that no frame runs behind the test's back once it has played
                      "press ButtonPause\n");
    ASSERT_EQ(W().SessionMenu->OpenSessionFrom(lesson), "");
    EXPECT_TRUE(W().windowTitle().contains(QStringLiteral("3 Ausgabebefehle übersprungen")))
        << W().windowTitle().toStdString();
    ASSERT_TRUE(PlayToTheEnd());
    EXPECT_EQ(W().windowTitle(), QStringLiteral("VivoRazuv"));
    EXPECT_NE(W().findChild<QMessageBox*>(QStringLiteral("SkippedOutputs")), nullptr);
    // No picture was written: the png commands were skipped, not run.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.png")}), QStringList());
    // 30 + 20 + 10 frames; the png option on the 20 frames does not change the count.
    EXPECT_EQ(W().FrameCount(), 60);

    // The window after playing is the scripted run's.
    const std::string played = DumpOf(W());
    // The lesson without its three outputs. Seed 7 stays because it is not an output. A scripted
    // run of this must reach the window's state.
    WriteText(Path("actions.txt"), "click 150 120\nframes 30\nseed 7\nslider SB_AnzWeiss 70\nframes 20\n"
                                   "check CB_Distanz 1\nframes 10\npress ButtonPause\n");
    EXPECT_EQ(ReplayedDump(dir, Path("actions.txt")), played);

    // The user goes on; the saved session holds both.
    ClickImage(QPoint(500, 400));
    QTest::mouseClick(W().ButtonPause, Qt::LeftButton);
    Frames(25);
    TSlider* cost = Slider(QStringLiteral("SB_ErzeugKost3"));
    FocusOn(cost);
    QTest::keyClick(cost, Qt::Key_PageUp);
    Frames(15);
    const std::string saved = Path("continued.txt");
    ASSERT_EQ(W().SessionMenu->SaveSessionTo(saved), "");
    EXPECT_EQ(ReplayedDump(dir, saved), DumpOf(W()));
}

TEST_F(SessionTest, AFaultyFileOpensNothing)
{
    ClickImage(QPoint(100, 100));
    Frames(12);
    const std::string dumpBefore = DumpOf(W());
    const std::string sessionBefore = W().Session().Text("");
    const std::string bad = Path("bad.txt");
    WriteText(bad, "frames 3\nclick 10 10\nslider SB_Foo 3\nframes 9\n");
    const struct {
        std::string Path;
        std::string Message;
    } cases[] = {
        {bad, "vivorazuv: " + bad + ":3: unknown slider 'SB_Foo'"},
        {Path("missing.txt"), "vivorazuv: " + Path("missing.txt") + ": cannot read the script"},
        {dir.path().toStdString(), "vivorazuv: " + dir.path().toStdString() + ": cannot read the script"},
    };
    // Each failure starts no replay and leaves both the world and the recorded session as they
    // were. The file is therefore rejected whole before any command in it runs.
    for (const auto& c : cases) {
        EXPECT_EQ(W().SessionMenu->OpenSessionFrom(c.Path), c.Message);
        EXPECT_FALSE(W().Replaying());
        EXPECT_EQ(DumpOf(W()), dumpBefore);
        EXPECT_EQ(W().Session().Text(""), sessionBefore);
    }
}

// The balancing's own changes follow from the user's, and a replay makes them again.
TEST_F(SessionTest, OnlyTheUsersChangeOfAShareIsRecorded)
{
    W().Session().Clear(); // the frames that waiting for the window ran
    // The balancing lowers green to 6, yet only the user's change to yellow appears in the
    // session.
    Slider(QStringLiteral("SB_AnzGelb"))->SetPosition(80);
    EXPECT_EQ(Slider(QStringLiteral("SB_AnzGruen"))->Position(), 6);
    EXPECT_EQ(W().Session().Text(""), "slider SB_AnzGelb 80\n");
}

TEST_F(SessionTest, BothWindowsAndThePicturesMenuOfferTheSessionsActions)
{
    const struct {
        QAction* Action;
        const char* Text;
        QKeySequence Key;
    } cases[] = {
        {W().SessionMenu->SaveAction, "Sitzung speichern…", QKeySequence(QStringLiteral("Ctrl+S"))},
        {W().SessionMenu->OpenAction, "Sitzung öffnen…", QKeySequence(QStringLiteral("Ctrl+O"))},
        {W().SessionMenu->LastAction, "Letzte Sitzung öffnen", QKeySequence(QStringLiteral("Ctrl+Shift+O"))},
        {W().SessionMenu->PictureAction, "Bild speichern…", QKeySequence(QStringLiteral("Ctrl+E"))},
        {W().SessionMenu->HandoutAction, "Bild mit Legende speichern…", QKeySequence(QStringLiteral("Ctrl+Shift+E"))},
        {W().SessionMenu->SkipAction, "Wiedergabe zum Ende", QKeySequence(QStringLiteral("Esc"))},
    };
    // F2 opens the companion window, which must carry the same action objects.
    QTest::keyClick(window.get(), Qt::Key_F2);
    ASSERT_NE(W().ObserveWindow(), nullptr);
    // Takes the first QMenu found among the main window's children; each action must be in it.
    auto* menu = W().findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    for (const auto& c : cases) {
        EXPECT_EQ(c.Action->text(), QString::fromUtf8(c.Text));
        EXPECT_EQ(c.Action->shortcut(), c.Key) << c.Text;
        EXPECT_TRUE(W().actions().contains(c.Action)) << c.Text;
        EXPECT_TRUE(W().ObserveWindow()->actions().contains(c.Action)) << c.Text;
        EXPECT_TRUE(menu->actions().contains(c.Action)) << c.Text;
    }
    // Skip is enabled only while something plays.
    EXPECT_FALSE(W().SessionMenu->SkipAction->isEnabled()) << "nothing plays";
}

// A file that cannot be written is said, and the session stays whole for the next try.
TEST_F(SessionTest, WhatCannotBeWrittenLeavesTheSession)
{
    ClickImage(QPoint(300, 300));
    Frames(9);
    const std::string session = W().Session().Text("");
    const QImage picture = W().ImagePaint->Picture();
    // Neither the failed session save nor the failed picture saves may change the recorded
    // session.
    EXPECT_EQ(W().SessionMenu->SaveSessionTo("/proc/session.txt"), "No such file or directory");
    EXPECT_EQ(SavePicture(picture, "/proc/picture.png", 2), "No such file or directory");
    // An unknown suffix is refused before anything is written, as the next check confirms.
    EXPECT_EQ(SavePicture(picture, Path("picture.gif"), 1),
              "unknown picture suffix '.gif' (.png, .jpg, .bmp)");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("picture.gif"))));
    EXPECT_EQ(W().Session().Text(""), session);
    const std::string saved = Path("session.txt");
    // After the failures, a save must still succeed and replay to the present dump.
    ASSERT_EQ(W().SessionMenu->SaveSessionTo(saved), "");
    EXPECT_EQ(ReplayedDump(dir, saved), DumpOf(W()));
    ASSERT_EQ(SavePicture(picture, Path("picture.png"), 2), "");
    const QImage twice(QString::fromStdString(Path("picture.png")));
    // Scale 2 doubles the 769 by 450 picture.
    ASSERT_EQ(twice.size(), QSize(2 * 769, 2 * 450));
    // At scale 2, source pixel (300, 300) covers pixels 600 and 601 on each axis, so (601, 601)
    // must have its colour.
    EXPECT_EQ(twice.pixel(2 * 300 + 1, 2 * 300 + 1), picture.pixel(300, 300));
}

TEST_F(SessionTest, StartingAfreshIsTheProgramsStart)
{
    ClickImage(QPoint(100, 100));
    ClickCheckBox(W().CB_moveMarkt);
    Frames(20);
    Slider(QStringLiteral("SB_AnzGelb"))->SetPosition(80);
    Slider(QStringLiteral("SB_TranspKost"))->SetPosition(50);
    QTest::mouseClick(W().Button2, Qt::LeftButton);
    Hover(W().ImagePaint, QPoint(30, 40));
    QTest::mouseClick(W().ButtonPause, Qt::LeftButton);
    // Starting afresh empties the session and restores the plain title.
    W().StartAfresh();
    EXPECT_EQ(W().Session().Text(""), "");
    EXPECT_EQ(W().windowTitle(), QStringLiteral("VivoRazuv"));
    // Then the same on both: nothing of the old world may show in the frames either.
    const auto goOn = [](TVivoRazuv& w, std::vector<std::string>& dumps, std::vector<QImage>& pictures) {
        dumps.push_back(DumpOf(w));
        pictures.push_back(w.ImagePaint->Picture().copy());
        Hover(w.ImagePaint, QPoint(420, 310));
        QTest::mouseClick(w.ImagePaint, Qt::LeftButton, Qt::NoModifier, QPoint(420, 310));
        for (int i = 0; i < 30; ++i) {
            bool done = true;
            // Idle calls drive the frames directly, without the event loop, so both windows run
            // the same number of calls.
            w.ApplicationEvents1Idle(done);
        }
        dumps.push_back(DumpOf(w));
        pictures.push_back(w.ImagePaint->Picture().copy());
    };
    std::vector<std::string> afresh, fresh;
    std::vector<QImage> afreshPictures, freshPictures;
    goOn(W(), afresh, afreshPictures);

    // The old window is destroyed before the new one is made, so only one window exists during the
    // comparison.
    window.reset();
    TVivoRazuv start;
    start.show();
    goOn(start, fresh, freshPictures);
    EXPECT_EQ(afresh, fresh);
    EXPECT_TRUE(afreshPictures == freshPictures);
}

// The pace of the companion window holds while a session plays, Esc skips the rest.
TEST_F(SessionTest, PlaysAtThePaceUntilSkipped)
{
    const std::string lesson = Path("slow.txt");
    WriteText(lesson, "frames 1000\nclick 10 10\n");
    // At 20 frames per second, the 300 ms below allow about six frames; the limit of 10 leaves
    // some slack.
    W().Pace().SetFramesPerSecond(20);
    ASSERT_EQ(W().SessionMenu->OpenSessionFrom(lesson), "");
    Spin(300);
    EXPECT_LE(W().FrameCount(), 10);
    EXPECT_TRUE(W().Replaying());
    QTest::keyClick(window.get(), Qt::Key_Escape);
    ASSERT_TRUE(PlayToTheEnd());
    // After Esc, all 1000 frames have run, and the click at the end has added a second market.
    EXPECT_GE(W().FrameCount(), 1000);
    EXPECT_EQ(World().MarktList.size(), 2u);
}

} // namespace
} // namespace uitest
