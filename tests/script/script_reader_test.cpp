// A script read command by command: what it hands out before it ends, and the one message
// of the fault it ends at.
#include "script_reader.h"
#include "session_script.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ios>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

namespace {

using THanded = std::vector<std::pair<int64_t, std::string>>; // line number, word

// Its text, then a read that fails, as a disk or a network file system reports it.
class TFailingAfter final : public std::streambuf {
public:
    // The get area points into text_, which this object owns, so every byte of the text is handed
    // out before underflow is first called.
    explicit TFailingAfter(std::string text) : text_(std::move(text))
    {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

protected:
    // Reached only once the text is used up; std::istream catches what a buffer throws and sets
    // badbit, so the reader meets a stream gone bad, possibly in the middle of a line.
    int_type underflow() override { throw std::ios_base::failure("input/output error"); }

private:
    std::string text_;
};

struct TReadAll {
    THanded Handed;
    std::string Error;
};

// Drains the reader through Next, keeping each command's line number and first word, then takes
// its message; an empty TOwnLines sends every line to the parser.
TReadAll ReadAll(std::istream& in, std::string_view kind = "script", TScriptReader::TOwnLines own = {})
{
    TScriptReader reader(in, "s.txt", kind, std::move(own));
    TReadAll read;
    while (const TScriptLine* line = reader.Next())
        read.Handed.emplace_back(line->Number, std::string(ScriptWord(*line->Command)));
    // Taken only after Next has returned null, once the reader has ended.
    read.Error = reader.Error();
    EXPECT_EQ(reader.Next(), nullptr) << "a reader that ended stays ended";
    return read;
}

TEST(ScriptReader, HandsOutTheCommandsUpToTheFirstFaultAndThenItsMessage)
{
    const std::string mark = "\xEF\xBB\xBF";
    // One character over the limit: (1 << 20) | 1 is 1048577.
    const std::string overlong(size_t(1) << 20 | 1, 'x');
    struct TCase {
        std::string Name;
        std::string Text;
        THanded Handed;
        std::string Error;
    };
    const std::vector<TCase> cases = {
        {"a good script", "seed 7\n# seven\nframes 3 png f%d.png\nstats\n", {{1, "seed"}, {3, "frames"}, {4, "stats"}},
         ""},
        {"nothing at all", "", {}, ""},
        {"empty lines counted", "\n\ndump\n\n\r\n\nstep", {{3, "dump"}, {7, "step"}}, ""},
        {"a bad line in the middle", "dump\nwarp 9\ndump\n", {{1, "dump"}}, "s.txt:2: unknown command 'warp'"},
        {"a bad line after empty ones", "\n\n\nclick 1\n", {}, "s.txt:4: expected 'click X Y'"},
        {"a bad last line without its end", "step\nframes -1", {{1, "step"}},
         "s.txt:2: frames takes a count of 0 or more, not -1"},
        {"a line past the limit", "dump\n\n" + overlong + "\ndump\n", {{1, "dump"}},
         "s.txt:3: the line is longer than 1 MiB"},
        {"a byte-order mark before the first line", mark + "\ndump\n", {{2, "dump"}}, ""},
        {"a lesson's captions and waits", "say Die Ringe\nwait\n# x\nsay\nwait 2\n", {{1, "say"}, {2, "wait"}, {4, "say"}},
         "s.txt:5: expected 'wait'"},
        {"a byte-order mark elsewhere is the line's", "dump\n" + mark + "dump\n", {{1, "dump"}},
         "s.txt:2: unknown command '" + std::string("\xEF\xBB\xBF") + "dump'"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::istringstream in(c.Text);
        const TReadAll read = ReadAll(in);
        EXPECT_EQ(read.Handed, c.Handed);
        EXPECT_EQ(read.Error, c.Error);
    }
}

TEST(ScriptReader, AScriptThatCannotBeReadEndsWithoutALineNumber)
{
    {
        SCOPED_TRACE("a read that fails after two commands");
        TFailingAfter source("dump\n\ncells\nst");
        std::istream in(&source);
        const TReadAll read = ReadAll(in);
        EXPECT_EQ(read.Handed, (THanded{{1, "dump"}, {3, "cells"}}));
        EXPECT_EQ(read.Error, "s.txt: cannot read the script");
    }
    {
        SCOPED_TRACE("a file that was never open, named as what it is");
        // The stream never opens. The message names the file by the name given to the reader,
        // "s.txt", not by the path, and uses the kind passed in.
        std::ifstream in("/nonexistent/s.txt");
        const TReadAll read = ReadAll(in, "sweep");
        EXPECT_EQ(read.Handed, THanded{});
        EXPECT_EQ(read.Error, "s.txt: cannot read the sweep");
    }
}

// The caller's own lines never reach the parser, and a fault in one is a bad line too;
// every other line that says something, comments too, is handed out with its text.
TEST(ScriptReader, TheCallersOwnLinesAreItsToJudge)
{
    // Lines that do not start with "vary" go to the parser. An empty string takes the line as the
    // caller's, and any other string is the line's fault message.
    const auto own = [](std::string_view line) -> std::optional<std::string> {
        if (!line.starts_with("vary"))
            return std::nullopt;
        return line == "vary" ? "vary wants a value" : "";
    };
    {
        std::istringstream in("vary 1\n# between\n\nvary 2\n  dump\r\n# after\n");
        TScriptReader reader(in, "s.txt", "sweep", own);
        std::vector<std::pair<int64_t, std::string>> lines;
        // Unlike Next, NextLine also hands out comments, with Command null. Empty lines and
        // accepted own lines are skipped, and Text keeps leading spaces and the trailing "\r".
        while (const TScriptLine* line = reader.NextLine())
            lines.emplace_back(line->Number, line->Text + (line->Command ? " (command)" : ""));
        EXPECT_EQ(lines, (std::vector<std::pair<int64_t, std::string>>{
                             {2, "# between"}, {5, "  dump\r (command)"}, {6, "# after"}}));
        EXPECT_EQ(reader.Error(), "");
    }
    {
        std::istringstream in("dump\n\nvary\ndump\n");
        const TReadAll read = ReadAll(in, "sweep", own);
        EXPECT_EQ(read.Handed, (THanded{{1, "dump"}}));
        EXPECT_EQ(read.Error, "s.txt:3: vary wants a value");
    }
}

// The window plays a lesson's captions and waits; only what writes is left out.
TEST(ScriptReader, ASessionKeepsALessonsCaptionsAndWaits)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vivo-lesson-" + std::to_string(::getpid()) + ".txt");
    // Binary mode keeps the "\r\n" as written, so stripping the "\r" is the reader's own work.
    std::ofstream(path, std::ios::binary) << "say Erst  die Ringe\r\nframes 2 png f%d.png\nwait\npng a.png\nsay\n";
    const TSessionScript script = ReadSessionScript(path.string());
    std::filesystem::remove(path);
    EXPECT_EQ(script.Error, "");
    // The png command is gone from the commands, and the frames command is kept with its count 2
    // and an empty second part.
    EXPECT_EQ(script.SkippedOutputs, 2);
    const std::vector<TScriptCommand> expected = {TSayCommand{"Erst  die Ringe"}, TFramesCommand{2, {}}, TWaitCommand{},
                                                  TSayCommand{""}};
    EXPECT_TRUE(script.Commands == expected);
}

} // namespace
