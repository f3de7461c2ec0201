// The headless platform's reader of dialog template resources.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/headless/dialog_template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orlo::platform::headless::ReadDialogTemplate(std::span<const uint8_t>(data, size));
    return 0;
}
