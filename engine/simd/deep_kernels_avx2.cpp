// The 16-bit block kernels for AVX2 (without fused multiply-add): this file
// alone is compiled for it, and it runs only where the processor reports it.
#if defined(__AVX2__)
#include "engine/simd/deep_kernels.inc"

namespace orlo::engine::simd {
DeepKernels DeepKernelsAvx2() {
    return {&FetchDeepKernel, &ShadeDeepKernel, &SaturateDeepKernel, &CompositeDeepKernel, &StoreDeepKernel};
}
}  // namespace orlo::engine::simd
#endif
