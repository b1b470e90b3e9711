/*
 * Makes a piece of a script fit to print in a message. It walks the bytes as UTF-8 sequences and
 * copies printable, well-formed ones as they are. Each byte of a control character or of a
 * malformed sequence becomes \xNN. SequenceLength judges the form, IsControl chooses what to
 * escape, and AppendEscaped writes the escapes.
 */
#include "script_text.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr size_t MaxShownCharacters = 64;
constexpr std::string_view Ellipsis = "\u2026";

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0.
size_t SequenceLength(std::string_view text)
{
    // Callers pass a non-empty text, so byte(0) is always in range.
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(0);
    if (lead < 0x80)
        return 1;
    size_t length = 0;
    uint8_t low = 0x80; // the range of the second byte, narrower after some leads
    uint8_t high = 0xBF;
    // C0 and C1 are excluded because they would only encode ASCII in two bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 80 80 would be an overlong form; E0 A0 80 is U+0800.
        low = lead == 0xE0 ? 0xA0 : 0x80; // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        return 0;
    }
    // The size is checked first, and the || stops before byte(1) can read past the end.
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

bool IsControl(std::string_view sequence)
{
    const auto lead = static_cast<uint8_t>(sequence[0]);
    if (sequence.size() == 1)
        return lead < 0x20 || lead == 0x7F;
    // U+0080 to U+009F, which some terminals take as commands.
    return sequence.size() == 2 && lead == 0xC2 && static_cast<uint8_t>(sequence[1]) <= 0x9F;
}

void AppendEscaped(std::string& out, std::string_view bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    for (const char c : bytes) {
        const auto b = static_cast<uint8_t>(c);
        out += "\\x";
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
}

} // namespace

std::string ShownScriptText(std::string_view text)
{
    std::string out;
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++characters) {
        // The check comes before reading, so a text of exactly 64 characters ends without an
        // ellipsis.
        if (characters == MaxShownCharacters) {
            out += Ellipsis;
            break;
        }
        const size_t length = SequenceLength(text.substr(i));
        // Only the lead byte is escaped, and reading resumes at the next byte: E2 41 shows as \xe2
        // then A.
        if (length == 0) {
            AppendEscaped(out, text.substr(i, 1));
            ++i;
            continue;
        }
        const std::string_view sequence = text.substr(i, length);
        // Every byte is escaped but the whole counts as one character: a tab shows as \x09, and
        // U+0085 as \xc2\x85.
        if (IsControl(sequence))
            AppendEscaped(out, sequence);
        else
            out += sequence;
        i += length;
    }
    return out;
}

std::string QuotedScriptText(std::string_view text)
{
    return "'" + ShownScriptText(text) + "'";
}
