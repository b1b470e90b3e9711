#pragma once

#include <ostream>

class TSimulation;

// The state block of a scripted run: frame, seed, controls, markets, land use.
void WriteDump(const TSimulation& simulation, std::ostream& out);
// One line per cell, row-major: state, nearest market, distance, rent, fill colour.
void WriteCells(const TSimulation& simulation, std::ostream& out);
