#include "platform/dpi_awareness.h"

namespace orlo::platform {

DpiUnawareScope::DpiUnawareScope() {
    // A system that does not know a context refuses it and keeps the thread's.
    for (const intptr_t context : kSystemScaledContexts) {
        previous_ = SwapThreadDpiAwareness(context);
        if (previous_ != 0) return;
    }
}

DpiUnawareScope::~DpiUnawareScope() {
    if (previous_ != 0) SwapThreadDpiAwareness(previous_);
}

}  // namespace orlo::platform
