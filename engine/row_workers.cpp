#include "engine/row_workers.h"

#include <system_error>

namespace orlo::engine {
namespace {

// About the time between two batches of a render (a checkpoint row's host
// calls), after which a waiting thread sleeps.
constexpr int kSpinChecks = 64;
constexpr int kYieldChecks = 256;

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

RowWorkers::RowWorkers(int32_t threads) {
    threads_.reserve(static_cast<size_t>(threads > 1 ? threads - 1 : 0));
    for (int32_t i = 1; i < threads; ++i) {
        try {
            threads_.emplace_back([this] { WorkerLoop(); });
        } catch (const std::system_error&) {
            // The system has no more threads to give: the render goes on with
            // those it has (none: the calling thread alone), never with an
            // exception out of the plug-in.
            break;
        }
    }
}

RowWorkers::~RowWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        batch_.fetch_add(1, std::memory_order_release);
    }
    batchReady_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void RowWorkers::Run(int32_t units, WorkUnitFunction fn, void* context) {
    if (units <= 0) return;
    if (threads_.empty()) {
        for (int32_t i = 0; i < units; ++i) fn(context, i);
        return;
    }
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        fn_ = fn;
        context_ = context;
        units_ = units;
        nextUnit_ = 0;
        unfinished_.store(units, std::memory_order_relaxed);
        batch_.fetch_add(1, std::memory_order_release);
        wake = sleepingWorkers_ > 0;
    }
    if (wake) batchReady_.notify_all();
    Drain();
    if (SpinUntil([this] { return unfinished_.load(std::memory_order_acquire) == 0; })) return;
    std::unique_lock<std::mutex> lock(mutex_);
    callerSleeping_ = true;
    batchDone_.wait(lock, [this] { return unfinished_.load(std::memory_order_relaxed) == 0; });
    callerSleeping_ = false;
}

void RowWorkers::Drain() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (nextUnit_ < units_) {
        const int32_t unit = nextUnit_++;
        const WorkUnitFunction fn = fn_;
        void* context = context_;
        lock.unlock();
        fn(context, unit);
        lock.lock();
        if (unfinished_.fetch_sub(1, std::memory_order_acq_rel) == 1 && callerSleeping_) batchDone_.notify_one();
    }
}

void RowWorkers::WorkerLoop() {
    uint64_t seen = 0;
    for (;;) {
        SpinUntil([&] { return batch_.load(std::memory_order_acquire) != seen; });
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (batch_.load(std::memory_order_relaxed) == seen && !stopping_) {
                ++sleepingWorkers_;
                batchReady_.wait(lock, [&] { return stopping_ || batch_.load(std::memory_order_relaxed) != seen; });
                --sleepingWorkers_;
            }
            if (stopping_) return;
            seen = batch_.load(std::memory_order_relaxed);
        }
        Drain();
    }
}

}  // namespace orlo::engine
