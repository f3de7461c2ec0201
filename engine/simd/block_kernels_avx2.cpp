// The block kernels for AVX2: this file alone is compiled for it (without
// fused multiply-add), and it runs only where the processor reports it. The
// segment shading takes four points at a time, the picture fetch eight
// pixels; the other integer kernels are the SSE4.1 ones in the wider
// instructions' encoding.
#if defined(__AVX2__)
#include "engine/simd/block_kernels.inc"
#include "engine/simd/point_kernels.inc"

namespace {

// The brightness table's entries for channel values v: min(base + v × step,
// 255), truncated, formed in double as the table was...
inline Vi BrightnessInDouble(Vi v, __m256d base, __m256d step) {
    const __m256d low = _mm256_add_pd(base, _mm256_mul_pd(_mm256_cvtepi32_pd(_mm256_castsi256_si128(v)), step));
    const __m256d high = _mm256_add_pd(base, _mm256_mul_pd(_mm256_cvtepi32_pd(_mm256_extracti128_si256(v, 1)), step));
    const Vi whole = _mm256_set_m128i(_mm256_cvttpd_epi32(high), _mm256_cvttpd_epi32(low));
    return v_min_epi32(whole, v_set1_epi32(orlo::engine::kChannelMax));
}

// ...or in float, eight at once, where the render found that to give the
// table as well.
inline Vi BrightnessInFloat(Vi v, __m256 base, __m256 step) {
    const Vi whole = _mm256_cvttps_epi32(_mm256_add_ps(base, _mm256_mul_ps(_mm256_cvtepi32_ps(v), step)));
    return v_min_epi32(whole, v_set1_epi32(orlo::engine::kChannelMax));
}

// The brightness terms in the form the fetch uses.
struct BrightnessTerms {
    __m256d base, step;
    __m256 baseFloat, stepFloat;
};

enum class Brightness { None, InDouble, InFloat };

// One channel of four taps' words (at bit kShift), through the brightness
// table where it applies, weighted and summed: every term is non-negative, so
// the shift is the truncating division by 4096.
template <int kShift, Brightness kBrightness>
inline Vi TapsChannel(const Vi (&words)[4], const Vi (&weights)[4], const BrightnessTerms& terms) {
    Vi sum = v_setzero();
    for (int k = 0; k < 4; ++k) {
        Vi value = v_and(v_srli_epi32(words[k], kShift), v_set1_epi32(0xFF));
        if constexpr (kBrightness == Brightness::InDouble) value = BrightnessInDouble(value, terms.base, terms.step);
        if constexpr (kBrightness == Brightness::InFloat) {
            value = BrightnessInFloat(value, terms.baseFloat, terms.stepFloat);
        }
        sum = v_add_epi32(sum, MulLow(value, weights[k]));
    }
    return v_srli_epi32(sum, orlo::engine::kWeightShift);
}

// The picture fetch of the samples whose four taps are inside and unclamped,
// as SampleAtSubpixel's interior branch forms them: each tap is read as one
// word (its channels and one byte past them, which the taps' limits keep
// inside the buffer), its colour channels through the brightness table's
// terms, and the weighted sum of the four taps shifted down. Every other
// pixel is left to the caller.
template <Brightness kColour>
uint32_t FetchBlockKernelWith(const orlo::engine::PointBlock& pts, PixelBlock& block,
                          const orlo::engine::PictureTaps& taps, int32_t count) {
    uint32_t left = 0;
    using orlo::engine::kSubpixelMask;
    using orlo::engine::kSubpixelOne;
    using orlo::engine::kSubpixelShift;
    const Vi zero = v_setzero();
    const Vi fraction = v_set1_epi32(kSubpixelMask), whole = v_set1_epi32(kSubpixelOne);
    const Vi limitX = v_set1_epi32(taps.limitX), limitY = v_set1_epi32(taps.limitY);
    const Vi rowBytes = v_set1_epi32(taps.rowBytes), planes = v_set1_epi32(taps.planes);
    const int* source = reinterpret_cast<const int*>(taps.source);
    const BrightnessTerms terms{_mm256_set1_pd(taps.brightnessBase), _mm256_set1_pd(taps.brightnessStep),
                                _mm256_set1_ps(static_cast<float>(taps.brightnessBase)),
                                _mm256_set1_ps(static_cast<float>(taps.brightnessStep))};
    for (int32_t i = 0; i < count; i += kIntLanes) {
        const Vi xi = Load(pts.subX + i), yi = Load(pts.subY + i);
        const Vi x0 = v_srai_epi32(xi, kSubpixelShift), y0 = v_srai_epi32(yi, kSubpixelShift);
        const Vi negative = v_or(v_cmpgt_epi32(zero, x0), v_cmpgt_epi32(zero, y0));
        const Vi below = v_and(v_cmpgt_epi32(limitX, x0), v_cmpgt_epi32(limitY, y0));
        const Vi inside = v_andnot(negative, v_and(below, v_cmpeq_epi32(Load(pts.beyond + i), zero)));
        const int insideBits = v_movemask_ps(v_cast_ps(inside));
        left |= static_cast<uint32_t>(~insideBits & ((1 << kIntLanes) - 1)) << i;
        if (insideBits == 0) continue;

        const Vi fx = v_and(xi, fraction), fy = v_and(yi, fraction);
        const Vi w00 = MulLow(v_sub_epi32(whole, fx), v_sub_epi32(whole, fy));
        const Vi w10 = MulLow(fx, v_sub_epi32(whole, fy));
        const Vi w01 = MulLow(v_sub_epi32(whole, fx), fy);
        const Vi w11 = MulLow(fx, fy);
        const Vi o00 = v_add_epi32(MulLow(y0, rowBytes), MulLow(x0, planes));
        const Vi o10 = v_add_epi32(o00, planes), o01 = v_add_epi32(o00, rowBytes);
        const Vi o11 = v_add_epi32(o01, planes);
        const Vi t00 = _mm256_mask_i32gather_epi32(zero, source, o00, inside, 1);
        const Vi t10 = _mm256_mask_i32gather_epi32(zero, source, o10, inside, 1);
        const Vi t01 = _mm256_mask_i32gather_epi32(zero, source, o01, inside, 1);
        const Vi t11 = _mm256_mask_i32gather_epi32(zero, source, o11, inside, 1);
        const Vi t[4] = {t00, t10, t01, t11}, w[4] = {w00, w10, w01, w11};
        Store(block.r + i, TapsChannel<0, kColour>(t, w, terms));
        Store(block.g + i, TapsChannel<8, kColour>(t, w, terms));
        Store(block.b + i, TapsChannel<16, kColour>(t, w, terms));
        Store(block.a + i, taps.planes == 4 ? TapsChannel<24, Brightness::None>(t, w, terms) : zero);
        Store(block.coverage + i, v_set1_epi32(orlo::engine::kChannelMax));
    }
    return left;
}

uint32_t FetchBlockKernel(const orlo::engine::PointBlock& pts, PixelBlock& block,
                          const orlo::engine::PictureTaps& taps, int32_t count) {
    return taps.brightnessInFloat ? FetchBlockKernelWith<Brightness::InFloat>(pts, block, taps, count)
                                  : FetchBlockKernelWith<Brightness::InDouble>(pts, block, taps, count);
}

}  // namespace

namespace orlo::engine::simd {
BlockKernels BlockKernelsAvx2() {
    return {&points::ColumnPointsKernel, &points::RotatedPointsKernel, &points::ShadePointsKernel, &ShadeBlockKernel, &SaturateBlockKernel, &CompositeBlockKernel,
            &FetchBlockKernel, &StoreBytesKernel};
}
}  // namespace orlo::engine::simd
#endif
