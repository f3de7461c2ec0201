#include "engine/simd/deep_blocks.h"

#include <cstddef>
#include <cstring>

#include "engine/deep_steps.h"

namespace orlo::engine {
namespace {

template <int kPlanes>
void ShadeDeepScalar(PixelBlock& block, const BlockColours& colours, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        int64_t c[4] = {block.r[i], block.g[i], block.b[i], block.a[i]};
        if (block.coverage[i] == 0) {
            c[0] = c[1] = c[2] = c[3] = 0;
        } else {
            ShadeDeep<kPlanes>(colours, block.light[i], block.side[i], c);
        }
        // Shaded channels stay within 2^27 (factors of at most 16 twice).
        block.r[i] = static_cast<int32_t>(c[0]);
        block.g[i] = static_cast<int32_t>(c[1]);
        block.b[i] = static_cast<int32_t>(c[2]);
        block.a[i] = static_cast<int32_t>(c[3]);
    }
}

void ShadeDeepBlock(PixelBlock& block, const BlockColours& colours, int32_t count) {
    colours.planes == 4 ? ShadeDeepScalar<4>(block, colours, count) : ShadeDeepScalar<3>(block, colours, count);
}

// The two ranges hosts use are constants, so that the divisions by them
// become multiplications; any other is the render's own.
template <int32_t kMax>
inline int32_t RangeOf(int32_t sampleMax) {
    return kMax != 0 ? kMax : sampleMax;
}

template <int32_t kMax>
void SaturateDeepScalar(PixelBlock& block, int32_t sampleMax, int32_t count) {
    for (int32_t i = 0; i < count; ++i) SaturateDeepPixel(block, i, RangeOf<kMax>(sampleMax));
}

uint32_t SaturateDeepBlock(PixelBlock& block, int32_t sampleMax, int32_t count) {
    if (sampleMax == 32768) {
        SaturateDeepScalar<32768>(block, sampleMax, count);
    } else if (sampleMax == 65535) {
        SaturateDeepScalar<65535>(block, sampleMax, count);
    } else {
        SaturateDeepScalar<0>(block, sampleMax, count);
    }
    return 0;
}

template <int kPlanes, int32_t kMax>
void CompositeDeepScalar(PixelBlock& block, const BlockColours& colours, int32_t sampleMax, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        int32_t out[4] = {colours.background[0], colours.background[1], colours.background[2], colours.background[3]};
        if (block.coverage[i] != 0) {
            const int64_t c[4] = {block.r[i], block.g[i], block.b[i], block.a[i]};
            CompositeDeep<kPlanes>(colours, c, block.coverage[i], RangeOf<kMax>(sampleMax), out);
        }
        block.r[i] = out[0];
        block.g[i] = out[1];
        block.b[i] = out[2];
        block.a[i] = kPlanes == 4 ? out[3] : colours.background[3];
    }
}

template <int32_t kMax>
void CompositeDeepPlanes(PixelBlock& block, const BlockColours& colours, int32_t sampleMax, int32_t count) {
    colours.planes == 4 ? CompositeDeepScalar<4, kMax>(block, colours, sampleMax, count)
                        : CompositeDeepScalar<3, kMax>(block, colours, sampleMax, count);
}

void CompositeDeepBlock(PixelBlock& block, const BlockColours& colours, int32_t sampleMax, int32_t count) {
    if (sampleMax == 32768) {
        CompositeDeepPlanes<32768>(block, colours, sampleMax, count);
    } else if (sampleMax == 65535) {
        CompositeDeepPlanes<65535>(block, colours, sampleMax, count);
    } else {
        CompositeDeepPlanes<0>(block, colours, sampleMax, count);
    }
}

void StoreDeepScalar(const PixelBlock& block, int32_t planes, uint8_t* out, int32_t n) {
    StoreDeepFrom(block, planes, out, 0, n);
}

}  // namespace

uint32_t DeepFetchNoBlock(const PointBlock&, PixelBlock&, const DeepTaps&, int32_t count) {
    return count >= 32 ? ~0u : (1u << count) - 1u;
}

void StoreDeepFrom(const PixelBlock& block, int32_t planes, uint8_t* out, int32_t first, int32_t n) {
    const int32_t* channels[4] = {block.r, block.g, block.b, block.a};
    for (int32_t i = first; i < n; ++i) {
        for (int32_t j = 0; j < planes; ++j) {
            const auto sample = static_cast<uint16_t>(channels[j][i]);
            std::memcpy(out + (static_cast<ptrdiff_t>(i) * planes + j) * 2, &sample, sizeof sample);
        }
    }
}

DeepKernels ScalarDeepKernels() {
    return {&DeepFetchNoBlock, &ShadeDeepBlock, &SaturateDeepBlock, &CompositeDeepBlock, &StoreDeepScalar};
}

}  // namespace orlo::engine
