#include "engine/row_workers.h"

#include <algorithm>
#include <thread>

namespace orlo::engine {
namespace {

// About the time between two batches of a render (a checkpoint row's host
// calls), after which a waiting thread sleeps.
constexpr int kSpinChecks = 64;
constexpr int kYieldChecks = 256;

// The workers each thread of the start tree starts. A new thread takes a
// while to run on a system that has to wake a processor for it (a
// millisecond and more on a loaded virtual machine), and the tree is that
// many waits deep: with four (two levels for up to 20 workers) a 15-thread
// render had its workers at work after 1.3 ms on average instead of 2.4 ms
// with two, for the same cost on the calling thread.
constexpr int32_t kStartFan = 4;

constexpr int32_t Released(uint64_t cursor) { return static_cast<int32_t>(cursor >> 32); }
constexpr int32_t Next(uint64_t cursor) { return static_cast<int32_t>(cursor & 0xFFFFFFFFu); }
constexpr uint64_t Cursor(int32_t released, int32_t next) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(released)) << 32) | static_cast<uint32_t>(next);
}

}  // namespace

template <typename Done>
bool RowWorkers::SpinUntil(Done done) {
    for (int i = 0; i < kSpinChecks; ++i) {
        if (done()) return true;
    }
    for (int i = 0; i < kYieldChecks; ++i) {
        if (done()) return true;
        std::this_thread::yield();
    }
    return done();
}

RowWorkers::RowWorkers(int32_t threads) : wanted_(threads > 1 ? threads - 1 : 0) {
    if (wanted_ == 0) return;
    workers_ = std::make_unique<Worker[]>(static_cast<size_t>(wanted_));
    unsettled_.store(wanted_, std::memory_order_relaxed);
    for (int32_t i = 0; i < kStartFan; ++i) Start(i);
}

int32_t RowWorkers::TreeSize(int32_t index) const {
    if (index >= wanted_) return 0;
    int32_t size = 1;
    for (int32_t i = 0; i < kStartFan; ++i) size += TreeSize(kStartFan * (index + 1) + i);
    return size;
}

void RowWorkers::WorkerMain(void* worker) {
    const Worker& self = *static_cast<const Worker*>(worker);
    for (int32_t i = 0; i < kStartFan; ++i) self.owner->Start(kStartFan * (self.index + 1) + i);
    self.owner->WorkerLoop();
}

void RowWorkers::Start(int32_t index) {
    if (index >= wanted_) return;
    Worker& worker = workers_[index];
    worker.owner = this;
    worker.index = index;
    if (worker.thread.Start(&WorkerMain, &worker)) {
        unsettled_.fetch_sub(1, std::memory_order_release);
        return;
    }
    // The system has no more threads to give: the render goes on with those
    // it has (none: the calling thread alone).
    const int32_t lost = TreeSize(index);
    failed_.fetch_add(lost, std::memory_order_relaxed);
    unsettled_.fetch_sub(lost, std::memory_order_release);
}

RowWorkers::~RowWorkers() {
    if (wanted_ == 0) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_.store(true);
    }
    wake_.notify_all();
    // Every start has to have ended before the threads can be joined; a
    // worker started after the notice sees stopping_ before it would sleep.
    while (unsettled_.load(std::memory_order_acquire) != 0) std::this_thread::yield();
    for (int32_t i = 0; i < wanted_; ++i) workers_[i].thread.Join();
}

void RowWorkers::Run(int32_t units, WorkUnitFunction fn, void* context) {
    if (units <= 0) return;
    if (wanted_ == 0) {
        for (int32_t i = 0; i < units; ++i) fn(context, i);
        return;
    }
    Begin(units, fn, context);
    Release(units);
    End();
}

void RowWorkers::Begin(int32_t units, WorkUnitFunction fn, void* context, int32_t unitsPerTake) {
    fn_ = fn;
    context_ = context;
    units_ = std::max(units, 0);
    unitsPerTake_.store(std::max(unitsPerTake, 1), std::memory_order_relaxed);
    if (units_ > doneCapacity_) {
        done_ = std::make_unique<std::atomic<uint8_t>[]>(static_cast<size_t>(units_));
        doneCapacity_ = units_;
    }
    for (int32_t i = 0; i < units_; ++i) done_[i].store(0, std::memory_order_relaxed);
    donePrefix_ = 0;
    // Every unit of the last stream is done, so no worker holds the cursor.
    cursor_.store(Cursor(0, 0), std::memory_order_release);
}

void RowWorkers::Release(int32_t units) {
    const int32_t released = std::clamp(units, 0, units_);
    uint64_t cursor = cursor_.load(std::memory_order_relaxed);
    while (Released(cursor) < released &&
           !cursor_.compare_exchange_weak(cursor, Cursor(released, Next(cursor)), std::memory_order_seq_cst)) {
    }
    // A worker counts itself sleeping before it checks for work under the
    // lock, so either it sees these units or it is counted here.
    if (sleeping_.load(std::memory_order_seq_cst) > 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        wake_.notify_all();
    }
}

bool RowWorkers::TakeUnits(int32_t most, int32_t* first, int32_t* end) {
    uint64_t cursor = cursor_.load(std::memory_order_acquire);
    while (Next(cursor) < Released(cursor)) {
        const int32_t taken = std::min(most, Released(cursor) - Next(cursor));
        if (cursor_.compare_exchange_weak(cursor, cursor + static_cast<uint64_t>(taken), std::memory_order_acq_rel,
                                          std::memory_order_acquire)) {
            *first = Next(cursor);
            *end = *first + taken;
            return true;
        }
    }
    return false;
}

void RowWorkers::RunUnit(int32_t unit) {
    fn_(context_, unit);
    done_[unit].store(1, std::memory_order_release);
}

bool RowWorkers::HasWork() const {
    const uint64_t cursor = cursor_.load(std::memory_order_seq_cst);
    return Next(cursor) < Released(cursor);
}

void RowWorkers::WaitFor(int32_t units) {
    const int32_t wanted = std::min(units, Released(cursor_.load(std::memory_order_relaxed)));
    int spins = 0;
    while (donePrefix_ < wanted) {
        if (done_[donePrefix_].load(std::memory_order_acquire)) {
            ++donePrefix_;
            continue;
        }
        // One at a time, so that the caller gets back to its host calls as
        // soon as the units it waits for are done.
        int32_t unit = 0, end = 0;
        if (TakeUnits(1, &unit, &end)) {
            RunUnit(unit);
            continue;
        }
        // A worker has the unit: it ends within one unit's time, unless the
        // system has put it aside.
        if (++spins > kSpinChecks) std::this_thread::yield();
    }
}

void RowWorkers::Stop() {
    uint64_t cursor = cursor_.load(std::memory_order_relaxed);
    while (!cursor_.compare_exchange_weak(cursor, Cursor(Next(cursor), Next(cursor)), std::memory_order_acq_rel)) {
    }
    WaitFor(Next(cursor));
}

void RowWorkers::End() { WaitFor(Released(cursor_.load(std::memory_order_relaxed))); }

void RowWorkers::WorkerLoop() {
    for (;;) {
        int32_t first = 0, end = 0;
        if (TakeUnits(unitsPerTake_.load(std::memory_order_relaxed), &first, &end)) {
            for (int32_t unit = first; unit < end; ++unit) RunUnit(unit);
            continue;
        }
        if (SpinUntil([this] { return HasWork() || stopping_.load(std::memory_order_relaxed); })) {
            if (stopping_.load(std::memory_order_relaxed)) return;
            continue;
        }
        std::unique_lock<std::mutex> lock(mutex_);
        sleeping_.fetch_add(1, std::memory_order_seq_cst);
        wake_.wait(lock, [this] { return stopping_.load(std::memory_order_relaxed) || HasWork(); });
        sleeping_.fetch_sub(1, std::memory_order_relaxed);
        if (stopping_.load(std::memory_order_relaxed)) return;
    }
}

}  // namespace orlo::engine
