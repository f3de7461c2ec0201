#include "tools/orlo3d/image_io.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <system_error>

#include "tools/orlo3d/cli_error.h"
#include "tools/orlo3d/pixel_limit.h"
#include "tools/orlo3d/png_check.h"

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

// stb leaves its reason unset on some failures.
std::string FailureReason() {
    const char* reason = stbi_failure_reason();
    return reason ? reason : "the decoder gave no reason";
}

CliError Unreadable(const std::string& name, const std::string& why) {
    return CliError(name + ": unreadable PNG (" + why + ")");
}

CliError Refused(const std::string& name, const std::string& problem) {
    return CliError(name + ": unreadable PNG: " + problem);
}

// stb checks no CRC and no Adler-32, and allocates for whatever size a
// header declares; the checks it lacks come first.
void CheckPngBytes(std::span<const uint8_t> bytes, const std::string& name) {
    if (const PngVerdict verdict = CheckPngStructure(bytes, PixelLimit()); !verdict.Sound()) {
        if (verdict.overPixelLimit) throw CliError(name + ": " + verdict.problem + " (--max-pixels raises it)");
        throw Refused(name, verdict.problem);
    }
    if (bytes.size() > size_t(INT_MAX)) throw CliError(name + ": file too large");
    const uint64_t inflatedSize = PngInflatedSize(ReadPngHeader(bytes));
    if (inflatedSize > uint64_t(INT_MAX)) throw CliError(name + ": the picture is too large for this reader");
    const std::vector<uint8_t> compressed = PngCompressedData(bytes);
    // Deflate packs at most about 1032 bytes into one: a file that declares
    // more than its data can hold gets no buffer of the declared size.
    const uint64_t guess = std::min<uint64_t>(inflatedSize, uint64_t(compressed.size()) * 1032 + 64);
    int inflatedLength = 0;
    char* inflated = stbi_zlib_decode_malloc_guesssize_headerflag(
        reinterpret_cast<const char*>(compressed.data()), int(compressed.size()), int(guess), &inflatedLength, 1);
    if (!inflated) throw Unreadable(name, FailureReason());
    const std::unique_ptr<char, void (*)(void*)> owned(inflated, stbi_image_free);
    const std::string problem = ZlibChecksumProblem(
        compressed, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(inflated), size_t(inflatedLength)));
    if (!problem.empty()) throw Refused(name, problem);
}

// Decodes a PNG into the requested number of channels (0: as stored).
Image DecodePng(std::span<const uint8_t> file, const std::string& name, int (*channelsFor)(int stored)) {
    if (file.size() < kPngSignature.size() ||
        std::memcmp(file.data(), kPngSignature.data(), kPngSignature.size()) != 0) {
        throw CliError(name + ": not a PNG picture");
    }
    CheckPngBytes(file, name);
    const std::vector<uint8_t> bytes = WithoutEmptyImageChunks(file);
    int width = 0, height = 0, stored = 0;
    if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &width, &height, &stored)) {
        throw Unreadable(name, FailureReason());
    }
    const int channels = channelsFor(stored);
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), int(bytes.size()), &width, &height, &stored,
                                             channels);
    if (!decoded) throw Unreadable(name, FailureReason());
    Image image = MakeImage(width, height, channels);
    std::memcpy(image.pixels.data(), decoded, image.pixels.size());
    stbi_image_free(decoded);
    return image;
}

Image DecodePngFile(const std::filesystem::path& path, int (*channelsFor)(int stored)) {
    return DecodePng(ReadWholeFile(path), path.string(), channelsFor);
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

Image LoadPicture(const std::filesystem::path& path) { return DecodePngFile(path, PictureChannels); }
Image LoadMask(const std::filesystem::path& path) { return DecodePngFile(path, MaskChannels); }
Image LoadAsRgba(const std::filesystem::path& path) { return DecodePngFile(path, RgbaChannels); }

Image DecodeImage(std::span<const uint8_t> file, const std::string& name, PixelsAs as) {
    switch (as) {
        case PixelsAs::Picture: return DecodePng(file, name, PictureChannels);
        case PixelsAs::Mask: return DecodePng(file, name, MaskChannels);
        case PixelsAs::Rgba: break;
    }
    return DecodePng(file, name, RgbaChannels);
}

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
