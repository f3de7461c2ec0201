#include "tools/orlo3d/pixel_limit.h"

namespace orlo::cli {
namespace {

uint64_t limit = kDefaultPixelLimit;

}  // namespace

uint64_t PixelLimit() { return limit; }
void SetPixelLimit(uint64_t pixels) { limit = pixels; }

}  // namespace orlo::cli
