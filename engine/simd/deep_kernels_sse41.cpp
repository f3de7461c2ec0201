// The 16-bit block kernels for SSE4.1: this file alone is compiled for it,
// and it runs only where the processor reports it. It has no block fetch.
#if defined(__SSE4_1__)
#include "engine/simd/deep_kernels.inc"

namespace orlo::engine::simd {
DeepKernels DeepKernelsSse41() {
    return {&DeepFetchNoBlock, &ShadeDeepKernel, &SaturateDeepKernel, &CompositeDeepKernel, &StoreDeepKernel};
}
}  // namespace orlo::engine::simd
#endif
