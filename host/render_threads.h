// How many threads a render uses and which vector path. The machine's
// hardware threads and the widest path its processor runs, unless the
// environment variables ORLO_RENDER_THREADS and ORLO_SIMD say otherwise
// (orlo3d's --threads and --simd set them; 1 maps every row on the host's
// thread). A host never needs to know of them.
#pragma once

#include <cstdint>

#include "engine/simd/simd_paths.h"

namespace orlo {

inline constexpr const char* kRenderThreadsVariable = "ORLO_RENDER_THREADS";
inline constexpr int32_t kMaxRenderThreads = 256;

// The count for a value of the variable (null when it is not set): a whole
// number 1 .. kMaxRenderThreads, else the hardware's count.
int32_t RenderThreadsFor(const char* value, int32_t hardwareThreads);

// The count for this render, read afresh each time.
int32_t RenderThreads();

// The path for a value of ORLO_SIMD (null when it is not set): the path it
// names where the processor runs it, else the widest (Best).
engine::SimdPath RenderSimdPathFor(const char* value);

// The path for this render, read afresh each time.
engine::SimdPath RenderSimdPath();

}  // namespace orlo
