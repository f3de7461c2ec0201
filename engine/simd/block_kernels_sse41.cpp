// The block kernels for SSE4.1: this file alone is compiled for it, and it
// runs only where the processor reports it.
#if defined(__SSE4_1__)
#include "engine/simd/block_kernels.inc"
#include "engine/simd/point_kernels.inc"

namespace orlo::engine::simd {
BlockKernels BlockKernelsSse41() {
    return {&points::ColumnPointsKernel, &points::RotatedPointsKernel, &points::ShadePointsKernel, &ShadeBlockKernel, &SaturateBlockKernel, &CompositeBlockKernel,
            &FetchNoBlock, &StoreBytesKernel};
}
}  // namespace orlo::engine::simd
#endif
