#include "numeric.h"

#include "wrap.h"

#include <cmath>

uint32_t RandSeed = 0;

int32_t DistOfLargeSquare(uint64_t s)
{
    // Exact: s < 2^64 needs no more than the 64-bit significand of a long double.
    const double d = static_cast<double>(std::sqrt(static_cast<long double>(s)));
    return Low32(Round(d));
}
