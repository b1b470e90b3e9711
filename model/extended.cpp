#include "extended.h"

#include "bit_cast.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

using TWide = unsigned __int128;

// A finite number ±Sig·2^Exp, held exactly; Sig is 0 for a zero.
struct TExact {
    bool Negative;
    TWide Sig;
    int Exp;
};

int Width(TWide v)
{
    const auto high = static_cast<uint64_t>(v >> 64);
    const auto low = static_cast<uint64_t>(v);
    return high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(low);
}

// v with its lowest `drop` bits rounded off, to nearest, ties to even.
TWide RoundOff(TWide v, int drop)
{
    if (drop == 0)
        return v;
    if (drop > Width(v))
        return 0; // below half of the last place kept
    const TWide kept = drop == 128 ? 0 : v >> drop;
    const TWide rest = drop == 128 ? v : v & ((TWide{1} << drop) - 1);
    const TWide half = TWide{1} << (drop - 1);
    return kept + ((rest > half) | ((rest == half) & static_cast<bool>(kept & 1)));
}

// x to `bits` significant bits. The result may be 2^bits, which still has that many.
TExact Rounded(TExact x, int bits)
{
    const int drop = Width(x.Sig) - bits;
    if (drop > 0) {
        x.Sig = RoundOff(x.Sig, drop);
        x.Exp += drop;
    }
    return x;
}

TExact FromDouble(double d)
{
    const auto bits = BitCast<uint64_t>(d);
    const bool negative = (bits >> 63) != 0;
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    if (biased == 0)
        return {negative, fraction, -1074};
    return {negative, fraction | uint64_t{1} << 52, biased - 1075};
}

// The double nearest to x, ties to even, with the subnormals' spacing below the normal range
// and infinity beyond it.
double ToDouble(TExact x)
{
    if (x.Sig == 0)
        return x.Negative ? -0.0 : 0.0;
    const int top = x.Exp + Width(x.Sig);
    const int last = std::max(top - 53, -1074); // the exponent of the double's last place
    const TWide sig = last >= x.Exp ? RoundOff(x.Sig, last - x.Exp) : x.Sig << (x.Exp - last);
    // At most 2^53, so the conversion is exact; so is the scaling, unless it overflows.
    const double d = std::ldexp(static_cast<double>(static_cast<uint64_t>(sig)), last);
    return x.Negative ? -d : d;
}

// The sum of operands of at most 65 bits each, rounded to 64 bits. The larger is placed with
// its top at bit 125; the smaller's bits that fall below bit 0 are folded into bit 0, which
// keeps it on the same side of every rounding boundary, as they lie 60 bits and more above.
TExact Sum(TExact a, TExact b)
{
    if (a.Sig == 0 && b.Sig == 0)
        return {a.Negative && b.Negative, 0, 0};
    if (a.Sig == 0)
        return b;
    if (b.Sig == 0)
        return a;
    if (a.Exp + Width(a.Sig) < b.Exp + Width(b.Sig))
        std::swap(a, b);
    const int up = 126 - Width(a.Sig);
    a.Sig <<= up;
    a.Exp -= up;
    TWide small = b.Sig;
    if (b.Exp >= a.Exp) {
        small <<= b.Exp - a.Exp;
    } else {
        const int down = a.Exp - b.Exp;
        const bool lost = down >= 128 || (small & ((TWide{1} << down) - 1)) != 0;
        small = (down >= 128 ? 0 : small >> down) | TWide{lost};
    }
    TExact s{a.Negative, 0, a.Exp};
    if (a.Negative == b.Negative) {
        s.Sig = a.Sig + small;
    } else if (a.Sig >= small) {
        s.Sig = a.Sig - small;
    } else {
        s.Sig = small - a.Sig;
        s.Negative = b.Negative;
    }
    if (s.Sig == 0)
        s.Negative = false; // an exact zero of opposite signs is +0 when rounding to nearest
    return Rounded(s, 64);
}

// Exact for a factor of 65 bits and one of 53.
TExact Product(TExact a, TExact b)
{
    return Rounded({a.Negative != b.Negative, a.Sig * b.Sig, a.Exp + b.Exp}, 64);
}

// ⌊√n⌋ for n < 2^128, bit by bit.
TWide FloorRoot(TWide n)
{
    TWide root = 0;
    for (int bit = 63; bit >= 0; --bit) {
        const TWide trial = root | TWide{1} << bit;
        if (trial * trial <= n)
            root = trial;
    }
    return root;
}

} // namespace

double Emulated::SumTimes(double a, double b, double c)
{
    // Infinities and NaN: the double arithmetic gives what the extended does, but for the
    // sign and payload of a NaN, which no market speed can become (it would need ∞ − ∞).
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c))
        return (a + b) * c;
    return ToDouble(Product(Sum(FromDouble(a), FromDouble(b)), FromDouble(c)));
}

double Emulated::Root(uint64_t s)
{
    if (s == 0)
        return 0;
    // n = s·4^m has 127 or 128 bits, so √n = √s·2^m has 64 bits before the point.
    const int m = (128 - Width(s)) / 2;
    const TWide n = TWide{s} << (2 * m);
    TWide q = FloorRoot(n);
    // √n lies above q + ½ exactly when n > q² + q, as n is an integer: never on the tie.
    if (n - q * q > q)
        ++q;
    return ToDouble({false, q, -m});
}
