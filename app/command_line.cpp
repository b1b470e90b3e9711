#include "command_line.h"

#include "frame_paces.h"
#include "script_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iostream>
#include <string_view>
#include <vector>

namespace {

enum TOption { Script, Record, Zoom, Help, Version, Sweep, Jobs, Out, List, Run, Merge, Names, Summary, Seed, Digest, Pace, Paused, OptionCount };

struct TKnownOption {
    std::string_view Name;
    bool TakesValue;
};

constexpr std::array<TKnownOption, OptionCount> Known = {{
    {"script", true},
    {"record", true},
    {"zoom", true},
    {"help", false},
    {"version", false},
    {"sweep", true},
    {"jobs", true},
    {"out", true},
    {"list", false},
    {"run", true},
    // The tables to merge are the words that are not options.
    {"merge", false},
    {"names", true},
    {"summary", true},
    {"seed", true},
    {"digest", true},
    {"pace", true},
    {"paused", false},
}};

// --help is -h as well, and so also --h.
constexpr char HelpLetter = 'h';

std::optional<TOption> Find(std::string_view name)
{
    if (name == std::string_view(&HelpLetter, 1))
        return Help;
    for (int option = 0; option < OptionCount; ++option)
        if (Known[option].Name == name)
            return TOption(option);
    return std::nullopt;
}

// What the words name, before what they ask for is checked.
struct TWords {
    std::array<bool, OptionCount> Given{};
    std::array<std::vector<std::string>, OptionCount> Values;
    std::vector<std::string> Files;
    // The first name that is no option's; without one, the last value that is missing or
    // given to an option that takes none.
    std::optional<std::string> Unknown;
    std::string Fault;

    void NameUnknown(std::string_view name)
    {
        if (!Unknown)
            Unknown = name;
    }
};

std::string UnexpectedValue(std::string_view option)
{
    return "Unexpected value after '" + std::string(option) + "'.";
}

// An option's value is the next word, whatever it looks like, or what follows its '='.
// After "--" every word is a file; "-" alone is one too, standard input.
TWords Scan(int argc, const char* const argv[])
{
    TWords words;
    bool filesOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (filesOnly || word == "-" || !word.starts_with('-')) {
            words.Files.emplace_back(word);
        } else if (word == "--") {
            filesOnly = true;
        } else if (word.starts_with("--")) {
            const std::string_view named = word.substr(2);
            const size_t equals = named.find('=');
            const std::optional<TOption> option = Find(named.substr(0, equals));
            if (!option) {
                words.NameUnknown(named.substr(0, equals));
                continue;
            }
            words.Given[*option] = true;
            if (!Known[*option].TakesValue) {
                if (equals != std::string_view::npos)
                    words.Fault = UnexpectedValue(word.substr(0, equals + 2));
            } else if (equals != std::string_view::npos) {
                words.Values[*option].emplace_back(named.substr(equals + 1));
            } else if (i + 1 < argc) {
                words.Values[*option].emplace_back(argv[++i]);
            } else {
                words.Fault = "Missing value after '" + std::string(word) + "'.";
            }
        } else {
            // Short options may be run together, but -h is the only one, and it takes no
            // value: any other letter is unknown, and so is a '=' that follows no -h.
            const size_t other = word.find_first_not_of(HelpLetter, 1);
            if (other == std::string_view::npos)
                words.Given[Help] = true;
            else if (word[other] == '=' && other > 1)
                words.Fault = UnexpectedValue(word.substr(0, other));
            else
                words.NameUnknown(word.substr(other, 1));
        }
    }
    return words;
}

// The spaces trimmed off a factor, those that Qt trims off a number read as Latin-1: \t to
// \r, the space, NEL and the no-break space.
bool IsSpace(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte == ' ' || (byte >= '\t' && byte <= '\r') || byte == 0x85 || byte == 0xa0;
}

// A decimal number of the C locale, a sign and an exponent allowed, between spaces; the
// nearest double to it from 1 to 4. No hexadecimal, no digit groups; the "inf" and "nan"
// that from_chars reads fall outside.
bool IsZoomFactor(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    // from_chars takes a '-' but no '+'.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    double factor = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), factor);
    return ec == std::errc() && end == text.data() + text.size() && factor >= 1 && factor <= 4;
}

// Decimal digits alone, as a script's `seed` takes them: no sign, no spaces.
std::optional<uint32_t> StartSeed(std::string_view text)
{
    uint32_t seed = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return seed;
}

// One of the window's paces, in plain decimal digits.
std::optional<int32_t> PaceOf(std::string_view text)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    int32_t fps = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), fps);
    if (ec != std::errc() || end != text.data() + text.size() ||
        std::find(FramePaces.begin(), FramePaces.end(), fps) == FramePaces.end())
        return std::nullopt;
    return fps;
}

// "1, 2, ... or 1000 frames a second, or 0 for unlimited", from the paces themselves.
std::string PacesText()
{
    std::string text;
    for (size_t i = 0; i + 1 < FramePaces.size(); ++i) {
        if (i > 0)
            text += i + 2 < FramePaces.size() ? ", " : " or ";
        text += std::to_string(FramePaces[i]);
    }
    return text + " frames a second, or 0 for unlimited";
}

std::string LongName(TOption option)
{
    return "--" + std::string(Known[option].Name);
}

TCommandLine Fail(std::string error)
{
    return {std::nullopt, std::move(error)};
}

} // namespace

TCommandLine ParseCommandLine(int argc, const char* const argv[])
{
    const TWords words = Scan(argc, argv);
    // A single letter is named as a short option, however it was written.
    if (words.Unknown)
        return Fail("unknown option " + QuotedScriptText((words.Unknown->size() == 1 ? "-" : "--") + *words.Unknown));
    if (!words.Fault.empty())
        return Fail(words.Fault);
    for (int option = 0; option < OptionCount; ++option)
        if (words.Values[option].size() > 1)
            return Fail(LongName(TOption(option)) + " is given more than once");
    const auto given = [&words](TOption option) { return words.Given[option]; };
    const auto value = [&words](TOption option) {
        return words.Given[option] ? std::optional(words.Values[option].front()) : std::nullopt;
    };
    const std::vector<std::string>& files = words.Files;
    TOptions options;
    if (given(Help) || given(Version)) {
        if (argc != 2)
            return Fail("--help and --version stand alone");
        options.Mode = given(Help) ? TOptions::TMode::Help : TOptions::TMode::Version;
        return {options, {}};
    }
    if (given(Seed) && !given(Script))
        return Fail("--seed goes with --script only");
    // How the window starts: a scripted run or a sweep has no window to start.
    for (const TOption ofWindow : {Pace, Paused})
        if (given(ofWindow) && (given(Script) || given(Sweep)))
            return Fail(LongName(ofWindow) + " goes with the window only");
    if (given(Sweep)) {
        if (given(Script) || given(Record) || given(Zoom) || (!files.empty() && !given(Merge)))
            return Fail("--sweep takes no --script, --record, --zoom or FILE");
        options.Mode = TOptions::TMode::Sweep;
        TSweepOptions& s = options.Sweep;
        s.Path = *value(Sweep);
        s.Jobs = value(Jobs);
        s.Out = value(Out);
        s.Run = value(Run);
        s.Digest = value(Digest);
        s.List = given(List);
        s.Names = value(Names);
        s.Summary = value(Summary);
        if (given(Merge))
            s.Merge = files;
        return {options, {}};
    }
    for (const TOption ofSweep : {Jobs, Out, List, Run, Merge, Names, Summary, Digest})
        if (given(ofSweep))
            return Fail(LongName(ofSweep) + " goes with --sweep only");
    if (files.size() > 1)
        return Fail("one FILE at most, not " + QuotedScriptText(files[0]) + " and " + QuotedScriptText(files[1]));
    if (!files.empty() && files[0].empty())
        return Fail("the FILE's name is empty");
    options.Session = files.empty() ? std::string() : files[0];
    options.Record = value(Record).value_or(std::string());
    options.RecordGiven = given(Record);
    if (given(Script)) {
        if (!files.empty() || given(Record))
            return Fail("--script plays off-screen: it takes no FILE and no --record");
        options.Mode = TOptions::TMode::Script;
        options.Script = *value(Script);
    }
    if (given(Seed)) {
        const std::optional<uint32_t> seed = StartSeed(*value(Seed));
        if (!seed)
            return Fail("--seed takes a seed from 0 to 4294967295, not " + QuotedScriptText(*value(Seed)));
        options.Seed = *seed;
    }
    if (given(Zoom)) {
        if (!IsZoomFactor(*value(Zoom)))
            return Fail("--zoom takes a factor from 1 to 4, not " + QuotedScriptText(*value(Zoom)));
        options.Zoom = *value(Zoom);
    }
    if (given(Pace)) {
        const std::optional<int32_t> fps = PaceOf(*value(Pace));
        if (!fps)
            return Fail("--pace takes " + PacesText() + ", not " + QuotedScriptText(*value(Pace)));
        options.Pace = *fps;
    }
    options.Paused = given(Paused);
    return {options, {}};
}

std::optional<int> AnswerByItself(const TCommandLine& line, std::string_view usage, std::string_view version)
{
    if (!line.Options) {
        std::cerr << "vivorazuv: " << line.Error << '\n' << usage;
        return 2;
    }
    switch (line.Options->Mode) {
    case TOptions::TMode::Help:
        std::cout << usage;
        return 0;
    case TOptions::TMode::Version:
        std::cout << version;
        return 0;
    default:
        return std::nullopt;
    }
}
