/*
 * Turns one line of a script into a command. The line is split into words, the first word is
 * looked up in VerbForms, the word count must match that form exactly, and then each verb reads
 * and checks its own values into a TScriptCommand. Any failure returns a TParsedLine with no
 * command and an error message. A blank line or a comment returns one with neither.
 */
#include "script_parser.h"

#include "control_names.h"
#include "script_text.h"

#include <array>
#include <charconv>
#include <vector>

namespace {

constexpr int32_t ImageWidth = 769;
constexpr int32_t ImageHeight = 450;

// Blanks, tabs and carriage returns all separate words, so a line ending in a carriage return
// loses it. Empty runs are never pushed: "  click\t3 4\r" gives click, 3 and 4.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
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

// A decimal integer with an optional leading minus, in the 32-bit range.
std::optional<int32_t> Number(std::string_view word, std::string& error)
{
    // The sign takes one byte, so a lone "-" has no digits and is rejected, and so is a leading
    // "+". Once the word is well formed, from_chars can fail only on range, as with "2147483648".
    const size_t digits = !word.empty() && word[0] == '-' ? 1 : 0;
    bool wellFormed = word.size() > digits;
    for (size_t i = digits; i < word.size(); ++i)
        wellFormed = wellFormed && word[i] >= '0' && word[i] <= '9';
    if (!wellFormed) {
        error = QuotedScriptText(word) + " is not a number";
        return std::nullopt;
    }
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size()) {
        error = QuotedScriptText(word) + " is out of the 32-bit range";
        return std::nullopt;
    }
    return value;
}

// WordCount includes the command's own word, so "mouse X Y" is 3.
struct TVerbForm {
    std::string_view Word;
    TScriptVerb Verb;
    const char* Usage;
    size_t WordCount;
};

constexpr std::array<TVerbForm, 9> VerbForms = {{
    {"frames", TScriptVerb::Frames, "frames N", 2},
    {"mouse", TScriptVerb::Mouse, "mouse X Y", 3},
    {"click", TScriptVerb::Click, "click X Y", 3},
    {"slider", TScriptVerb::Slider, "slider NAME V", 3},
    {"check", TScriptVerb::Check, "check NAME 0|1", 3},
    {"press", TScriptVerb::Press, "press NAME", 2},
    {"dump", TScriptVerb::Dump, "dump", 1},
    {"cells", TScriptVerb::Cells, "cells", 1},
    {"png", TScriptVerb::Png, "png FILE", 2},
}};

TParsedLine Fail(std::string error)
{
    return TParsedLine{std::nullopt, std::move(error)};
}

} // namespace

TParsedLine ParseScriptLine(std::string_view line)
{
    const std::vector<std::string_view> words = Words(line);
    // Words never yields an empty word, so words[0][0] exists. A first word that begins with '#'
    // makes the whole line a comment.
    if (words.empty() || words[0][0] == '#')
        return {};

    const TVerbForm* form = nullptr;
    // The words in VerbForms are distinct, so at most one row matches.
    for (const TVerbForm& f : VerbForms)
        if (f.Word == words[0])
            form = &f;
    if (form == nullptr)
        return Fail("unknown command " + QuotedScriptText(words[0]));
    // Every form has a fixed count, so no value can be left out.
    if (words.size() != form->WordCount)
        return Fail(std::string("expected '") + form->Usage + "'");

    // A and B start at 0, which is what they stay for verbs that set neither of them.
    TScriptCommand command{form->Verb, {}, 0, 0};
    std::string error;
    switch (form->Verb) {
    case TScriptVerb::Frames: {
        const auto n = Number(words[1], error);
        if (!n)
            return Fail(error);
        if (*n < 0)
            return Fail("frames takes a count of 0 or more, not " + ShownScriptText(words[1]));
        command.A = *n;
        break;
    }
    case TScriptVerb::Mouse:
    case TScriptVerb::Click: {
        const auto x = Number(words[1], error);
        if (!x)
            return Fail(error);
        const auto y = Number(words[2], error);
        if (!y)
            return Fail(error);
        // Only a click is held to the image, columns 0 to 768 and rows 0 to 449. A mouse position
        // may be any 32-bit value.
        if (form->Verb == TScriptVerb::Click && (*x < 0 || *x >= ImageWidth || *y < 0 || *y >= ImageHeight))
            return Fail("click " + ShownScriptText(words[1]) + " " + ShownScriptText(words[2]) +
                        " lies outside the image (0..768, 0..449)");
        command.A = *x;
        command.B = *y;
        break;
    }
    case TScriptVerb::Slider: {
        // The name is checked before the value, so a line with both wrong reports the name. The
        // value has no range check here.
        if (!IsOneOf(SliderNames, words[1]))
            return Fail("unknown slider " + QuotedScriptText(words[1]));
        const auto v = Number(words[2], error);
        if (!v)
            return Fail(error);
        command.Name = words[1];
        command.A = *v;
        break;
    }
    case TScriptVerb::Check: {
        if (!IsOneOf(CheckBoxNames, words[1]))
            return Fail("unknown check box " + QuotedScriptText(words[1]));
        if (words[2] != "0" && words[2] != "1")
            return Fail("check takes 0 or 1, not " + QuotedScriptText(words[2]));
        command.Name = words[1];
        command.A = words[2] == "1" ? 1 : 0;
        break;
    }
    case TScriptVerb::Press:
        if (!IsOneOf(ButtonNames, words[1]))
            return Fail("unknown button " + QuotedScriptText(words[1]));
        command.Name = words[1];
        break;
    case TScriptVerb::Png:
        // The file name is taken as it stands, without any check.
        command.Name = words[1];
        break;
    case TScriptVerb::Dump:
    case TScriptVerb::Cells:
        break;
    }
    return TParsedLine{command, {}};
}
