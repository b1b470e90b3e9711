#include "numeric.h"

#include "wrap.h"

#include <cmath>

uint32_t RandSeed = 0;

int32_t Random(int32_t n)
{
    RandSeed = RandSeed * 134775813u + 1u;
    const uint64_t product = static_cast<uint64_t>(RandSeed) * static_cast<uint32_t>(n);
    return static_cast<int32_t>(product >> 32);
}

int64_t Round(long double x)
{
    constexpr long double two63 = 9223372036854775808.0L;
    if (std::isnan(x))
        return 0;
    const long double r = std::nearbyint(x); // the default mode: to nearest, ties to even
    if (r >= two63)
        return INT64_MAX;
    if (r < -two63)
        return INT64_MIN;
    return static_cast<int64_t>(r);
}

int32_t Dist(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const long double dx = WrapSub(x1, x2);
    const long double dy = WrapSub(y1, y2);
    const long double s = dx * dx + dy * dy;
    const double d = static_cast<double>(std::sqrt(s));
    return Low32(Round(d));
}
