// A region of the final image: the pixels a whole final render would put in
// that rectangle, byte for byte, without rendering the rest. The dialog's
// preview zoomed to 100 % shows these.
#pragma once

#include <cstdint>

#include "engine/image_buffers.h"
#include "engine/row_workers.h"
#include "engine/simd/pixel_blocks.h"
#include "settings/settings_fields.h"

namespace orlo::engine {

// A rectangle of the final image, in its pixels.
struct ImageRegion {
    int32_t left = 0, top = 0, width = 0, height = 0;
};

// Where the region's pixels go: rows of width × planes samples (bytes, or
// native-endian 16-bit words for a 16-bit picture), rowBytes apart.
struct RegionOutput {
    uint8_t* pixels = nullptr;
    int32_t rowBytes = 0;
};

struct RegionRenderOptions {
    int32_t threads = 1;  // the calling thread included
    SimdPath simd = SimdPath::Best;
    RowWorkers* workers = nullptr;  // kept by the caller; else the render starts its own
};

// The final render's pixels of `region` of the whole picture that `whole`
// describes (its dest is neither read nor written) at the final render's
// scale. False, and nothing written, when the buffers are unusable, the region
// is empty or leaves the picture, or the output's rows cannot hold it.
bool RenderFinalRegion(const orlo::Params& params, const ImageBuffers& whole, float scale,
                       const ImageRegion& region, const RegionOutput& output,
                       const RegionRenderOptions& options = {});

}  // namespace orlo::engine
