// The JSON the page parses: written by hand here, read back by a real parser.
#include "json_writer.h"
#include "texts_json.h"
#include "view_json.h"
#include "web_simulation.h"

#include "control_names.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

struct TJsonCase {
    const char* Name;
    std::function<void(TJsonWriter&)> Write;
    const char* Expected;
};

// Each case gets its own writer, so commas and nesting have to come from the writer's own state
// and not from anything left over by an earlier case.
TEST(JsonWriter, WritesNestingCommasAndEscapes)
{
    // Infinity has no JSON form, so 1e300 * 1e300 must come out as null. The whole real
    // 4294967296.0 must be written as plain digits with no exponent. -9007199254740993 lies beyond
    // what a double holds exactly, so Integer must write it from the int64 itself.
    const TJsonCase cases[] = {
        {"empty object", [](TJsonWriter& j) { j.BeginObject().EndObject(); }, "{}"},
        {"members",
         [](TJsonWriter& j) { j.BeginObject().Member("a", 1).Member("b", true).Member("c", "x").EndObject(); },
         R"({"a":1,"b":true,"c":"x"})"},
        {"nested",
         [](TJsonWriter& j) {
             // Traced: the inner array closes after 1,2, then the object and the null each get a
             // comma before them, giving [[1,2],{},null].
             j.BeginArray().BeginArray().Integer(1).Integer(2).EndArray().BeginObject().EndObject().Null().EndArray();
         },
         "[[1,2],{},null]"},
        {"escapes", [](TJsonWriter& j) { j.String("a\"b\\c\nd\te\x01" "f"); }, R"("a\"b\\c\nd\te\u0001f")"},
        {"UTF-8 as it is", [](TJsonWriter& j) { j.String("Märkte – Grün"); }, "\"Märkte – Grün\""},
        {"reals", [](TJsonWriter& j) { j.BeginArray().Real(0.5).Real(-3.0).Real(1e300 * 1e300).EndArray(); },
         "[0.5,-3,null]"},
        {"a whole real keeps its digits", [](TJsonWriter& j) { j.Real(4294967296.0); }, "4294967296"},
        {"int64", [](TJsonWriter& j) { j.Integer(-9007199254740993); }, "-9007199254740993"},
    };
    for (const TJsonCase& c : cases) {
        TJsonWriter json;
        c.Write(json);
        // The case's Name goes with a failure so the wrong row of the table can be found.
        EXPECT_EQ(json.Text(), c.Expected) << c.Name;
    }
}

// Debian's Python reads the text as the browser's JSON.parse would, or fails.
bool ParsesAsJson(const std::string& text)
{
    // The file has a fixed name and is removed after the check, whatever the result.
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "vivo-web-json-test.json";
    // Binary mode writes the text's bytes unchanged, with no newline translation that could alter
    // what the parser sees.
    std::ofstream(file, std::ios::binary) << text;
    // json.load raises on bad input and the interpreter then exits non-zero. Reading as UTF-8 lets
    // non-ASCII strings pass as they are.
    const std::string command = "/usr/bin/python3 -c 'import json,sys; json.load(open(sys.argv[1], encoding=\"utf-8\"))' " +
                                file.string();
    // A missing interpreter also gives a non-zero status, so the check fails rather than passes.
    const int status = std::system(command.c_str());
    std::filesystem::remove(file);
    return status == 0;
}

TEST(JsonOfTheViews, EveryTextParsesInEveryView)
{
    // A market placed by the click and 20 watched frames give the figures, the course and the rent
    // diagram some content to write.
    TWebSimulation simulation(0);
    simulation.WatchStatistics(true);
    simulation.Mouse(200, 150);
    simulation.Click();
    simulation.Frames(20);
    // The help text holds quotes and a newline, which the writer must escape.
    EXPECT_TRUE(ParsesAsJson(TextsJson("<html><p class=\"x\">Hilfe\n</p></html>")));
    EXPECT_TRUE(ParsesAsJson(simulation.FiguresJson()));
    EXPECT_TRUE(ParsesAsJson(simulation.CourseJson()));
    EXPECT_TRUE(ParsesAsJson(simulation.RentDiagramJson()));
    // The land-use view and both grey ones have legends of their own.
    for (const std::string_view box : {"", "CB_Distanz", "CB_Lagerente"}) {
        // The empty name checks nothing and gives the land-use legend. Later passes check
        // CB_Distanz, then CB_Lagerente, with CB_Distanz still checked.
        if (!box.empty())
            simulation.Check(box, true);
        EXPECT_TRUE(ParsesAsJson(simulation.LegendJson())) << box;
    }
}

TEST(JsonOfTheViews, TheCourseKeepsTheWatchedFramesAndStartsAfreshWithANewLandscape)
{
    TWebSimulation simulation(0);
    simulation.Frames(2);
    simulation.WatchStatistics(true);
    simulation.Frames(3);
    // Frames 1 and 2 ran before watching began, so only 3, 4 and 5 are kept.
    EXPECT_NE(simulation.CourseJson().find(R"("frames":[3,4,5])"), std::string::npos) << simulation.CourseJson();
    simulation.Landscape(7);
    EXPECT_NE(simulation.CourseJson().find(R"("frames":[])"), std::string::npos) << simulation.CourseJson();
    simulation.WatchStatistics(false);
    // With watching off, a frame adds nothing to the course.
    simulation.Frames(1);
    EXPECT_NE(simulation.CourseJson().find(R"("frames":[])"), std::string::npos) << simulation.CourseJson();
}

} // namespace
