#pragma once

// The commands a script knows, one row each: its word, its form as messages name it, how
// many words follow it, and how they become the command's values. A new command is a new
// type in script_parser.h, a new row here at the type's place, and its execution in the
// runner, which the compiler holds to the type.

#include "control_names.h"
#include "picture_names.h"
#include "script_parser.h"
#include "script_text.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

using TScriptArgs = std::span<const std::string_view>;

struct TScriptForm {
    std::string_view Word;
    std::string_view Usage;
    size_t MinArgs;
    size_t MaxArgs;
    // What it does besides acting on the window: script_form::Measures, script_form::Writes.
    unsigned Traits;
    // The alternative of TScriptCommand that its commands are.
    size_t Alternative;
    // Makes the command from the words after the command's own; returns what is wrong
    // with them, empty when nothing is.
    std::string (*Parse)(TScriptArgs args, TScriptCommand& command);
};

// Reads `word` into `value` as a decimal integer with an optional leading minus, in the
// 32-bit range; returns what is wrong with it, empty when nothing is.
std::string ScriptNumber(std::string_view word, int32_t& value);
// The same for an unsigned decimal integer, no sign, in the unsigned 32-bit range.
std::string ScriptUnsigned(std::string_view word, uint32_t& value);

namespace script_form {

constexpr int32_t ImageWidth = 769;
constexpr int32_t ImageHeight = 450;

// It reads the landscape's statistics, which a run then keeps from its start.
constexpr unsigned Measures = 1;
// It writes a file or standard output, always; `frames` only with its pictures, which
// its values tell.
constexpr unsigned Writes = 2;
// Its one value is the rest of the line after its word and one blank, as it stands.
constexpr unsigned Text = 4;

template <typename T>
using TRead = std::string (*)(TScriptArgs args, T& command);

template <typename T, typename... Alternatives>
constexpr size_t AlternativeOf(const std::variant<Alternatives...>*)
{
    constexpr std::array<bool, sizeof...(Alternatives)> same = {std::is_same_v<T, Alternatives>...};
    for (size_t i = 0; i < same.size(); ++i)
        if (same[i])
            return i;
    return same.size();
}

template <typename T, TRead<T> Read>
std::string ParseAs(TScriptArgs args, TScriptCommand& command)
{
    return Read(args, command.emplace<T>());
}

// The row of the commands of type T.
template <typename T, TRead<T> Read>
constexpr TScriptForm Form(std::string_view word, std::string_view usage, size_t minArgs, size_t maxArgs,
                           unsigned traits)
{
    return {word, usage, minArgs, maxArgs, traits, AlternativeOf<T>(static_cast<TScriptCommand*>(nullptr)),
            ParseAs<T, Read>};
}

template <typename T>
std::string NoValues(TScriptArgs, T&)
{
    return {};
}

template <typename T>
std::string Point(TScriptArgs args, T& c)
{
    if (std::string error = ScriptNumber(args[0], c.X); !error.empty())
        return error;
    return ScriptNumber(args[1], c.Y);
}

// The index of `word` in `names`, or what is wrong with it, named as `kind`.
template <size_t N>
std::string ReadName(const std::array<std::string_view, N>& names, std::string_view word, const char* kind,
                     size_t& index)
{
    index = IndexOf(names, word);
    return index < N ? std::string() : std::string("unknown ") + kind + " " + QuotedScriptText(word);
}

} // namespace script_form

inline constexpr std::array ScriptCommands = {
    script_form::Form<TFramesCommand,
                      [](TScriptArgs args, TFramesCommand& c) -> std::string {
                          if (std::string error = ScriptNumber(args[0], c.Count); !error.empty())
                              return error;
                          if (c.Count < 0)
                              return "frames takes a count of 0 or more, not " + ShownScriptText(args[0]);
                          if (args.size() == 1)
                              return {};
                          if (args.size() != 3 || args[1] != "png")
                              return "expected 'frames N [png PATTERN]'";
                          if (std::string error = CheckFramePattern(args[2]); !error.empty())
                              return error;
                          c.Pattern = args[2];
                          return {};
                      }>("frames", "frames N [png PATTERN]", 1, 3, 0),
    script_form::Form<TMouseCommand, script_form::Point<TMouseCommand>>("mouse", "mouse X Y", 2, 2, 0),
    script_form::Form<TClickCommand,
                      [](TScriptArgs args, TClickCommand& c) -> std::string {
                          if (std::string error = script_form::Point(args, c); !error.empty())
                              return error;
                          if (c.X < 0 || c.X >= script_form::ImageWidth || c.Y < 0 || c.Y >= script_form::ImageHeight)
                              return "click " + ShownScriptText(args[0]) + " " + ShownScriptText(args[1]) +
                                     " lies outside the image (0..768, 0..449)";
                          return {};
                      }>("click", "click X Y", 2, 2, 0),
    script_form::Form<TSliderCommand,
                      [](TScriptArgs args, TSliderCommand& c) -> std::string {
                          if (std::string error = script_form::ReadName(SliderNames, args[0], "slider", c.Slider);
                              !error.empty())
                              return error;
                          return ScriptNumber(args[1], c.Value);
                      }>("slider", "slider NAME V", 2, 2, 0),
    script_form::Form<TCheckCommand,
                      [](TScriptArgs args, TCheckCommand& c) -> std::string {
                          if (std::string error = script_form::ReadName(CheckBoxNames, args[0], "check box", c.Box);
                              !error.empty())
                              return error;
                          if (args[1] != "0" && args[1] != "1")
                              return "check takes 0 or 1, not " + QuotedScriptText(args[1]);
                          c.On = args[1] == "1";
                          return {};
                      }>("check", "check NAME 0|1", 2, 2, 0),
    script_form::Form<TPressCommand,
                      [](TScriptArgs args, TPressCommand& c) {
                          return script_form::ReadName(ButtonNames, args[0], "button", c.Button);
                      }>("press", "press NAME", 1, 1, 0),
    script_form::Form<TDumpCommand, script_form::NoValues<TDumpCommand>>("dump", "dump", 0, 0, script_form::Writes),
    script_form::Form<TCellsCommand, script_form::NoValues<TCellsCommand>>("cells", "cells", 0, 0,
                                                                           script_form::Writes),
    // The scale is 1 when none is given.
    script_form::Form<TPngCommand,
                      [](TScriptArgs args, TPngCommand& c) -> std::string {
                          if (args.size() == 2 &&
                              (!ScriptNumber(args[1], c.Scale).empty() || c.Scale < 1 || c.Scale > MaxPictureScale))
                              return "expected 'png FILE [SCALE]' with a SCALE of 1 to 4, not " +
                                     QuotedScriptText(args[1]);
                          std::string error;
                          PictureFormat(args[0], error);
                          c.File = args[0];
                          return error;
                      }>("png", "png FILE [SCALE]", 1, 2, script_form::Writes),
    script_form::Form<TStatsCommand, script_form::NoValues<TStatsCommand>>(
        "stats", "stats", 0, 0, script_form::Measures | script_form::Writes),
    // `series off` closes the series; a file named off is ./off.
    script_form::Form<TSeriesCommand,
                      [](TScriptArgs args, TSeriesCommand& c) -> std::string {
                          if (args[0] != "off")
                              c.File = args[0];
                          return {};
                      }>("series", "series FILE|off", 1, 1, script_form::Measures | script_form::Writes),
    script_form::Form<TStepCommand, script_form::NoValues<TStepCommand>>("step", "step", 0, 0, 0),
    script_form::Form<TSeedCommand,
                      [](TScriptArgs args, TSeedCommand& c) { return ScriptUnsigned(args[0], c.Seed); }>(
        "seed", "seed N", 1, 1, 0),
    script_form::Form<TSayCommand,
                      [](TScriptArgs args, TSayCommand& c) -> std::string {
                          c.Text = args[0];
                          return {};
                      }>("say", "say TEXT", 1, 1, script_form::Text),
    script_form::Form<TWaitCommand, script_form::NoValues<TWaitCommand>>("wait", "wait", 0, 0, 0),
    script_form::Form<TLandscapeCommand,
                      [](TScriptArgs args, TLandscapeCommand& c) { return ScriptUnsigned(args[0], c.Seed); }>(
        "landscape", "landscape SEED", 1, 1, 0),
};

// Each word has one row, whose form begins with it, and each type of command its row, at
// its place among the alternatives.
constexpr bool ScriptCommandsAreWellFormed()
{
    if (ScriptCommands.size() != std::variant_size_v<TScriptCommand>)
        return false;
    for (size_t i = 0; i < ScriptCommands.size(); ++i) {
        const TScriptForm& f = ScriptCommands[i];
        if (f.Word.empty() || !f.Usage.starts_with(f.Word) || f.MinArgs > f.MaxArgs || f.Alternative != i)
            return false;
        for (size_t j = 0; j < i; ++j)
            if (ScriptCommands[j].Word == f.Word)
                return false;
    }
    return true;
}
static_assert(ScriptCommandsAreWellFormed());
