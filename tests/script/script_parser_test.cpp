#include "script_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TBadLine {
    std::string Line;
    std::string Fragment; // part of the message
};

TEST(ScriptParser, RejectsBadLinesWithAMessageThatNamesTheFault)
{
    const std::vector<TBadLine> cases = {
        // unknown words; names are case-sensitive
        {"frobnicate", "unknown command 'frobnicate'"},
        {"Dump", "unknown command 'Dump'"},
        {"frames10", "unknown command 'frames10'"},
        {"slider SB_Foo 1", "unknown slider 'SB_Foo'"},
        {"slider sb_anzgelb 1", "unknown slider 'sb_anzgelb'"},
        {"slider CB_Distanz 1", "unknown slider 'CB_Distanz'"},
        {"slider Lbl_TRad 1", "unknown slider 'Lbl_TRad'"},
        {"check CB_Foo 1", "unknown check box 'CB_Foo'"},
        {"check SB_TRad 1", "unknown check box 'SB_TRad'"},
        {"press Pause", "unknown button 'Pause'"},
        {"press CB_moveMarkt", "unknown button 'CB_moveMarkt'"},
        {"press ImagePaint", "unknown button 'ImagePaint'"},
        // wrong number of words, too few and too many
        {"frames", "frames N"},
        {"frames 1 2", "frames N"},
        {"mouse 1", "mouse X Y"},
        {"mouse 1 2 3", "mouse X Y"},
        {"click", "click X Y"},
        {"click 1 2 3", "click X Y"},
        {"slider SB_TRad", "slider NAME V"},
        {"slider SB_TRad 1 2", "slider NAME V"},
        {"check CB_Distanz", "check NAME"},
        {"check CB_Distanz 1 1", "check NAME"},
        {"press", "press NAME"},
        {"press ButtonPause Button2", "press NAME"},
        {"dump 1", "dump"},
        {"cells all", "cells"},
        {"png", "png FILE"},
        {"png a.png b.png", "png FILE [SCALE]"},
        {"png a.png 1 2", "png FILE [SCALE]"},
        {"png a.png 0", "SCALE of 1 to 4, not '0'"},
        {"png a.png 5", "SCALE of 1 to 4, not '5'"},
        {"png a.png -2", "SCALE of 1 to 4, not '-2'"},
        // a picture's format follows its suffix, and an unknown one is no PNG
        {"png slide.gif", "unknown picture suffix '.gif'"},
        {"png slide.png.txt", "unknown picture suffix '.txt'"},
        {"png dir.v2/slide.tiff 2", "unknown picture suffix '.tiff'"},
        {"frames 3 png", "frames N [png PATTERN]"},
        {"frames 3 jpg f%d.png", "frames N [png PATTERN]"},
        {"frames 3 png f%d.png x", "frames N [png PATTERN]"},
        // one frame number in a pattern, nothing else with a '%'
        {"frames 3 png frame.png", "holds no frame number"},
        {"frames 3 png f%s.png", "holds a '%' that is not '%d' or '%0Nd'"},
        {"frames 3 png f%5d.png", "holds a '%' that is not '%d' or '%0Nd'"},
        {"frames 3 png f%%d.png", "holds a '%' that is not '%d' or '%0Nd'"},
        {"frames 3 png f%010d.png", "holds a '%' that is not '%d' or '%0Nd'"},
        {"frames 3 png f%d-%d.png", "holds more than one frame number"},
        {"frames 3 png f%d.gif", "unknown picture suffix '.gif'"},
        {"dump # no comments after a command", "dump"},
        // a word where a number belongs
        {"frames 12a", "'12a' is not a number"},
        {"frames +5", "'+5' is not a number"},
        {"frames -", "'-' is not a number"},
        {"frames 0x10", "'0x10' is not a number"},
        {"frames 1e3", "'1e3' is not a number"},
        {"frames 1.0", "'1.0' is not a number"},
        {"frames --1", "'--1' is not a number"},
        {"frames 5-", "'5-' is not a number"},
        {"mouse x 1", "'x' is not a number"},
        {"mouse 1 y", "'y' is not a number"},
        {"click 1,2 3", "'1,2' is not a number"},
        {"slider SB_TRad ten", "'ten' is not a number"},
        {"slider SB_TRad \xE2\x88\x92" "5", "is not a number"}, // U+2212 minus sign
        // outside 32 bits
        {"slider SB_TRad 2147483648", "'2147483648' is out of the 32-bit range"},
        {"slider SB_TRad -2147483649", "'-2147483649' is out of the 32-bit range"},
        {"mouse 99999999999999999999 0", "'99999999999999999999' is out of the 32-bit range"},
        {"mouse 0 -4294967296", "'-4294967296' is out of the 32-bit range"},
        {"frames 4294967297", "'4294967297' is out of the 32-bit range"},
        // frames count
        {"frames -1", "frames takes a count of 0 or more"},
        {"frames -2147483648", "frames takes a count of 0 or more"},
        // click outside the image 0..768 × 0..449
        {"click 769 0", "lies outside the image"},
        {"click 0 450", "lies outside the image"},
        {"click -1 0", "lies outside the image"},
        {"click 0 -1", "lies outside the image"},
        {"click 2147483647 -2147483648", "lies outside the image"},
        // check takes exactly 0 or 1
        {"check CB_Distanz 2", "check takes 0 or 1"},
        {"check CB_Distanz -1", "check takes 0 or 1"},
        {"check CB_Distanz yes", "check takes 0 or 1"},
        // a seed is unsigned and 32 bits wide
        {"seed", "seed N"},
        {"seed 1 2", "seed N"},
        {"seed -1", "'-1' is not an unsigned number"},
        {"seed -0", "'-0' is not an unsigned number"},
        {"seed +1", "'+1' is not an unsigned number"},
        {"seed 0x10", "'0x10' is not an unsigned number"},
        {"seed 4294967296", "'4294967296' is out of the unsigned 32-bit range"},
        {"seed 99999999999999999999", "is out of the unsigned 32-bit range"},
    };
    for (const TBadLine& c : cases) {
        SCOPED_TRACE("line: " + c.Line);
        const TParsedLine parsed = ParseScriptLine(c.Line);
        EXPECT_FALSE(parsed.Command.has_value());
        EXPECT_NE(parsed.Error.find(c.Fragment), std::string::npos) << "message: " << parsed.Error;
    }
}

TEST(ScriptParser, UnknownSliderMessageIsTheDocumentedOne)
{
    // The runner prefixes "vivorazuv: FILE:LINE: ".
    EXPECT_EQ(ParseScriptLine("slider SB_Foo 12").Error, "unknown slider 'SB_Foo'");
}

TEST(ScriptParser, IgnoresBlankAndCommentLines)
{
    for (const std::string line : {"", " ", "\t", "\r", " \t \r", "#", "# frames -1", "   # click 9999 9999",
                                   "\t#dump", "#\r", "##"}) {
        SCOPED_TRACE("line: '" + line + "'");
        const TParsedLine parsed = ParseScriptLine(line);
        EXPECT_FALSE(parsed.Command.has_value());
        EXPECT_EQ(parsed.Error, "");
    }
}

struct TGoodLine {
    std::string Line;
    std::string Word;
    std::string Name;
    int32_t A;
    int32_t B;
};

TEST(ScriptParser, AcceptsGoodLines)
{
    const std::vector<TGoodLine> cases = {
        {"frames 0", "frames", "", 0, 0},
        {"frames 200", "frames", "", 200, 0},
        {"frames 2147483647", "frames", "", 2147483647, 0},
        {"frames 007", "frames", "", 7, 0},
        {"frames -0", "frames", "", 0, 0},
        // blanks of every kind around and between words; a CRLF line end
        {"  frames\t\t3  ", "frames", "", 3, 0},
        {"frames 3\r", "frames", "", 3, 0},
        {"\tdump\r", "dump", "", 0, 0},
        {"cells", "cells", "", 0, 0},
        {"mouse 10 20", "mouse", "", 10, 20},
        // the mouse may lie anywhere
        {"mouse -5 -7", "mouse", "", -5, -7},
        {"mouse -2147483648 2147483647", "mouse", "", -2147483648, 2147483647},
        {"mouse 769 450", "mouse", "", 769, 450},
        {"click 0 0", "click", "", 0, 0},
        {"click 768 449", "click", "", 768, 449},
        {"click\t150 120\r", "click", "", 150, 120},
        {"slider SB_TRad -2147483648", "slider", "SB_TRad", -2147483648, 0},
        {"slider SB_AnbauErtr 2147483647", "slider", "SB_AnbauErtr", 2147483647, 0},
        {"slider ScrollBar1 -1", "slider", "ScrollBar1", -1, 0},
        {"check CB_moveMarkt 1", "check", "CB_moveMarkt", 1, 0},
        {"check CB_Distanz 0", "check", "CB_Distanz", 0, 0},
        {"check CB_Lagerente 1\r", "check", "CB_Lagerente", 1, 0},
        {"press ButtonPause", "press", "ButtonPause", 0, 0},
        {"press B_delMarkt", "press", "B_delMarkt", 0, 0},
        {"press Button2", "press", "Button2", 0, 0},
        // the scale as A, 1 when none is given
        {"png out.png", "png", "out.png", 1, 0},
        {"png /tmp/dir/rent-view.png\r", "png", "/tmp/dir/rent-view.png", 1, 0},
        {"png slide.PNG 4", "png", "slide.PNG", 4, 0},
        {"png photo.jpg 2", "png", "photo.jpg", 2, 0},
        {"png photo.jpeg", "png", "photo.jpeg", 1, 0},
        {"png old.bmp 1", "png", "old.bmp", 1, 0},
        {"png /dev/stdout", "png", "/dev/stdout", 1, 0},
        {"png .hidden", "png", ".hidden", 1, 0},
        // with a picture after every frame, named by the frame's number
        {"frames 5 png f-%d.png", "frames", "f-%d.png", 5, 0},
        {"frames 0 png out/%05d.jpg", "frames", "out/%05d.jpg", 0, 0},
        {"frames 9 png %01d", "frames", "%01d", 9, 0},
    };
    for (const TGoodLine& c : cases) {
        SCOPED_TRACE("line: " + c.Line);
        const TParsedLine parsed = ParseScriptLine(c.Line);
        EXPECT_EQ(parsed.Error, "");
        ASSERT_TRUE(parsed.Command.has_value());
        EXPECT_EQ(parsed.Command->Word(), c.Word);
        EXPECT_EQ(parsed.Command->Name, c.Name);
        EXPECT_EQ(parsed.Command->A, c.A);
        EXPECT_EQ(parsed.Command->B, c.B);
    }
}

TEST(ScriptParser, ReadsASeedOverTheWholeUnsignedRange)
{
    const std::vector<std::pair<std::string, uint32_t>> cases = {
        {"seed 0", 0u}, {"seed 1", 1u}, {"seed 2147483648", 2147483648u},
        {"seed 4294967295", 4294967295u}, {"seed 000042\r", 42u},
    };
    for (const auto& [line, seed] : cases) {
        SCOPED_TRACE("line: " + line);
        const TParsedLine parsed = ParseScriptLine(line);
        ASSERT_TRUE(parsed.Command.has_value()) << parsed.Error;
        EXPECT_EQ(parsed.Command->Word(), "seed");
        EXPECT_EQ(parsed.Command->Seed, seed);
    }
}

TEST(ScriptParser, KnowsEverySliderOfTheLayout)
{
    for (const std::string name :
         {"SB_AnbauErtr", "SB_ErzeugKost", "SB_MarktPr", "SB_TranspKost", "SB_AnbauErtr2", "SB_ErzeugKost2",
          "SB_MarktPr2", "SB_TranspKost2", "SB_AnbauErtr3", "SB_ErzeugKost3", "SB_MarktPr3", "SB_TranspKost3",
          "SB_TRad", "SB_AnzGelb", "SB_AnzGruen", "SB_AnzWeiss", "ScrollBar1"}) {
        const TParsedLine parsed = ParseScriptLine("slider " + name + " 5");
        ASSERT_TRUE(parsed.Command.has_value()) << name << ": " << parsed.Error;
        EXPECT_EQ(parsed.Command->Name, name);
        EXPECT_EQ(parsed.Command->A, 5);
    }
}

} // namespace

namespace {

// A session opened in the window leaves out what writes, and plays the rest.
TEST(ScriptParser, TellsTheCommandsThatWrite)
{
    const struct {
        const char* Line;
        bool Writes;
    } cases[] = {
        {"dump", true},           {"cells", true},          {"png a.png", true},     {"png a.jpg 3", true},
        {"stats", true},          {"series s.csv", true},   {"series off", true},    {"frames 3 png f%d.png", true},
        {"frames 3", false},      {"mouse 1 2", false},     {"click 1 2", false},    {"slider SB_TRad 3", false},
        {"check CB_Distanz 1", false}, {"press Button2", false}, {"step", false},
    };
    for (const auto& c : cases) {
        const TParsedLine parsed = ParseScriptLine(c.Line);
        ASSERT_TRUE(parsed.Command.has_value()) << c.Line << ": " << parsed.Error;
        EXPECT_EQ(parsed.Command->Writes, c.Writes) << c.Line;
    }
}

} // namespace
