/*
 * Splits a script line into words, finds the row of ScriptCommands whose word is the first one,
 * checks how many values follow, and lets that row's Parse fill in the command. Text commands get
 * the rest of the line as one value instead of its words. The queries on a parsed command read the
 * same rows through the variant's index, so their order must match TScriptCommand.
 */
#include "script_parser.h"

#include "script_commands.h"
#include "script_text.h"

#include <charconv>
#include <type_traits>
#include <vector>

std::vector<std::string_view> ScriptWords(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        // Blanks, tabs and CRs between words are skipped and never become empty words.
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

namespace {

TParsedLine Fail(std::string error)
{
    return TParsedLine{std::nullopt, std::move(error)};
}

// What follows `word`, a word of `line`, and the one blank after it; a CRLF line's CR is
// its end, not its text.
std::string_view TextAfter(std::string_view line, std::string_view word)
{
    // `word` views `line`, so the distance from the line's start to the word's end is its offset;
    // for "say  hi" the text is "  hi", then " hi" once one blank goes.
    std::string_view text = line.substr(size_t(word.data() + word.size() - line.data()));
    if (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    return text;
}

} // namespace

namespace {

// A decimal integer of type T, a leading minus allowed where T is signed; `kind` and
// `range` name the number and its range in messages.
template <typename T>
std::string ReadDecimal(std::string_view word, T& value, const char* kind, const char* range)
{
    // The index where digits begin: 1 past a minus for a signed type, so "-" alone has no digits
    // and fails; for an unsigned type a minus is simply not a digit.
    const size_t digits = std::is_signed_v<T> && !word.empty() && word[0] == '-' ? 1 : 0;
    bool wellFormed = word.size() > digits;
    for (size_t i = digits; i < word.size(); ++i)
        wellFormed = wellFormed && word[i] >= '0' && word[i] <= '9';
    if (!wellFormed)
        return QuotedScriptText(word) + " is not " + kind;
    T read = 0;
    // The digits are already checked, so a failure here can only be a value past T's range, such
    // as "4294967296" for uint32_t; `value` stays as it was.
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), read);
    if (ec != std::errc() || end != word.data() + word.size())
        return QuotedScriptText(word) + " is out of the " + range + " range";
    value = read;
    return {};
}

} // namespace

std::string ScriptNumber(std::string_view word, int32_t& value)
{
    return ReadDecimal(word, value, "a number", "32-bit");
}

std::string ScriptUnsigned(std::string_view word, uint32_t& value)
{
    return ReadDecimal(word, value, "an unsigned number", "unsigned 32-bit");
}

std::string_view ScriptWord(const TScriptCommand& command)
{
    return ScriptCommands[command.index()].Word;
}

bool Writes(const TScriptCommand& command)
{
    // Its row has no Writes trait, so whether a frames command writes depends on its pattern.
    if (const auto* frames = std::get_if<TFramesCommand>(&command))
        return frames->Pattern.has_value();
    return (ScriptCommands[command.index()].Traits & script_form::Writes) != 0;
}

bool Measures(const TScriptCommand& command)
{
    return (ScriptCommands[command.index()].Traits & script_form::Measures) != 0;
}

TParsedLine ParseScriptLine(std::string_view line)
{
    const std::vector<std::string_view> words = ScriptWords(line);
    // A first word starting with '#' makes the whole line a comment, even with no blank after the
    // '#'.
    if (words.empty() || words[0][0] == '#')
        return {};

    for (const TScriptForm& f : ScriptCommands) {
        if (f.Word != words[0])
            continue;
        // A text command always has exactly one value, which is empty for a bare "say".
        const std::string_view text = (f.Traits & script_form::Text) != 0 ? TextAfter(line, words[0]) : "";
        const TScriptArgs args =
            (f.Traits & script_form::Text) != 0 ? TScriptArgs(&text, 1) : TScriptArgs(words).subspan(1);
        // The words are unique among the rows, so the first row that matches is the only
        // candidate, and a wrong count reports that row's usage.
        if (args.size() < f.MinArgs || args.size() > f.MaxArgs)
            return Fail("expected '" + std::string(f.Usage) + "'");
        TScriptCommand command;
        if (std::string error = f.Parse(args, command); !error.empty())
            return Fail(std::move(error));
        return TParsedLine{std::move(command), {}};
    }
    return Fail("unknown command " + QuotedScriptText(words[0]));
}
