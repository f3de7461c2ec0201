#include "engine/simd/simd_paths.h"

#include <string>

#include "engine/simd/deep_blocks.h"
#include "engine/simd/pixel_blocks.h"

namespace orlo::engine {
namespace simd {
// Each compiled for its own instruction set in a file of its own.
#if defined(ORLO_RUNTIME_CHOSEN_KERNELS)
BlockKernels BlockKernelsSse41();
BlockKernels BlockKernelsAvx2();
BlockKernels BlockKernelsAvx512();
DeepKernels DeepKernelsSse41();
DeepKernels DeepKernelsAvx2();
DeepKernels DeepKernelsAvx512();
#endif
}  // namespace simd

namespace {

bool Always() { return true; }

#if defined(ORLO_RUNTIME_CHOSEN_KERNELS)
bool HasSse41() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("sse4.1");
}

// AVX2 with the operating system saving the wide registers (the compiler's
// check includes the latter).
bool HasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

// AVX-512's foundation, double-word, byte-word and byte permute
// instructions, with the operating system saving the mask and wide registers
// (the compiler's check includes the latter).
bool HasAvx512() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
           __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi");
}
#endif

struct SimdPathRow {
    SimdPath path;
    const char* name;
    bool (*processorHas)();
    BlockKernels (*kernels)();
    DeepKernels (*deepKernels)();  // those of 16-bit samples
};

// The paths of this build, narrowest first: a wider path is chosen over every
// row above it.
constexpr SimdPathRow kPaths[] = {
    {SimdPath::Scalar, "scalar", &Always, &ScalarBlockKernels, &ScalarDeepKernels},
#if defined(ORLO_RUNTIME_CHOSEN_KERNELS)
    {SimdPath::Sse41, "sse41", &HasSse41, &simd::BlockKernelsSse41, &simd::DeepKernelsSse41},
    {SimdPath::Avx2, "avx2", &HasAvx2, &simd::BlockKernelsAvx2, &simd::DeepKernelsAvx2},
    {SimdPath::Avx512, "avx512", &HasAvx512, &simd::BlockKernelsAvx512, &simd::DeepKernelsAvx512},
#endif
};
constexpr int32_t kPathCount = static_cast<int32_t>(sizeof kPaths / sizeof kPaths[0]);

int32_t RowOf(SimdPath path) {
    for (int32_t i = 0; i < kPathCount; ++i) {
        if (kPaths[i].path == path) return i;
    }
    return -1;
}

// The widest row the processor runs: its kernels, asked for at every render,
// are looked up once.
int32_t WidestRow() {
    static const int32_t widest = [] {
        int32_t row = 0;
        for (int32_t i = 0; i < kPathCount; ++i) {
            if (kPaths[i].processorHas()) row = i;
        }
        return row;
    }();
    return widest;
}

}  // namespace

const char* SimdPathName(SimdPath path) {
    if (path == SimdPath::Best) return "best";
    const int32_t row = RowOf(path);
    return row >= 0 ? kPaths[row].name : "none";
}

bool SimdPathNamed(std::string_view name, SimdPath* path) {
    for (const SimdPathRow& row : kPaths) {
        if (name == row.name) {
            *path = row.path;
            return true;
        }
    }
    return false;
}

bool ProcessorRuns(SimdPath path) {
    if (path == SimdPath::Best) return true;
    const int32_t row = RowOf(path);
    return row >= 0 && kPaths[row].processorHas();
}

SimdPath WidestSimdPath() { return kPaths[WidestRow()].path; }

int32_t AvailableSimdPaths(SimdPath* paths, int32_t capacity) {
    int32_t n = 0;
    for (const SimdPathRow& row : kPaths) {
        if (n < capacity && row.processorHas()) paths[n++] = row.path;
    }
    return n;
}

const char* SimdPathNames() {
    static const std::string names = [] {
        std::string list;
        for (const SimdPathRow& row : kPaths) list += (list.empty() ? "" : ", ") + std::string(row.name);
        return list;
    }();
    return names.c_str();
}

namespace {

// A path the build or processor lacks: the widest it runs below it.
const SimdPathRow& RunnableRow(SimdPath path) {
    int32_t row = path == SimdPath::Best ? WidestRow() : RowOf(path);
    if (row < 0 || row > WidestRow()) row = WidestRow();
    while (row > 0 && !kPaths[row].processorHas()) --row;
    return kPaths[row];
}

}  // namespace

BlockKernels BlockKernelsFor(SimdPath path) { return RunnableRow(path).kernels(); }

DeepKernels DeepKernelsFor(SimdPath path) { return RunnableRow(path).deepKernels(); }

}  // namespace orlo::engine
