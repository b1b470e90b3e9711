// The lines of a script and their numbers, as messages name them.
#include "script_lines.h"

#include <gtest/gtest.h>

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

// Endless empty lines, then one that is not, made without holding them in memory.
class TEmptyLinesThen final : public std::streambuf {
public:
    TEmptyLinesThen(int64_t count, std::string last) : left_(count), last_(std::move(last)) {}

protected:
    int_type underflow() override
    {
        if (left_ > 0) {
            const auto n = size_t(std::min<int64_t>(left_, int64_t(block_.size())));
            left_ -= int64_t(n);
            setg(block_.data(), block_.data(), block_.data() + n);
        } else if (!lastGiven_) {
            lastGiven_ = true;
            setg(last_.data(), last_.data(), last_.data() + last_.size());
        } else {
            return traits_type::eof();
        }
        return traits_type::to_int_type(*gptr());
    }

private:
    int64_t left_;
    std::string last_;
    bool lastGiven_ = false;
    std::string block_ = std::string(1 << 16, '\n');
};

// 2^31 lines are more than a 32-bit counter holds.
TEST(ScriptLines, CountsPastTwoToTheThirtyOne)
{
    constexpr int64_t Empty = 2147483647;
    TEmptyLinesThen source(Empty, "bad line\nnext\n");
    std::istream in(&source);
    TScriptLines lines(in);
    std::string line;
    ASSERT_TRUE(lines.Next(line));
    EXPECT_EQ(line, "bad line");
    EXPECT_EQ(lines.Number(), 2147483648);
    ASSERT_TRUE(lines.Next(line));
    EXPECT_EQ(lines.Number(), 2147483649);
    EXPECT_FALSE(lines.Next(line));
}

} // namespace
