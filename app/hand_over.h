#pragma once

#include <string>

// The name of the program that plays scripts and sweeps, installed beside the window's.
inline constexpr const char* RunProgramName = "vivorazuv-run";

// Replaces this process with the run program beside this one, given the same arguments,
// its name among them, so that its messages and --list read as this program's would.
// Returns only when that cannot be done, with what went wrong.
std::string HandOverToRunProgram(char* argv[]);
