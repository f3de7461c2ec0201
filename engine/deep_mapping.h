// The mapping of 16-bit samples: the same pattern points and segment shading
// as the 8-bit render (row_points.h, the block kernels), then the picture
// fetch, light and side shading, saturation and composite carried out on
// samples of 0 .. sampleMax with the colour terms at that resolution.
#pragma once

#include <cstdint>

#include "engine/image_buffers.h"
#include "engine/render_constants.h"
#include "engine/simd/simd_paths.h"

namespace orlo::engine {

struct MappingSetup;

// A colour byte on 0 .. sampleMax, rounded.
inline int32_t ExpandSample(int32_t byte, int32_t sampleMax) { return (byte * sampleMax + 127) / 255; }

// Fills setup's deep terms and span for buffers of 16 bits per sample, with
// the kernels of simd; the rest of setup is as PrepareMapping leaves it.
void PrepareDeepMapping(MappingSetup& setup, const ImageBuffers& buffers, SimdPath simd);

}  // namespace orlo::engine
