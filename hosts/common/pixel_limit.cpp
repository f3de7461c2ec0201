/*
 * Keeps one pixel limit for the whole process and words the refusal of a picture above a limit;
 * PixelLimitProblem compares with its own `most` argument, not with the stored value.
 */
#include "hosts/common/pixel_limit.h"

namespace orlo::hosts {
namespace {

uint64_t limit = kDefaultPixelLimit;

}  // namespace

uint64_t PixelLimit() { return limit; }
void SetPixelLimit(uint64_t pixels) { limit = pixels; }

std::string PixelLimitProblem(uint64_t width, uint64_t height, uint64_t most) {
    const uint64_t pixels = width * height;  // sides of 31 bits at most
    if (pixels <= most) return {};
    return "the picture is " + std::to_string(width) + "x" + std::to_string(height) + " (" + std::to_string(pixels) +
           " pixels), more than the limit of " + std::to_string(most) + " pixels";
}

}  // namespace orlo::hosts
