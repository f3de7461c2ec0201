#include "engine/final_render.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/geometry.h"
#include "engine/pixel_mapping.h"
#include "engine/render_sweeps.h"
#include "engine/row_mapper.h"

namespace orlo::engine {
namespace {

constexpr int32_t kFinalCheckpointInterval = 32;

class FinalHostCalls {
public:
    explicit FinalHostCalls(const FinalRenderHost& host) : host_(host) {}
    // Abort, then progress; true when the host asked to stop.
    bool CheckAbortAndReport(int32_t row, int32_t height) const {
        if (host_.abortRequested && host_.abortRequested(host_.user)) return true;
        if (host_.progress) host_.progress(host_.user, row, height);
        return false;
    }

private:
    const FinalRenderHost& host_;
};

}  // namespace

int16_t RenderFinal(const orlo::Params& params, const ImageBuffers& buffers, float scale,
                    const FinalRenderHost& host) {
    if (!UsableBuffers(buffers)) return kRenderCompleted;
    const FinalHostCalls calls(host);
    const int32_t height = buffers.height;
    const int32_t width = buffers.width;

    const RenderConstants constants =
        BuildGeometry(params, scale, buffers.planes, buffers.referenceWidth, buffers.referenceHeight);
    const MappingSetup setup = PrepareMapping(constants, buffers, host.simd);

    // Preparation sweep: its work is done by PrepareMapping, but its abort
    // checks and progress reports stay, since hosts have always seen the bar
    // cross the picture twice and may cancel before a pixel is written.
    for (int32_t row = 0; row < height; ++row) {
        if (IsCheckpointRow(row, kFinalCheckpointInterval) && calls.CheckAbortAndReport(row, height)) {
            return kRenderCanceled;
        }
    }

    // Mapping sweep. In a checkpoint row the host is consulted before every
    // pixel of the row, which is what hosts have always seen from this filter.
    // On workers the sweep maps ahead of these calls, the checkpoint rows into
    // staging rows whose pixels go out one by one between the calls, so that
    // dest at each call, and after a cancel, holds what the serial sweep's
    // would.
    RowMapper mapper(setup, buffers, host.threads, kFinalCheckpointInterval, host.workers);
    if (mapper.Parallel()) {
        CheckpointSweep sweep(mapper, kFinalCheckpointInterval);
        for (int32_t checkpoint = sweep.NextCheckpoint(); checkpoint < height; checkpoint = sweep.NextCheckpoint()) {
            for (int32_t column = 0; column < width; ++column) {
                if (calls.CheckAbortAndReport(checkpoint, height)) return kRenderCanceled;
                sweep.CopyStaged(column);
            }
            sweep.Passed();
        }
        return kRenderCompleted;
    }
    // On the calling thread alone a checkpoint row is mapped whole into a row
    // of the render's own, whose pixels go out one by one between the calls,
    // as on workers: mapped one at a time, each pixel would take a block's
    // work. Where dest overlaps the source, a pixel may read what the ones
    // before it wrote, so each is mapped after its call instead.
    const bool staged = !BuffersOverlap(buffers);
    const size_t pixelBytes = static_cast<size_t>(setup.pixelBytes);
    std::vector<uint8_t> stagingRow(staged ? static_cast<size_t>(width) * pixelBytes : 0);
    for (int32_t first = 0; first < height;) {
        const int32_t checkpoint = NextCheckpointRow(first, kFinalCheckpointInterval, height);
        mapper.MapRows(first, checkpoint);
        if (checkpoint == height) break;
        if (staged) MapSpanInto(setup, checkpoint, mapper.Fraction(checkpoint), 0, width, stagingRow.data());
        uint8_t* destRow = buffers.dest + static_cast<ptrdiff_t>(checkpoint) * buffers.destRowBytes;
        for (int32_t column = 0; column < width; ++column) {
            if (calls.CheckAbortAndReport(checkpoint, height)) return kRenderCanceled;
            if (staged) {
                std::memcpy(destRow + static_cast<size_t>(column) * pixelBytes,
                            stagingRow.data() + static_cast<size_t>(column) * pixelBytes, pixelBytes);
            } else {
                MapSpan(setup, checkpoint, mapper.Fraction(checkpoint), column, column + 1);
            }
        }
        first = checkpoint + 1;
    }

    // A trailing sweep would write nothing and call nothing: there is none.
    return kRenderCompleted;
}

}  // namespace orlo::engine
