/*
 * Turns FormatStatValue's plain text into German notation by rewriting its characters, so the
 * rounding stays exactly the one `stats` uses.
 */
#include "german_number.h"

#include <string_view>
#include <variant>

namespace {

constexpr std::string_view Minus = "\u2212";
constexpr std::string_view NotHolding = "\u2013";

// `plain` as FormatStatValue gives it: an optional '-', digits, an optional '.' and decimals.
std::string Germanised(std::string_view plain)
{
    std::string out;
    if (!plain.empty() && plain.front() == '-') {
        out += Minus;
        plain.remove_prefix(1);
    }
    const size_t point = plain.find('.');
    const std::string_view whole = plain.substr(0, point);
    for (size_t i = 0; i < whole.size(); ++i) {
        // A point goes before each digit that has a multiple of three digits after it, so 1234567
        // becomes 1.234.567 and -1234.5 becomes −1.234,5.
        if (i > 0 && (whole.size() - i) % 3 == 0)
            out += '.';
        out += whole[i];
    }
    if (point != std::string_view::npos) {
        out += ',';
        out += plain.substr(point + 1);
    }
    return out;
}

} // namespace

std::string GermanNumber(int64_t value)
{
    return Germanised(FormatStatValue(value, 0));
}

std::string GermanStatValue(const TStatValue& value, int decimals)
{
    if (std::holds_alternative<std::monostate>(value))
        return std::string(NotHolding);
    return Germanised(FormatStatValue(value, decimals));
}
