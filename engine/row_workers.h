// Worker threads for one render: they map parts of rows between the points
// where the render consults its host, which it does on the calling thread
// alone. The threads are started when the object is made and joined when it
// goes, both inside the render call; none outlives it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/worker_thread.h"

namespace orlo::engine {

// The bytes of a cache line: fields that threads write apart are kept on
// lines of their own.
inline constexpr size_t kCacheLine = 64;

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

    // The same as a stream the caller lets out in steps, so that the workers
    // go on while the caller does something else: units start in their
    // order, those below the released count only. Begin opens it with none
    // released; the calls below are the caller's alone. A worker takes up to
    // unitsPerTake neighbouring units at once (the caller one at a time), so
    // that it maps neighbouring rows, whose picture rows are still in its
    // own cache, where single units would spread each row over the workers.
    void Begin(int32_t units, WorkUnitFunction fn, void* context, int32_t unitsPerTake = 1);
    // Units below `units` may start.
    void Release(int32_t units);
    // Returns when units below `units` (released ones) are done; the caller
    // runs units itself while it waits.
    void WaitFor(int32_t units);
    // No unit is taken any more; returns when those taken (started, or
    // waiting in a worker's take) are done.
    void Stop();
    // Returns when every released unit is done; the stream is over.
    void End();

    // The threads that run units, the calling one included (those still
    // being started count).
    int32_t Threads() const { return wanted_ - failed_.load(std::memory_order_relaxed) + 1; }

private:
    // Starts worker `index`, which starts its own (kStartFan × (index + 1)
    // onwards, kStartFan of them) before it works: the workers start in a
    // tree, the calling thread starting the first kStartFan, since starting
    // a thread costs its starter more than a short render's share of the
    // work.
    void Start(int32_t index);
    int32_t TreeSize(int32_t index) const;
    void WorkerLoop();
    // Takes the next released units, up to `most` of them, if there are
    // any: units first .. *end − 1.
    bool TakeUnits(int32_t most, int32_t* first, int32_t* end);
    void RunUnit(int32_t unit);
    bool HasWork() const;
    // Waits a little without sleeping for done() to hold: batches follow one
    // another closely, and putting a thread to sleep and waking it costs
    // more than a short batch.
    template <typename Done>
    static bool SpinUntil(Done done);

    // A worker's thread and what it needs to know at its start.
    struct Worker {
        RowWorkers* owner = nullptr;
        int32_t index = 0;
        WorkerThread thread;
    };
    static void WorkerMain(void* worker);

    int32_t wanted_ = 0;
    std::unique_ptr<Worker[]> workers_;
    std::atomic<int32_t> failed_{0};     // workers the system did not give (with the ones they would have started)
    std::atomic<int32_t> unsettled_{0};  // workers whose start has not yet succeeded or failed
    // The stream's units: the released count in the high half, the next unit
    // to start in the low half, changed together so that a unit starts only
    // when released. On a cache line of its own, since every take writes it.
    alignas(kCacheLine) std::atomic<uint64_t> cursor_{0};
    // The current stream, written by the caller before it releases units and
    // read with every unit, on a line that nothing writes meanwhile.
    alignas(kCacheLine) WorkUnitFunction fn_ = nullptr;
    void* context_ = nullptr;
    int32_t units_ = 0;
    // Read by workers before they take units, so possibly the last stream's:
    // any count is right, only the spread of units changes.
    std::atomic<int32_t> unitsPerTake_{1};
    std::unique_ptr<std::atomic<uint8_t>[]> done_;  // per unit, set when it is done
    // The caller's alone, written as units are done: apart from the lines the
    // workers read.
    alignas(kCacheLine) int32_t doneCapacity_ = 0;
    int32_t donePrefix_ = 0;  // units below it are done

    // Idle workers sleep here until units are released or the object goes.
    alignas(kCacheLine) std::mutex mutex_;
    std::condition_variable wake_;
    std::atomic<int32_t> sleeping_{0};
    std::atomic<bool> stopping_{false};
};

}  // namespace orlo::engine
