// The render's thread count: the hardware's, unless the environment names a
// whole number of threads in range.
#include <gtest/gtest.h>

#include "host/render_threads.h"

namespace orlo {
namespace {

TEST(RenderThreads, TheEnvironmentOverridesTheHardwareCountOnlyWithAUsableNumber) {
    const struct {
        const char* value;
        int32_t hardware, expected;
    } cases[] = {
        {nullptr, 8, 8}, {"", 8, 8},    {"1", 8, 1},     {"16", 8, 16},  {"256", 4, 256}, {"257", 4, 4},
        {"0", 4, 4},     {"-3", 4, 4},  {"4x", 6, 6},    {"two", 6, 6},  {nullptr, 0, 1}, {"3", 0, 3},
        {"99999999999999999999", 2, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RenderThreadsFor(c.value, c.hardware), c.expected) << (c.value ? c.value : "(unset)") << ", "
                                                                     << c.hardware;
    }
}

TEST(RenderSimdPath, TheEnvironmentPicksOnlyAPathThisProcessorRuns) {
    using engine::SimdPath;
    const struct {
        const char* value;
        SimdPath expected;
    } cases[] = {
        {nullptr, SimdPath::Best}, {"", SimdPath::Best},     {"scalar", SimdPath::Scalar},
        {"SCALAR", SimdPath::Best}, {"best", SimdPath::Best}, {"avx2 ", SimdPath::Best},
        {"neon", SimdPath::Best},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RenderSimdPathFor(c.value), c.expected) << (c.value ? c.value : "(unset)");
    }
    // Every path by its own name where the processor runs it; the widest otherwise.
    for (const SimdPath path : {SimdPath::Sse41, SimdPath::Avx2, SimdPath::Avx512}) {
        const SimdPath expected = engine::ProcessorRuns(path) ? path : SimdPath::Best;
        EXPECT_EQ(RenderSimdPathFor(engine::SimdPathName(path)), expected) << engine::SimdPathName(path);
    }
}

}  // namespace
}  // namespace orlo
