#pragma once

#include "settings.h"

#include <array>
#include <string_view>

// The products as the window names them: A "Gelb", B "Grün", C "Weiss".
inline constexpr std::array<std::string_view, ProductCount> ProductLetters = {"A", "B", "C"};
inline constexpr std::array<std::string_view, ProductCount> ProductNames = {"Gelb", "Grün", "Weiss"};
