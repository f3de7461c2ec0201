// Pictures in and out of the command-line host: 8 bits per channel,
// interleaved, rows packed. PNG is the only file format.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace orlo::cli {

struct Image {
    int width = 0;
    int height = 0;
    int channels = 0;  // 1 grey, 2 grey + alpha, 3 RGB, 4 RGBA
    std::vector<uint8_t> pixels;

    size_t RowBytes() const { return size_t(width) * size_t(channels); }
    uint8_t* Row(int y) { return pixels.data() + size_t(y) * RowBytes(); }
    const uint8_t* Row(int y) const { return pixels.data() + size_t(y) * RowBytes(); }
};

Image MakeImage(int width, int height, int channels);

// A picture for the filter: RGB stays RGB and RGBA stays RGBA; grey becomes
// RGB and grey with alpha becomes RGBA.
Image LoadPicture(const std::filesystem::path& path);
// A selection: one byte per pixel; colour pictures are reduced to their grey.
Image LoadMask(const std::filesystem::path& path);
// Any PNG with every pixel as RGBA, for comparisons.
Image LoadAsRgba(const std::filesystem::path& path);

// The same from a file's bytes, each as the loader of its name; `name` heads
// the messages. A picture larger than PixelLimit() is refused before it is
// decoded.
enum class PixelsAs { Picture, Mask, Rgba };
Image DecodeImage(std::span<const uint8_t> file, const std::string& name, PixelsAs as);

// Writes through a temporary file in the same folder, so the destination is
// either the complete new picture or untouched.
void WritePng(const std::filesystem::path& path, const Image& image);

}  // namespace orlo::cli
