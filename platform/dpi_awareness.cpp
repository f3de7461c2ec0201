#include "platform/dpi_awareness.h"

#include <span>

namespace orlo::platform {

ThreadDpiScope::ThreadDpiScope(DpiDrawing drawing) {
    const std::span<const intptr_t> contexts =
        drawing == DpiDrawing::AtMonitorScale ? std::span<const intptr_t>(kMonitorScaledContexts)
                                              : std::span<const intptr_t>(kSystemScaledContexts);
    // A system that does not know a context refuses it and keeps the thread's.
    for (const intptr_t context : contexts) {
        previous_ = SwapThreadDpiAwareness(context);
        if (previous_ != 0) return;
    }
}

ThreadDpiScope::~ThreadDpiScope() {
    if (previous_ != 0) SwapThreadDpiAwareness(previous_);
}

}  // namespace orlo::platform
