// How messages show the script's own bytes: escaped where they could act on a terminal or
// are not text, and cut short where they are long.
#include "script_parser.h"
#include "script_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string Ellipsis = "\xE2\x80\xA6"; // U+2026

struct TShownCase {
    std::string Text;
    std::string Shown;
};

TEST(ScriptText, EscapesWhatIsNotPlainText)
{
    const std::vector<TShownCase> cases = {
        {"frames", "frames"},
        {"", ""},
        // UTF-8 text stays as it is, whatever its length in bytes
        {"gr\xC3\xBCn", "gr\xC3\xBCn"},
        {"\xE2\x88\x92" "5", "\xE2\x88\x92" "5"},
        {"\xF0\x9F\x8C\xBD", "\xF0\x9F\x8C\xBD"},
        {"\xEF\xBF\xBD", "\xEF\xBF\xBD"},
        // C0 controls, DEL, and the C1 controls U+0080 to U+009F
        {"a\x1B]2;PWNED\x07z", "a\\x1b]2;PWNED\\x07z"},
        {std::string("\0", 1), "\\x00"},
        {"\t\n\r", "\\x09\\x0a\\x0d"},
        {"\x7F", "\\x7f"},
        {"\xC2\x9B" "31m", "\\xc2\\x9b31m"},
        {"\xC2\x80", "\\xc2\\x80"},
        {"\xC2\xA0", "\xC2\xA0"}, // U+00A0 is text
        // bytes that are no UTF-8, each escaped alone
        {"gr\xFCn", "gr\\xfcn"},
        {"\xFF\xFE", "\\xff\\xfe"},
        {"\x80", "\\x80"},
        {"\xC3", "\\xc3"},                 // cut off
        {"\xE2\x82", "\\xe2\\x82"},        // cut off
        {"\xC0\xAF", "\\xc0\\xaf"},        // overlong
        {"\xE0\x80\xAF", "\\xe0\\x80\\xaf"}, // overlong
        {"\xED\xA0\x80", "\\xed\\xa0\\x80"}, // a surrogate
        {"\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"}, // above U+10FFFF
        {"\xF5\x80\x80\x80", "\\xf5\\x80\\x80\\x80"},
        {"\xC3" "A", "\\xc3A"},            // a lead without its follower
        // a backslash is plain text
        {"a\\x1b", "a\\x1b"},
    };
    for (const TShownCase& c : cases) {
        SCOPED_TRACE("text of " + std::to_string(c.Text.size()) + " bytes: " + c.Shown);
        EXPECT_EQ(ShownScriptText(c.Text), c.Shown);
    }
}

TEST(ScriptText, CutsAfterSixtyFourCharacters)
{
    const std::string u = "\xC3\xBC"; // one character, two bytes
    auto times = [](const std::string& s, size_t n) {
        std::string out;
        for (size_t i = 0; i < n; ++i)
            out += s;
        return out;
    };
    const std::vector<TShownCase> cases = {
        {times("a", 64), times("a", 64)},
        {times("a", 65), times("a", 64) + Ellipsis},
        {std::string(20'000'000, 'a'), times("a", 64) + Ellipsis},
        {times(u, 64), times(u, 64)},
        {times(u, 65), times(u, 64) + Ellipsis},
        // an escaped byte counts as one character
        {times("\x1B", 64), times("\\x1b", 64)},
        {times("\xFF", 65), times("\\xff", 64) + Ellipsis},
        {times("a", 63) + "\xC2\x9B" + "b", times("a", 63) + "\\xc2\\x9b" + Ellipsis},
    };
    for (const TShownCase& c : cases) {
        SCOPED_TRACE("text of " + std::to_string(c.Text.size()) + " bytes");
        EXPECT_EQ(ShownScriptText(c.Text), c.Shown);
    }
    EXPECT_EQ(QuotedScriptText(times("x", 70)), "'" + times("x", 64) + Ellipsis + "'");
}

// Whatever a line holds, its message is short and shows no byte that is not text.
TEST(ScriptText, EveryMessageOfTheParserIsSafeToShow)
{
    const std::string longWord(1'000'000, 'z');
    const std::string longNumber = "-" + std::string(1'000'000, '0') + "1";
    const std::vector<std::string> lines = {
        "frames\x1B]2;PWNED\x07 1",
        longWord,
        "frames " + longWord,
        "frames " + longNumber,
        "click " + std::string(1'000'000, '0') + "999 0",
        "slider " + longWord + " 1",
        "slider SB_TRad " + longWord,
        "check CB_Distanz " + longWord,
        "press \x1B[2J",
        "mouse \xFF 1",
        "png a b\x9B",
        std::string("frames\0x 1", 10),
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE("line of " + std::to_string(line.size()) + " bytes");
        const std::string error = ParseScriptLine(line).Error;
        ASSERT_FALSE(error.empty());
        EXPECT_LT(error.size(), 600u) << error.substr(0, 200);
        // These lines hold no text beyond ASCII: the message is printable ASCII and
        // ellipses.
        std::string rest = error;
        for (size_t at; (at = rest.find(Ellipsis)) != std::string::npos;)
            rest.erase(at, Ellipsis.size());
        for (size_t i = 0; i < rest.size(); ++i) {
            const auto b = static_cast<unsigned char>(rest[i]);
            ASSERT_TRUE(b >= 0x20 && b < 0x7F) << "byte " << int(b) << " in: " << error;
        }
    }
}

} // namespace
