// A lesson's captions and waits are the window's: a scripted run and a sweep pass over
// them, and print and write byte for byte what they would without them.
#include "child_process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every view, a picture of each and a series, with a dump and the cells between.
const std::string Plain = "click 150 120\n"
                          "series s.csv\n"
                          "frames 40\n"
                          "dump\n"
                          "check CB_Distanz 1\n"
                          "frames 1 png d%d.png\n"
                          "check CB_Lagerente 1\n"
                          "frames 1\n"
                          "png r.png\n"
                          "stats\n"
                          "cells\n";

// The same with a caption and a wait after every line, in the forms a lesson may use.
std::string AsLesson(const std::string& script)
{
    const std::vector<std::string> says = {"say Die Ringe bilden sich.", "say", "say  Grün – Weiß € \r",
                                           "say # frames 99", "say wait"};
    std::string lesson = "say Erst ein Markt\nwait\n";
    size_t i = 0;
    for (const std::string& line : Split(script, '\n'))
        lesson += line + "\n" + says[i++ % says.size()] + "\nwait\n";
    return lesson + "wait\n";
}

TEST(ScriptLesson, SayAndWaitChangeNothingOfARun)
{
    const TTempDir plainDir;
    const TTempDir lessonDir;
    const TChildResult plain = RunScriptText(plainDir, Plain);
    const TChildResult lesson = RunScriptText(lessonDir, AsLesson(Plain));
    ASSERT_EQ(plain.Status, 0) << plain.Err;
    EXPECT_EQ(lesson.Status, 0) << lesson.Err;
    EXPECT_EQ(lesson.Err, "");
    EXPECT_EQ(lesson.Out, plain.Out);
    for (const std::string file : {"s.csv", "d41.png", "r.png"})
        EXPECT_EQ(ReadFile(lessonDir / file), ReadFile(plainDir / file)) << file;
}

TEST(ScriptLesson, ASweepOfALessonGivesTheTableWithoutIt)
{
    const std::string sweepLines = "vary SB_TranspKost3 2 6\nseeds 3 4\nmeasure every 5\n";
    const std::string body = "click 150 120\nframes 10\n";
    const TTempDir dir;
    WriteFile(dir / "plain.txt", sweepLines + body);
    WriteFile(dir / "lesson.txt", sweepLines + AsLesson(body));
    const TChildResult plain = RunProgram({"--sweep", "plain.txt", "--jobs", "2"}, dir.Path());
    const TChildResult lesson = RunProgram({"--sweep", "lesson.txt", "--jobs", "2"}, dir.Path());
    ASSERT_EQ(plain.Status, 0) << plain.Err;
    EXPECT_EQ(lesson.Status, 0) << lesson.Err;
    EXPECT_EQ(lesson.Out, plain.Out);
}

} // namespace
