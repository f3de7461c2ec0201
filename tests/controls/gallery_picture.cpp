#include "tests/controls/gallery_picture.h"

#include <filesystem>
#include <system_error>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"
#pragma GCC diagnostic pop

namespace orlo::test {

std::vector<platform::Color> ReadPixels(platform::DeviceContext dc, int32_t width, int32_t height) {
    std::vector<platform::Color> pixels;
    pixels.reserve(size_t(width) * size_t(height));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) pixels.push_back(platform::GetPixelAt(dc, x, y));
    return pixels;
}

bool WritePng(const std::string& path, int32_t width, int32_t height,
              const std::vector<platform::Color>& pixels) {
    if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height)) return false;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::vector<uint8_t> rgb;
    rgb.reserve(pixels.size() * 3);
    for (platform::Color c : pixels) {
        rgb.push_back(uint8_t(c));
        rgb.push_back(uint8_t(c >> 8));
        rgb.push_back(uint8_t(c >> 16));
    }
    return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}

}  // namespace orlo::test
