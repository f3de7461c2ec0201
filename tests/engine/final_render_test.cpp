#include <gtest/gtest.h>

#include <vector>

#include "engine/final_render.h"
#include "tests/support/engine_test_support.h"

namespace orlo::engine {
namespace {

using testing::BuiltInPresets;
using testing::NeutralParams;
using testing::Picture;

struct HostCall {
    char kind;  // 'A' abort question, 'P' progress
    int32_t done = 0;
    int32_t total = 0;
    bool operator==(const HostCall&) const = default;
};

// Records every call; answers true to the abort question number abortAt (from 1).
class FakeHost {
public:
    explicit FakeHost(int abortAt = 0) : abortAt_(abortAt) {}
    FinalRenderHost Callbacks() { return {&Abort, &Progress, this}; }
    std::vector<HostCall> calls;

private:
    static bool Abort(void* user) {
        auto* self = static_cast<FakeHost*>(user);
        self->calls.push_back({'A'});
        return ++self->aborts_ == self->abortAt_;
    }
    static void Progress(void* user, int32_t done, int32_t total) {
        static_cast<FakeHost*>(user)->calls.push_back({'P', done, total});
    }
    int abortAt_;
    int aborts_ = 0;
};

std::vector<HostCall> ExpectedCalls(int32_t width, int32_t height) {
    std::vector<HostCall> calls;
    for (int32_t row = 31; row < height; row += 32) {  // preparation: once per checkpoint row
        calls.push_back({'A'});
        calls.push_back({'P', row, height});
    }
    for (int32_t row = 31; row < height; row += 32) {  // mapping: before every pixel of it
        for (int32_t x = 0; x < width; ++x) {
            calls.push_back({'A'});
            calls.push_back({'P', row, height});
        }
    }
    return calls;
}

TEST(FinalRender, HostSeesProgressTwiceAndPerPixelInCheckpointRows) {
    const struct { int32_t width, height; } sizes[] = {{5, 70}, {3, 32}, {1, 64}, {7, 95}};
    for (const auto& size : sizes) {
        Picture picture(size.width, size.height, 3);
        picture.FillGradient();
        FakeHost host;
        ASSERT_EQ(RenderFinal(BuiltInPresets()[0].params, picture.Buffers(), 1.0f, host.Callbacks()), 0);
        EXPECT_EQ(host.calls, ExpectedCalls(size.width, size.height)) << size.width << "x" << size.height;
    }
}

TEST(FinalRender, FewerThanThirtyTwoRowsMakeNoHostCalls) {
    for (int32_t height : {1, 2, 31}) {
        Picture picture(9, height, 4);
        picture.FillGradient();
        FakeHost host(1);  // would cancel at the first question
        EXPECT_EQ(RenderFinal(NeutralParams(), picture.Buffers(), 1.0f, host.Callbacks()), 0);
        EXPECT_TRUE(host.calls.empty());
        EXPECT_EQ(picture.dest, picture.source);
    }
}

TEST(FinalRender, AbortDuringPreparationWritesNothing) {
    Picture picture(6, 80, 3);
    picture.FillGradient();
    std::fill(picture.dest.begin(), picture.dest.end(), 0xEE);
    FakeHost host(2);  // the question before row 63
    EXPECT_EQ(RenderFinal(NeutralParams(), picture.Buffers(), 1.0f, host.Callbacks()), -128);
    ASSERT_EQ(host.calls.size(), 3u);
    EXPECT_EQ(host.calls.back().kind, 'A');
    for (uint8_t byte : picture.dest) ASSERT_EQ(byte, 0xEE);
}

TEST(FinalRender, AbortDuringMappingKeepsWhatWasMappedAndLeavesTheRest) {
    const int32_t width = 6, height = 80;
    Picture picture(width, height, 3);
    picture.FillGradient();
    std::fill(picture.dest.begin(), picture.dest.end(), 0xEE);
    // Questions: 2 in preparation, then one per pixel of row 31: the fifth
    // question comes before pixel 2 of row 31.
    FakeHost host(5);
    EXPECT_EQ(RenderFinal(NeutralParams(), picture.Buffers(), 1.0f, host.Callbacks()), -128);
    EXPECT_EQ(host.calls.back().kind, 'A');
    const size_t mappedBytes = static_cast<size_t>(31 * picture.rowBytes + 2 * 3);
    for (size_t i = 0; i < picture.dest.size(); ++i) {
        if (i < mappedBytes) {
            ASSERT_EQ(picture.dest[i], picture.source[i]) << i;
        } else {
            ASSERT_EQ(picture.dest[i], 0xEE) << i;
        }
    }
}

TEST(FinalRender, MissingCallbacksAreSkipped) {
    Picture picture(4, 40, 3);
    picture.FillGradient();
    EXPECT_EQ(RenderFinal(NeutralParams(), picture.Buffers(), 1.0f, FinalRenderHost{nullptr, nullptr, nullptr}), 0);
    EXPECT_EQ(picture.dest, picture.source);
}

TEST(FinalRender, UnusableBuffersAreLeftAlone) {
    Picture picture(4, 40, 3);
    FakeHost host;
    ImageBuffers noSource = picture.Buffers();
    noSource.source = nullptr;
    ImageBuffers twoPlanes = picture.Buffers();
    twoPlanes.planes = 2;
    ImageBuffers empty = picture.Buffers();
    empty.width = 0;
    for (const ImageBuffers& b : {noSource, twoPlanes, empty}) {
        EXPECT_EQ(RenderFinal(NeutralParams(), b, 1.0f, host.Callbacks()), 0);
    }
    EXPECT_TRUE(host.calls.empty());
}

}  // namespace
}  // namespace orlo::engine
