// Pictures, settings and hashes shared by the engine's tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "builtin_preset_params.h"
#include "engine/final_render.h"
#include "settings/settings_fields.h"

namespace orlo::engine::testing {

// Settings under which the render reproduces the picture: no gradient, no side
// shading, no deformation, rotation or perspective, opaque colours.
Params NeutralParams();

inline constexpr int32_t kOwnColour = 2 << 24;
inline constexpr int32_t kTransparentColour = 3 << 24;
inline int32_t PadValue(int32_t horizontal, int32_t vertical) { return vertical * 128 + horizontal; }

// An interleaved test picture with its own buffers.
struct Picture {
    Picture(int32_t width, int32_t height, int32_t planes, int32_t rowPadding = 0);
    int32_t width, height, planes, rowBytes;
    std::vector<uint8_t> source, dest;
    std::vector<uint8_t> mask;  // empty: no selection
    void FillGradient();        // smooth ramps with a fine checker, deterministic
    void FillMask(uint8_t value) { mask.assign(static_cast<size_t>(width) * height, value); }
    ImageBuffers Buffers();
    uint8_t* DestPixel(int32_t x, int32_t y) { return dest.data() + y * rowBytes + x * planes; }
    const uint8_t* SourcePixel(int32_t x, int32_t y) const { return source.data() + y * rowBytes + x * planes; }
};

uint64_t Fnv1a(const std::vector<uint8_t>& bytes);

// Renders with no host calls expected to matter.
int16_t RenderQuietly(const Params& params, Picture& picture, float scale = 1.0f, int32_t threads = 1);

}  // namespace orlo::engine::testing
