// Reading a surface back and writing it as a PNG file, so that anyone can
// look at what the controls drew.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace orlo::test {

// The pixels of a width x height area of dc, rows top to bottom.
std::vector<platform::Color> ReadPixels(platform::DeviceContext dc, int32_t width, int32_t height);

// Writes the pixels as a 24-bit PNG, making the file's folder first; false
// when the file cannot be written.
bool WritePng(const std::string& path, int32_t width, int32_t height,
              const std::vector<platform::Color>& pixels);

}  // namespace orlo::test
