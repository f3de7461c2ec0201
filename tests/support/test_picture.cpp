#include "tests/support/test_picture.h"

#include <algorithm>

#include "entry/selectors.h"
#include "settings/settings_fields.h"

namespace orlo::test {

TestPicture::TestPicture(int32_t w, int32_t h, int32_t p, bool withMask)
    : width(w), height(h), planes(p) {
    // Rows padded a little, as hosts do, so that a row step is never taken
    // for the row's length.
    const int32_t rowBytes = w * p + 8;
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
        record.maskRowBytes = w + 4;
        mask.assign(size_t(record.maskRowBytes) * size_t(h), 0);
        record.maskData = mask.data();
    }
    // Not a finished run: the context stores nothing when it goes.
    record.inRect = {0, 0, int16_t(h), int16_t(w)};
    context = std::make_unique<FilterContext>(&record, "");
    context->planes = p;
    context->scale = FinalRenderScale(w, h);
    services = std::make_unique<ContextHostServices>(*context);
}

TestPicture::~TestPicture() = default;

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
