#pragma once

#include <string>

// Sets the zoom that Qt draws the window at, before the application starts: `zoom` as
// given where the window fits the screen's available area so, else the largest below it
// that fits. Returns the line that says so, empty where the zoom was kept.
std::string ZoomToScreen(const std::string& zoom, char* programName);
