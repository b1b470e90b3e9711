#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The commands of a script as parsed, one type each, in the order of their rows in
// ScriptCommands. Names of controls are held as their index in control_names.h.
struct TFramesCommand {
    int32_t Count = 0;
    // A picture after every frame, named by the frame's number.
    std::optional<std::string> Pattern;
    bool operator==(const TFramesCommand&) const = default;
};

// The mouse may lie anywhere, a click only on the image.
struct TMouseCommand {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const TMouseCommand&) const = default;
};

struct TClickCommand {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const TClickCommand&) const = default;
};

struct TSliderCommand {
    size_t Slider = 0; // in SliderNames
    int32_t Value = 0;
    bool operator==(const TSliderCommand&) const = default;
};

struct TCheckCommand {
    size_t Box = 0; // in CheckBoxNames
    bool On = false;
    bool operator==(const TCheckCommand&) const = default;
};

struct TPressCommand {
    size_t Button = 0; // in ButtonNames
    bool operator==(const TPressCommand&) const = default;
};

struct TDumpCommand {
    bool operator==(const TDumpCommand&) const = default;
};

struct TCellsCommand {
    bool operator==(const TCellsCommand&) const = default;
};

// The format follows the file's suffix.
struct TPngCommand {
    std::string File;
    int32_t Scale = 1;
    bool operator==(const TPngCommand&) const = default;
};

struct TStatsCommand {
    bool operator==(const TStatsCommand&) const = default;
};

struct TSeriesCommand {
    // None: `series off`, which closes the series.
    std::optional<std::string> File;
    bool operator==(const TSeriesCommand&) const = default;
};

struct TStepCommand {
    bool operator==(const TStepCommand&) const = default;
};

struct TSeedCommand {
    uint32_t Seed = 0;
    bool operator==(const TSeedCommand&) const = default;
};

// A lesson's caption, UTF-8 as the line has it; empty clears it.
struct TSayCommand {
    std::string Text;
    bool operator==(const TSayCommand&) const = default;
};

// A lesson holds here until the user goes on.
struct TWaitCommand {
    bool operator==(const TWaitCommand&) const = default;
};

// The random source from Seed, then a new landscape as a share change throws it.
struct TLandscapeCommand {
    uint32_t Seed = 0;
    bool operator==(const TLandscapeCommand&) const = default;
};

using TScriptCommand =
    std::variant<TFramesCommand, TMouseCommand, TClickCommand, TSliderCommand, TCheckCommand, TPressCommand,
                 TDumpCommand, TCellsCommand, TPngCommand, TStatsCommand, TSeriesCommand, TStepCommand, TSeedCommand,
                 TSayCommand, TWaitCommand, TLandscapeCommand>;

// The command's word, as the script spells it.
std::string_view ScriptWord(const TScriptCommand& command);
// Whether it writes a file or standard output, which a session opened in the window does
// not do; `frames` only with its pictures.
bool Writes(const TScriptCommand& command);
// Whether it reads the landscape's statistics, which a run then keeps from its start.
bool Measures(const TScriptCommand& command);

// A command, nothing (a blank or comment line), or what is wrong with the line.
struct TParsedLine {
    std::optional<TScriptCommand> Command;
    std::string Error;
};

TParsedLine ParseScriptLine(std::string_view line);

// The words of a line: runs of bytes between blanks, tabs and carriage returns.
std::vector<std::string_view> ScriptWords(std::string_view line);
