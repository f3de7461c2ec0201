// The PNG reader of orlo3d.exe (stb_image): bytes of a file in, 8-bit pixels
// out. A file of its own, apart from the rest of picture input, so that it can
// be built and exercised alone.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <span>
#include <string>

#include "hosts/common/image_io.h"
#include "hosts/common/png_check.h"

namespace orlo::hosts {

struct DecodedPng {
    Image image;
    int storedChannels = 0;  // 1 grey, 2 grey + alpha, 3 RGB, 4 RGBA
    bool sixteenBit = false;  // the file's samples are 16-bit (kept only where asked for)
};

bool HasPngSignature(std::span<const uint8_t> bytes);

// The channel count the file declares, 0 when it declares none readable.
int PngStoredChannels(std::span<const uint8_t> bytes);

// Width and height as the file declares them.
std::optional<std::pair<int, int>> PngSize(std::span<const uint8_t> bytes);

// Throws HostError, naming `origin`, for a verdict that is not sound: a size
// over the pixel limit, or an unreadable PNG and why.
void ThrowIfUnsound(const PngVerdict& verdict, const std::string& origin);

// Throws HostError, naming `origin`, unless the file's structure is sound
// (chunks whole, CRCs and the zlib Adler-32 right, the size within
// PixelLimit(), data enough to fill it): what stb does not check, checked
// without allocating for the declared picture.
void CheckPngFile(std::span<const uint8_t> bytes, const std::string& origin);

// CheckPngFile, then the decode. `channels`: 0 keeps the stored count, else 1 to 4; keepSixteen: a 16-bit
// file gives 16-bit samples (Image::sampleBytes 2), else 8-bit ones. Throws HostError, naming `origin`, for
// anything that is not a readable PNG.
DecodedPng DecodePng(std::span<const uint8_t> bytes, int channels, const std::string& origin,
                     bool keepSixteen = false);

}  // namespace orlo::hosts
