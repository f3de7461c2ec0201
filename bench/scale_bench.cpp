// The dialog at 200 %: the preview pane of 1000 x 1000 pixels rendered with
// the workers the dialog keeps, and the zoomed pane's region of the final
// image of a 6000 x 4000 photo (1000 x 1000 of it at 1:1).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <thread>

#include "engine/preview_render.h"
#include "engine/region_render.h"
#include "engine/row_workers.h"
#include "entry/selectors.h"
#include "tests/support/builtin_preset_params.h"
#include "tests/support/engine_test_support.h"

namespace {

using orlo::engine::testing::BuiltInPresets;
using orlo::engine::testing::Picture;

constexpr int32_t kPane200 = 1000;  // 500 at 100 %

// hardware_concurrency may report 0 when the count is unknown; the floor of 1 keeps that from
// becoming a worker count.
int32_t AllCores() { return std::max<int32_t>(1, static_cast<int32_t>(std::thread::hardware_concurrency())); }

void IgnoreStep(void*, int32_t) {}
bool NoInput(void*) { return false; }

// The workers and the picture are set up before the timed loop, so neither thread start nor the
// gradient fill counts towards a render.
void BM_PreviewAt200(benchmark::State& state, size_t presetIndex) {
    static const auto presets = BuiltInPresets();
    Picture picture(kPane200, kPane200, 3);
    picture.FillGradient();
    orlo::engine::RowWorkers workers(AllCores());
    orlo::engine::PreviewRenderHost host{&IgnoreStep, &NoInput, nullptr, workers.Threads()};
    if (workers.Threads() > 1) host.workers = &workers;
    for (auto _ : state) {
        benchmark::DoNotOptimize(orlo::engine::RenderPreview(presets[presetIndex].params, picture.Buffers(), host));
        benchmark::ClobberMemory();
    }
}

void BM_ZoomedRegion(benchmark::State& state, size_t presetIndex) {
    static const auto presets = BuiltInPresets();
    // Static, so the 6000 x 4000 x 3 = 72,000,000 samples are filled once, on the first run, and
    // shared by the runs of every preset.
    static Picture photo = [] {
        Picture p(6000, 4000, 3);
        p.FillGradient();
        return p;
    }();
    orlo::engine::RowWorkers workers(AllCores());
    std::vector<uint8_t> out(static_cast<size_t>(kPane200) * kPane200 * 3);
    // Centred in the photo: (6000 - 1000) / 2 = 2500 and (4000 - 1000) / 2 = 1500.
    const orlo::engine::ImageRegion region{2500, 1500, kPane200, kPane200};
    const orlo::engine::RegionRenderOptions options{workers.Threads(), orlo::engine::SimdPath::Best, &workers};
    for (auto _ : state) {
        // The scale comes from the whole photo's size, not the region's. Rows of the output are
        // packed, 1000 * 3 = 3000 bytes apart, which is what the size of out allows for.
        benchmark::DoNotOptimize(orlo::engine::RenderFinalRegion(presets[presetIndex].params, photo.Buffers(),
                                                                 orlo::FinalRenderScale(6000, 4000), region,
                                                                 {out.data(), kPane200 * 3}, options));
        benchmark::ClobberMemory();
    }
}

// Registers during static initialisation, before the benchmarks run. Only the index i is handed
// over; each benchmark looks it up in its own BuiltInPresets list.
const bool kRegistered = [] {
    const auto presets = BuiltInPresets();
    const std::string threads = "/threads:" + std::to_string(AllCores());
    for (size_t i = 0; i < presets.size(); ++i) {
        // Real time is measured because the rendering is shared with worker threads, whose work
        // the calling thread's CPU time would leave out.
        benchmark::RegisterBenchmark(("PreviewRender/" + presets[i].name + "/1000x1000" + threads + "/kept_workers").c_str(),
                                     BM_PreviewAt200, i)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("ZoomedRegion/" + presets[i].name + "/1000x1000_of_6000x4000" + threads).c_str(),
                                     BM_ZoomedRegion, i)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    return true;
}();

}  // namespace
