#include "host/render_threads.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace orlo {

int32_t RenderThreadsFor(const char* value, int32_t hardwareThreads) {
    const int32_t fallback = std::clamp(hardwareThreads, 1, kMaxRenderThreads);
    if (!value || *value == '\0') return fallback;
    char* end = nullptr;
    const long count = std::strtol(value, &end, 10);
    if (*end != '\0' || count < 1 || count > kMaxRenderThreads) return fallback;
    return static_cast<int32_t>(count);
}

int32_t RenderThreads() {
    return RenderThreadsFor(std::getenv(kRenderThreadsVariable),
                            static_cast<int32_t>(std::thread::hardware_concurrency()));
}

engine::SimdPath RenderSimdPathFor(const char* value) {
    engine::SimdPath path = engine::SimdPath::Best;
    if (!value || !engine::SimdPathNamed(value, &path) || !engine::ProcessorRuns(path)) return engine::SimdPath::Best;
    return path;
}

engine::SimdPath RenderSimdPath() { return RenderSimdPathFor(std::getenv(engine::kRenderSimdVariable)); }

}  // namespace orlo
