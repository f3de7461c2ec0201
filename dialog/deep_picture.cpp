#include "dialog/deep_picture.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

namespace orlo {

std::vector<uint8_t> SamplesToBytes(const DeepRows& p) {
    std::vector<uint8_t> bytes;
    if (!p.rows || p.samplesPerRow <= 0 || p.height <= 0 || p.sampleMax <= 0 ||
        p.rowBytes < static_cast<int64_t>(p.samplesPerRow) * 2) {
        return bytes;
    }
    try {
        bytes.resize(static_cast<size_t>(p.samplesPerRow) * static_cast<size_t>(p.height));
    } catch (const std::bad_alloc&) {
        return {};
    }
    const int32_t half = p.sampleMax / 2;
    for (int32_t y = 0; y < p.height; ++y) {
        const uint8_t* row = p.rows + static_cast<ptrdiff_t>(y) * p.rowBytes;
        uint8_t* out = bytes.data() + static_cast<size_t>(y) * static_cast<size_t>(p.samplesPerRow);
        for (int32_t i = 0; i < p.samplesPerRow; ++i) {
            uint16_t v;
            std::memcpy(&v, row + static_cast<ptrdiff_t>(i) * 2, sizeof v);
            out[i] = static_cast<uint8_t>((std::min<int32_t>(v, p.sampleMax) * 255 + half) / p.sampleMax);
        }
    }
    return bytes;
}

}  // namespace orlo
