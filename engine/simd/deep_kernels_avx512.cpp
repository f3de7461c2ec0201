// The 16-bit block kernels for AVX-512 (its foundation, double-word, byte-word
// and byte permute instructions): this file alone is compiled for it, and it
// runs only where the processor and the operating system report it. The
// double kernels take eight pixels at a time; the fetch is the AVX2 one with
// each tap read as one 64-bit word.
#if defined(__AVX512F__) && defined(__AVX512DQ__) && defined(__AVX512BW__) && defined(__AVX512VBMI__)
#include "engine/simd/deep_kernels.inc"

namespace orlo::engine::simd {
DeepKernels DeepKernelsAvx512() {
    return {&FetchDeepKernel, &ShadeDeepKernel, &SaturateDeepKernel, &CompositeDeepKernel, &StoreDeepKernel};
}
}  // namespace orlo::engine::simd
#endif
