// orlo3d's image reader: any bytes as a picture, a selection and a picture to
// compare, under a pixel limit that keeps one input's memory small.
#include <cstddef>
#include <cstdint>
#include <span>

#include "tools/orlo3d/cli_error.h"
#include "tools/orlo3d/image_io.h"
#include "tools/orlo3d/pixel_limit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orlo::cli;
    SetPixelLimit(2048 * 2048);
    const std::span<const uint8_t> file(data, size);
    for (PixelsAs as : {PixelsAs::Picture, PixelsAs::Mask, PixelsAs::Rgba}) {
        try {
            const Image image = DecodeImage(file, "in.png", as);
            if (image.width <= 0 || image.height <= 0 ||
                image.pixels.size() != size_t(image.width) * size_t(image.height) * size_t(image.channels)) {
                __builtin_trap();
            }
        } catch (const CliError&) {
            // Refused with its one line: the orderly outcome.
        }
    }
    return 0;
}
