#pragma once

#include "frame_watch.h"
#include "script_commands.h"
#include "simulation.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// A simulation as Python holds it: the program's simulation with a lock, so that threads
// may share it, and the course of its figures, kept from its start when it measures.
// Nothing here knows Python; the module binds it.
class TPythonSimulation final {
public:
    TPythonSimulation(uint32_t startSeed, bool measure);
    TPythonSimulation(const TPythonSimulation&) = delete;
    TPythonSimulation& operator=(const TPythonSimulation&) = delete;

    // What a command did: its text for one that prints, the message and the exit status
    // for one that could not complete (2: a bad name or value, 1: a file not written).
    struct TResult {
        std::string Text;
        std::string Error;
        int Status = 0;
    };

    // The command of ScriptCommands[row] with `args`, the words after its own, read and
    // played as a script's line would be.
    TResult Command(size_t row, std::span<const std::string_view> args);
    // A whole script, named `name` in its messages; Text is what it printed.
    TResult Play(std::string_view script, const std::string& name);

    bool Measures() const { return measure_; }
    // The figures of the last frame, and the CSV of a `series` over every frame so far.
    TLandscapeFigures Figures();
    std::string Course();

    // What the views read in place. They stay where they are for the simulation's life;
    // the display's pixels change places with the back buffer's when a frame is drawn whole.
    const TWorld& World() const { return simulation_.World(); }
    const uint32_t* DisplayPixels() const { return simulation_.Picture().Pixels(); }

private:
    std::mutex lock_;
    TSimulation simulation_;
    bool measure_;
    std::string course_;
    std::optional<TFrameWatch> courseWatch_;
};
