/*
 * Checks ParseScriptLine one line at a time. Bad lines must give no command and an error
 * containing an expected fragment, while blank and comment lines give neither a command nor an
 * error. Good lines must give exactly the expected command variant. Further tests cover the full
 * unsigned seed range, the verbatim caption of say, the index of every slider name, and which
 * commands Writes and Measures report. Comparisons use the variant's index() and operator==, so
 * both a wrong command kind and wrong field values are caught.
 */
#include "script_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace {

// Matching a fragment lets each case check just the part of the message that names the fault.
struct TBadLine {
    std::string Line;
    std::string Fragment; // part of the message
};

// The cases show the rules the parser keeps: names are matched case-sensitively and only within
// their own list, so a check box name is no slider; a number is only an optional '-' and decimal
// digits; a picture's suffix decides its format; and a '#' after a command is no comment.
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
        // wait takes nothing; say is a word of its own
        {"wait 3", "expected 'wait'"},
        {"wait\tlonger", "expected 'wait'"},
        {"saying hallo", "unknown command 'saying'"},
        {"Say hallo", "unknown command 'Say'"},
        // so is a landscape's
        {"landscape", "landscape SEED"},
        {"landscape 1 2", "landscape SEED"},
        {"landscape -1", "'-1' is not an unsigned number"},
        {"landscape 4294967296", "'4294967296' is out of the unsigned 32-bit range"},
    };
    // SCOPED_TRACE adds the line to every failure inside the loop, so a failing case is named and
    // the others still run.
    for (const TBadLine& c : cases) {
        SCOPED_TRACE("line: " + c.Line);
        const TParsedLine parsed = ParseScriptLine(c.Line);
        // A rejected line must not also yield a command; both halves of TParsedLine are checked.
        EXPECT_FALSE(parsed.Command.has_value());
        // The whole message is printed on failure to show what came instead of the fragment.
        EXPECT_NE(parsed.Error.find(c.Fragment), std::string::npos) << "message: " << parsed.Error;
    }
}

// Exact equality, unlike the fragment matches above, pins the full text that follows the runner's
// prefix.
TEST(ScriptParser, UnknownSliderMessageIsTheDocumentedOne)
{
    // The runner prefixes "vivorazuv: FILE:LINE: ".
    EXPECT_EQ(ParseScriptLine("slider SB_Foo 12").Error, "unknown slider 'SB_Foo'");
}

TEST(ScriptParser, IgnoresBlankAndCommentLines)
{
    // A '#' counts as a comment only when nothing but blanks precedes it, so "# frames -1" is
    // skipped even though the command would be invalid. Blanks include tab and CR.
    for (const std::string line : {"", " ", "\t", "\r", " \t \r", "#", "# frames -1", "   # click 9999 9999",
                                   "\t#dump", "#\r", "##"}) {
        SCOPED_TRACE("line: '" + line + "'");
        const TParsedLine parsed = ParseScriptLine(line);
        EXPECT_FALSE(parsed.Command.has_value());
        // No error either: such a line is skipped, neither accepted nor rejected.
        EXPECT_EQ(parsed.Error, "");
    }
}

// A line and the exact command it must parse to.
struct TGoodLine {
    std::string Line;
    TScriptCommand Command;
};

// Controls are named by their index in the lists of the layout: the sliders in the order of
// the dump (SB_AnbauErtr 0, SB_TRad 12, ScrollBar1 16), the check boxes CB_moveMarkt,
// CB_Distanz, CB_Lagerente, the buttons ButtonPause, B_delMarkt, Button2.
TEST(ScriptParser, AcceptsGoodLines)
{
    // The cases show that leading zeros and "-0" are accepted, that a mouse position is
    // unrestricted while a click must lie within 0..768 × 0..449, and that png defaults its scale
    // to 1. They also show that .PNG, .jpg, .jpeg and .bmp pass the suffix check, as do
    // /dev/stdout and .hidden.
    const std::vector<TGoodLine> cases = {
        {"frames 0", TFramesCommand{0, {}}},
        {"frames 200", TFramesCommand{200, {}}},
        {"frames 2147483647", TFramesCommand{2147483647, {}}},
        {"frames 007", TFramesCommand{7, {}}},
        {"frames -0", TFramesCommand{0, {}}},
        // blanks of every kind around and between words; a CRLF line end
        {"  frames\t\t3  ", TFramesCommand{3, {}}},
        {"frames 3\r", TFramesCommand{3, {}}},
        {"\tdump\r", TDumpCommand{}},
        {"cells", TCellsCommand{}},
        {"stats", TStatsCommand{}},
        {"step", TStepCommand{}},
        {"mouse 10 20", TMouseCommand{10, 20}},
        // the mouse may lie anywhere
        {"mouse -5 -7", TMouseCommand{-5, -7}},
        {"mouse -2147483648 2147483647", TMouseCommand{-2147483648, 2147483647}},
        {"mouse 769 450", TMouseCommand{769, 450}},
        {"click 0 0", TClickCommand{0, 0}},
        {"click 768 449", TClickCommand{768, 449}},
        {"click\t150 120\r", TClickCommand{150, 120}},
        {"slider SB_TRad -2147483648", TSliderCommand{12, -2147483648}},
        {"slider SB_AnbauErtr 2147483647", TSliderCommand{0, 2147483647}},
        {"slider ScrollBar1 -1", TSliderCommand{16, -1}},
        {"check CB_moveMarkt 1", TCheckCommand{0, true}},
        {"check CB_Distanz 0", TCheckCommand{1, false}},
        {"check CB_Lagerente 1\r", TCheckCommand{2, true}},
        {"press ButtonPause", TPressCommand{0}},
        {"press B_delMarkt", TPressCommand{1}},
        {"press Button2", TPressCommand{2}},
        // the scale is 1 when none is given
        {"png out.png", TPngCommand{"out.png", 1}},
        {"png /tmp/dir/rent-view.png\r", TPngCommand{"/tmp/dir/rent-view.png", 1}},
        {"png slide.PNG 4", TPngCommand{"slide.PNG", 4}},
        {"png photo.jpg 2", TPngCommand{"photo.jpg", 2}},
        {"png photo.jpeg", TPngCommand{"photo.jpeg", 1}},
        {"png old.bmp 1", TPngCommand{"old.bmp", 1}},
        {"png /dev/stdout", TPngCommand{"/dev/stdout", 1}},
        {"png .hidden", TPngCommand{".hidden", 1}},
        // with a picture after every frame, named by the frame's number
        {"frames 5 png f-%d.png", TFramesCommand{5, "f-%d.png"}},
        {"frames 0 png out/%05d.jpg", TFramesCommand{0, "out/%05d.jpg"}},
        {"frames 9 png %01d", TFramesCommand{9, "%01d"}},
        // off closes the series; any other word is a file, ./off too
        {"series off", TSeriesCommand{}},
        {"series s.csv", TSeriesCommand{"s.csv"}},
        {"series ./off", TSeriesCommand{"./off"}},
        {"series Off", TSeriesCommand{"Off"}},
        {"wait", TWaitCommand{}},
        {"  wait \r", TWaitCommand{}},
        {"say Hallo", TSayCommand{"Hallo"}},
        {"landscape 0", TLandscapeCommand{0}},
        {"landscape 4294967295\r", TLandscapeCommand{4294967295u}},
    };
    for (const TGoodLine& c : cases) {
        SCOPED_TRACE("line: " + c.Line);
        const TParsedLine parsed = ParseScriptLine(c.Line);
        EXPECT_EQ(parsed.Error, "");
        ASSERT_TRUE(parsed.Command.has_value());
        // index() is compared first, so a wrong command kind shows as its own clear mismatch
        // before the full equality.
        EXPECT_EQ(parsed.Command->index(), c.Command.index());
        EXPECT_TRUE(*parsed.Command == c.Command);
        // The command's keyword must equal the first word of its line, whatever blanks or CR
        // surround it.
        EXPECT_EQ(ScriptWord(*parsed.Command), ScriptWords(c.Line)[0]);
    }
}

// A seed uses the full unsigned range, so 2147483648 and 4294967295 are valid; leading zeros and a
// trailing CR are tolerated as elsewhere.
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
        // The expected command is wrapped in TScriptCommand, so operator== compares two variants.
        EXPECT_TRUE(*parsed.Command == TScriptCommand(TSeedCommand{seed}));
    }
}

// A caption is the rest of the line after `say` and one blank, as it stands: blanks, a
// '#', words of commands, markup and bytes that are not UTF-8 alike. Only a CRLF line's CR
// is no part of it.
TEST(ScriptParser, SayKeepsTheRestOfItsLineAsItStands)
{
    // The cases show that after say exactly one blank or tab is dropped, and no more. A CR is
    // dropped only when it ends the line, so one mid-text stays. Blanks before say are skipped as
    // for any command.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"say", ""},
        {"say ", ""},
        {"say\r", ""},
        {"say \r", ""},
        {"say Die Ringe bilden sich.", "Die Ringe bilden sich."},
        {"say  zwei  Blanks  ", " zwei  Blanks  "},
        {"say\tnach dem Tab", "nach dem Tab"},
        {"say \tTab und Blank", "\tTab und Blank"},
        {"   say eingerückt", "eingerückt"},
        {"say Grün – Weiß: 5 € / Pixel\r", "Grün – Weiß: 5 € / Pixel"},
        {"say mitten\rim Satz", "mitten\rim Satz"},
        {"say # kein Kommentar", "# kein Kommentar"},
        {"say frames 10", "frames 10"},
        {"say <b>fett</b> & <img src=x>", "<b>fett</b> & <img src=x>"},
        {"say \xFF\x01\x7F", "\xFF\x01\x7F"},
    };
    for (const auto& [line, text] : cases) {
        SCOPED_TRACE("line: '" + line + "'");
        const TParsedLine parsed = ParseScriptLine(line);
        ASSERT_TRUE(parsed.Command.has_value()) << parsed.Error;
        // The caption actually parsed is printed between quotes, so a lost or extra blank is
        // visible.
        EXPECT_TRUE(*parsed.Command == TScriptCommand(TSayCommand{text}))
            << "text: '" << std::get<TSayCommand>(*parsed.Command).Text << "'";
    }
}

// Each slider by its place in the dump.
TEST(ScriptParser, KnowsEverySliderOfTheLayout)
{
    // The names are listed in the order of DumpSliderOrder, so each name's position here is the
    // index the parser must give it.
    const std::vector<std::string> names = {
        "SB_AnbauErtr", "SB_ErzeugKost", "SB_MarktPr", "SB_TranspKost", "SB_AnbauErtr2", "SB_ErzeugKost2",
        "SB_MarktPr2", "SB_TranspKost2", "SB_AnbauErtr3", "SB_ErzeugKost3", "SB_MarktPr3", "SB_TranspKost3",
        "SB_TRad", "SB_AnzGelb", "SB_AnzGruen", "SB_AnzWeiss", "ScrollBar1"};
    for (size_t i = 0; i < names.size(); ++i) {
        const TParsedLine parsed = ParseScriptLine("slider " + names[i] + " 5");
        ASSERT_TRUE(parsed.Command.has_value()) << names[i] << ": " << parsed.Error;
        // The value is 5 for every name, so only the slider index varies from case to case.
        EXPECT_TRUE(*parsed.Command == TScriptCommand(TSliderCommand{i, 5})) << names[i];
    }
}

} // namespace

namespace {

// A session opened in the window leaves out what writes; a run that measures keeps the
// statistics from its start.
TEST(ScriptParser, TellsTheCommandsThatWriteAndThoseThatMeasure)
{
    // For each command kind, whether Writes and Measures must hold. Here every command that
    // measures also writes: stats and series, both on and off. A frames line writes only when it
    // carries a png pattern.
    const struct {
        const char* Line;
        bool Writes;
        bool Measures;
    } cases[] = {
        {"dump", true, false},          {"cells", true, false},          {"png a.png", true, false},
        {"png a.jpg 3", true, false},   {"stats", true, true},           {"series s.csv", true, true},
        {"series off", true, true},     {"frames 3 png f%d.png", true, false}, {"frames 3", false, false},
        {"mouse 1 2", false, false},    {"click 1 2", false, false},     {"slider SB_TRad 3", false, false},
        {"check CB_Distanz 1", false, false}, {"press Button2", false, false}, {"step", false, false},
        {"seed 7", false, false},       {"say Hallo", false, false},     {"wait", false, false},
        {"landscape 7", false, false},
    };
    for (const auto& c : cases) {
        const TParsedLine parsed = ParseScriptLine(c.Line);
        ASSERT_TRUE(parsed.Command.has_value()) << c.Line << ": " << parsed.Error;
        // The line is streamed so a failing row names its command.
        EXPECT_EQ(Writes(*parsed.Command), c.Writes) << c.Line;
        EXPECT_EQ(Measures(*parsed.Command), c.Measures) << c.Line;
    }
}

} // namespace
