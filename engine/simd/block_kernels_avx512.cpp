// The block kernels for AVX-512 (its foundation, double-word, byte-word and
// byte permute instructions): this file alone is compiled for it, and it runs
// only where the processor and the operating system report it. The segment
// shading takes eight points at a time, the picture fetch, the integer
// kernels and the byte store sixteen pixels.
#if defined(__AVX512F__) && defined(__AVX512DQ__) && defined(__AVX512BW__) && defined(__AVX512VBMI__)
#include "engine/simd/block_kernels.inc"
#include "engine/simd/point_kernels.inc"

namespace {

// The brightness table applied to every byte of v whose bit is set in
// colourBytes: two byte permutes of 128 entries each, picked by the byte's top
// bit.
inline __m512i ThroughTable(__m512i v, const __m512i (&table)[4], __mmask64 colourBytes) {
    const __m512i low = _mm512_permutex2var_epi8(table[0], v, table[1]);
    const __m512i high = _mm512_permutex2var_epi8(table[2], v, table[3]);
    return _mm512_mask_blend_epi8(colourBytes, v, _mm512_mask_blend_epi8(_mm512_movepi8_mask(v), low, high));
}

// One channel (at bit kShift) of four taps' words, weighted and summed: every
// term is non-negative, so the shift is the truncating division by 4096.
template <int kShift>
inline __m512i TapChannel(const __m512i (&words)[4], const __m512i (&weights)[4]) {
    __m512i sum = _mm512_setzero_si512();
    for (int k = 0; k < 4; ++k) {
        const __m512i value = _mm512_and_si512(_mm512_srli_epi32(words[k], kShift), _mm512_set1_epi32(0xFF));
        sum = _mm512_add_epi32(sum, _mm512_mullo_epi32(value, weights[k]));
    }
    return _mm512_srli_epi32(sum, orlo::engine::kWeightShift);
}

// The AVX2 path's picture fetch (block_kernels_avx2.cpp) sixteen pixels at a
// time, the brightness through the table itself.
uint32_t FetchBlockKernelWide(const orlo::engine::PointBlock& pts, PixelBlock& block,
                              const orlo::engine::PictureTaps& taps, int32_t count) {
    using orlo::engine::kSubpixelMask;
    using orlo::engine::kSubpixelOne;
    using orlo::engine::kSubpixelShift;
    const __m512i zero = _mm512_setzero_si512();
    const __m512i fraction = _mm512_set1_epi32(kSubpixelMask), whole = _mm512_set1_epi32(kSubpixelOne);
    const __m512i limitX = _mm512_set1_epi32(taps.limitX), limitY = _mm512_set1_epi32(taps.limitY);
    const __m512i rowBytes = _mm512_set1_epi32(taps.rowBytes), planes = _mm512_set1_epi32(taps.planes);
    const __m512i table[4] = {_mm512_loadu_si512(taps.brightness), _mm512_loadu_si512(taps.brightness + 64),
                              _mm512_loadu_si512(taps.brightness + 128), _mm512_loadu_si512(taps.brightness + 192)};
    // The fourth byte of a word is the transparency with four planes, which
    // the table leaves alone.
    const __mmask64 colourBytes = taps.planes == 4 ? 0x7777777777777777ull : ~0ull;
    uint32_t left = 0;
    for (int32_t i = 0; i < count; i += 16) {
        const auto lanes = static_cast<__mmask16>(count - i >= 16 ? 0xFFFF : (1u << (count - i)) - 1u);
        const __m512i xi = _mm512_maskz_loadu_epi32(lanes, pts.subX + i);
        const __m512i yi = _mm512_maskz_loadu_epi32(lanes, pts.subY + i);
        const __m512i beyond = _mm512_maskz_loadu_epi32(lanes, pts.beyond + i);
        const __m512i x0 = _mm512_srai_epi32(xi, kSubpixelShift), y0 = _mm512_srai_epi32(yi, kSubpixelShift);
        const __mmask16 inside = lanes & _mm512_cmpge_epi32_mask(x0, zero) & _mm512_cmpge_epi32_mask(y0, zero) &
                                 _mm512_cmplt_epi32_mask(x0, limitX) & _mm512_cmplt_epi32_mask(y0, limitY) &
                                 _mm512_cmpeq_epi32_mask(beyond, zero);
        left |= static_cast<uint32_t>(static_cast<uint16_t>(lanes & ~inside)) << i;
        if (inside == 0) continue;

        const __m512i fx = _mm512_and_si512(xi, fraction), fy = _mm512_and_si512(yi, fraction);
        const __m512i gx = _mm512_sub_epi32(whole, fx), gy = _mm512_sub_epi32(whole, fy);
        const __m512i w[4] = {_mm512_mullo_epi32(gx, gy), _mm512_mullo_epi32(fx, gy), _mm512_mullo_epi32(gx, fy),
                              _mm512_mullo_epi32(fx, fy)};
        const __m512i o00 = _mm512_add_epi32(_mm512_mullo_epi32(y0, rowBytes), _mm512_mullo_epi32(x0, planes));
        const __m512i o01 = _mm512_add_epi32(o00, rowBytes);
        const __m512i offsets[4] = {o00, _mm512_add_epi32(o00, planes), o01, _mm512_add_epi32(o01, planes)};
        __m512i t[4];
        for (int k = 0; k < 4; ++k) {
            t[k] = ThroughTable(_mm512_mask_i32gather_epi32(zero, inside, offsets[k], taps.source, 1), table,
                                colourBytes);
        }
        _mm512_mask_storeu_epi32(block.r + i, inside, TapChannel<0>(t, w));
        _mm512_mask_storeu_epi32(block.g + i, inside, TapChannel<8>(t, w));
        _mm512_mask_storeu_epi32(block.b + i, inside, TapChannel<16>(t, w));
        _mm512_mask_storeu_epi32(block.a + i, inside, taps.planes == 4 ? TapChannel<24>(t, w) : zero);
        _mm512_mask_storeu_epi32(block.coverage + i, inside, _mm512_set1_epi32(orlo::engine::kChannelMax));
    }
    return left;
}

}  // namespace

namespace orlo::engine::simd {
BlockKernels BlockKernelsAvx512() {
    return {&points::ColumnPointsKernel, &points::RotatedPointsKernel, &points::ShadePointsKernel, &ShadeBlockKernel, &SaturateBlockKernel,
            &CompositeBlockKernel,       &FetchBlockKernelWide, &StoreBytesKernel};
}
}  // namespace orlo::engine::simd
#endif
