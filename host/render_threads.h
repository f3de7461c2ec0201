// How many threads a render uses. The machine's hardware threads, unless the
// environment variable ORLO_RENDER_THREADS says otherwise (orlo3d's
// --threads sets it; 1 maps every row on the host's thread). A host never
// needs to know of it.
#pragma once

#include <cstdint>

namespace orlo {

inline constexpr const char* kRenderThreadsVariable = "ORLO_RENDER_THREADS";
inline constexpr int32_t kMaxRenderThreads = 256;

// The count for a value of the variable (null when it is not set): a whole
// number 1 .. kMaxRenderThreads, else the hardware's count.
int32_t RenderThreadsFor(const char* value, int32_t hardwareThreads);

// The count for this render, read afresh each time.
int32_t RenderThreads();

}  // namespace orlo
