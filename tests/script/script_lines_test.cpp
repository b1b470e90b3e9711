// The lines of a script and their numbers, as messages name them.
#include "script_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

namespace {

using TNumbered = std::vector<std::pair<int64_t, std::string>>;

TNumbered ReadAll(const std::string& text)
{
    std::istringstream in(text);
    TScriptLines lines(in);
    TNumbered read;
    for (std::string line; lines.Next(line);)
        read.emplace_back(lines.Number(), line);
    EXPECT_FALSE(lines.Failed());
    return read;
}

TEST(ScriptLines, NumbersEveryLineAndHandsOutThoseThatAreNotEmpty)
{
    const std::vector<std::pair<std::string, TNumbered>> cases = {
        {"", {}},
        {"\n\n\n", {}},
        {"dump", {{1, "dump"}}},
        {"dump\n", {{1, "dump"}}},
        {"\n\ndump\n\n", {{3, "dump"}}},
        {"a\nb\n\nc", {{1, "a"}, {2, "b"}, {4, "c"}}},
        // blanks and a carriage return make a line that is not empty; the parser judges it
        {" \n\r\n\n#\n", {{1, " "}, {2, "\r"}, {4, "#"}}},
        {std::string("\0\n", 2), {{1, std::string("\0", 1)}}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE("text: " + text);
        EXPECT_EQ(ReadAll(text), expected);
    }
}

// A pattern repeated for `count` bytes (or without end), then a last part, made without
// holding it in memory; it counts the bytes it gave, so that a test sees how far a reader went.
class TRepeatedThen final : public std::streambuf {
public:
    static constexpr int64_t Endless = -1;

    TRepeatedThen(const std::string& pattern, int64_t count, std::string last) : left_(count), last_(std::move(last))
    {
        while (block_.size() < (1 << 16))
            block_ += pattern;
        block_.resize(block_.size() - block_.size() % pattern.size());
    }
    int64_t Given() const { return given_; }

protected:
    int_type underflow() override
    {
        if (left_ != 0) {
            const auto n = left_ == Endless ? block_.size() : size_t(std::min<int64_t>(left_, int64_t(block_.size())));
            if (left_ != Endless)
                left_ -= int64_t(n);
            setg(block_.data(), block_.data(), block_.data() + n);
        } else if (!lastGiven_) {
            lastGiven_ = true;
            setg(last_.data(), last_.data(), last_.data() + last_.size());
        } else {
            return traits_type::eof();
        }
        given_ += egptr() - gptr();
        return traits_type::to_int_type(*gptr());
    }

private:
    int64_t left_;
    std::string last_;
    bool lastGiven_ = false;
    std::string block_;
    int64_t given_ = 0;
};

// 2^31 lines are more than a 32-bit counter holds; they are more bytes than a script may
// hold, too, so this reader takes any number.
TEST(ScriptLines, CountsPastTwoToTheThirtyOne)
{
    constexpr int64_t Empty = 2147483647;
    TRepeatedThen source("\n", Empty, "bad line\nnext\n");
    std::istream in(&source);
    TScriptLines lines(in, INT64_MAX);
    std::string line;
    ASSERT_TRUE(lines.Next(line));
    EXPECT_EQ(line, "bad line");
    EXPECT_EQ(lines.Number(), 2147483648);
    ASSERT_TRUE(lines.Next(line));
    EXPECT_EQ(lines.Number(), 2147483649);
    EXPECT_FALSE(lines.Next(line));
}

// The mark is passed over before the first line only, and only whole; bytes that begin it
// and no more are the first line's own.
TEST(ScriptLines, PassesOverAByteOrderMarkBeforeTheFirstLine)
{
    const std::string mark = "\xEF\xBB\xBF";
    const std::vector<std::pair<std::string, TNumbered>> cases = {
        {mark, {}},
        {mark + "dump\n", {{1, "dump"}}},
        {mark + "\n\ndump", {{3, "dump"}}},
        {mark + mark + "dump", {{1, mark + "dump"}}},
        {"dump\n" + mark + "dump", {{1, "dump"}, {2, mark + "dump"}}},
        {"\n" + mark + "dump", {{2, mark + "dump"}}},
        {"\xEF\xBB" "dump", {{1, "\xEF\xBB" "dump"}}},
        {"\xEF\n", {{1, "\xEF"}}},
        {"\xEF\xBB", {{1, "\xEF\xBB"}}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE("text: " + text);
        EXPECT_EQ(ReadAll(text), expected);
    }
}

// Past a limit the reader stops at once, with the line where it was passed; up to a limit
// everything is read.
TEST(ScriptLines, StopsTheMomentALimitIsPassed)
{
    constexpr int64_t Line = int64_t(1) << 20;
    constexpr int64_t Script = int64_t(256) << 20;
    const std::string longLine = "the line is longer than 1 MiB";
    const std::string largeFile = "the file is larger than 256 MiB";
    struct TCase {
        std::string Name;
        std::string Pattern;
        int64_t Count;
        std::string Last;
        int64_t LinesGiven;
        int64_t LastNumber; // of the last line given, or of the line that passed a limit
        std::string Limit;
        int64_t Needed; // the bytes up to the end or to the byte that passed the limit
    };
    const std::vector<TCase> cases = {
        {"a line of exactly the limit", "x", Line, "\ndump", 2, 2, "", Line + 5},
        {"a line a byte longer", "x", Line + 1, "\ndump", 0, 1, longLine, Line + 1},
        {"a long line after others", "dump\n", 5 * 3, std::string(size_t(Line) + 1, 'x'), 3, 4, longLine, 15 + Line + 1},
        {"a device of zeros", std::string(1, '\0'), TRepeatedThen::Endless, "", 0, 1, longLine, Line + 1},
        {"a script of exactly the limit", "\n", Script - 4, "dump", 1, Script - 3, "", Script},
        {"endless empty lines", "\n", TRepeatedThen::Endless, "", 0, Script + 1, largeFile, Script + 1},
        // 268435456 = 5 * 53687091 + 1: the limit is passed at the second byte of line 53687092
        {"endless commands", "dump\n", TRepeatedThen::Endless, "", 53687091, 53687092, largeFile, Script + 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRepeatedThen source(c.Pattern, c.Count, c.Last);
        std::istream in(&source);
        TScriptLines lines(in);
        int64_t given = 0;
        int64_t lastNumber = 0;
        for (std::string line; lines.Next(line);) {
            ++given;
            lastNumber = lines.Number();
        }
        if (!c.Limit.empty())
            lastNumber = lines.Number();
        EXPECT_EQ(given, c.LinesGiven);
        EXPECT_EQ(lastNumber, c.LastNumber);
        EXPECT_EQ(lines.LimitPassed(), c.Limit);
        EXPECT_FALSE(lines.Failed());
        // No further than the block of the source that holds the last byte needed.
        EXPECT_LE(source.Given(), c.Needed + (1 << 16));
        std::string line;
        EXPECT_FALSE(lines.Next(line)) << "a reader that passed a limit stays stopped";
    }
}

} // namespace
