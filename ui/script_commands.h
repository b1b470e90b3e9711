#pragma once

// The commands a script knows, one row each: its word, its form as messages name it, how
// many words follow it, and how they become the command's values. A new command is a new
// row here and its execution in the runner's table, which the compiler holds to this one.

#include "control_names.h"
#include "picture_names.h"
#include "script_parser.h"
#include "script_text.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

using TScriptArgs = std::span<const std::string_view>;

struct TScriptForm {
    std::string_view Word;
    std::string_view Usage;
    size_t MinArgs;
    size_t MaxArgs;
    // What it does besides acting on the window: script_form::Measures, script_form::Writes.
    unsigned Traits;
    // Fills the command's values from the words after the command's own; returns what is
    // wrong with them, empty when nothing is.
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
// It writes a file or standard output, always; `frames` only with its pictures.
constexpr unsigned Writes = 2;

inline std::string NoValues(TScriptArgs, TScriptCommand&)
{
    return {};
}

// X and Y, as A and B.
inline std::string Point(TScriptArgs args, TScriptCommand& c)
{
    if (std::string error = ScriptNumber(args[0], c.A); !error.empty())
        return error;
    return ScriptNumber(args[1], c.B);
}

} // namespace script_form

inline constexpr std::array ScriptCommands = {
    // With `png PATTERN`, a picture after every frame, named by the frame's number.
    TScriptForm{"frames", "frames N [png PATTERN]", 1, 3, 0,
                [](TScriptArgs args, TScriptCommand& c) -> std::string {
                    if (std::string error = ScriptNumber(args[0], c.A); !error.empty())
                        return error;
                    if (c.A < 0)
                        return "frames takes a count of 0 or more, not " + ShownScriptText(args[0]);
                    if (args.size() == 1)
                        return {};
                    if (args.size() != 3 || args[1] != "png")
                        return "expected 'frames N [png PATTERN]'";
                    if (std::string error = CheckFramePattern(args[2]); !error.empty())
                        return error;
                    c.Name = args[2];
                    c.Writes = true;
                    return {};
                }},
    TScriptForm{"mouse", "mouse X Y", 2, 2, 0, script_form::Point},
    TScriptForm{"click", "click X Y", 2, 2, 0,
                [](TScriptArgs args, TScriptCommand& c) -> std::string {
                    if (std::string error = script_form::Point(args, c); !error.empty())
                        return error;
                    if (c.A < 0 || c.A >= script_form::ImageWidth || c.B < 0 || c.B >= script_form::ImageHeight)
                        return "click " + ShownScriptText(args[0]) + " " + ShownScriptText(args[1]) +
                               " lies outside the image (0..768, 0..449)";
                    return {};
                }},
    TScriptForm{"slider", "slider NAME V", 2, 2, 0,
                [](TScriptArgs args, TScriptCommand& c) -> std::string {
                    if (!IsOneOf(SliderNames, args[0]))
                        return "unknown slider " + QuotedScriptText(args[0]);
                    c.Name = args[0];
                    return ScriptNumber(args[1], c.A);
                }},
    TScriptForm{"check", "check NAME 0|1", 2, 2, 0,
                [](TScriptArgs args, TScriptCommand& c) -> std::string {
                    if (!IsOneOf(CheckBoxNames, args[0]))
                        return "unknown check box " + QuotedScriptText(args[0]);
                    if (args[1] != "0" && args[1] != "1")
                        return "check takes 0 or 1, not " + QuotedScriptText(args[1]);
                    c.Name = args[0];
                    c.A = args[1] == "1" ? 1 : 0;
                    return {};
                }},
    TScriptForm{"press", "press NAME", 1, 1, 0,
                [](TScriptArgs args, TScriptCommand& c) -> std::string {
                    if (!IsOneOf(ButtonNames, args[0]))
                        return "unknown button " + QuotedScriptText(args[0]);
                    c.Name = args[0];
                    return {};
                }},
    TScriptForm{"dump", "dump", 0, 0, script_form::Writes, script_form::NoValues},
    TScriptForm{"cells", "cells", 0, 0, script_form::Writes, script_form::NoValues},
    // The scale as A, 1 when none is given; the format follows the name's suffix.
    TScriptForm{"png", "png FILE [SCALE]", 1, 2, script_form::Writes,
                [](TScriptArgs args, TScriptCommand& c) -> std::string {
                    c.A = 1;
                    if (args.size() == 2 &&
                        (!ScriptNumber(args[1], c.A).empty() || c.A < 1 || c.A > MaxPictureScale))
                        return "expected 'png FILE [SCALE]' with a SCALE of 1 to 4, not " + QuotedScriptText(args[1]);
                    std::string error;
                    PictureFormat(args[0], error);
                    c.Name = args[0];
                    return error;
                }},
    TScriptForm{"stats", "stats", 0, 0, script_form::Measures | script_form::Writes, script_form::NoValues},
    // `series off` closes the series; a file named off is ./off.
    TScriptForm{"series", "series FILE|off", 1, 1, script_form::Measures | script_form::Writes,
                [](TScriptArgs args, TScriptCommand& c) -> std::string {
                    c.Name = args[0];
                    return {};
                }},
    TScriptForm{"step", "step", 0, 0, 0, script_form::NoValues},
    TScriptForm{"seed", "seed N", 1, 1, 0,
                [](TScriptArgs args, TScriptCommand& c) { return ScriptUnsigned(args[0], c.Seed); }},
};

// Each word has one row, whose form begins with it.
constexpr bool ScriptCommandsAreWellFormed()
{
    for (size_t i = 0; i < ScriptCommands.size(); ++i) {
        const TScriptForm& f = ScriptCommands[i];
        if (f.Word.empty() || !f.Usage.starts_with(f.Word) || f.MinArgs > f.MaxArgs)
            return false;
        for (size_t j = 0; j < i; ++j)
            if (ScriptCommands[j].Word == f.Word)
                return false;
    }
    return true;
}
static_assert(ScriptCommandsAreWellFormed());
