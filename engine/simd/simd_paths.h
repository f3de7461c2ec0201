// The render's vector paths: which there are, what they are called, and which
// this processor runs. The names are those ORLO_SIMD and orlo3d's --simd take;
// hosts read this header (and nothing else of the engine) to check a choice.
#pragma once

#include <cstdint>
#include <string_view>

namespace orlo::engine {

enum class SimdPath : uint8_t {
    Best,    // the widest this processor runs
    Scalar,  // no vector code
    // Chosen at run time where the processor has it. The x86 baseline, SSE2,
    // has no path: it was not faster than no vector code.
    Sse41,
    Avx2,    // likewise: four points at a time in the segment shading, eight pixels in the picture fetch
    Avx512,  // likewise: eight points at a time there, sixteen pixels in the picture fetch
};

// The environment variable that picks the path of the module's renders.
inline constexpr const char* kRenderSimdVariable = "ORLO_SIMD";

// The path's name ("scalar", "sse41", "avx2", "avx512"; "best").
const char* SimdPathName(SimdPath path);

// The path of a name this build has, false for any other name.
bool SimdPathNamed(std::string_view name, SimdPath* path);

// Whether this build has the path and this processor runs it (Best: always).
bool ProcessorRuns(SimdPath path);

// The widest path this processor runs, found once.
SimdPath WidestSimdPath();

// The paths this build has and this processor runs, Scalar first, narrowest
// to widest.
int32_t AvailableSimdPaths(SimdPath* paths, int32_t capacity);

// The names of the paths this build has, as "scalar, sse41, ...".
const char* SimdPathNames();

}  // namespace orlo::engine
