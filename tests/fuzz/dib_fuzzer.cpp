// The headless platform's reader of bitmap resources.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/headless/headless_dib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orlo::platform::headless::DecodeDib(std::span<const uint8_t>(data, size));
    return 0;
}
