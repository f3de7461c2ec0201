// A picture of 16-bit samples carried to bytes for the pane, which reduces
// and shows 8-bit pictures.
#pragma once

#include <cstdint>
#include <vector>

namespace orlo {

struct DeepRows {
    const uint8_t* rows;       // native-endian 16-bit samples
    int32_t rowBytes;
    int32_t samplesPerRow;
    int32_t height;
    int32_t sampleMax;         // a full sample; samples above it are full
};

// The samples as bytes, rounded, rows of samplesPerRow bytes; empty when the
// picture is empty or its size does not fit memory.
std::vector<uint8_t> SamplesToBytes(const DeepRows& picture);

}  // namespace orlo
