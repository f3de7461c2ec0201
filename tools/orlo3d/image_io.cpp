#include "tools/orlo3d/image_io.h"

#include <array>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#include "tools/orlo3d/cli_error.h"

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace orlo::cli {
namespace {

constexpr std::array<uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) throw CliError(path.string() + ": no such file");
    if (std::filesystem::is_directory(path, error)) throw CliError(path.string() + ": is a folder, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw CliError(path.string() + ": cannot be opened");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw CliError(path.string() + ": cannot be read");
    return bytes;
}

// Decodes a PNG into the requested number of channels (0: as stored).
Image DecodePng(const std::filesystem::path& path, int (*channelsFor)(int stored)) {
    const std::vector<uint8_t> bytes = ReadWholeFile(path);
    if (bytes.size() < kPngSignature.size() ||
        std::memcmp(bytes.data(), kPngSignature.data(), kPngSignature.size()) != 0) {
        throw CliError(path.string() + ": not a PNG picture");
    }
    if (bytes.size() > size_t(INT_MAX)) throw CliError(path.string() + ": file too large");
    int width = 0, height = 0, stored = 0;
    if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &width, &height, &stored)) {
        throw CliError(path.string() + ": unreadable PNG (" + stbi_failure_reason() + ")");
    }
    const int channels = channelsFor(stored);
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), int(bytes.size()), &width, &height, &stored,
                                             channels);
    if (!decoded) throw CliError(path.string() + ": unreadable PNG (" + stbi_failure_reason() + ")");
    Image image = MakeImage(width, height, channels);
    std::memcpy(image.pixels.data(), decoded, image.pixels.size());
    stbi_image_free(decoded);
    return image;
}

int PictureChannels(int stored) { return (stored == 2 || stored == 4) ? 4 : 3; }
int MaskChannels(int) { return 1; }
int RgbaChannels(int) { return 4; }

void AppendToVector(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

std::filesystem::path TemporarySibling(const std::filesystem::path& path) {
    std::random_device entropy;
    const unsigned tag = entropy();
    std::filesystem::path temporary = path;
    temporary += ".tmp" + std::to_string(tag % 1000000u);
    return temporary;
}

}  // namespace

Image MakeImage(int width, int height, int channels) {
    Image image;
    image.width = width;
    image.height = height;
    image.channels = channels;
    image.pixels.assign(size_t(width) * size_t(height) * size_t(channels), 0);
    return image;
}

Image LoadPicture(const std::filesystem::path& path) { return DecodePng(path, PictureChannels); }
Image LoadMask(const std::filesystem::path& path) { return DecodePng(path, MaskChannels); }
Image LoadAsRgba(const std::filesystem::path& path) { return DecodePng(path, RgbaChannels); }

void WritePng(const std::filesystem::path& path, const Image& image) {
    std::vector<uint8_t> encoded;
    if (!stbi_write_png_to_func(AppendToVector, &encoded, image.width, image.height, image.channels,
                                image.pixels.data(), int(image.RowBytes())) ||
        encoded.empty()) {
        throw CliError(path.string() + ": the picture could not be encoded");
    }

    const std::filesystem::path temporary = TemporarySibling(path);
    std::error_code ignored;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) throw CliError(path.string() + ": cannot be written (folder missing or not writable)");
        out.write(reinterpret_cast<const char*>(encoded.data()), std::streamsize(encoded.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, ignored);
            throw CliError(path.string() + ": writing failed (disk full?)");
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, ignored);
        throw CliError(path.string() + ": cannot be replaced (" + error.message() + ")");
    }
}

}  // namespace orlo::cli
