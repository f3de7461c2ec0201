/*
 * Checks and decodes PNG files held in memory, with stb_image compiled into this file for PNG
 * alone. DecodePng tests the signature, runs CheckPngFile over structure, sizes and checksum, and
 * only then lets stb decode a copy without empty data chunks. PngStoredChannels and PngSize ask
 * stb for the header alone and skip those checks. Failures of the checks and of the decode leave
 * as HostError, starting with the origin.
 */
#include "hosts/common/png_reader_stb.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

#include "hosts/common/host_error.h"
#include "hosts/common/pixel_limit.h"
#include "hosts/common/png_check.h"

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace orlo::hosts {
namespace {

constexpr std::array<uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

struct StbPixels {
    stbi_uc* data = nullptr;
    // One holder serves 8-bit and 16-bit results alike, since stb frees both the same way; a null
    // pointer is allowed.
    ~StbPixels() { stbi_image_free(data); }
};

// stb leaves its reason unset on some failures (an allocation refused).
std::string FailureReason() {
    const char* reason = stbi_failure_reason();
    return reason ? reason : "the decoder gave no reason";
}

HostError Unreadable(const std::string& origin, const std::string& why) {
    return HostError(origin + ": unreadable PNG (" + why + ")");
}

HostError Refused(const std::string& origin, const std::string& problem) {
    return HostError(origin + ": unreadable PNG: " + problem);
}

}  // namespace

// Soundness rests on the problem text alone: a verdict with an empty problem passes even if
// overPixelLimit is set. The limit gets its own message because the user can raise it.
void ThrowIfUnsound(const PngVerdict& verdict, const std::string& origin) {
    if (verdict.Sound()) return;
    if (verdict.overPixelLimit) throw HostError(origin + ": " + verdict.problem + " (--max-pixels raises it)");
    throw Refused(origin, verdict.problem);
}

// The steps run from cheap to costly: structure, size limits, whether the data can fill the
// picture, and last a full inflation whose result serves only the Adler-32 comparison and is then
// dropped.
void CheckPngFile(std::span<const uint8_t> bytes, const std::string& origin) {
    ThrowIfUnsound(CheckPngStructure(bytes, PixelLimit()), origin);
    // The INT_MAX tests here and below keep the int casts in the stb calls from overflowing; the
    // compressed data is a part of the file, so its size fits too.
    if (bytes.size() > size_t(INT_MAX)) throw HostError(origin + ": file too large");
    const PngHeader header = ReadPngHeader(bytes);
    const std::vector<uint8_t> compressed = PngCompressedData(bytes);
    ThrowIfUnsound({PngDataShortfall(header, compressed.size())}, origin);
    const uint64_t inflatedSize = PngInflatedSize(header);
    if (inflatedSize > uint64_t(INT_MAX)) throw HostError(origin + ": the picture is too large for this reader");
    // Deflate packs at most about 1032 bytes into one: a file that declares
    // more than its data can hold gets no buffer of the declared size.
    const uint64_t guess = std::min<uint64_t>(inflatedSize, uint64_t(compressed.size()) * 1032 + 64);
    int inflatedLength = 0;
    char* inflated = stbi_zlib_decode_malloc_guesssize_headerflag(
        reinterpret_cast<const char*>(compressed.data()), int(compressed.size()), int(guess), &inflatedLength, 1);
    if (!inflated) throw Unreadable(origin, FailureReason());
    // Frees the buffer on the way out, also when the checksum comparison below throws.
    const std::unique_ptr<char, void (*)(void*)> owned(inflated, stbi_image_free);
    const std::string problem = ZlibChecksumProblem(
        compressed, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(inflated), size_t(inflatedLength)));
    if (!problem.empty()) throw Refused(origin, problem);
}

bool HasPngSignature(std::span<const uint8_t> bytes) {
    return bytes.size() >= kPngSignature.size() &&
           std::memcmp(bytes.data(), kPngSignature.data(), kPngSignature.size()) == 0;
}

int PngStoredChannels(std::span<const uint8_t> bytes) {
    int width = 0, height = 0, stored = 0;
    // The size is tested before it is cast to the int that stb takes.
    if (!HasPngSignature(bytes) || bytes.size() > size_t(INT_MAX)) return 0;
    return stbi_info_from_memory(bytes.data(), int(bytes.size()), &width, &height, &stored) ? stored : 0;
}

std::optional<std::pair<int, int>> PngSize(std::span<const uint8_t> bytes) {
    int width = 0, height = 0, stored = 0;
    if (!HasPngSignature(bytes) || bytes.size() > size_t(INT_MAX)) return std::nullopt;
    if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &width, &height, &stored)) return std::nullopt;
    return std::make_pair(width, height);
}

DecodedPng DecodePng(std::span<const uint8_t> bytes, int channels, const std::string& origin, bool keepSixteen) {
    if (!HasPngSignature(bytes)) throw HostError(origin + ": not a PNG picture");
    CheckPngFile(bytes, origin);
    // Empty picture-data chunks are allowed, but stb copies the first from a
    // null buffer.
    const std::vector<uint8_t> cleaned = WithoutEmptyImageChunks(bytes);
    // The span now points into `cleaned`, which has to live until the decode is done. Dropping
    // chunks cannot lengthen the file, so its size still fits an int after CheckPngFile.
    bytes = cleaned;
    const int size = int(bytes.size());
    int width = 0, height = 0, stored = 0;
    if (!stbi_info_from_memory(bytes.data(), size, &width, &height, &stored)) {
        throw Unreadable(origin, FailureReason());
    }
    DecodedPng result;
    result.storedChannels = stored;
    result.sixteenBit = stbi_is_16_bit_from_memory(bytes.data(), size) != 0;
    // `stored` is read here before the load call below writes to it again.
    const int wanted = channels == 0 ? stored : channels;
    const bool sixteen = result.sixteenBit && keepSixteen;
    StbPixels decoded;
    decoded.data = sixteen ? reinterpret_cast<stbi_uc*>(
                                 stbi_load_16_from_memory(bytes.data(), size, &width, &height, &stored, wanted))
                           : stbi_load_from_memory(bytes.data(), size, &width, &height, &stored, wanted);
    if (!decoded.data) throw Unreadable(origin, FailureReason());
    result.image = MakeImage(width, height, wanted, sixteen ? 2 : 1);
    // The byte count is the image's own, so MakeImage must give rows packed as stb returns them:
    // 10 by 4 pixels of 16-bit RGB are 10 * 4 * 3 * 2 = 240 bytes.
    std::memcpy(result.image.pixels.data(), decoded.data, result.image.pixels.size());
    return result;
}

}  // namespace orlo::hosts
