#pragma once

#include "world.h"

// One step of every market, in list order: the mouse's push or pull within its radius,
// the random kick, the wrap on the position before the move, the move.
void MoveMarkets(TWorld& world);
