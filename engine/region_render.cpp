#include "engine/region_render.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/geometry.h"
#include "engine/pixel_mapping.h"
#include "engine/render_sweeps.h"

namespace orlo::engine {
namespace {

bool RegionFits(const ImageBuffers& whole, const ImageRegion& r) {
    return r.width > 0 && r.height > 0 && r.left >= 0 && r.top >= 0 &&
           int64_t(r.left) + r.width <= whole.width && int64_t(r.top) + r.height <= whole.height;
}

size_t PixelBytes(const ImageBuffers& buffers) {
    return static_cast<size_t>(buffers.planes) * (buffers.bitsPerSample == 16 ? 2u : 1u);
}

// Each unit maps a run of the region's rows through its own staging row of
// the whole picture's width (the span functions write a pixel at its column)
// and copies the region's part out.
struct RegionJob {
    const MappingSetup* setup;
    const ImageRegion* region;
    const RegionOutput* output;
    const std::vector<double>* fractions;  // of the region's rows
    uint8_t* staging;                      // one row per unit
    size_t stagingRowBytes;
    int32_t rowsPerUnit;
    size_t pixelBytes;  // planes of bytes or of 16-bit samples

    static void MapUnit(void* context, int32_t index) {
        const RegionJob& job = *static_cast<const RegionJob*>(context);
        const ImageRegion& r = *job.region;
        const size_t pixelBytes = job.pixelBytes;
        uint8_t* staging = job.staging + job.stagingRowBytes * static_cast<size_t>(index);
        const int32_t first = index * job.rowsPerUnit;
        const int32_t last = std::min(first + job.rowsPerUnit, r.height);
        for (int32_t i = first; i < last; ++i) {
            MapSpanInto(*job.setup, r.top + i, (*job.fractions)[static_cast<size_t>(i)], r.left,
                        r.left + r.width, staging);
            std::memcpy(job.output->pixels + static_cast<ptrdiff_t>(i) * job.output->rowBytes,
                        staging + static_cast<size_t>(r.left) * pixelBytes,
                        static_cast<size_t>(r.width) * pixelBytes);
        }
    }
};

}  // namespace

bool RenderFinalRegion(const orlo::Params& params, const ImageBuffers& whole, float scale,
                       const ImageRegion& region, const RegionOutput& output,
                       const RegionRenderOptions& options) {
    // The dest is never touched: stand the source in for it, so that the
    // buffers pass the usual checks whatever the caller put there.
    ImageBuffers buffers = whole;
    buffers.dest = const_cast<uint8_t*>(whole.source);
    buffers.destRowBytes = whole.sourceRowBytes;
    if (!UsableBuffers(buffers) || !RegionFits(buffers, region) || !output.pixels ||
        int64_t(output.rowBytes) < int64_t(region.width) * int64_t(PixelBytes(buffers))) {
        return false;
    }
    const RenderConstants constants =
        BuildGeometry(params, scale, buffers.planes, buffers.referenceWidth, buffers.referenceHeight);
    const MappingSetup setup = PrepareMapping(constants, buffers, options.simd);

    // Each row's fraction as the whole render accumulates it, from row 0.
    std::vector<double> fractions(static_cast<size_t>(region.height));
    RowCursor cursor(buffers.height);
    for (int32_t row = 0; row < region.top + region.height; ++row) {
        if (row >= region.top) fractions[static_cast<size_t>(row - region.top)] = cursor.rowFraction;
        cursor.Advance();
    }

    std::unique_ptr<RowWorkers> own;
    RowWorkers* workers = options.workers;
    if (!workers && options.threads > 1) {
        own = std::make_unique<RowWorkers>(std::min(options.threads, region.height));
        workers = own.get();
    }
    const int32_t threads = workers ? workers->Threads() : 1;
    // A few units per thread even out rows of unequal cost.
    const int32_t units = std::min(region.height, threads * 4);
    const int32_t rowsPerUnit = (region.height + units - 1) / units;
    const int32_t usedUnits = (region.height + rowsPerUnit - 1) / rowsPerUnit;
    const size_t pixelBytes = PixelBytes(buffers);
    const size_t stagingRowBytes = static_cast<size_t>(buffers.width) * pixelBytes;
    std::vector<uint8_t> staging(stagingRowBytes * static_cast<size_t>(usedUnits));

    RegionJob job{&setup, &region, &output, &fractions, staging.data(), stagingRowBytes, rowsPerUnit,
                  pixelBytes};
    if (workers) {
        workers->Run(usedUnits, &RegionJob::MapUnit, &job);
    } else {
        for (int32_t unit = 0; unit < usedUnits; ++unit) RegionJob::MapUnit(&job, unit);
    }
    return true;
}

}  // namespace orlo::engine
