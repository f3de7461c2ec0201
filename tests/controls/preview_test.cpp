// The preview pane: its size, its place in its host, the reduced copy of
// the host's image made on the first paint, rendering only when asked, and
// the conversion for display done once per render.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <cstring>
#include <random>
#include <span>
#include <vector>

#include "controls/bevel.h"
#include "controls/display_conversion.h"
#include "controls/preview_control.h"
#include "engine/final_render.h"
#include "host/strip_renderer.h"
#include "tests/controls/control_fixture.h"
#include "tests/support/fake_preview_target.h"
#include "tests/support/test_picture.h"

namespace orlo::test {
namespace {

namespace pf = platform;

// The main dialog's pane and meter box.
constexpr pf::Rect kArea{23, 20, 523, 520};
constexpr pf::Rect kMeter{3, 526, 33, 541};
constexpr pf::Color kFill = pf::Rgb(0xE3, 0xD9, 0xCB);

class PreviewTest : public ControlFixture {
protected:
    TestPicture& UsePicture(int32_t width, int32_t height, int32_t planes, bool mask = false,
                            int32_t bitsPerSample = 8) {
        picture = std::make_unique<TestPicture>(width, height, planes, mask, bitsPerSample);
        host.context = picture->context.get();
        host.services = picture->services.get();
        return *picture;
    }
    PreviewControl& Pane(const pf::Rect& area = kArea) {
        if (!pane) pane = std::make_unique<PreviewControl>(&host, area, kMeter, 0);
        return *pane;
    }
    void Randomise(uint32_t seed) {
        std::mt19937 random(seed);
        for (uint8_t& b : picture->in) b = uint8_t(random());
        for (uint8_t& b : picture->mask) b = uint8_t(random());
    }
    uint8_t Source(int32_t x, int32_t y, int32_t plane) const {
        return pane->sourceBuffer[(size_t(y) * size_t(pane->rowWidth) + size_t(x)) * size_t(pane->planes) +
                                  size_t(plane)];
    }

    Canvas dialog{560, 560};
    std::unique_ptr<TestPicture> picture;
    std::unique_ptr<StripRenderer> renderer;
    std::unique_ptr<PreviewControl> pane;
};

TEST_F(PreviewTest, TrimsItsAreaToMultiplesOfFour) {
    UsePicture(100, 100, 3);
    PreviewControl& p = Pane({23, 20, 525, 523});
    EXPECT_EQ(p.rowWidth, 500);
    EXPECT_EQ(p.rows, 500);
    EXPECT_EQ(p.area.right, 523);
    EXPECT_EQ(p.area.bottom, 520);
    EXPECT_FALSE(p.failed);
    EXPECT_FALSE(p.enabled);  // the dialog never routes mouse input to it
}

TEST_F(PreviewTest, RegistersInItsHostAndGivesTheRendererTheReducedSize) {
    UsePicture(1000, 800, 3);
    renderer = std::make_unique<StripRenderer>();
    renderer->Construct(picture->context.get());
    Pane();
    EXPECT_EQ(host.previewPane, pane.get());
    EXPECT_EQ(pane->width, 500);
    EXPECT_EQ(pane->height, 400);
    EXPECT_EQ(renderer->referenceWidth, 500);
    EXPECT_EQ(renderer->referenceHeight, 400);
    pane.reset();
    EXPECT_EQ(host.previewPane, nullptr);
}

// A pane drawn at 200 % is 1000 pixels square and shows the picture reduced
// half as much, the spacings enlarged by what is left of the context's scale;
// a picture that fits is shown at 1:1.
TEST_F(PreviewTest, AtTwiceTheScaleThePaneIsTwiceAsLargeAndThePictureReducedHalfAsMuch) {
    const pf::DisplayScale twice(192);
    host.scale = twice;
    const pf::Rect area = twice.Scaled(kArea);
    const struct {
        int32_t width, height;
        int32_t reducedWidth, reducedHeight;
        float renderScale;
    } cases[] = {{4000, 3000, 1000, 750, 2.0f}, {1000, 800, 1000, 800, 2.0f}, {800, 600, 800, 600, 1.6f},
                 {300, 200, 300, 200, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        pane.reset();
        UsePicture(c.width, c.height, 3);
        renderer = std::make_unique<StripRenderer>();
        renderer->Construct(picture->context.get());
        Pane(area);
        EXPECT_EQ(pane->rowWidth, 1000);
        EXPECT_EQ(pane->rows, 1000);
        EXPECT_EQ(pane->width, c.reducedWidth);
        EXPECT_EQ(pane->height, c.reducedHeight);
        EXPECT_FLOAT_EQ(pane->renderScale, c.renderScale);
        EXPECT_EQ(renderer->referenceWidth, c.reducedWidth);
    }
    // A 1000 x 800 picture fits: its pane holds its own pixels.
    pane.reset();
    UsePicture(1000, 800, 3);
    Randomise(9);
    Canvas large(1100, 1100);
    Pane(area).Paint(large.dc);
    ASSERT_TRUE(pane->sourceLoaded);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{999, 799}, std::pair{417, 233}})
        for (int32_t plane = 0; plane < 3; ++plane) EXPECT_EQ(Source(x, y, plane), picture->In(x, y, plane));
    EXPECT_EQ(large.At(area.left - 4, area.top - 4), kBevelDark) << "a bevel twice as thick";
    EXPECT_EQ(large.At(area.left - 2, area.top - 2), kBevelLight);
}

TEST_F(PreviewTest, FirstPaintReducesAPictureAtScaleTwoAndFillsTheRestOfThePane) {
    UsePicture(1000, 800, 3, true);
    Randomise(5);
    dialog.Fill(kMarker);
    Pane().Paint(dialog.dc);
    ASSERT_TRUE(pane->sourceLoaded);
    for (auto [j, k] : {std::pair{0, 0}, std::pair{499, 0}, std::pair{123, 321}, std::pair{499, 399}}) {
        for (int32_t plane = 0; plane < 3; ++plane) {
            const int top = (picture->In(2 * j, 2 * k, plane) + picture->In(2 * j + 1, 2 * k, plane)) / 2;
            const int bottom =
                (picture->In(2 * j, 2 * k + 1, plane) + picture->In(2 * j + 1, 2 * k + 1, plane)) / 2;
            EXPECT_EQ(Source(j, k, plane), (top + bottom) / 2) << j << ", " << k;
        }
        const int top = (picture->Mask(2 * j, 2 * k) + picture->Mask(2 * j + 1, 2 * k)) / 2;
        const int bottom = (picture->Mask(2 * j, 2 * k + 1) + picture->Mask(2 * j + 1, 2 * k + 1)) / 2;
        EXPECT_EQ(pane->maskBuffer[size_t(k) * 500 + size_t(j)], (top + bottom) / 2);
    }
    // Nothing rendered yet (no renderer): the picture is black, and pane
    // rows 400 to 499 show the fill colour.
    EXPECT_TRUE(AllPixels(dialog, kArea, [](int32_t, int32_t y) {
        return y - kArea.top < 400 ? pf::kBlack : kFill;
    }));
    EXPECT_EQ(dialog.At(kArea.left - 2, kArea.top - 2), kBevelDark);
    EXPECT_EQ(dialog.At(kArea.left - 1, kArea.top - 1), kBevelLight);
    EXPECT_EQ(dialog.At(kArea.right + 1, kArea.bottom + 1), kBevelDark);
    EXPECT_EQ(dialog.At(kArea.right + 2, kArea.bottom + 2), kMarker);
}

TEST_F(PreviewTest, AFlatPictureReducesToAFlatPaneUpToItsLastRowAndColumn) {
    // Photo sizes whose float quotient rounds up to one cell more than the
    // cell edges complete, and one (1000 x 750) whose quotient is exact.
    struct Size {
        int32_t width, height;
    };
    constexpr uint8_t kFlat[3] = {0x80, 0x40, 0xC0};
    for (Size size : {Size{800, 600}, Size{1008, 756}, Size{4032, 3024}, Size{5472, 3648},
                      Size{1080, 1350}, Size{1000, 750}}) {
        SCOPED_TRACE(::testing::Message() << size.width << " x " << size.height);
        pane.reset();
        UsePicture(size.width, size.height, 3);
        for (int32_t y = 0; y < size.height; ++y)
            for (int32_t x = 0; x < size.width; ++x)
                for (int32_t plane = 0; plane < 3; ++plane) picture->In(x, y, plane) = kFlat[plane];
        Pane().Paint(dialog.dc);
        ASSERT_TRUE(pane->sourceLoaded);
        ASSERT_GT(pane->width, 0);
        ASSERT_GT(pane->height, 0);
        EXPECT_LE(pane->width, pane->rowWidth);
        EXPECT_LE(pane->height, pane->rows);
        // Never more than the picture's larger side reduced to 500.
        EXPECT_GE(std::max(pane->width, pane->height), 499);
        const int32_t lastX = pane->width - 1, lastY = pane->height - 1;
        for (int32_t plane = 0; plane < 3; ++plane) {
            const uint8_t inside = Source(lastX / 2, lastY / 2, plane);
            EXPECT_EQ(inside, kFlat[plane]);
            int32_t differing = 0;
            for (int32_t x = 0; x <= lastX; ++x) differing += Source(x, lastY, plane) != inside;
            for (int32_t y = 0; y <= lastY; ++y) differing += Source(lastX, y, plane) != inside;
            EXPECT_EQ(differing, 0) << "edge pixels of plane " << plane;
        }
    }
}

TEST_F(PreviewTest, APictureAtScaleOneIsCopiedIntoTheTopLeftCorner) {
    UsePicture(300, 200, 4);
    Randomise(9);
    Pane().Paint(dialog.dc);
    for (int32_t y = 0; y < 200; ++y)
        for (int32_t x = 0; x < 300; ++x)
            for (int32_t plane = 0; plane < 4; ++plane)
                ASSERT_EQ(Source(x, y, plane), picture->In(x, y, plane)) << x << ", " << y;
    EXPECT_EQ(Source(300, 0, 0), 0);
    EXPECT_EQ(Source(0, 200, 0), 0);
}

TEST_F(PreviewTest, ReducesThroughAHostOutputBufferOfItsOwnStride) {
    // The reduction's scratch is the host's output buffer, whose rows may be
    // shorter or longer than the input's (275 bytes here). The pane gets the
    // same picture, and the buffer is written only inside its rows' pixels.
    constexpr uint8_t kUntouched = 0xC3;
    constexpr size_t kGuardBytes = 4096;
    const auto loadWithOutputStride = [&](int32_t outRowBytes, std::vector<uint8_t>& out) {
        pane.reset();
        UsePicture(1000, 800, 3, true);
        Randomise(12);
        out.assign(size_t(outRowBytes) * 800 + kGuardBytes, kUntouched);
        picture->record.outData = out.data();
        picture->record.outRowBytes = outRowBytes;
        Pane().Paint(dialog.dc);
        return std::vector<uint8_t>(pane->sourceBuffer.get(), pane->sourceBuffer.get() + size_t(500) * 500 * 3);
    };
    std::vector<uint8_t> out;
    const std::vector<uint8_t> reference = loadWithOutputStride(1000 * 3 + 8, out);
    for (int32_t outRowBytes : {1000 * 3, 1000 * 3 + 1, 1000 * 3 + 40}) {
        SCOPED_TRACE(outRowBytes);
        EXPECT_EQ(loadWithOutputStride(outRowBytes, out), reference);
        for (size_t i = 0; i < out.size(); ++i) {
            const bool inRowPixels =
                i < size_t(outRowBytes) * 800 && i % size_t(outRowBytes) < size_t(1000 * 3);
            if (!inRowPixels) {
                ASSERT_EQ(out[i], kUntouched) << "byte " << i;
            }
        }
    }
}

TEST_F(PreviewTest, ConvertsEachNewOutputOnceHoweverOftenItPaints) {
    UsePicture(300, 200, 3);
    Pane().Paint(dialog.dc);
    // A new render's output: red 10, green 20, blue 30 in the first pixel.
    uint8_t* out = pane->outputBuffer.get();
    out[0] = 10, out[1] = 20, out[2] = 30;
    pane->displayConverted = false;
    pane->Paint(dialog.dc);
    EXPECT_EQ(dialog.At(kArea.left, kArea.top), pf::Rgb(10, 20, 30));
    EXPECT_TRUE(pane->displayConverted);
    pane->Paint(dialog.dc);  // a plain repaint: converting again would swap back
    EXPECT_EQ(dialog.At(kArea.left, kArea.top), pf::Rgb(10, 20, 30));
    EXPECT_EQ(dialog.At(kArea.left + 300, kArea.top), kFill);
}

TEST_F(PreviewTest, FourPlanesShowTransparencyOverTheCheckerboard) {
    UsePicture(40, 30, 4);
    Pane().Paint(dialog.dc);
    uint8_t* out = pane->outputBuffer.get();
    const size_t opaque = size_t(1) * 4, transparentDark = 0, transparentLight = size_t(4) * 4;
    out[opaque] = 200, out[opaque + 1] = 100, out[opaque + 2] = 50, out[opaque + 3] = 255;
    out[transparentDark + 3] = 0;
    out[transparentLight + 3] = 0;
    pane->displayConverted = false;
    pane->Paint(dialog.dc);
    EXPECT_EQ(dialog.At(kArea.left + 1, kArea.top), pf::Rgb(200, 100, 50));
    EXPECT_EQ(dialog.At(kArea.left, kArea.top), pf::Rgb(192, 192, 192));
    EXPECT_EQ(dialog.At(kArea.left + 4, kArea.top), pf::Rgb(255, 255, 255));
}

TEST_F(PreviewTest, RendersOnTheFirstPaintAndThenOnlyWhenAsked) {
    UsePicture(60, 40, 3);
    Randomise(3);
    renderer = std::make_unique<StripRenderer>();
    renderer->Construct(picture->context.get());
    // The dialog's preview loop, as the services run it; each run starts by
    // erasing the progress strip.
    FakePreviewTarget dialogPreview(30, 20, 32, 3);
    picture->services->UsePreviewTarget(&dialogPreview);
    auto previews = [&] { return std::count(dialogPreview.log.begin(), dialogPreview.log.end(), 'E'); };
    Pane().Paint(dialog.dc);
    EXPECT_EQ(previews(), 1);
    pane->Paint(dialog.dc);
    EXPECT_EQ(previews(), 1);
    pane->renderOnNextPaint = true;
    pane->Paint(dialog.dc);
    EXPECT_EQ(previews(), 2);
    EXPECT_FALSE(pane->renderOnNextPaint);
    picture->services->UsePreviewTarget(nullptr);
}

// The main dialog's side of the preview loop over the real pane: its
// buffers as the dialog hands them out.
class PaneTarget : public FakePreviewTarget {
public:
    explicit PaneTarget(const PreviewControl& pane) : FakePreviewTarget(1, 1, 1, pane.planes), pane_(pane) {}
    PreviewBuffers Buffers() override { return PaneBuffersOf(pane_); }

private:
    const PreviewControl& pane_;
};

uint16_t WordAt(const uint8_t* bytes, size_t sample) {
    uint16_t v;
    std::memcpy(&v, bytes + 2 * sample, 2);
    return v;
}

TEST_F(PreviewTest, ADeepPictureIsReducedAndRenderedAt16BitsAndShowsItsFinalRenderInBytes) {
    // 1000 x 800 at scale 2: the pane shows a 500 x 400 reduction, with
    // opacity and a selection, every sample at 16 bits.
    constexpr int32_t kWidth = 500, kHeight = 400, kPlanes = 4;
    TestPicture& host = UsePicture(1000, 800, kPlanes, true, 16);
    std::mt19937 random(23);
    for (int32_t y = 0; y < 800; ++y)
        for (int32_t x = 0; x < 1000; ++x) {
            for (int32_t plane = 0; plane < kPlanes; ++plane)
                host.SetSample(x, y, plane, uint16_t(random() % (kHostDeepSampleMax + 1)));
            host.SetMaskSample(x, y, uint16_t(random() % (kHostDeepSampleMax + 1)));
        }
    renderer = std::make_unique<StripRenderer>();
    renderer->Construct(host.context.get());
    PaneTarget target(Pane());
    target.values = DecodeSettings(host.context->settings.data());
    host.services->UsePreviewTarget(&target);
    pane->Paint(dialog.dc);
    host.services->UsePreviewTarget(nullptr);
    ASSERT_EQ(pane->width, kWidth);
    ASSERT_EQ(pane->height, kHeight);
    ASSERT_EQ(pane->bitsPerSample, 16);
    ASSERT_EQ(target.Steps(), 2 * ((kHeight + 15) / 16)) << "one preview of two sweeps";

    // Each cell is the truncated mean of its two by two words.
    const uint8_t* source = pane->sourceBuffer.get();
    const uint8_t* mask = pane->maskBuffer.get();
    for (auto [j, k] : {std::pair{0, 0}, std::pair{499, 0}, std::pair{123, 321}, std::pair{499, 399}}) {
        auto mean = [&](auto sample) {
            const int32_t top = (sample(2 * j, 2 * k) + sample(2 * j + 1, 2 * k)) / 2;
            return (top + (sample(2 * j, 2 * k + 1) + sample(2 * j + 1, 2 * k + 1)) / 2) / 2;
        };
        for (int32_t plane = 0; plane < kPlanes; ++plane)
            EXPECT_EQ(WordAt(source, (size_t(k) * 500 + size_t(j)) * kPlanes + size_t(plane)),
                      mean([&](int32_t x, int32_t y) { return int32_t(host.Sample(x, y, plane)); }))
                << j << ", " << k;
        EXPECT_EQ(WordAt(mask, size_t(k) * 500 + size_t(j)),
                  mean([&](int32_t x, int32_t y) { return int32_t(host.MaskSample(x, y)); }));
    }

    // The final 16-bit render of the reduced picture, laid out in rows of
    // their own as another host would, carried to bytes.
    const int32_t sourceRowBytes = kWidth * kPlanes * 2 + 6, destRowBytes = kWidth * kPlanes * 2 + 14,
                  maskRowBytes = kWidth * 2 + 10;
    std::vector<uint8_t> reduced(size_t(sourceRowBytes) * kHeight, 0xEE), reducedMask(size_t(maskRowBytes) * kHeight, 0xEE),
        final(size_t(destRowBytes) * kHeight, 0xEE);
    for (int32_t y = 0; y < kHeight; ++y) {
        std::memcpy(&reduced[size_t(y) * sourceRowBytes], source + size_t(y) * pane->rowWidth * kPlanes * 2,
                    size_t(kWidth) * kPlanes * 2);
        std::memcpy(&reducedMask[size_t(y) * maskRowBytes], mask + size_t(y) * pane->rowWidth * 2, size_t(kWidth) * 2);
    }
    const engine::ImageBuffers buffers{.source = reduced.data(), .dest = final.data(), .mask = reducedMask.data(),
                                       .planes = kPlanes, .width = kWidth, .height = kHeight,
                                       .sourceRowBytes = sourceRowBytes, .destRowBytes = destRowBytes,
                                       .maskRowBytes = maskRowBytes, .referenceWidth = kWidth,
                                       .referenceHeight = kHeight, .bitsPerSample = 16,
                                       .sampleMax = kHostDeepSampleMax};
    const engine::FinalRenderHost finalHost{nullptr, nullptr, nullptr};
    ASSERT_EQ(engine::RenderFinal(target.values, buffers, 1.0f, finalHost), engine::kRenderCompleted);
    std::vector<uint8_t> expected(pane->BufferBytes(), 0);
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t i = 0; i < kWidth * kPlanes; ++i)
            expected[size_t(y) * pane->rowWidth * kPlanes + size_t(i)] =
                SampleToByte(WordAt(&final[size_t(y) * destRowBytes], size_t(i)), kHostDeepSampleMax);
    const size_t displayBytes = size_t(pane->rowWidth) * size_t(pane->rows) * 3;
    ASSERT_TRUE(ConvertForDisplay(std::span(expected).first(size_t(pane->rowWidth) * pane->rows * kPlanes),
                                  DisplayLayout{kPlanes, pane->rowWidth, pane->rows, kWidth, kHeight, kPaneFillColor}));

    // The pane shows exactly that.
    ASSERT_TRUE(pane->displayConverted);
    EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + ptrdiff_t(displayBytes), pane->outputBuffer.get()));
    EXPECT_TRUE(AllPixels(dialog, kArea, [&](int32_t x, int32_t y) {
        const uint8_t* bgr = &expected[(size_t(y - kArea.top) * size_t(pane->rowWidth) + size_t(x - kArea.left)) * 3];
        return pf::Rgb(bgr[2], bgr[1], bgr[0]);
    }));
}

TEST_F(PreviewTest, AFailedPanePaintsNothing) {
    struct Case {
        const char* what;
        bool withContext;
        int32_t planes;
    };
    for (Case c : {Case{"no context", false, 3}, Case{"two planes", true, 2}, Case{"five planes", true, 5}}) {
        pane.reset();
        UsePicture(50, 50, 3);
        picture->context->planes = c.planes;
        if (!c.withContext) {
            host.context = nullptr;
            host.services = nullptr;
        }
        dialog.Fill(kMarker);
        Pane().Paint(dialog.dc);
        EXPECT_TRUE(pane->failed) << c.what;
        EXPECT_TRUE(AllPixels(dialog, {0, 0, 560, 560}, [](int32_t, int32_t) { return kMarker; }))
            << c.what;
    }
    // An area too small for a single group of four pixels.
    pane.reset();
    UsePicture(50, 50, 3);
    EXPECT_TRUE(Pane({10, 10, 13, 40}).failed);
}

}  // namespace
}  // namespace orlo::test
