// One worker thread of a render, with a stack of a set, small size instead of
// the system's default (8 MiB on Linux). The C library keeps the stacks of
// ended threads for the next ones only up to a total size: at the default,
// a render's fifteen workers overflow that cache, so every render maps and
// unmaps most of their stacks again, which costs more than the rest of its
// start and join together. The render's frames are a few kilobytes deep.
#pragma once

#include <pthread.h>

namespace orlo::engine {

// Bytes of stack each worker gets: far beyond the render's need, with the
// sanitizers' larger frames too, and small enough that the stacks of a
// machine's workers stay in the C library's cache between renders.
inline constexpr unsigned long kWorkerStackBytes = 1ul << 20;

class WorkerThread {
public:
    WorkerThread() = default;
    // Joins a thread still running.
    ~WorkerThread() { Join(); }
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Runs body(context) on a new thread; false, with nothing started, where
    // the system gives no thread. The object stays where it is until joined.
    bool Start(void (*body)(void* context), void* context);
    // Returns when the thread has ended; nothing where none was started.
    void Join();

private:
    static void* Run(void* self);

    void (*body_)(void*) = nullptr;
    void* context_ = nullptr;
    pthread_t handle_{};
    bool started_ = false;
};

}  // namespace orlo::engine
