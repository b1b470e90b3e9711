#include "numeric.h"

#include "extended.h"
#include "wrap.h"

int32_t DistOfLargeSquare(uint64_t s)
{
    // Exact: s < 2^64 needs no more than the extended format's 64-bit significand.
    return Low32(Round(ExtendedRoot(s)));
}
