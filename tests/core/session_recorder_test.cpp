// What the recorder keeps of a sequence of actions, and its live file, which holds the
// same after every action.

#include "session_recorder.h"

#include "../script/child_process.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using TAction = std::function<void(TSessionRecorder&)>;

// Each builder returns a closure that captures its arguments by value, so a case list can hold the
// actions and run them later on a fresh recorder.
TAction Mouse(int32_t x, int32_t y)
{
    return [=](TSessionRecorder& r) { r.Mouse(x, y); };
}
TAction Click(int32_t x, int32_t y)
{
    return [=](TSessionRecorder& r) { r.Click(x, y); };
}
// Calls Frame n times; the recorder joins frames in a row into one line, so Frames(2) alone reads
// "frames 2".
TAction Frames(int n)
{
    return [=](TSessionRecorder& r) {
        for (int i = 0; i < n; ++i)
            r.Frame();
    };
}
const TAction PressRepel = [](TSessionRecorder& r) { r.Press("Button2"); };
const TAction Step = [](TSessionRecorder& r) { r.Step(); };

// A named list of actions and the text expected after the header that Text is given.
struct TRecordCase {
    const char* Name;
    std::vector<TAction> Actions;
    std::string Expected;
};

// Reads in binary so the recorder's line ends are compared byte for byte.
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
          [](TSessionRecorder& r) { r.Slider("SB_AnzGelb", -3); }, [](TSessionRecorder& r) { r.Landscape(4294967295u); }},
         "check CB_Distanz 1\ncheck CB_Distanz 0\nstep\nframes 1\nstep\npress B_delMarkt\nslider SB_AnzGelb -3\n"
         "landscape 4294967295\n"},
        {"clearing forgets all", {Mouse(1, 1), Frames(4), [](TSessionRecorder& r) { r.Clear(); }, Frames(2)}, "frames 2\n"},
    };
    // Each case starts from a new recorder, so no action leaks between cases; the first case keeps
    // only the last of three moves, "mouse -5 900".
    for (const TRecordCase& c : cases) {
        TSessionRecorder recorder;
        for (const TAction& action : c.Actions)
            action(recorder);
        EXPECT_EQ(recorder.Text("# head\n"), "# head\n" + c.Expected) << c.Name;
    }
}

// The live file only ever grows: an action goes to it once nothing can change it, a move
// therefore with whatever follows it, the frames before an action together with it, and
// what is still open when the session settles.
TEST(SessionRecorder, TheLiveFileGrowsByWholeActions)
{
    const TTempDir dir;
    const std::string path = (dir / "live.txt").string();
    TSessionRecorder recorder;
    recorder.Mouse(9, 9);
    recorder.Frame();
    recorder.Click(5, 5);
    recorder.Mouse(1, 1);
    // An empty message means the file was made; the moves and frames before this call are written
    // at once, but Mouse(1, 1) is still open and held back.
    ASSERT_EQ(recorder.RecordTo(path, "# live\n"), "");
    const std::string before = "# live\nmouse 9 9\nframes 1\nclick 5 5\n";
    EXPECT_EQ(ReadText(path), before) << "what was settled before, not the open move";
    // Added is exactly what the file must gain after that step; an empty Added means the action
    // may still be joined or replaced, so it stays out of the file.
    const struct {
        TAction Action;
        std::string Added;
    } steps[] = {
        {Mouse(100, 200), ""},
        {Frames(10), ""},
        {Mouse(300, 400), "mouse 100 200\nframes 10\n"},
        {Click(300, 400), "click 300 400\n"},
        {Frames(2), ""},
        {PressRepel, "frames 2\npress Button2\n"},
        {Mouse(7, 8), ""},
        {Mouse(6, 8), ""},
        {Step, "mouse 6 8\nstep\n"},
        {Frames(3), ""},
        {[](TSessionRecorder& r) { r.Settle(); }, "frames 3\n"},
        {[](TSessionRecorder& r) { r.Settle(); }, ""},
        {Mouse(2, 2), ""},
        {[](TSessionRecorder& r) { r.Settle(); }, "mouse 2 2\n"},
        {Click(2, 2), "click 2 2\n"},
    };
    std::string expected = before;
    // Reading after every step checks that the file never loses or rewrites text. Traced:
    // Mouse(100, 200) and Frames(10) add nothing, then Mouse(300, 400) settles both, and
    // Click(300, 400) replaces that open move.
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].Action(recorder);
        expected += steps[i].Added;
        EXPECT_EQ(ReadText(path), expected) << "after step " << i;
    }
    // After the last click nothing is open, so the text in memory equals the file.
    EXPECT_EQ(recorder.Text("# live\n"), expected) << "settled, the session is its file";
}

// When the session starts over, each live file is closed with the frames it had not yet,
// and the next session goes where the file's own rule says, or stays in the file where
// the ended session holds no action.
TEST(SessionRecorder, AFreshSessionGoesToTheNextFile)
{
    const TTempDir dir;
    const auto path = [&](const char* name) { return (dir / name).string(); };
    std::vector<std::string> asked;
    // The rule for a's next file: it notes each path it is asked about and names the next one by
    // appending ".next".
    const auto next = [&](const std::string& old) {
        asked.push_back(old);
        return old + ".next";
    };
    TSessionRecorder recorder;
    // Two live files at once, a with a rule and b without, both fed by the same recorder.
    ASSERT_EQ(recorder.RecordTo(path("a"), "# a\n", next), "");
    ASSERT_EQ(recorder.RecordTo(path("b"), "# b\n"), "");
    recorder.Click(1, 1);
    Frames(4)(recorder);
    // Clearing writes the open "frames 4" to both files before the session starts over, then moves
    // a's recording to the name its rule gives.
    recorder.Clear();
    EXPECT_EQ(ReadText(path("a")), "# a\nclick 1 1\nframes 4\n");
    EXPECT_EQ(ReadText(path("b")), "# b\nclick 1 1\nframes 4\n");
    EXPECT_EQ(asked, std::vector<std::string>{path("a")});
    EXPECT_TRUE(recorder.RecordsTo(path("a.next")));
    EXPECT_FALSE(recorder.RecordsTo(path("a")));
    EXPECT_FALSE(recorder.RecordsTo(path("b"))) << "a file without a rule ends with its session";

    // A session of frames only: the rule is not asked again and recording stays in a.next.
    Frames(2)(recorder);
    recorder.Clear();
    EXPECT_EQ(asked.size(), 1u) << "a session of frames alone has nothing to keep";
    EXPECT_TRUE(recorder.RecordsTo(path("a.next")));
    recorder.Press("ButtonPause");
    // The new file takes the header given with a, and only the action after the clear.
    EXPECT_EQ(ReadText(path("a.next")), "# a\npress ButtonPause\n");
}

TEST(SessionRecorder, ALiveFileThatCannotBeMadeIsSaid)
{
    TSessionRecorder recorder;
    // One path fails because its folder does not exist, the other because /dev/full refuses every
    // write; both return a message.
    EXPECT_NE(recorder.RecordTo("/nonexistent-folder/live.txt", "# live\n"), "");
    EXPECT_NE(recorder.RecordTo("/dev/full", "# live\n"), "");
    // Even with no live file, the recorder keeps the session in memory.
    recorder.Mouse(1, 2);
    EXPECT_EQ(recorder.Text(""), "mouse 1 2\n");
}

} // namespace
