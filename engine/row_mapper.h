// The mapping sweep's rows on several threads. A preview hands over the rows
// between two of its host consultations; they are mapped in parallel, and
// the render goes on to the next consultation, on the calling thread, once
// they are done. A final render's sweep (CheckpointSweep) runs ahead of its
// host calls instead, so that the workers never wait for them.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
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
    // where a batch of batchRows rows has less work than that. Rows are mapped on the
    // calling thread alone when source and dest overlap (then each pixel may
    // read what an earlier one wrote, and only the serial order gives the
    // serial result).
    RowMapper(const MappingSetup& setup, const ImageBuffers& buffers, int32_t threads, int32_t batchRows,
              RowWorkers* shared = nullptr);

    int32_t Threads() const { return workers_ ? workers_->Threads() : 1; }
    // Whether rows are mapped on workers.
    bool Parallel() const { return workers_ != nullptr; }

    RowMapper(const RowMapper&) = delete;
    RowMapper& operator=(const RowMapper&) = delete;
    // The row's fraction of the render height, accumulated in row order as
    // the serial sweep keeps it.
    double Fraction(int32_t row) const { return fractions_[static_cast<size_t>(row)]; }

    // Maps rows first .. last − 1 into dest.
    void MapRows(int32_t first, int32_t last);

private:
    friend class CheckpointSweep;
    struct Batch;
    static void MapUnit(void* batch, int32_t index);

    const MappingSetup& setup_;
    std::vector<double> fractions_;
    int32_t unitsPerRow_ = 1;
    std::unique_ptr<RowWorkers> own_;
    RowWorkers* workers_ = nullptr;  // own_ or the caller's
};

// A final render's mapping sweep on the workers: the rows up to each
// checkpoint row, and that row itself into a staging row whose pixels go out
// one by one between the host calls. The workers map up to kSweepLookahead
// checkpoints ahead of the calling thread; what they map ahead waits in rows
// of the sweep's own and reaches dest only between the calling thread's host
// calls, so that dest holds, at every host call and after a cancel, exactly
// what the serial render's dest would. Its units are wider than a preview's:
// what each unit costs besides its pixels (taking it from the shared counter,
// marking it done) grows with the threads, and spans of 1024 pixels made a
// 3000 x 2000 render on 15 threads a fifth faster, where a 500 x 500 preview
// needs narrower ones to keep its threads busy.
inline constexpr int32_t kSweepLookahead = 8;
inline constexpr int32_t kSweepUnitPixels = 1024;
// A worker takes the units of this many neighbouring rows at once: the
// picture rows one row reads are mostly those the next one reads, and
// rows spread one by one over the workers made each read them again from
// another core's cache (a unit took up to a third longer on 4 and 15
// threads than the same pixels on one).
inline constexpr int32_t kSweepTakeRows = 3;

class CheckpointSweep {
public:
    // Starts the sweep of every row (mapper.Parallel() must hold).
    CheckpointSweep(RowMapper& mapper, int32_t interval);
    // Stops: a sweep left before its end writes nothing more.
    ~CheckpointSweep();
    CheckpointSweep(const CheckpointSweep&) = delete;
    CheckpointSweep& operator=(const CheckpointSweep&) = delete;

    // Waits until dest holds every row before the next checkpoint row, and
    // the staging row that one; returns it, or the height when every row is
    // in dest.
    int32_t NextCheckpoint();
    // Pixel x of the staged row into dest. Inline and of a fixed size, since
    // it runs between every two host calls of the row.
    void CopyStaged(int32_t x) const {
        // A copy of a size known here is a few moves, not a call.
        switch (pixelBytes_) {
            case 3: CopyPixel<3>(x); break;
            case 4: CopyPixel<4>(x); break;
            case 6: CopyPixel<6>(x); break;
            default: CopyPixel<8>(x); break;
        }
    }
    // The checkpoint row's host calls are made: the rows after it may go to
    // dest, and more rows may start.
    void Passed();

private:
    struct Batch {
        int32_t first, checkpoint;  // rows first .. checkpoint − 1, then the checkpoint row staged (if < height)
        int32_t firstUnit;
    };
    static void MapUnit(void* sweep, int32_t unit);
    uint8_t* Slot(int32_t batch) { return slots_.get() + static_cast<size_t>(batch % kSlots) * slotBytes_; }
    const uint8_t* Slot(int32_t batch) const {
        return slots_.get() + static_cast<size_t>(batch % kSlots) * slotBytes_;
    }
    void ReleaseUpTo(int32_t batches);
    // The current batch's rows mapped ahead into dest.
    void CopyMappedAhead();
    void CopyRow(int32_t batch, int32_t rowIndex);

    static constexpr int32_t kSlots = kSweepLookahead + 1;
    const RowMapper& mapper_;
    RowWorkers& workers_;
    std::vector<Batch> batches_;  // and one past the last, at the total of units
    int32_t batchCount_ = 0;
    int32_t unitsPerRow_ = 1;
    size_t rowBytes_ = 0, slotBytes_ = 0;
    template <size_t kBytes>
    void CopyPixel(int32_t x) const {
        std::memcpy(stagedTo_ + static_cast<size_t>(x) * kBytes, stagedFrom_ + static_cast<size_t>(x) * kBytes, kBytes);
    }
    int32_t pixelBytes_ = 3;  // planes × bytes per sample: 3, 4, 6 or 8
    const uint8_t* stagedFrom_ = nullptr;  // the current checkpoint row, staged
    uint8_t* stagedTo_ = nullptr;          // and in dest
    std::unique_ptr<uint8_t[]> slots_;  // per slot: the staging row, then the batch's rows mapped ahead
    std::vector<uint8_t> inSlot_;    // per unit: mapped ahead into its slot (written before it is done)
    std::atomic<int32_t> passed_{-1};  // the last checkpoint whose host calls are made
    int32_t current_ = -1;           // the batch of the calling thread
    bool ended_ = false;
};

// Whether the bytes of the two pictures overlap.
bool BuffersOverlap(const ImageBuffers& buffers);

}  // namespace orlo::engine
