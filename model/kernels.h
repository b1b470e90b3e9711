#pragma once

#include "nearest_market_kernels.h"
#include "slot_offers.h"

// The fast paths' inner loops come in a plain build, which every processor runs, and, where
// the program is built for x86-64, in one for processors with AVX2: the *_avx2.cpp files, the
// only ones compiled with its instructions. This is the one place that chooses between them.
struct TKernels {
    TSearchKernels Search;
    TCollectSlots CollectSlots;
};

extern const TKernels PlainKernels;

// The AVX2 build where the program has one and this processor runs it; null elsewhere.
const TKernels* Avx2Kernels();

// What a frame runs: the AVX2 build where there is one, the plain elsewhere; chosen once.
const TKernels& ThisProcessorKernels();
