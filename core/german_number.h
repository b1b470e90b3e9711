#pragma once

#include "reporters.h"

#include <cstdint>
#include <string>

// Numbers as a German reader writes them: the digits of the whole part grouped by threes
// with points, a decimal comma and a real minus sign (U+2212), in UTF-8. Every view shows
// the figures this way, so that a window and a web page agree to the last character.
std::string GermanNumber(int64_t value);
// A figure with its row's decimals, rounded as `stats` rounds it; a dash (U+2013) where it
// does not hold.
std::string GermanStatValue(const TStatValue& value, int decimals);
