#include "engine/simd/saturation_block.h"

#include "engine/saturation.h"

namespace orlo::engine {
namespace simd {
#if defined(__SSE2__)
uint32_t SaturateBlockSse2(int32_t* r, int32_t* g, int32_t* b, const int32_t* amount, int32_t count);
#endif
#if defined(ORLO_HAVE_SSE41_KERNEL)
uint32_t SaturateBlockSse41(int32_t* r, int32_t* g, int32_t* b, const int32_t* amount, int32_t count);
#endif
}  // namespace simd

namespace {

static_assert(detail::kSmallChannelMax == kReciprocalDivisorMax - 1, "the kernels' unsigned path");

uint32_t SaturateBlockScalar(int32_t* r, int32_t* g, int32_t* b, const int32_t* amount, int32_t count) {
    for (int32_t i = 0; i < count; ++i) AdjustSaturation(r[i], g[i], b[i], amount[i]);
    return 0;
}

bool ProcessorHasSse41() {
#if defined(ORLO_HAVE_SSE41_KERNEL)
    __builtin_cpu_init();
    return __builtin_cpu_supports("sse4.1");
#else
    return false;
#endif
}

}  // namespace

SaturateBlockFunction SaturationBlockFunction(SimdPath path) {
#if defined(ORLO_HAVE_SSE41_KERNEL)
    if ((path == SimdPath::Best || path == SimdPath::Sse41) && ProcessorHasSse41()) return &simd::SaturateBlockSse41;
#endif
#if defined(__SSE2__)
    if (path != SimdPath::Scalar) return &simd::SaturateBlockSse2;
#endif
    (void)path;
    return &SaturateBlockScalar;
}

int32_t AvailableSimdPaths(SimdPath* paths, int32_t capacity) {
    int32_t n = 0;
    const auto add = [&](SimdPath p) {
        if (n < capacity) paths[n++] = p;
    };
    add(SimdPath::Scalar);
#if defined(__SSE2__)
    add(SimdPath::Sse2);
#endif
    if (ProcessorHasSse41()) add(SimdPath::Sse41);
    return n;
}

}  // namespace orlo::engine
