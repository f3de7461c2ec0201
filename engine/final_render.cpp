#include "engine/final_render.h"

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
    // The rows up to a checkpoint row are mapped on the workers, together with
    // the checkpoint row into the staging row when there are workers; its
    // pixels then go out one by one between the host calls, so a cancel
    // leaves what the serial sweep would have left.
    RowMapper mapper(setup, buffers, host.threads, kFinalCheckpointInterval, host.workers);
    for (int32_t first = 0; first < height;) {
        const int32_t checkpoint = NextCheckpointRow(first, kFinalCheckpointInterval, height);
        const bool staged = mapper.Parallel() && checkpoint < height;
        mapper.MapRows(first, checkpoint, staged ? checkpoint : -1);
        if (checkpoint == height) break;
        for (int32_t column = 0; column < width; ++column) {
            if (calls.CheckAbortAndReport(checkpoint, height)) return kRenderCanceled;
            if (staged) {
                mapper.CopyStaged(checkpoint, column);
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
