// A host's side of one filter call, for the swatch and pane tests: a filter
// record with its pixel buffers and colours, and a context built over it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/abi/filter_interface.h"
#include "dialog/context_host_services.h"
#include "host/filter_context.h"

namespace orlo::test {

class TestPicture {
public:
    // A width x height picture of `planes` interleaved samples per pixel, with
    // a selection mask when asked; pixels start as 0. The context's scale is
    // the entry's: max(1, 0.002 x the larger side). At 16 bits the samples are
    // native-endian words of 0 .. 32768, as the filter interface hands them.
    TestPicture(int32_t width, int32_t height, int32_t planes, bool withMask = false,
                int32_t bitsPerSample = 8);
    ~TestPicture();

    uint8_t& In(int32_t x, int32_t y, int32_t plane) {
        return in[size_t(y) * size_t(record.inRowBytes) + size_t(x) * size_t(planes) + size_t(plane)];
    }
    uint8_t& Mask(int32_t x, int32_t y) {
        return mask[size_t(y) * size_t(record.maskRowBytes) + size_t(x)];
    }
    // A 16-bit picture's samples.
    void SetSample(int32_t x, int32_t y, int32_t plane, uint16_t v);
    void SetMaskSample(int32_t x, int32_t y, uint16_t v);
    uint16_t Sample(int32_t x, int32_t y, int32_t plane) const;
    uint16_t MaskSample(int32_t x, int32_t y) const;
    void SetForeColor(uint8_t r, uint8_t g, uint8_t b);
    void SetBackColor(uint8_t r, uint8_t g, uint8_t b);

    int32_t width, height, planes, bitsPerSample;
    std::vector<uint8_t> in, out, mask;
    abi::FilterRecord record{};
    std::unique_ptr<FilterContext> context;
    std::unique_ptr<ContextHostServices> services;  // over the context, as the dialog fills them
};

}  // namespace orlo::test
