#include "engine/row_workers.h"

namespace orlo::engine {

RowWorkers::RowWorkers(int32_t threads) {
    for (int32_t i = 1; i < threads; ++i) threads_.emplace_back([this] { WorkerLoop(); });
}

RowWorkers::~RowWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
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
    {
        std::lock_guard<std::mutex> lock(mutex_);
        fn_ = fn;
        context_ = context;
        units_ = units;
        nextUnit_ = 0;
        unfinished_ = units;
        ++batch_;
    }
    batchReady_.notify_all();
    Drain();
    std::unique_lock<std::mutex> lock(mutex_);
    batchDone_.wait(lock, [this] { return unfinished_ == 0; });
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
        if (--unfinished_ == 0) batchDone_.notify_one();
    }
}

void RowWorkers::WorkerLoop() {
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            batchReady_.wait(lock, [&] { return stopping_ || batch_ != seen; });
            if (stopping_) return;
            seen = batch_;
        }
        Drain();
    }
}

}  // namespace orlo::engine
