#include "engine/worker_thread.h"

namespace orlo::engine {
namespace {

// The attributes of a worker, destroyed with the object.
class WorkerAttributes {
public:
    WorkerAttributes() {
        usable_ = pthread_attr_init(&attributes_) == 0;
        // A refused size leaves the system's default, which works as well.
        if (usable_) pthread_attr_setstacksize(&attributes_, kWorkerStackBytes);
    }
    ~WorkerAttributes() {
        if (usable_) pthread_attr_destroy(&attributes_);
    }
    WorkerAttributes(const WorkerAttributes&) = delete;
    WorkerAttributes& operator=(const WorkerAttributes&) = delete;
    const pthread_attr_t* Get() const { return usable_ ? &attributes_ : nullptr; }

private:
    pthread_attr_t attributes_{};
    bool usable_ = false;
};

}  // namespace

void* WorkerThread::Run(void* self) {
    const auto* thread = static_cast<const WorkerThread*>(self);
    thread->body_(thread->context_);
    return nullptr;
}

bool WorkerThread::Start(void (*body)(void* context), void* context) {
    if (started_) return false;
    body_ = body;
    context_ = context;
    const WorkerAttributes attributes;
    started_ = pthread_create(&handle_, attributes.Get(), &WorkerThread::Run, this) == 0;
    return started_;
}

void WorkerThread::Join() {
    if (!started_) return;
    pthread_join(handle_, nullptr);
    started_ = false;
}

}  // namespace orlo::engine
