#include "engine/row_mapper.h"

#include <algorithm>
#include <cstring>

#include "engine/render_sweeps.h"

namespace orlo::engine {

struct RowMapper::Batch {
    const RowMapper* mapper;
    int32_t first, rows;  // rows first .. first + rows − 1 into dest...
    int32_t staged;       // ...and then this one into the staging row, when >= 0
    uint8_t* staging;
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
    } else {
        const int64_t unitsPerBatch = static_cast<int64_t>(std::min(batchRows, setup.height) + 1) * unitsPerRow_;
        const int32_t useful = static_cast<int32_t>(std::min<int64_t>(std::max(threads, 1), unitsPerBatch));
        if (useful > 1) {
            own_ = std::make_unique<RowWorkers>(useful);
            workers_ = own_.get();
        }
    }
    if (workers_) staging_.resize(static_cast<size_t>(setup.width) * static_cast<size_t>(setup.pixelBytes));
}

void RowMapper::MapUnit(void* context, int32_t index) {
    const Batch& batch = *static_cast<const Batch*>(context);
    const RowMapper& mapper = *batch.mapper;
    const MappingSetup& m = mapper.setup_;
    const int32_t rowIndex = index / mapper.unitsPerRow_;
    const int32_t x0 = (index % mapper.unitsPerRow_) * kSpanUnitPixels;
    const int32_t x1 = std::min(x0 + kSpanUnitPixels, m.width);
    if (rowIndex < batch.rows) {
        const int32_t row = batch.first + rowIndex;
        MapSpan(m, row, mapper.Fraction(row), x0, x1);
    } else {
        MapSpanInto(m, batch.staged, mapper.Fraction(batch.staged), x0, x1, batch.staging);
    }
}

void RowMapper::MapRows(int32_t first, int32_t last, int32_t staged) {
    const int32_t rows = std::max(last - first, 0);
    if (!workers_) {
        for (int32_t row = first; row < last; ++row) MapSpan(setup_, row, Fraction(row), 0, setup_.width);
        return;
    }
    Batch batch{this, first, rows, staged, staging_.data()};
    const int32_t stagedRows = staged >= 0 ? 1 : 0;
    workers_->Run((rows + stagedRows) * unitsPerRow_, &MapUnit, &batch);
}

void RowMapper::CopyStaged(int32_t row, int32_t x) const {
    const size_t pixelBytes = static_cast<size_t>(setup_.pixelBytes);
    std::memcpy(setup_.dest + row * setup_.destRowBytes + static_cast<ptrdiff_t>(x) * setup_.pixelBytes,
                staging_.data() + static_cast<size_t>(x) * pixelBytes, pixelBytes);
}

}  // namespace orlo::engine
