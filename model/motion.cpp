#include "motion.h"

#include "numeric.h"
#include "wrap.h"

namespace {

// Round(d × 0.1) with 0.1 in extended precision: exactly d / 10 rounded half to even,
// as the error of the product is far below half an ulp of any half-integer it can reach.
int64_t RoundTenth(int32_t d)
{
    const int64_t q = d / 10;
    const int64_t rest = d % 10; // same sign as d
    if (rest > 5 || (rest == 5 && (q & 1) != 0))
        return q + 1;
    if (rest < -5 || (rest == -5 && (q & 1) != 0))
        return q - 1;
    return q;
}

} // namespace

void MoveMarkets(TWorld& world)
{
    // The seed is kept in a local for the pass, which the stores to the markets cannot
    // reach: its steps need not go through memory, and a market's two draws come at once.
    uint32_t seed = world.Rand.Seed;
    for (auto& markt : world.MarktList) {
        TAgent& m = *markt;
        if (DistBelow(m.X, m.Y, world.MouseX, world.MouseY, world.MouseRadius)) {
            m.SpeedX = static_cast<double>(world.RepelSign * RoundTenth(WrapSub(m.X, world.MouseX)));
            m.SpeedY = static_cast<double>(world.RepelSign * RoundTenth(WrapSub(m.Y, world.MouseY)));
        }
        int32_t draws[2];
        RandomRun(seed, 3, draws);
        m.Kick(draws[0], draws[1], 1.0001);
        if (m.X < world.BoundLeft)
            m.X = world.BoundRight;
        if (m.X > world.BoundRight)
            m.X = world.BoundLeft;
        if (m.Y < world.BoundTop)
            m.Y = world.BoundBottom;
        if (m.Y > world.BoundBottom)
            m.Y = world.BoundTop;
        m.X = WrapAdd(m.X, Low32(Round(m.SpeedX)));
        m.Y = WrapAdd(m.Y, Low32(Round(m.SpeedY)));
    }
    world.Rand.Seed = seed;
}
