// The saturation kernel for SSE2, the baseline of both x86 widths.
#if defined(__SSE2__)
#include "engine/simd/saturation_kernel.inc"

namespace orlo::engine::simd {
uint32_t SaturateBlockSse2(int32_t* r, int32_t* g, int32_t* b, const int32_t* amount, int32_t count) {
    return SaturateBlockKernel(r, g, b, amount, count);
}
}  // namespace orlo::engine::simd
#endif
