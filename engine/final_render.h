// The final render: the whole picture from the host's buffers, with the host's
// progress shown and its abort honoured.
#pragma once

#include <cstdint>

#include "engine/image_buffers.h"
#include "engine/row_workers.h"
#include "engine/simd/pixel_blocks.h"
#include "settings/settings_fields.h"

namespace orlo::engine {

// The host's side of a final render.
struct FinalRenderHost {
    bool (*abortRequested)(void* user);
    void (*progress)(void* user, int32_t done, int32_t total);
    void* user;
    // Threads that map rows, the calling one included; every call above is
    // made on the calling thread, in the order and number of a serial render.
    int32_t threads = 1;
    // The vector code used; every path gives the same pixels.
    SimdPath simd = SimdPath::Best;
    // Workers the caller keeps for several renders within one call of the
    // plug-in (starting threads is slow on some systems); without them the
    // render starts `threads` − 1 of its own and joins them before it returns.
    RowWorkers* workers = nullptr;
};

inline constexpr int16_t kRenderCompleted = 0;
inline constexpr int16_t kRenderCanceled = -128;  // the host's userCanceledErr

// Final mode: 0, or -128 when abortRequested answered true. A cancelled render
// leaves the pixels mapped so far in dest and the rest as they were. Buffers
// that UsableBuffers refuses are left alone (0, no host calls).
int16_t RenderFinal(const orlo::Params& params, const ImageBuffers& buffers, float scale,
                    const FinalRenderHost& host);

}  // namespace orlo::engine
