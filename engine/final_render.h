// The final render: the whole picture from the host's buffers, with the host's
// progress shown and its abort honoured.
#pragma once

#include <cstdint>

#include "engine/image_buffers.h"
#include "settings/settings_fields.h"

namespace orlo::engine {

// The host's side of a final render.
struct FinalRenderHost {
    bool (*abortRequested)(void* user);
    void (*progress)(void* user, int32_t done, int32_t total);
    void* user;
};

inline constexpr int16_t kRenderCompleted = 0;
inline constexpr int16_t kRenderCanceled = -128;  // the host's userCanceledErr

// Final mode: 0, or -128 when abortRequested answered true. A cancelled render
// leaves the pixels mapped so far in dest and the rest as they were. Buffers
// without source or dest, without area or with planes other than 3 or 4 are
// left alone (0, no host calls).
int16_t RenderFinal(const orlo::Params& params, const ImageBuffers& buffers, float scale,
                    const FinalRenderHost& host);

}  // namespace orlo::engine
