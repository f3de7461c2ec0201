// gimp_selection_blend ORIGINAL FILTERED SELECTION OUTPUT: the layer GIMP makes
// when a filter hands back FILTERED for ORIGINAL under SELECTION (one grey byte
// per pixel). GIMP 2.10 merges a filter's output in linear light: each colour
// sample is mixed by the selection after the sRGB curve is undone; the alpha
// is mixed as it is.
#include <cmath>
#include <cstdio>
#include <exception>

#include "hosts/common/image_io.h"

namespace {

using orlo::hosts::Image;

double ToLinear(double sample) {
    const double v = sample / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double ToSample(double linear) {
    const double v = linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    return v * 255.0;
}

Image Blend(const Image& original, const Image& filtered, const Image& selection) {
    Image out = original;
    for (size_t i = 0; i < selection.pixels.size(); ++i) {
        const double amount = selection.pixels[i] / 255.0;
        for (int c = 0; c < 4; ++c) {
            const double a = original.pixels[4 * i + c];
            const double b = filtered.pixels[4 * i + c];
            const double mixed = c == 3 ? a + (b - a) * amount
                                        : ToSample(ToLinear(a) * (1 - amount) + ToLinear(b) * amount);
            out.pixels[4 * i + c] = uint8_t(std::lround(mixed));
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: gimp_selection_blend ORIGINAL FILTERED SELECTION OUTPUT\n");
        return 2;
    }
    try {
        const Image original = orlo::hosts::LoadAsRgba(argv[1]);
        const Image filtered = orlo::hosts::LoadAsRgba(argv[2]);
        const Image selection = orlo::hosts::LoadMask(argv[3]);
        if (original.width != filtered.width || original.height != filtered.height ||
            original.width != selection.width || original.height != selection.height) {
            std::fprintf(stderr, "gimp_selection_blend: the three pictures differ in size\n");
            return 2;
        }
        orlo::hosts::WritePng(argv[4], Blend(original, filtered, selection));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "gimp_selection_blend: %s\n", error.what());
        return 2;
    }
    return 0;
}
