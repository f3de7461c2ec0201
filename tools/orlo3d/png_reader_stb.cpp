#include "tools/orlo3d/png_reader_stb.h"

#include <array>
#include <climits>
#include <cstring>

#include "tools/orlo3d/cli_error.h"

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace orlo::cli {
namespace {

constexpr std::array<uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

struct StbPixels {
    stbi_uc* data = nullptr;
    ~StbPixels() { stbi_image_free(data); }
};

}  // namespace

bool HasPngSignature(std::span<const uint8_t> bytes) {
    return bytes.size() >= kPngSignature.size() &&
           std::memcmp(bytes.data(), kPngSignature.data(), kPngSignature.size()) == 0;
}

int PngStoredChannels(std::span<const uint8_t> bytes) {
    int width = 0, height = 0, stored = 0;
    if (!HasPngSignature(bytes) || bytes.size() > size_t(INT_MAX)) return 0;
    return stbi_info_from_memory(bytes.data(), int(bytes.size()), &width, &height, &stored) ? stored : 0;
}

std::optional<std::pair<int, int>> PngSize(std::span<const uint8_t> bytes) {
    int width = 0, height = 0, stored = 0;
    if (!HasPngSignature(bytes) || bytes.size() > size_t(INT_MAX)) return std::nullopt;
    if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &width, &height, &stored)) return std::nullopt;
    return std::make_pair(width, height);
}

DecodedPng DecodePng(std::span<const uint8_t> bytes, int channels, const std::string& origin) {
    if (!HasPngSignature(bytes)) throw CliError(origin + ": not a PNG picture");
    if (bytes.size() > size_t(INT_MAX)) throw CliError(origin + ": file too large");
    const int size = int(bytes.size());
    int width = 0, height = 0, stored = 0;
    if (!stbi_info_from_memory(bytes.data(), size, &width, &height, &stored)) {
        throw CliError(origin + ": unreadable PNG (" + stbi_failure_reason() + ")");
    }
    DecodedPng result;
    result.storedChannels = stored;
    result.sixteenBit = stbi_is_16_bit_from_memory(bytes.data(), size) != 0;
    const int wanted = channels == 0 ? stored : channels;
    StbPixels decoded;
    decoded.data = stbi_load_from_memory(bytes.data(), size, &width, &height, &stored, wanted);
    if (!decoded.data) throw CliError(origin + ": unreadable PNG (" + stbi_failure_reason() + ")");
    result.image = MakeImage(width, height, wanted);
    std::memcpy(result.image.pixels.data(), decoded.data, result.image.pixels.size());
    return result;
}

}  // namespace orlo::cli
