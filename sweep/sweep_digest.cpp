/*
 * Hashes the sweep file's bytes with FNV-1a as they stream past, and prints the hash as 16
 * lowercase hex digits.
 */
#include "sweep_digest.h"

namespace {

constexpr std::string_view HexDigits = "0123456789abcdef";

} // namespace

void TSweepDigest::Add(std::string_view bytes)
{
    for (const char c : bytes) {
        // Each byte is XORed in before the multiply, which is the FNV-1a order.
        hash_ ^= static_cast<unsigned char>(c);
        hash_ *= 1099511628211u;
    }
}

std::string TSweepDigest::Text() const
{
    std::string digits(16, '0');
    uint64_t hash = hash_;
    // Fills from the right, with the low four bits going to the last digit.
    for (size_t i = digits.size(); i-- > 0; hash >>= 4)
        digits[i] = HexDigits[hash & 0xf];
    return digits;
}

bool IsSweepDigest(std::string_view text)
{
    // Upper-case hex is refused, since HexDigits holds only lower-case digits.
    return text.size() == 16 && text.find_first_not_of(HexDigits) == std::string_view::npos;
}

TDigestedInput::int_type TDigestedInput::underflow()
{
    const std::streamsize n = source_.sgetn(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    if (n <= 0)
        return traits_type::eof();
    digest_.Add(std::string_view(buffer_.data(), static_cast<size_t>(n)));
    setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
    return traits_type::to_int_type(buffer_[0]);
}
