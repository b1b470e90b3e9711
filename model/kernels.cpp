/*
 * Holds two kernel tables, plain and AVX2. The AVX2 table is offered only where it is compiled in
 * and the processor reports AVX2. The function-local static fixes the choice on the first call.
 */
#include "kernels.h"

const TKernels PlainKernels{{PlainSmallestSquare, PlainLowestIndexWithin, PlainWeighPoints}, PlainCollectSlots};

#if VIVO_AVX2_KERNELS
namespace {
const TKernels avx2Kernels{{Avx2SmallestSquare, Avx2LowestIndexWithin, Avx2WeighPoints}, Avx2CollectSlots};
} // namespace
#endif

const TKernels* Avx2Kernels()
{
#if VIVO_AVX2_KERNELS
    if (__builtin_cpu_supports("avx2"))
        return &avx2Kernels;
#endif
    return nullptr;
}

const TKernels& ThisProcessorKernels()
{
    static const TKernels& chosen = Avx2Kernels() != nullptr ? *Avx2Kernels() : PlainKernels;
    return chosen;
}
