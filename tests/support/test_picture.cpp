#include "tests/support/test_picture.h"

#include <algorithm>
#include <cstring>

#include "entry/selectors.h"
#include "settings/settings_fields.h"

namespace orlo::test {

TestPicture::TestPicture(int32_t w, int32_t h, int32_t p, bool withMask, int32_t bits)
    : width(w), height(h), planes(p), bitsPerSample(bits) {
    const int32_t sampleBytes = bits == 16 ? 2 : 1;
    // Rows padded a little, as hosts do, so that a row step is never taken
    // for the row's length.
    const int32_t rowBytes = w * p * sampleBytes + 8;
    in.assign(size_t(rowBytes) * size_t(h), 0);
    out.assign(in.size(), 0);
    record.imageSize = {int16_t(h), int16_t(w)};
    record.planes = int16_t(p);
    record.inData = in.data();
    record.inRowBytes = rowBytes;
    record.outData = out.data();
    record.outRowBytes = rowBytes;
    record.haveMask = withMask ? 1 : 0;
    if (withMask) {
        record.maskRowBytes = w * sampleBytes + 4;
        mask.assign(size_t(record.maskRowBytes) * size_t(h), 0);
        record.maskData = mask.data();
    }
    // Not a finished run: the context stores nothing when it goes.
    record.inRect = {0, 0, int16_t(h), int16_t(w)};
    context = std::make_unique<FilterContext>(&record, "");
    context->planes = p;
    if (bits == 16) {
        record.depth = 16;
        context->bitsPerSample = 16;
    }
    context->scale = FinalRenderScale(w, h);
    services = std::make_unique<ContextHostServices>(*context);
}

TestPicture::~TestPicture() = default;

namespace {

size_t SampleOffset(int32_t rowBytes, int32_t x, int32_t y, int32_t samplesPerPixel, int32_t plane) {
    return size_t(y) * size_t(rowBytes) + (size_t(x) * size_t(samplesPerPixel) + size_t(plane)) * 2;
}

}  // namespace

void TestPicture::SetSample(int32_t x, int32_t y, int32_t plane, uint16_t v) {
    std::memcpy(&in[SampleOffset(record.inRowBytes, x, y, planes, plane)], &v, 2);
}

void TestPicture::SetMaskSample(int32_t x, int32_t y, uint16_t v) {
    std::memcpy(&mask[SampleOffset(record.maskRowBytes, x, y, 1, 0)], &v, 2);
}

uint16_t TestPicture::Sample(int32_t x, int32_t y, int32_t plane) const {
    uint16_t v;
    std::memcpy(&v, &in[SampleOffset(record.inRowBytes, x, y, planes, plane)], 2);
    return v;
}

uint16_t TestPicture::MaskSample(int32_t x, int32_t y) const {
    uint16_t v;
    std::memcpy(&v, &mask[SampleOffset(record.maskRowBytes, x, y, 1, 0)], 2);
    return v;
}

void TestPicture::SetForeColor(uint8_t r, uint8_t g, uint8_t b) {
    record.foreColor[0] = r;
    record.foreColor[1] = g;
    record.foreColor[2] = b;
}

void TestPicture::SetBackColor(uint8_t r, uint8_t g, uint8_t b) {
    record.backColor[0] = r;
    record.backColor[1] = g;
    record.backColor[2] = b;
}

}  // namespace orlo::test
