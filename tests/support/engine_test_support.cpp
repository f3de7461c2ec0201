#include "engine_test_support.h"


namespace orlo::engine::testing {

Params NeutralParams() {
    Params p{};
    p[field::kHorizontalSpacing] = 25;
    p[field::kVerticalSpacing] = 25;
    p[field::kGradientShadowDepth] = PadValue(25, 25);
    p[field::kStretchDeformation] = PadValue(25, 25);
    p[field::kGradientShadowColor] = kOwnColour | 0x000000;
    p[field::kSideShading] = 50;
    p[field::kSideShadowColor] = kOwnColour | 0x000000;
    p[field::kBackgroundColor] = kOwnColour | 0x302010;
    p[field::kRotate] = 50;
    return p;
}

Picture::Picture(int32_t w, int32_t h, int32_t p, int32_t rowPadding)
    : width(w), height(h), planes(p), rowBytes(w * p + rowPadding),
      source(static_cast<size_t>(rowBytes) * h, 0), dest(static_cast<size_t>(rowBytes) * h, 0) {}

void Picture::FillGradient() {
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* px = source.data() + y * rowBytes + x * planes;
            const int32_t checker = ((x / 3 + y / 3) & 1) * 24;
            px[0] = static_cast<uint8_t>((x * 255) / (width > 1 ? width - 1 : 1));
            px[1] = static_cast<uint8_t>((y * 255) / (height > 1 ? height - 1 : 1));
            px[2] = static_cast<uint8_t>(128 + checker - ((x + y) & 15));
            if (planes == 4) px[3] = static_cast<uint8_t>(255 - ((x * y) & 127));
        }
    }
}

ImageBuffers Picture::Buffers() {
    ImageBuffers b{};
    b.source = source.data();
    b.dest = dest.data();
    b.mask = mask.empty() ? nullptr : mask.data();
    b.planes = planes;
    b.width = width;
    b.height = height;
    b.sourceRowBytes = b.destRowBytes = rowBytes;
    b.maskRowBytes = width;
    b.referenceWidth = width;
    b.referenceHeight = height;
    return b;
}

uint64_t Fnv1a(const std::vector<uint8_t>& bytes) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (uint8_t byte : bytes) {
        hash ^= byte;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

int16_t RenderQuietly(const Params& params, Picture& picture, float scale, int32_t threads) {
    const FinalRenderHost host{nullptr, nullptr, nullptr, threads};
    return RenderFinal(params, picture.Buffers(), scale, host);
}

}  // namespace orlo::engine::testing
