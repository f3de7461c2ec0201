// PNG files of 16-bit samples for orlo3d.exe, whose PNG encoder writes 8-bit
// samples only: the chunks written here, the picture data compressed by the
// zlib compressor the caller gives.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "hosts/common/image_io.h"

namespace orlo::hosts {

// A zlib stream of the bytes at the level (0 .. 9); empty on failure.
using ZlibCompress = std::function<std::vector<uint8_t>(std::span<const uint8_t> bytes, int level)>;

// The picture (sampleBytes 2; 3 or 4 channels, or 1 or 2 for grey) as a PNG of
// 16 bits per sample, samples high byte first as PNG stores them; empty
// when the compressor fails.
std::vector<uint8_t> EncodeDeepPng(const Image& image, int level, const ZlibCompress& compress);

}  // namespace orlo::hosts
