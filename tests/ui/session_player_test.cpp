// A session played in the window as a user meets it: the user's Pause holds it where it
// stands and the next goes on from there, the session's own pause keeps a script's
// meaning, Esc plays the rest without showing each frame and tells its progress in the
// title, and the window takes the user's Pause, Esc and closing while any of it plays.

#include "ui_test_support.h"

#include "frame_pace.h"
#include "script_runner.h"
#include "session_menu.h"
#include "session_playback.h"
#include "state_dump.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace uitest {
namespace {

// The dump that a scripted run of `script` ends with, in a simulation of its own started
// as the program starts.
std::string ScriptedDump(const std::string& script)
{
    TSimulation scripted;
    std::istringstream in(script + "dump\n");
    std::ostringstream out;
    std::ostringstream err;
    const TPlayedFile lesson("lesson");
    EXPECT_EQ(PlayScript(scripted, "lesson", in, false, {lesson}, out, err), 0) << err.str();
    return out.str();
}

// Counts what `watched` receives of one kind of event, and keeps the window's titles.
class TEventLog final : public QObject {
public:
    TEventLog(QWidget* watched, QEvent::Type type) : watched_(watched), type_(type)
    {
        watched_->installEventFilter(this);
    }
    ~TEventLog() override { watched_->removeEventFilter(this); }

    int Count = 0;
    QStringList Titles;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (object == watched_ && event->type() == type_) {
            ++Count;
            if (type_ == QEvent::WindowTitleChange)
                Titles.push_back(watched_->windowTitle());
        }
        return false;
    }

private:
    QWidget* watched_;
    QEvent::Type type_;
};

class PlayerTest : public ShownWindowTest {
protected:
    // Opens `text` as the session file lesson.txt.
    void Open(const std::string& text) { OpenSession("lesson.txt", text); }

    // Until the session has played, two minutes at most; the window as it was then is
    // kept, for the window goes on running frames.
    bool PlayToTheEnd()
    {
        const QMetaObject::Connection ended = QObject::connect(window.get(), &TVivoRazuv::ReplayEnded, [this] {
            endFrames = W().FrameCount();
            endDump = DumpOf(W());
        });
        const bool played = uitest::PlayToTheEnd(W(), 120000);
        QObject::disconnect(ended);
        return played;
    }

    void Pause() { QTest::mouseClick(W().ButtonPause, Qt::LeftButton); }
    void Esc() { QTest::keyClick(window.get(), Qt::Key_Escape); }

    // The per cent that the title shows while a session plays.
    static int TitlePercent(const QString& title)
    {
        static const QRegularExpression percent(QStringLiteral(" – (\\d+) % – "));
        const QRegularExpressionMatch match = percent.match(title);
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    }

    int64_t endFrames = -1;
    std::string endDump;
};

// The user pauses a lesson that plays at its pace, goes on, pauses again and skips the
// rest: no frame of it is lost, and the saved session holds the pauses.
TEST_F(PlayerTest, TheUsersPauseHoldsThePlaybackWhereItStands)
{
    const std::string lesson = "click 150 120\nframes 400\nslider SB_TranspKost 300\nframes 200\n";
    W().Pace().SetFramesPerSecond(50);
    Open(lesson);
    ASSERT_TRUE(Spin(5000, [this] { return W().FrameCount() >= 3; }));
    Pause();
    const int64_t held = W().FrameCount();
    const QImage picture = W().ImagePaint->Picture().copy();
    Spin(400);
    EXPECT_TRUE(W().Replaying());
    EXPECT_EQ(W().FrameCount(), held) << "a frame ran while the user paused";
    EXPECT_TRUE(W().ImagePaint->Picture() == picture);
    // Played: the click and the frames, of a click, a slider and 600 frames.
    EXPECT_EQ(TitlePercent(W().windowTitle()), int((1 + held) * 100 / 602)) << W().windowTitle().toStdString();
    EXPECT_TRUE(W().windowTitle().endsWith(QStringLiteral(" – angehalten, Esc: zum Ende")))
        << W().windowTitle().toStdString();

    Pause();
    EXPECT_TRUE(Spin(5000, [&] { return W().FrameCount() >= held + 3; })) << "the second Pause did not go on";
    EXPECT_TRUE(W().windowTitle().endsWith(QStringLiteral(" – Esc: zum Ende"))) << W().windowTitle().toStdString();
    Pause();
    Spin(50);
    const int64_t second = W().FrameCount();
    ASSERT_LT(second, 400) << "the lesson's first frames are done: its slider has moved";

    // Esc while the user holds it: the rest plays with its frames.
    Esc();
    ASSERT_TRUE(PlayToTheEnd());
    EXPECT_EQ(endFrames, 600);
    EXPECT_FALSE(World().Paused);
    EXPECT_EQ(Hex(W().Simulation().Controls().Background()), Hex(0x000000));
    EXPECT_EQ(World().MarktList.size(), 2u);
    EXPECT_EQ(W().windowTitle(), QStringLiteral("VivoRazuv"));
    const std::string session = W().Session().Text("");
    const std::string expectedSession = "frames " + std::to_string(held) +
                                        "\npress ButtonPause\npress ButtonPause\nframes " +
                                        std::to_string(second - held) + "\npress ButtonPause\npress ButtonPause\n";
    EXPECT_NE(session.find(expectedSession), std::string::npos) << session;
    window.reset();
    EXPECT_EQ(endDump, ScriptedDump(lesson));
}

// Idle calls while the session itself pauses run nothing, at once: the session goes on.
TEST_F(PlayerTest, APauseTheSessionMakesKeepsItsMeaning)
{
    const std::string lesson = "frames 5\npress ButtonPause\nframes 100000\nclick 300 200\nframes 7\n"
                               "press ButtonPause\nframes 5\n";
    Open(lesson);
    ASSERT_TRUE(PlayToTheEnd());
    EXPECT_EQ(endFrames, 10);
    EXPECT_EQ(World().MarktList.size(), 2u);
    EXPECT_FALSE(World().Paused);
    window.reset();
    EXPECT_EQ(endDump, ScriptedDump(lesson));
}

// Esc: none of the frames is shown until the last; the title counts up meanwhile.
TEST_F(PlayerTest, EscPlaysTheRestUnshownAndShowsItsEnd)
{
    W().Pace().SetFramesPerSecond(1);
    Open("slider SB_TranspKost 300\nframes 3000\n");
    const TEventLog paints(W().ImagePaint, QEvent::Paint);
    const TEventLog titles(window.get(), QEvent::WindowTitleChange);
    int paintsWhilePlaying = -1;
    QObject::connect(window.get(), &TVivoRazuv::ReplayEnded, window.get(), [&] { paintsWhilePlaying = paints.Count; });
    Esc();
    ASSERT_TRUE(PlayToTheEnd());
    // The one that the start's market asked for, at most.
    EXPECT_GE(paintsWhilePlaying, 0);
    EXPECT_LE(paintsWhilePlaying, 1);
    EXPECT_EQ(endFrames, 3000);
    ASSERT_FALSE(titles.Titles.isEmpty());
    EXPECT_EQ(titles.Titles.back(), QStringLiteral("VivoRazuv"));
    std::vector<int> percents;
    for (qsizetype i = 0; i + 1 < titles.Titles.size(); ++i) {
        const QString& title = titles.Titles[i];
        EXPECT_TRUE(title.startsWith(QStringLiteral("VivoRazuv – Wiedergabe: lesson.txt – ")) &&
                    title.endsWith(QStringLiteral(" % – läuft zum Ende")))
            << title.toStdString();
        percents.push_back(TitlePercent(title));
    }
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_GT(percents.size(), 2u) << "the title showed no progress";

    Spin(100);
    EXPECT_GT(paints.Count, paintsWhilePlaying) << "the end was not shown";
}

// A run of commands with no frame between takes its time; the user's Pause acts within it.
TEST_F(PlayerTest, ThePauseActsWithinALongRunOfCommands)
{
    std::string lesson;
    for (int i = 0; i < 1000; ++i)
        lesson += "slider SB_AnzGelb " + std::to_string(10 + i % 80) + "\n";
    lesson += "slider SB_AnzGelb 95\nframes 5\n";
    Open(lesson);
    QTimer::singleShot(30, window.get(), [this] { Pause(); });
    ASSERT_TRUE(Spin(60000, [this] { return World().Paused; }));
    EXPECT_TRUE(W().Replaying());
    EXPECT_EQ(W().FrameCount(), 0);
    EXPECT_NE(Slider(QStringLiteral("SB_AnzGelb"))->Position(), 95) << "all lines played at once";

    Pause();
    ASSERT_TRUE(PlayToTheEnd());
    EXPECT_EQ(endFrames, 5);
    window.reset();
    EXPECT_EQ(endDump, ScriptedDump(lesson));
}

// The longest command there is: Pause holds it and goes on with it, Esc plays it without
// taking the window, twice as harmless as once, and closing the window ends it.
TEST_F(PlayerTest, EndlessFramesHoldGoOnAndEndWithTheWindow)
{
    Open("frames 2147483647\nclick 10 10\n");
    ASSERT_TRUE(Spin(5000, [this] { return W().FrameCount() >= 3; }));
    Pause();
    const int64_t held = W().FrameCount();
    Spin(200);
    EXPECT_TRUE(W().Replaying());
    EXPECT_EQ(W().FrameCount(), held);
    EXPECT_EQ(World().MarktList.size(), 1u) << "the command after the frames has played";
    Pause();
    EXPECT_TRUE(Spin(5000, [&] { return W().FrameCount() >= held + 3; }));

    Esc();
    Esc();
    QTimer::singleShot(100, window.get(), [this] { Pause(); });
    ASSERT_TRUE(Spin(60000, [this] { return World().Paused; }));
    const int64_t skipped = W().FrameCount();
    Spin(100);
    EXPECT_EQ(W().FrameCount(), skipped);
    EXPECT_EQ(World().MarktList.size(), 1u);
    EXPECT_TRUE(W().windowTitle().endsWith(QStringLiteral(" – angehalten, Esc: zum Ende")))
        << W().windowTitle().toStdString();

    Pause();
    EXPECT_TRUE(Spin(5000, [&] { return W().FrameCount() > skipped; }));
    EXPECT_TRUE(W().windowTitle().endsWith(QStringLiteral(" – läuft zum Ende"))) << W().windowTitle().toStdString();
    QTimer::singleShot(50, window.get(), [this] { window->close(); });
    EXPECT_TRUE(Spin(60000, [this] { return !W().Replaying(); }));
}

} // namespace
} // namespace uitest
