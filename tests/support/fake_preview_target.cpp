#include "tests/support/fake_preview_target.h"

#include <algorithm>

namespace orlo::test {

FakePreviewTarget::FakePreviewTarget(int32_t w, int32_t h, int32_t rw, int32_t p)
    : width(w), height(h), rowWidth(rw), planes(p),
      source(size_t(rw) * size_t(h) * size_t(p)), dest(source.size()), mask(size_t(rw) * size_t(h)) {
    for (size_t i = 0; i < source.size(); ++i) source[i] = uint8_t(i * 7 + i / 13);
}

void FakePreviewTarget::StepProgress(int32_t total) {
    if (total < 0) {
        log += 'E';
    } else {
        stepTotals.push_back(total);
    }
}

void FakePreviewTarget::CollectSettings(Params& params, uint8_t* block) {
    log += 'C';
    if (collect) {
        collect(params, block);
        return;
    }
    params = values;
    EncodeSettings(params, block);
    block[kRevisionOffset] = kRevisionByte;
    StoreChecksum(block, kSettingsLength);
}

bool FakePreviewTarget::PollInput() {
    ++polls;
    return onPoll && onPoll(polls);
}

PreviewBuffers FakePreviewTarget::Buffers() {
    log += 'B';
    PreviewBuffers buffers;
    buffers.source = source.data();
    buffers.dest = dest.data();
    buffers.mask = offerMask ? mask.data() : nullptr;
    buffers.width = width;
    buffers.height = height;
    buffers.rowWidth = rowWidth;
    buffers.renderScale = renderScale;
    return buffers;
}

int32_t FakePreviewTarget::Steps() const { return int32_t(stepTotals.size()); }

}  // namespace orlo::test
