// Final renders of the built-in presets at print size and at preview size,
// preview renders at the main dialog's pane size, against a plain copy of the
// same buffers.
//
//   orlo_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/final_render.h"
#include "engine/preview_render.h"
#include "engine/row_workers.h"
#include "engine/simd/simd_paths.h"
#include "entry/selectors.h"
#include "tests/support/builtin_preset_params.h"
#include "tests/support/engine_test_support.h"

namespace {

using orlo::engine::FinalRenderHost;
using orlo::engine::ImageBuffers;
using orlo::engine::PreviewRenderHost;
using orlo::engine::testing::BuiltInPresets;
using orlo::engine::testing::Picture;

// The suites' own test picture: three planes, rows as wide as the pixels.
Picture BenchPicture(int32_t w, int32_t h) {
    Picture picture(w, h, 3);
    picture.FillGradient();
    return picture;
}

bool NeverAbort(void*) { return false; }
void IgnoreProgress(void*, int32_t, int32_t) {}
void IgnoreStep(void*, int32_t) {}
bool NoInput(void*) { return false; }

void SetCounters(benchmark::State& state, const Picture& picture) {
    const int64_t pixels = static_cast<int64_t>(picture.width) * picture.height;
    state.SetItemsProcessed(state.iterations() * pixels);
    state.SetBytesProcessed(state.iterations() * pixels * 3);
    state.counters["Mpixel/s"] =
        benchmark::Counter(static_cast<double>(pixels) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

// kept: on workers already running, as the module's final render finds them
// after the dialog's previews or once they started early in its call; else
// each render starts and joins its own, which their start latency dominates
// on a busy system.
void BM_FinalRender(benchmark::State& state, size_t presetIndex, int32_t w, int32_t h, int32_t threads,
                    orlo::engine::SimdPath simd, bool kept) {
    static const auto presets = BuiltInPresets();
    Picture picture = BenchPicture(w, h);
    orlo::engine::RowWorkers workers(kept ? threads : 1);
    FinalRenderHost host{&NeverAbort, &IgnoreProgress, nullptr, threads, simd};
    if (kept && workers.Threads() > 1) host.workers = &workers;
    for (auto _ : state) {
        benchmark::DoNotOptimize(orlo::engine::RenderFinal(presets[presetIndex].params, picture.Buffers(),
                                                           orlo::FinalRenderScale(w, h), host));
        benchmark::ClobberMemory();
    }
    SetCounters(state, picture);
}

// The same renders on the 16-bit twin of the picture (every byte expanded
// to 0 .. 32768, as the filter interface hands 16-bit pictures).
void BM_FinalRender16(benchmark::State& state, size_t presetIndex, int32_t w, int32_t h, int32_t threads,
                      orlo::engine::SimdPath simd) {
    static const auto presets = BuiltInPresets();
    const Picture picture = BenchPicture(w, h);
    std::vector<uint16_t> source(picture.source.size()), dest(picture.source.size());
    for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint16_t>((picture.source[i] * 32768 + 127) / 255);
    ImageBuffers buffers{};
    buffers.source = reinterpret_cast<const uint8_t*>(source.data());
    buffers.dest = reinterpret_cast<uint8_t*>(dest.data());
    buffers.planes = 3;
    buffers.width = buffers.referenceWidth = w;
    buffers.height = buffers.referenceHeight = h;
    buffers.sourceRowBytes = buffers.destRowBytes = w * 3 * 2;
    buffers.bitsPerSample = 16;
    buffers.sampleMax = 32768;
    const FinalRenderHost host{&NeverAbort, &IgnoreProgress, nullptr, threads, simd};
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            orlo::engine::RenderFinal(presets[presetIndex].params, buffers, orlo::FinalRenderScale(w, h), host));
        benchmark::ClobberMemory();
    }
    SetCounters(state, picture);
}

// One preview render, as the dialog runs it after a control change: scale 1,
// the strip stepped and the input polled every 16 rows.
// kept: with workers started once, as the main dialog keeps them for all the
// previews of its run; otherwise each render starts and joins its own.
void BM_PreviewRender(benchmark::State& state, size_t presetIndex, int32_t w, int32_t h, int32_t threads,
                      bool kept) {
    static const auto presets = BuiltInPresets();
    Picture picture = BenchPicture(w, h);
    orlo::engine::RowWorkers workers(kept ? threads : 1);
    PreviewRenderHost host{&IgnoreStep, &NoInput, nullptr, threads};
    if (kept && workers.Threads() > 1) host.workers = &workers;
    for (auto _ : state) {
        benchmark::DoNotOptimize(orlo::engine::RenderPreview(presets[presetIndex].params, picture.Buffers(), host));
        benchmark::ClobberMemory();
    }
    SetCounters(state, picture);
}

// What a render costs besides its pixels: starting and joining the workers
// of a whole-picture render, and its set-up (geometry, mapping tables, the
// sweep) around a picture of one pixel.
void BM_FixedCost(benchmark::State& state, int32_t threads) {
    static const auto presets = BuiltInPresets();
    Picture picture = BenchPicture(1, 1);
    for (auto _ : state) {
        orlo::engine::RowWorkers workers(threads);
        FinalRenderHost host{&NeverAbort, &IgnoreProgress, nullptr, threads};
        if (workers.Threads() > 1) host.workers = &workers;
        benchmark::DoNotOptimize(orlo::engine::RenderFinal(presets[0].params, picture.Buffers(), 1.0f, host));
        benchmark::ClobberMemory();
    }
}

void BM_Memcpy(benchmark::State& state, int32_t w, int32_t h) {
    Picture picture = BenchPicture(w, h);
    for (auto _ : state) {
        std::memcpy(picture.dest.data(), picture.source.data(), picture.source.size());
        benchmark::ClobberMemory();
    }
    SetCounters(state, picture);
}

// Thread counts: one, two (a small machine), and the machine's own, or what
// ORLO_BENCH_THREADS gives (a comma-separated list).
std::vector<int32_t> BenchThreadCounts() {
    std::vector<int32_t> counts;
    if (const char* list = std::getenv("ORLO_BENCH_THREADS")) {
        for (const char* p = list; *p;) {
            char* end = nullptr;
            const long n = std::strtol(p, &end, 10);
            if (end == p) break;
            if (n >= 1 && n <= 256) counts.push_back(static_cast<int32_t>(n));
            p = *end == ',' ? end + 1 : end;
        }
    }
    if (counts.empty()) {
        const int32_t hardware = std::max<int32_t>(1, static_cast<int32_t>(std::thread::hardware_concurrency()));
        counts = {1};
        if (hardware >= 2) counts.push_back(2);
        if (hardware > 2) counts.push_back(hardware);
    }
    return counts;
}

std::string ThreadsLabel(int32_t threads) { return "/threads:" + std::to_string(threads); }

const bool kRegistered = [] {
    const auto presets = BuiltInPresets();
    const std::vector<int32_t> threadCounts = BenchThreadCounts();
    const struct { const char* label; int32_t w, h; } sizes[] = {{"3000x2000", 3000, 2000}, {"500x500", 500, 500}};
    for (const auto& size : sizes) {
        for (int32_t threads : threadCounts) {
            for (size_t i = 0; i < presets.size(); ++i) {
                benchmark::RegisterBenchmark(
                    ("FinalRender/" + presets[i].name + "/" + size.label + ThreadsLabel(threads)).c_str(),
                    BM_FinalRender, i, size.w, size.h, threads, orlo::engine::SimdPath::Best, false)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
                benchmark::RegisterBenchmark(
                    ("FinalRender16/" + presets[i].name + "/" + size.label + ThreadsLabel(threads)).c_str(),
                    BM_FinalRender16, i, size.w, size.h, threads, orlo::engine::SimdPath::Best)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            }
        }
        for (int32_t threads : threadCounts) {
            if (threads == 1 || size.w < 3000) continue;
            for (size_t i = 0; i < presets.size(); ++i) {
                benchmark::RegisterBenchmark(
                    ("FinalRenderKept/" + presets[i].name + "/" + size.label + ThreadsLabel(threads)).c_str(),
                    BM_FinalRender, i, size.w, size.h, threads, orlo::engine::SimdPath::Best, true)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            }
        }
        // Every vector path this processor runs, on one thread, by its name
        // (as ORLO_SIMD takes it).
        orlo::engine::SimdPath paths[8];
        const int32_t pathCount = orlo::engine::AvailableSimdPaths(paths, 8);
        for (int32_t p = 0; p < pathCount; ++p) {
            const std::string label = std::string("/") + orlo::engine::SimdPathName(paths[p]);
            for (size_t i = 0; i < presets.size(); ++i) {
                benchmark::RegisterBenchmark(
                    ("FinalRender/" + presets[i].name + "/" + size.label + ThreadsLabel(1) + label).c_str(),
                    BM_FinalRender, i, size.w, size.h, 1, paths[p], false)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
                benchmark::RegisterBenchmark(
                    ("FinalRender16/" + presets[i].name + "/" + size.label + ThreadsLabel(1) + label).c_str(),
                    BM_FinalRender16, i, size.w, size.h, 1, paths[p])
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            }
        }
        benchmark::RegisterBenchmark((std::string("Memcpy/") + size.label).c_str(), BM_Memcpy, size.w, size.h)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    for (int32_t threads : threadCounts) {
        benchmark::RegisterBenchmark(("FixedCost" + ThreadsLabel(threads)).c_str(), BM_FixedCost, threads)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    // The main dialog's pane: each render with workers of its own, and with
    // the workers the dialog keeps.
    for (const bool kept : {false, true}) {
        for (int32_t threads : threadCounts) {
            if (kept && threads == 1) continue;
            for (size_t i = 0; i < presets.size(); ++i) {
                benchmark::RegisterBenchmark(("PreviewRender/" + presets[i].name + "/500x500" + ThreadsLabel(threads) +
                                              (kept ? "/kept_workers" : ""))
                                                 .c_str(),
                                             BM_PreviewRender, i, 500, 500, threads, kept)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            }
        }
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
