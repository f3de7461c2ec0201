#include "engine/row_mapper.h"

#include <algorithm>
#include <cstring>

#include "engine/render_sweeps.h"

namespace orlo::engine {

struct RowMapper::Batch {
    const RowMapper* mapper;
    int32_t first;  // rows first onwards into dest
};

bool BuffersOverlap(const ImageBuffers& b) {
    const auto begin = [](const uint8_t* p) { return reinterpret_cast<uintptr_t>(p); };
    const uintptr_t source = begin(b.source), dest = begin(b.dest);
    const uintptr_t sourceEnd = source + static_cast<uintptr_t>(b.sourceRowBytes) * static_cast<uintptr_t>(b.height);
    const uintptr_t destEnd = dest + static_cast<uintptr_t>(b.destRowBytes) * static_cast<uintptr_t>(b.height);
    return source < destEnd && dest < sourceEnd;
}

RowMapper::RowMapper(const MappingSetup& setup, const ImageBuffers& buffers, int32_t threads, int32_t batchRows,
                     RowWorkers* shared)
    : setup_(setup) {
    fractions_.resize(static_cast<size_t>(setup.height));
    RowCursor cursor(setup.height);
    for (double& fraction : fractions_) {
        fraction = cursor.rowFraction;
        cursor.Advance();
    }
    unitsPerRow_ = (setup.width + kSpanUnitPixels - 1) / kSpanUnitPixels;
    if (BuffersOverlap(buffers)) return;
    if (shared) {
        if (shared->Threads() > 1) workers_ = shared;
        return;
    }
    const int64_t unitsPerBatch = static_cast<int64_t>(std::min(batchRows, setup.height) + 1) * unitsPerRow_;
    const int64_t useful = std::min(static_cast<int64_t>(std::max(threads, 1)), unitsPerBatch);
    if (useful > 1) {
        own_ = std::make_unique<RowWorkers>(static_cast<int32_t>(useful));
        workers_ = own_.get();
    }
}

void RowMapper::MapUnit(void* context, int32_t index) {
    const Batch& batch = *static_cast<const Batch*>(context);
    const RowMapper& mapper = *batch.mapper;
    const int32_t row = batch.first + index / mapper.unitsPerRow_;
    const int32_t x0 = (index % mapper.unitsPerRow_) * kSpanUnitPixels;
    MapSpan(mapper.setup_, row, mapper.Fraction(row), x0, std::min(x0 + kSpanUnitPixels, mapper.setup_.width));
}

void RowMapper::MapRows(int32_t first, int32_t last) {
    if (!workers_) {
        for (int32_t row = first; row < last; ++row) MapSpan(setup_, row, Fraction(row), 0, setup_.width);
        return;
    }
    Batch batch{this, first};
    workers_->Run(std::max(last - first, 0) * unitsPerRow_, &MapUnit, &batch);
}

CheckpointSweep::CheckpointSweep(RowMapper& mapper, int32_t interval)
    : mapper_(mapper), workers_(*mapper.workers_) {
    const MappingSetup& m = mapper.setup_;
    unitsPerRow_ = (m.width + kSweepUnitPixels - 1) / kSweepUnitPixels;
    int32_t units = 0;
    for (int32_t first = 0; first < m.height;) {
        const int32_t checkpoint = NextCheckpointRow(first, interval, m.height);
        batches_.push_back({first, checkpoint, units});
        units += (checkpoint - first + (checkpoint < m.height ? 1 : 0)) * unitsPerRow_;
        first = checkpoint + 1;
    }
    batchCount_ = static_cast<int32_t>(batches_.size());
    batches_.push_back({m.height, m.height, units});
    rowBytes_ = static_cast<size_t>(m.width) * static_cast<size_t>(m.pixelBytes);
    pixelBytes_ = m.pixelBytes;
    slotBytes_ = rowBytes_ * static_cast<size_t>(interval + 1);
    // Left unfilled: every byte copied out of a slot is mapped into it first,
    // and filling megabytes here would keep the workers waiting.
    slots_.reset(new uint8_t[slotBytes_ * static_cast<size_t>(std::min(kSlots, batchCount_))]);
    inSlot_.assign(static_cast<size_t>(units), 0);
    workers_.Begin(units, &MapUnit, this, kSweepTakeRows * unitsPerRow_);
    ReleaseUpTo(kSweepLookahead + 1);
}

CheckpointSweep::~CheckpointSweep() {
    if (!ended_) workers_.Stop();
}

void CheckpointSweep::ReleaseUpTo(int32_t batches) {
    workers_.Release(batches_[static_cast<size_t>(std::min(batches, batchCount_))].firstUnit);
}

void CheckpointSweep::MapUnit(void* context, int32_t unit) {
    CheckpointSweep& sweep = *static_cast<CheckpointSweep*>(context);
    const RowMapper& mapper = sweep.mapper_;
    const MappingSetup& m = mapper.setup_;
    const auto after = std::upper_bound(sweep.batches_.begin(), sweep.batches_.end(), unit,
                                        [](int32_t u, const Batch& b) { return u < b.firstUnit; });
    const int32_t b = static_cast<int32_t>(after - sweep.batches_.begin()) - 1;
    const Batch& batch = sweep.batches_[static_cast<size_t>(b)];
    const int32_t local = unit - batch.firstUnit;
    const int32_t rowIndex = local / sweep.unitsPerRow_;
    const int32_t x0 = (local % sweep.unitsPerRow_) * kSweepUnitPixels;
    const int32_t x1 = std::min(x0 + kSweepUnitPixels, m.width);
    uint8_t* slot = sweep.Slot(b);
    const int32_t row = batch.first + rowIndex;
    if (row == batch.checkpoint) {
        MapSpanInto(m, row, mapper.Fraction(row), x0, x1, slot);
    } else if (b <= sweep.passed_.load(std::memory_order_acquire) + 1) {
        // The calling thread is past the host calls before these rows.
        MapSpan(m, row, mapper.Fraction(row), x0, x1);
    } else {
        MapSpanInto(m, row, mapper.Fraction(row), x0, x1, slot + sweep.rowBytes_ * static_cast<size_t>(1 + rowIndex));
        sweep.inSlot_[static_cast<size_t>(unit)] = 1;
    }
}

int32_t CheckpointSweep::NextCheckpoint() {
    ++current_;
    if (current_ >= batchCount_) {
        if (!ended_) workers_.End();
        ended_ = true;
        return batches_.back().checkpoint;
    }
    const Batch& batch = batches_[static_cast<size_t>(current_)];
    workers_.WaitFor(batches_[static_cast<size_t>(current_ + 1)].firstUnit);
    // The rows mapped ahead go to dest now, between two host calls.
    CopyMappedAhead();
    const MappingSetup& m = mapper_.setup_;
    if (batch.checkpoint < m.height) {
        stagedFrom_ = Slot(current_);
        stagedTo_ = m.dest + batch.checkpoint * m.destRowBytes;
    }
    if (batch.checkpoint == m.height) {
        workers_.End();
        ended_ = true;
    }
    return batch.checkpoint;
}

void CheckpointSweep::CopyMappedAhead() {
    // Every unit of the batch is done (and seen done here), so its marks and
    // mapped rows are final.
    const Batch& batch = batches_[static_cast<size_t>(current_)];
    for (int32_t rowIndex = 0; rowIndex < batch.checkpoint - batch.first; ++rowIndex) CopyRow(current_, rowIndex);
}

void CheckpointSweep::CopyRow(int32_t b, int32_t rowIndex) {
    const MappingSetup& m = mapper_.setup_;
    const Batch& batch = batches_[static_cast<size_t>(b)];
    const int32_t perRow = unitsPerRow_;
    const size_t pixelBytes = static_cast<size_t>(m.pixelBytes);
    const uint8_t* mapped = Slot(b) + rowBytes_ * static_cast<size_t>(1 + rowIndex);
    uint8_t* destRow = m.dest + (batch.first + rowIndex) * m.destRowBytes;
    for (int32_t span = 0; span < perRow; ++span) {
        if (!inSlot_[static_cast<size_t>(batch.firstUnit + rowIndex * perRow + span)]) continue;
        const size_t x0 = static_cast<size_t>(span) * kSweepUnitPixels;
        const size_t x1 = std::min(x0 + kSweepUnitPixels, static_cast<size_t>(m.width));
        std::memcpy(destRow + x0 * pixelBytes, mapped + x0 * pixelBytes, (x1 - x0) * pixelBytes);
    }
}

void CheckpointSweep::Passed() {
    passed_.store(current_, std::memory_order_release);
    ReleaseUpTo(current_ + 2 + kSweepLookahead);
}

}  // namespace orlo::engine
