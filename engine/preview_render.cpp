#include "engine/preview_render.h"

#include "engine/geometry.h"
#include "engine/pixel_mapping.h"
#include "engine/render_sweeps.h"
#include "engine/row_mapper.h"

namespace orlo::engine {
namespace {

constexpr int32_t kPreviewCheckpointInterval = 16;
constexpr int32_t kRowsPerProgressStep = 8;  // two sweeps step once per 16 rows

class PreviewHostCalls {
public:
    PreviewHostCalls(const PreviewRenderHost& host, int32_t total) : host_(host), total_(total) {}
    // Progress, then input; true when the render must restart.
    bool StepAndPoll() const {
        if (host_.step) host_.step(host_.user, total_);
        return Poll();
    }
    bool Poll() const { return host_.poll && host_.poll(host_.user); }

private:
    const PreviewRenderHost& host_;
    int32_t total_;
};

bool IsCheckpoint(int32_t row) { return IsCheckpointRow(row, kPreviewCheckpointInterval); }

// Trailing sweep: writes nothing; its polls stay, so that a drag that goes
// on while the render ends restarts it with the newest values.
PreviewOutcome TrailingPolls(const PreviewHostCalls& calls, int32_t height) {
    for (int32_t row = 0; row < height; ++row) {
        if (IsCheckpoint(row) && calls.Poll()) return PreviewOutcome::Restarted;
    }
    return PreviewOutcome::Completed;
}

}  // namespace

PreviewOutcome RenderPreview(const orlo::Params& params, const ImageBuffers& buffers,
                             const PreviewRenderHost& host) {
    if (!UsableBuffers(buffers)) return PreviewOutcome::Completed;
    const int32_t height = buffers.height;
    const PreviewHostCalls calls(host, height / kRowsPerProgressStep);

    const RenderConstants constants = BuildGeometry(params, host.scale, buffers.planes,
                                                    buffers.referenceWidth, buffers.referenceHeight);
    const MappingSetup setup = PrepareMapping(constants, buffers, host.simd);

    // Preparation sweep: its work is done by PrepareMapping, but its steps and
    // polls stay, so that the strip fills as it always has and a drag that
    // starts now restarts the render before any row is mapped.
    for (int32_t row = 0; row < height; ++row) {
        if (IsCheckpoint(row) && calls.StepAndPoll()) return PreviewOutcome::Restarted;
    }

    // Mapping sweep: the checks come before the row, never inside it, so the
    // rows between two checks are mapped together, on the workers if any.
    RowMapper mapper(setup, buffers, host.threads, kPreviewCheckpointInterval, host.workers);
    if (mapper.Parallel()) {
        // On workers the rows are mapped ahead of the polls, the checkpoint
        // row into a staging row that reaches dest once its poll is made, so
        // that dest at each poll, and after a restart, holds what the serial
        // sweep's would, and no worker waits for the calling thread's polls.
        CheckpointSweep sweep(mapper, kPreviewCheckpointInterval);
        const int32_t width = buffers.width;
        for (int32_t checkpoint = sweep.NextCheckpoint(); checkpoint < height; checkpoint = sweep.NextCheckpoint()) {
            if (calls.StepAndPoll()) return PreviewOutcome::Restarted;
            for (int32_t column = 0; column < width; ++column) sweep.CopyStaged(column);
            sweep.Passed();
        }
        return TrailingPolls(calls, height);
    }
    // Row 0 is never a checkpoint row, so each run of rows, the first as the
    // later ones (which begin at a checkpoint row), ends before the next one.
    static_assert(kPreviewCheckpointInterval > 1);
    for (int32_t first = 0; first < height;) {
        const int32_t checkpoint = NextCheckpointRow(first + 1, kPreviewCheckpointInterval, height);
        mapper.MapRows(first, checkpoint);
        if (checkpoint == height) break;
        if (calls.StepAndPoll()) return PreviewOutcome::Restarted;
        first = checkpoint;
    }

    return TrailingPolls(calls, height);
}

}  // namespace orlo::engine
