// The command line word by word: what each mode is given, and the message of each mistake,
// worded as the program has always worded it.
#include "command_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using TMode = TOptions::TMode;
using TWords = std::vector<std::string>;

// Builds the argv a C main receives: the program's name, a pointer to each word, and a null that
// argc leaves out. {"--zoom", "2"} gives argc 3 plus the null. The pointers stay valid because the
// words outlive the call.
TCommandLine Parse(const TWords& words)
{
    std::vector<const char*> argv = {"vivorazuv"};
    for (const std::string& word : words)
        argv.push_back(word.c_str());
    argv.push_back(nullptr);
    return ParseCommandLine(int(argv.size()) - 1, argv.data());
}

// Brackets each word so that empty words and spaces show in a failing case's trace: {"", "a b"}
// shows as the program's name, then [] [a b].
std::string Shown(const TWords& words)
{
    std::string shown = "vivorazuv";
    for (const std::string& word : words)
        shown += " [" + word + "]";
    return shown;
}

// What a mode other than the sweep is given; no record is none given.
struct TModeCase {
    // The words after the program's name, as Parse passes them.
    TWords Words;
    TMode Mode;
    std::string Script;
    // Split into the expected Record text and RecordGiven. An empty string stands for --record=
    // given with no name, which still sets RecordGiven.
    std::optional<std::string> Record;
    // The FILE word, "-" included, kept as given.
    std::string Session;
    // The factor's text as written, not a number, so " 2 " keeps its spaces.
    std::string Zoom;
};

struct TSweepCase {
    TWords Words;
    // Compared whole with the parsed sweep options, so every field a case leaves out must keep its
    // default.
    TSweepOptions Sweep;
};

struct TErrorCase {
    TWords Words;
    // Compared byte for byte with the parser's message, escapes and full stop included.
    std::string Error;
};

// Tells an absent value, shown as none, from an empty one, shown as [].
std::string Shown(const std::optional<std::string>& word)
{
    return word ? "[" + *word + "]" : std::string("none");
}

} // namespace

// GoogleTest prints a TOptions with this overload when an EXPECT_EQ on two of them fails, so both
// sides appear field by field in the failure.
void PrintTo(const TOptions& o, std::ostream* out)
{
    *out << "mode " << int(o.Mode) << ", script [" << o.Script << "], record [" << o.Record << "] given "
         << o.RecordGiven << ", session [" << o.Session << "], zoom [" << o.Zoom << "], sweep [" << o.Sweep.Path
         << "] jobs " << Shown(o.Sweep.Jobs) << " out " << Shown(o.Sweep.Out) << " list " << o.Sweep.List
         << " run " << Shown(o.Sweep.Run) << " merge " << (o.Sweep.Merge ? "" : "none") << ", seed " << o.Seed
         << ", pace " << o.Pace << " paused " << o.Paused;
    // value_or gives an empty list where no merge was given; the temporary it returns lives for
    // the whole loop. The "none" printed before it tells that case apart from a merge of no
    // tables.
    for (const std::string& table : o.Sweep.Merge.value_or(TWords()))
        *out << " [" << table << "]";
    *out << " names " << Shown(o.Sweep.Names) << " summary " << Shown(o.Sweep.Summary);
}

// Each case sets only the mode, script, record, session and zoom of an otherwise default TOptions,
// so a parse that also touched the sweep, seed, pace or pause fails the comparison.
TEST(CommandLine, GivesEachModeItsWords)
{
    // Columns: words, mode, script, record, session, zoom; {} in the record column means no record
    // was given.
    const std::vector<TModeCase> cases = {
        {{}, TMode::Window, "", {}, "", ""},
        {{"lesson.txt"}, TMode::Window, "", {}, "lesson.txt", ""},
        {{"-"}, TMode::Window, "", {}, "-", ""},
        {{"--record", "r.txt", "lesson.txt"}, TMode::Window, "", "r.txt", "lesson.txt", ""},
        // an empty name is the window's to refuse, with the option's name
        {{"--record="}, TMode::Window, "", "", "", ""},
        {{"--zoom", "1.5"}, TMode::Window, "", {}, "", "1.5"},
        // the factor kept as written, spaces too
        {{"lesson.txt", "--zoom= 2 "}, TMode::Window, "", {}, "lesson.txt", " 2 "},
        {{"--script", "run.txt"}, TMode::Script, "run.txt", {}, "", ""},
        {{"--script=run.txt"}, TMode::Script, "run.txt", {}, "", ""},
        {{"--script=a=b"}, TMode::Script, "a=b", {}, "", ""},
        {{"--script", "-"}, TMode::Script, "-", {}, "", ""},
        {{"--script="}, TMode::Script, "", {}, "", ""},
        // a value is the next word, whatever it looks like
        {{"--script", "--help"}, TMode::Script, "--help", {}, "", ""},
        {{"--script", "--"}, TMode::Script, "--", {}, "", ""},
        {{"--zoom", "4", "--script", "run.txt"}, TMode::Script, "run.txt", {}, "", "4"},
        // after "--", every word is a file
        {{"--", "--help"}, TMode::Window, "", {}, "--help", ""},
        {{"--", "-h"}, TMode::Window, "", {}, "-h", ""},
        {{"--help"}, TMode::Help, "", {}, "", ""},
        {{"-h"}, TMode::Help, "", {}, "", ""},
        {{"--h"}, TMode::Help, "", {}, "", ""},
        {{"-hhh"}, TMode::Help, "", {}, "", ""},
        {{"--version"}, TMode::Version, "", {}, "", ""},
        // the bytes as they came, in no encoding or any
        {{"gr\xFCn.txt"}, TMode::Window, "", {}, "gr\xFCn.txt", ""},
        {{"--script", "\xFF\xFE\x01"}, TMode::Script, "\xFF\xFE\x01", {}, "", ""},
        {{"--record=caf\xC3\xA9.txt", "\xE2\x82"}, TMode::Window, "", "caf\xC3\xA9.txt", "\xE2\x82", ""},
    };
    for (const TModeCase& c : cases) {
        // Adds the words to any failure in this pass of the loop, so a failing case names itself.
        SCOPED_TRACE(Shown(c.Words));
        TOptions expected;
        expected.Mode = c.Mode;
        expected.Script = c.Script;
        expected.Record = c.Record.value_or(std::string());
        expected.RecordGiven = c.Record.has_value();
        expected.Session = c.Session;
        expected.Zoom = c.Zoom;
        const TCommandLine parsed = Parse(c.Words);
        // Ends the test at the first case that does not parse, printing its error, because the
        // comparison below dereferences the options.
        ASSERT_TRUE(parsed.Options) << parsed.Error;
        EXPECT_EQ(*parsed.Options, expected);
    }
}

// Only the mode and the sweep options are set in the expectation, so these words must leave
// script, record, session, zoom, seed, pace and pause at their defaults.
TEST(CommandLine, GivesTheSweepItsWords)
{
    // In the merge column, TWords{} is a merge of no tables while {} is no merge at all, and "" in
    // the out or summary column is an option given with an empty value.
    const std::vector<TSweepCase> cases = {
        // path, jobs, out, list, run, merge, names, summary, digest
        {{"--sweep", "s.txt"}, {"s.txt", {}, {}, false, {}, {}, {}, {}, {}}},
        {{"--sweep=s.txt", "--jobs", "4", "--out", "t.csv"}, {"s.txt", "4", "t.csv", false, {}, {}, {}, {}, {}}},
        {{"--list", "--sweep", "s.txt", "--list"}, {"s.txt", {}, {}, true, {}, {}, {}, {}, {}}},
        {{"--run", "3", "--sweep", "s.txt", "--out="}, {"s.txt", {}, "", false, "3", {}, {}, {}, {}}},
        {{"--sweep", "s.txt", "--run", "3", "--digest", "0123456789abcdef"},
         {"s.txt", {}, {}, false, "3", {}, {}, {}, "0123456789abcdef"}},
        // what the values mean and which go together is the sweep's to judge
        {{"--sweep", "s.txt", "--jobs", "none", "--list", "--run", "0"}, {"s.txt", "none", {}, true, "0", {}, {}, {}, {}}},
        {{"--sweep", "s.txt", "--merge"}, {"s.txt", {}, {}, false, {}, TWords{}, {}, {}, {}}},
        // the tables are the words that are not options, wherever they stand
        {{"a.csv", "--merge", "--sweep", "s.txt", "b.csv", "", "--", "--out", "-"},
         {"s.txt", {}, {}, false, {}, TWords{"a.csv", "b.csv", "", "--out", "-"}, {}, {}, {}}},
        {{"--sweep", "\x80", "--merge", "\xC0\xAF"}, {"\x80", {}, {}, false, {}, TWords{"\xC0\xAF"}, {}, {}, {}}},
        {{"--names=plain", "--sweep", "s.txt", "--merge", "a.csv"}, {"s.txt", {}, {}, false, {}, TWords{"a.csv"}, "plain", {}, {}}},
        {{"--sweep", "s.txt", "--list", "--names", "--x", "--summary="}, {"s.txt", {}, {}, true, {}, {}, "--x", "", {}}},
        {{"--summary", "--names", "--sweep", "s.txt"}, {"s.txt", {}, {}, false, {}, {}, {}, "--names", {}}},
    };
    for (const TSweepCase& c : cases) {
        SCOPED_TRACE(Shown(c.Words));
        TOptions expected;
        expected.Mode = TMode::Sweep;
        expected.Sweep = c.Sweep;
        const TCommandLine parsed = Parse(c.Words);
        ASSERT_TRUE(parsed.Options) << parsed.Error;
        EXPECT_EQ(*parsed.Options, expected);
    }
}

// Where the words hold several faults, the case's message shows which one the parser reports. An
// unknown option wins over a missing value, and a repeated option wins over --help standing alone.
TEST(CommandLine, AnswersEachMistake)
{
    // In the escaped cases the expected text holds a backslash and hex digits, so a control byte
    // or a stray high byte in a word reaches the message as four printable characters.
    const std::vector<TErrorCase> cases = {
        {{"--foo"}, "unknown option '--foo'"},
        {{"-x"}, "unknown option '-x'"},
        // one letter is named as a short option, however it was written
        {{"--x"}, "unknown option '-x'"},
        {{"---"}, "unknown option '--'"},
        {{"--=2"}, "unknown option '--'"},
        {{"---zoom", "2"}, "unknown option '---zoom'"},
        // no abbreviations, no other case
        {{"--scrip", "run.txt"}, "unknown option '--scrip'"},
        {{"--Script", "run.txt"}, "unknown option '--Script'"},
        // short options run together: -h is the only one
        {{"-hx"}, "unknown option '-x'"},
        {{"-xh"}, "unknown option '-x'"},
        {{"-help"}, "unknown option '-e'"},
        {{"-="}, "unknown option '-='"},
        {{"-x=h"}, "unknown option '-x'"},
        {{"--zoom=2", "-script", "run.txt"}, "unknown option '-s'"},
        // the user's bytes escaped, as the script's are
        {{"--\x1B[2J"}, "unknown option '--\\x1b[2J'"},
        {{"--gr\xFCn"}, "unknown option '--gr\\xfcn'"},
        // the first unknown one, before any other fault
        {{"--foo", "--bar"}, "unknown option '--foo'"},
        {{"--list=1", "--bar", "--script"}, "unknown option '--bar'"},
        {{"--script"}, "Missing value after '--script'."},
        {{"--sweep"}, "Missing value after '--sweep'."},
        {{"lesson.txt", "--zoom"}, "Missing value after '--zoom'."},
        {{"--list=1"}, "Unexpected value after '--list'."},
        {{"--merge="}, "Unexpected value after '--merge'."},
        {{"--help=yes"}, "Unexpected value after '--help'."},
        {{"--h=yes"}, "Unexpected value after '--h'."},
        {{"-h=1"}, "Unexpected value after '-h'."},
        {{"-hh=x=y"}, "Unexpected value after '-hh'."},
        // of those two, the last
        {{"--version=1", "--script"}, "Missing value after '--script'."},
        {{"--script", "run.txt", "--list=x", "-h="}, "Unexpected value after '-h'."},
        {{"--script", "a", "--script", "b"}, "--script is given more than once"},
        {{"--zoom=2", "--zoom", "2"}, "--zoom is given more than once"},
        {{"--record", "r", "--record="}, "--record is given more than once"},
        {{"--sweep", "s", "--out", "a", "--out", "b"}, "--out is given more than once"},
        // in a fixed order, not the words'
        {{"--run", "1", "--run", "2", "--script", "a", "--script", "b"}, "--script is given more than once"},
        {{"--help", "--jobs", "1", "--jobs", "1"}, "--jobs is given more than once"},
        {{"--help", "--version"}, "--help and --version stand alone"},
        {{"-h", "-h"}, "--help and --version stand alone"},
        {{"--version", "lesson.txt"}, "--help and --version stand alone"},
        {{"--help", "--"}, "--help and --version stand alone"},
        {{"--sweep", "s", "--help"}, "--help and --version stand alone"},
        {{"--sweep", "s", "--script", "a"}, "--sweep takes no --script, --record, --zoom or FILE"},
        {{"--record=r", "--sweep", "s"}, "--sweep takes no --script, --record, --zoom or FILE"},
        {{"--sweep", "s", "--zoom", "2"}, "--sweep takes no --script, --record, --zoom or FILE"},
        {{"--sweep", "s", "t.csv"}, "--sweep takes no --script, --record, --zoom or FILE"},
        {{"--sweep", "s", "--", "-"}, "--sweep takes no --script, --record, --zoom or FILE"},
        {{"--jobs", "2"}, "--jobs goes with --sweep only"},
        {{"--script", "a", "--out", "t"}, "--out goes with --sweep only"},
        {{"--list"}, "--list goes with --sweep only"},
        {{"--run", "1", "lesson.txt"}, "--run goes with --sweep only"},
        {{"--merge", "a", "b"}, "--merge goes with --sweep only"},
        {{"--script", "a", "--names", "plain"}, "--names goes with --sweep only"},
        {{"--summary", "s.csv"}, "--summary goes with --sweep only"},
        {{"--script", "a", "--digest", "0123456789abcdef"}, "--digest goes with --sweep only"},
        {{"--merge", "--list", "--out", "t", "--jobs", "2"}, "--jobs goes with --sweep only"},
        {{"a.txt", "b.txt"}, "one FILE at most, not 'a.txt' and 'b.txt'"},
        {{"a", "-", "c", "--zoom=9"}, "one FILE at most, not 'a' and '-'"},
        {{"--script", "run.txt", "a", "--", "--b"}, "one FILE at most, not 'a' and '--b'"},
        {{"\x1B", "\xFF"}, "one FILE at most, not '\\x1b' and '\\xff'"},
        {{""}, "the FILE's name is empty"},
        {{"--zoom=2", "--", ""}, "the FILE's name is empty"},
        {{"--script", "run.txt", "lesson.txt"}, "--script plays off-screen: it takes no FILE and no --record"},
        {{"--script", "run.txt", "-"}, "--script plays off-screen: it takes no FILE and no --record"},
        {{"--record", "r", "--script", "run.txt"}, "--script plays off-screen: it takes no FILE and no --record"},
        {{"--script", "run.txt", "--zoom", "0"}, "--zoom takes a factor from 1 to 4, not '0'"},
        {{"--zoom", ""}, "--zoom takes a factor from 1 to 4, not ''"},
        {{"--zoom", "\x1B" "2"}, "--zoom takes a factor from 1 to 4, not '\\x1b2'"},
        // the seed is a scripted run's: the window always starts from 0
        {{"--seed", "1"}, "--seed goes with --script only"},
        {{"--seed", "1", "lesson.txt"}, "--seed goes with --script only"},
        {{"--record", "r", "--seed", "1"}, "--seed goes with --script only"},
        {{"--sweep", "s", "--seed", "1"}, "--seed goes with --script only"},
        {{"--seed", "1", "--seed", "2", "--script", "a"}, "--seed is given more than once"},
        {{"--script", "a", "--seed"}, "Missing value after '--seed'."},
        {{"--record", "r", "--script", "a", "--seed", "1"}, "--script plays off-screen: it takes no FILE and no --record"},
        {{"--pace"}, "Missing value after '--pace'."},
        {{"--paused=1"}, "Unexpected value after '--paused'."},
        {{"--pace", "5", "--pace=5"}, "--pace is given more than once"},
        {{"--paused", "--help"}, "--help and --version stand alone"},
        // the window's start, which a run without the window has nothing of
        {{"--script", "run.txt", "--pace", "5"}, "--pace goes with the window only"},
        {{"--paused", "--script=run.txt"}, "--paused goes with the window only"},
        {{"--sweep", "s", "--pace", "0"}, "--pace goes with the window only"},
        {{"--sweep", "s", "--paused", "--record", "r"}, "--paused goes with the window only"},
        {{"--pace", "7", "--script", "run.txt"}, "--pace goes with the window only"},
    };
    for (const TErrorCase& c : cases) {
        SCOPED_TRACE(Shown(c.Words));
        const TCommandLine parsed = Parse(c.Words);
        // EXPECT rather than ASSERT, so every case is checked and reported even after one fails.
        EXPECT_FALSE(parsed.Options);
        EXPECT_EQ(parsed.Error, c.Error);
    }
}

// A factor is a decimal number of the C locale, rounded to the nearest double, then held to
// 1 to 4; spaces around it are trimmed (those of Latin-1 too), none may stand inside.
TEST(CommandLine, ReadsTheZoomAsADecimalNumber)
{
    // Each factor with whether it is taken. At 4 a double's spacing is about 8.9e-16, so 4 plus
    // 1e-19 rounds to exactly 4 and is taken, while 4 plus 1e-15 lands more than half a step above
    // and is refused. Just below 1 the spacing is about 1.1e-16, so 1 minus 1e-20 rounds to 1, but
    // 1 minus 1e-16 rounds to the double below 1.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"1", true},
        {"4", true},
        {"2.5", true},
        {"+2", true},
        {"2.", true},
        {".2e1", true},
        {"2e0", true},
        {"1E0", true},
        {"40e-1", true},
        {"0.004e+3", true},
        {"0002", true},
        {" 2", true},
        {"2 ", true},
        {"\t\n\v\f\r2\r", true},
        {"\xA0" "2\x85", true},
        // rounded to the nearest double before the range is checked
        {"4.0000000000000000001", true},
        {"0.99999999999999999999", true},
        {"4.000000000000001", false},
        {"0.9999999999999999", false},
        {"0", false},
        {"0.5", false},
        {"5", false},
        {"-2", false},
        {"1e400", false},
        {"1e-400", false},
        {"", false},
        {" ", false},
        {"inf", false},
        {"+inf", false},
        {"infinity", false},
        {"nan", false},
        {"-nan", false},
        {"0x2", false},
        {"2,5", false},
        {"1,5", false},
        {"1e", false},
        {"1e+", false},
        {".", false},
        {"e2", false},
        {"++2", false},
        {"+-2", false},
        {"+ 2", false},
        {"2 2", false},
        {"2f", false},
        {"2.5.", false},
        {"\x1C" "2", false},
        {"2\xC2\xA0", false},
        {"\xD9\xA2", false}, // the Arabic-Indic two
    };
    for (const auto& [factor, accepted] : cases) {
        SCOPED_TRACE("--zoom [" + factor + "]");
        const TCommandLine parsed = Parse({"--zoom", factor});
        // Where acceptance differs, the Zoom check would be meaningless, so the case stops here
        // with the parser's error.
        ASSERT_EQ(parsed.Options.has_value(), accepted) << parsed.Error;
        if (accepted) {
            // The option keeps the text, so " 2" comes back with its space and "40e-1" as written.
            EXPECT_EQ(parsed.Options->Zoom, factor);
        }
    }
}

// A scripted run's seed is an unsigned 32-bit decimal, as a script's `seed` reads it: digits
// alone, leading zeros allowed; 0 when none is given.
TEST(CommandLine, ReadsTheSeedAsAnUnsignedDecimal)
{
    // 4294967295 is 2^32 - 1, the largest unsigned 32-bit value, and 4294967296 is the first value
    // past it. Leading zeros do not count against the range, so "0004294967295" is still taken.
    const std::vector<std::pair<std::string, std::optional<uint32_t>>> cases = {
        {"0", 0u},
        {"1", 1u},
        {"4294967295", 4294967295u},
        {"0004294967295", 4294967295u},
        {"00", 0u},
        {"4294967296", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"-1", std::nullopt},
        {"-0", std::nullopt},
        {"+1", std::nullopt},
        {"", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"0x10", std::nullopt},
        {"1e3", std::nullopt},
        {"1.0", std::nullopt},
        {"1,000", std::nullopt},
        {"seven", std::nullopt},
        {"\xD9\xA2", std::nullopt}, // the Arabic-Indic two
    };
    for (const auto& [word, seed] : cases) {
        SCOPED_TRACE("--seed [" + word + "]");
        // The seed goes in the --seed= form, and --script makes the mode one that takes a seed.
        const TCommandLine parsed = Parse({"--script", "run.txt", "--seed=" + word});
        ASSERT_EQ(parsed.Options.has_value(), seed.has_value()) << parsed.Error;
        if (seed) {
            EXPECT_EQ(parsed.Options->Mode, TMode::Script);
            EXPECT_EQ(parsed.Options->Seed, *seed);
        } else {
            // rfind from position 0 matches only at the start, so this checks the message's fixed
            // opening. The word's quoting is checked in full once, below.
            EXPECT_EQ(parsed.Error.rfind("--seed takes a seed from 0 to 4294967295, not '", 0), 0u) << parsed.Error;
        }
    }
    EXPECT_EQ(Parse({"--script", "run.txt", "--seed", "-1"}).Error,
              "--seed takes a seed from 0 to 4294967295, not '-1'");
    // No --seed leaves the seed at 0.
    EXPECT_EQ(Parse({"--script", "run.txt"}).Options->Seed, 0u);
    EXPECT_EQ(Parse({"--seed", "7", "--script", "run.txt"}).Options->Seed, 7u) << "before --script too";
}

// A pace is one of the companion window's, in plain decimal digits; the message lists them.
TEST(CommandLine, ReadsThePaceAndThePauseOfTheWindow)
{
    // Each list of words with the pace and pause it gives. No words give pace 0 and no pause, and
    // "050" reads as 50 despite its leading zero.
    const std::vector<std::pair<TWords, std::pair<int32_t, bool>>> good = {
        {{}, {0, false}},
        {{"--pace", "1"}, {1, false}},
        {{"--pace=1000"}, {1000, false}},
        {{"--pace", "0"}, {0, false}},
        {{"--pace", "050"}, {50, false}},
        {{"--paused"}, {0, true}},
        {{"--paused", "--pace", "15", "lesson.txt", "--record", "r.txt", "--zoom", "2"}, {15, true}},
    };
    for (const auto& [words, expected] : good) {
        SCOPED_TRACE(Shown(words));
        const TCommandLine parsed = Parse(words);
        ASSERT_TRUE(parsed.Options) << parsed.Error;
        // Pace and pause belong to the window, so every good case must stay in window mode.
        EXPECT_EQ(parsed.Options->Mode, TMode::Window);
        EXPECT_EQ(parsed.Options->Pace, expected.first);
        EXPECT_EQ(parsed.Options->Paused, expected.second);
    }
    // The message's list of paces, shared by every refused case.
    const std::string paces = "1, 2, 3, 5, 10, 15, 20, 30, 50, 100, 200, 500 or 1000 frames a second, or 0 for unlimited";
    // Each refused pace with the way the message quotes it. 4294967306 is 2^32 + 10, which a read
    // wrapping at 32 bits would turn into 10, a listed pace, so it must be refused.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"7", "'7'"},
        {"1001", "'1001'"},
        {"-5", "'-5'"},
        {"+5", "'+5'"},
        {" 5", "' 5'"},
        {"5.0", "'5.0'"},
        {"1e2", "'1e2'"},
        {"0x10", "'0x10'"},
        {"", "''"},
        {"unbegrenzt", "'unbegrenzt'"},
        {"4294967306", "'4294967306'"},
        {"\xD9\xA2", "'\xD9\xA2'"}, // the Arabic-Indic two
        {"\x1B" "5", "'\\x1b5'"},
    };
    for (const auto& [pace, shown] : bad) {
        SCOPED_TRACE("--pace [" + pace + "]");
        const TCommandLine parsed = Parse({"--pace", pace});
        EXPECT_FALSE(parsed.Options);
        // The whole message is compared: the option, the list of paces, then the quoted word.
        EXPECT_EQ(parsed.Error, "--pace takes " + paces + ", not " + shown);
    }
}
