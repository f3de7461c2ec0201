// The block kernels for AVX-512 (its foundation and double-word
// instructions): this file alone is compiled for it, and it runs only where
// the processor and the operating system report it. The segment shading takes
// eight points at a time; the integer kernels are the AVX2 ones.
#if defined(__AVX512F__) && defined(__AVX512DQ__)
#include "engine/simd/block_kernels.inc"
#include "engine/simd/point_kernels.inc"

namespace orlo::engine::simd {
BlockKernels BlockKernelsAvx512() {
    return {&points::ColumnPointsKernel, &points::ShadePointsKernel, &ShadeBlockKernel, &SaturateBlockKernel, &CompositeBlockKernel,
            &FetchBlockKernel};
}
}  // namespace orlo::engine::simd
#endif
