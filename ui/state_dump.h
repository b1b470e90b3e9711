#pragma once

#include <ostream>

class TVivoRazuv;

// The state block of a scripted run: frame, seed, controls, markets, land use.
void WriteDump(const TVivoRazuv& window, std::ostream& out);
// One line per cell, row-major: state, nearest market, distance, rent, fill colour.
void WriteCells(const TVivoRazuv& window, std::ostream& out);
