// Worker threads for one render: they map parts of rows between the points
// where the render consults its host, which it does on the calling thread
// alone. The threads are started when the object is made and joined when it
// goes, both inside the render call; none outlives it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace orlo::engine {

// A piece of work: unit `index` of a batch, done by fn(context, index).
using WorkUnitFunction = void (*)(void* context, int32_t index);

class RowWorkers {
public:
    // threads counts the calling thread: 1 starts none and runs every batch
    // on the caller. Where the system refuses a thread, fewer are started.
    explicit RowWorkers(int32_t threads);
    ~RowWorkers();
    RowWorkers(const RowWorkers&) = delete;
    RowWorkers& operator=(const RowWorkers&) = delete;

    // Runs units 0 .. units − 1, each once, on the workers and the calling
    // thread; returns when all are done. Which thread runs which unit is
    // open, so units must write disjoint bytes.
    void Run(int32_t units, WorkUnitFunction fn, void* context);

    int32_t Threads() const { return static_cast<int32_t>(threads_.size()) + 1; }

private:
    void WorkerLoop();
    // Takes and runs units of the current batch until none is left.
    void Drain();
    // Waits a little without sleeping for done() to hold: batches follow one
    // another closely, and putting a thread to sleep and waking it costs
    // more than a short batch.
    template <typename Done>
    static bool SpinUntil(Done done);

    std::mutex mutex_;
    std::condition_variable batchReady_, batchDone_;
    std::vector<std::thread> threads_;
    // The current batch; written under mutex_, the counters read without it
    // while spinning.
    WorkUnitFunction fn_ = nullptr;
    void* context_ = nullptr;
    int32_t units_ = 0;
    int32_t nextUnit_ = 0;
    std::atomic<int32_t> unfinished_{0};
    std::atomic<uint64_t> batch_{0};
    bool stopping_ = false;
    int32_t sleepingWorkers_ = 0;
    bool callerSleeping_ = false;
};

}  // namespace orlo::engine
