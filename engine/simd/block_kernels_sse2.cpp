// The block kernels for SSE2, the baseline of both x86 widths.
#if defined(__SSE2__)
#include "engine/simd/block_kernels.inc"
#include "engine/simd/point_kernels.inc"

namespace orlo::engine::simd {
BlockKernels BlockKernelsSse2() {
    return {&points::ColumnPointsKernel, &points::ShadePointsKernel, &ShadeBlockKernel, &SaturateBlockKernel, &CompositeBlockKernel,
            &FetchNoBlock};
}
}  // namespace orlo::engine::simd
#endif
