// What the recorder keeps of a sequence of actions, and its live file, which holds the
// same after every action.

#include "session_recorder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using TAction = std::function<void(TSessionRecorder&)>;

// Each helper wraps one recorder call in a TAction, so a case can list its actions as data. The
// coordinates are captured by value because the lambda is called after the helper has returned.
TAction Mouse(int32_t x, int32_t y)
{
    return [=](TSessionRecorder& r) { r.Mouse(x, y); };
}
TAction Click(int32_t x, int32_t y)
{
    return [=](TSessionRecorder& r) { r.Click(x, y); };
}
// Calls Frame n times; an n of zero or less calls nothing. The recorder folds each run of frames
// into one "frames n" line, as the cases below expect.
TAction Frames(int n)
{
    return [=](TSessionRecorder& r) {
        for (int i = 0; i < n; ++i)
            r.Frame();
    };
}
// Records a press of Button2. Like any action other than a move, it closes the span in which a
// later move replaces an earlier one.
const TAction PressRepel = [](TSessionRecorder& r) { r.Press("Button2"); };
const TAction Step = [](TSessionRecorder& r) { r.Step(); };

// One scenario: its actions are applied in order to a fresh recorder, and Expected is the text
// that must follow the header.
struct TRecordCase {
    const char* Name;
    std::vector<TAction> Actions;
    std::string Expected;
};

// Reads the file in binary mode, so line ends are compared exactly as written. A file that cannot
// be opened yields an empty string.
std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(SessionRecorder, KeepsWhatAReplayNeeds)
{
    const TRecordCase cases[] = {
        {"moves with no frame between: the last", {Mouse(1, 2), Mouse(3, 4), Mouse(-5, 900)}, "mouse -5 900\n"},
        {"moves with frames between: each", {Mouse(1, 2), Frames(2), Mouse(3, 4)}, "mouse 1 2\nframes 2\nmouse 3 4\n"},
        {"a click takes the place of the move before it", {Mouse(5, 6), Click(5, 6)}, "click 5 6\n"},
        {"not across a frame", {Mouse(5, 6), Frames(1), Click(5, 6)}, "mouse 5 6\nframes 1\nclick 5 6\n"},
        {"nor across another action",
         {Mouse(1, 1), PressRepel, Mouse(2, 2), Mouse(3, 3)},
         "mouse 1 1\npress Button2\nmouse 3 3\n"},
        {"the frames since the last action count",
         {[](TSessionRecorder& r) { r.Slider("SB_TRad", 7); }, Frames(3)},
         "slider SB_TRad 7\nframes 3\n"},
        {"every other action as its command",
         {[](TSessionRecorder& r) { r.Check("CB_Distanz", true); }, [](TSessionRecorder& r) { r.Check("CB_Distanz", false); },
          Step, Frames(1), Step, [](TSessionRecorder& r) { r.Press("B_delMarkt"); },
          [](TSessionRecorder& r) { r.Slider("SB_AnzGelb", -3); }},
         "check CB_Distanz 1\ncheck CB_Distanz 0\nstep\nframes 1\nstep\npress B_delMarkt\nslider SB_AnzGelb -3\n"},
        {"clearing forgets all", {Mouse(1, 1), Frames(4), [](TSessionRecorder& r) { r.Clear(); }, Frames(2)}, "frames 2\n"},
    };
    for (const TRecordCase& c : cases) {
        // A new recorder for each case, so no case inherits moves or frames from the one before.
        TSessionRecorder recorder;
        for (const TAction& action : c.Actions)
            action(recorder);
        // Text puts the given header first; each case compares only what follows it.
        EXPECT_EQ(recorder.Text("# head\n"), "# head\n" + c.Expected) << c.Name;
    }
}

// After every action the live file holds the header and the session, replaced moves and
// all; the frames since the last action are not in it yet.
TEST(SessionRecorder, TheLiveFileFollowsEveryAction)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("live.txt")).toStdString();
    TSessionRecorder recorder;
    // The recorder already holds a move when RecordTo starts, so the live file must receive it at
    // once, after the header. An empty return means the file was made.
    recorder.Mouse(9, 9);
    ASSERT_EQ(recorder.RecordTo(path, "# live\n"), "");
    EXPECT_EQ(ReadText(path), "# live\nmouse 9 9\n");
    const std::vector<TAction> actions = {Mouse(100, 200), Mouse(1, 2), Frames(10), Mouse(300, 400), Click(300, 400),
                                          Frames(2), PressRepel, Mouse(7, 8), [](TSessionRecorder& r) { r.Clear(); },
                                          Mouse(1, 1), Frames(5)};
    // The file lags the recorder only by a last line of frames. Example: after Frames(10) the text
    // is "# live\nmouse 1 2\nframes 10\n", because Mouse(1, 2) replaced both the earlier mouse 9 9
    // and Mouse(100, 200), with no frame between them. The file then holds "# live\nmouse 1 2\n".
    for (size_t i = 0; i < actions.size(); ++i) {
        actions[i](recorder);
        std::string expected = recorder.Text("# live\n");
        // The trailing "frames" line is cut only when it is the last line, that is, when its
        // newline is the text's final character.
        if (const size_t frames = expected.rfind("frames "); frames != std::string::npos && expected.find('\n', frames) + 1 == expected.size())
            expected.resize(frames);
        EXPECT_EQ(ReadText(path), expected) << "after action " << i;
    }
}

TEST(SessionRecorder, ALiveFileThatCannotBeMadeIsSaid)
{
    TSessionRecorder recorder;
    // A folder that does not exist and the /dev/full device, which fails every write: each must
    // give back a non-empty message.
    EXPECT_NE(recorder.RecordTo("/nonexistent-folder/live.txt", "# live\n"), "");
    EXPECT_NE(recorder.RecordTo("/dev/full", "# live\n"), "");
    // A failed live file does not stop recording in memory.
    recorder.Mouse(1, 2);
    EXPECT_EQ(recorder.Text(""), "mouse 1 2\n");
}

} // namespace
