// The mapping sweep's rows on several threads. A render hands over the rows
// between two of its host consultations; they are mapped in parallel, and
// the render goes on to the next consultation, on the calling thread, once
// they are done. A checkpoint row whose host calls come between its pixels
// is mapped ahead into a staging row and copied out pixel by pixel between
// those calls, so that a cancelled render leaves exactly the pixels the
// serial render would have left.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/pixel_mapping.h"
#include "engine/row_workers.h"

namespace orlo::engine {

// Pixels of a row mapped as one unit of work.
inline constexpr int32_t kSpanUnitPixels = 256;

class RowMapper {
public:
    // shared: workers of the caller's, used when there are any; else threads
    // is the wanted count, the calling thread included, and fewer are started
    // where a batch of batchRows rows has less work than that. Rows are mapped
    // on the calling thread alone when source and dest overlap (then each
    // pixel may read what an earlier one wrote, and only the serial order
    // gives the serial result).
    RowMapper(const MappingSetup& setup, const ImageBuffers& buffers, int32_t threads, int32_t batchRows,
              RowWorkers* shared = nullptr);

    int32_t Threads() const { return workers_ ? workers_->Threads() : 1; }
    // Whether rows are mapped on workers; only then is there a staging row.
    bool Parallel() const { return workers_ != nullptr; }

    RowMapper(const RowMapper&) = delete;
    RowMapper& operator=(const RowMapper&) = delete;
    // The row's fraction of the render height, accumulated in row order as
    // the serial sweep keeps it.
    double Fraction(int32_t row) const { return fractions_[static_cast<size_t>(row)]; }

    // Maps rows first .. last − 1 into dest and, when staged >= 0 (only where
    // Parallel), row staged into the staging row.
    void MapRows(int32_t first, int32_t last, int32_t staged = -1);
    // Pixel x of the staged row into dest.
    void CopyStaged(int32_t row, int32_t x) const;

private:
    struct Batch;
    static void MapUnit(void* batch, int32_t index);

    const MappingSetup& setup_;
    std::vector<double> fractions_;
    std::vector<uint8_t> staging_;
    int32_t unitsPerRow_ = 1;
    std::unique_ptr<RowWorkers> own_;
    RowWorkers* workers_ = nullptr;  // own_ or the caller's
};

// Whether the bytes of the two pictures overlap.
bool BuffersOverlap(const ImageBuffers& buffers);

}  // namespace orlo::engine
