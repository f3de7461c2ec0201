// The saturation kernel for SSE4.1: this file alone is compiled for it, and
// it runs only where the processor reports it.
#if defined(__SSE4_1__)
#include "engine/simd/saturation_kernel.inc"

namespace orlo::engine::simd {
uint32_t SaturateBlockSse41(int32_t* r, int32_t* g, int32_t* b, const int32_t* amount, int32_t count) {
    return SaturateBlockKernel(r, g, b, amount, count);
}
}  // namespace orlo::engine::simd
#endif
