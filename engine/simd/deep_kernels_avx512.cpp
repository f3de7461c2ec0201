// The 16-bit block kernels for the AVX-512 path: the AVX2 ones, four doubles
// and eight gathered pixels at a time, compiled for that path's instruction set.
#if defined(__AVX512F__) && defined(__AVX512DQ__) && defined(__AVX512BW__) && defined(__AVX512VBMI__)
#include "engine/simd/deep_kernels.inc"

namespace orlo::engine::simd {
DeepKernels DeepKernelsAvx512() {
    return {&FetchDeepKernel, &ShadeDeepKernel, &SaturateDeepKernel, &CompositeDeepKernel, &StoreDeepKernel};
}
}  // namespace orlo::engine::simd
#endif
