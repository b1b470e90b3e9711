#pragma once

#include "sweep_options.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the command line asks for. The words are the arguments' bytes as they came: a
// file's name is whatever the system allows, in whatever encoding.
struct TOptions {
    enum class TMode { Window, Script, Sweep, Help, Version };
    TMode Mode = TMode::Window;
    std::string Script;
    // The random source's seed before the scripted run's start-up draws its landscape.
    uint32_t Seed = 0;
    TSweepOptions Sweep;
    std::string Record;
    bool RecordGiven = false;
    // The session the window opens with.
    std::string Session;
    // Empty for the window as it is.
    std::string Zoom;
    // The window's pace at the start, frames per second, one of FramePaces; 0 is unlimited.
    int32_t Pace = 0;
    bool Paused = false;

    bool operator==(const TOptions&) const = default;
};

// The options, or the message of what is wrong with them.
struct TCommandLine {
    std::optional<TOptions> Options;
    std::string Error;
};

// Reads the words after argv[0]. Needs no library beyond the standard one, so that it
// runs before anything else is set up.
TCommandLine ParseCommandLine(int argc, const char* const argv[]);

// What each program answers by itself: a command line that is wrong (its message and the
// usage, status 2), --help (the usage) and --version (`version`, a line). Returns the exit
// status when it answered, none when the command line asks for one of the program's modes.
std::optional<int> AnswerByItself(const TCommandLine& line, std::string_view usage, std::string_view version);
