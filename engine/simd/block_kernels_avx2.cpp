// The block kernels for AVX2: this file alone is compiled for it (without
// fused multiply-add), and it runs only where the processor reports it. The
// segment shading takes four points at a time; the integer kernels are the
// SSE4.1 ones in the wider instructions' encoding.
#if defined(__AVX2__)
#include "engine/simd/block_kernels.inc"
#include "engine/simd/point_kernels.inc"

namespace orlo::engine::simd {
BlockKernels BlockKernelsAvx2() {
    return {&points::ColumnPointsKernel, &points::ShadePointsKernel, &ShadeBlockKernel, &SaturateBlockKernel, &CompositeBlockKernel,
            &FetchBlockKernel};
}
}  // namespace orlo::engine::simd
#endif
