#include "hosts/common/picture_memory.h"

namespace orlo::hosts {

// Large pages on Windows need a privilege a user seldom has: small pages it is.
void ReservePixelMemory(std::vector<uint8_t>& pixels, size_t size) {
    std::vector<uint8_t>().swap(pixels);
    pixels.reserve(size);
}

}  // namespace orlo::hosts
