// orlo3d's PNG reader (orlo3d.exe's, and the checks the Linux reader runs
// beside libvips, streamed): any bytes, decoded as stored, as grey, RGB and
// RGBA, at 8 bits and, for 16-bit files, at 16, and the JPEG segments and JPEG
// XL boxes that orlo3d reads and writes itself, under a pixel limit that keeps
// one input's memory small. Each input goes in twice: as it is, which mostly
// exercises the checks before the decoder, and with its chunk CRCs and zlib
// checksum made right, so that mutations also reach the decoder behind those
// checks. A TIFF goes through the Linux reader instead (libvips, which is not
// instrumented, and orlo3d's conversions after it), at 8 bits and at the
// file's own depth.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include <stb_image.h>

#include "hosts/common/host_error.h"
#include "hosts/common/image_io.h"
#include "hosts/common/png_reader_stb.h"
#include "hosts/common/pixel_limit.h"
#include "hosts/common/png_check.h"
#include "hosts/common/png_data_check.h"
#include "hosts/common/picture_markers.h"

namespace {

using namespace orlo::hosts;

constexpr size_t kSignatureBytes = 8;
constexpr size_t kChunkFraming = 12;

uint32_t BigEndian(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void PutBigEndian(uint8_t* p, uint32_t value) {
    for (int k = 0; k < 4; ++k) p[k] = uint8_t(value >> (24 - 8 * k));
}

struct ChunkAt {
    size_t at;
    uint32_t length;
};

// The file with every whole chunk's CRC recomputed and the Adler-32 at the
// end of the picture data set to what the data inflates to.
std::vector<uint8_t> Repaired(std::span<const uint8_t> file) {
    std::vector<uint8_t> out(file.begin(), file.end());
    std::vector<ChunkAt> chunks, imageData;
    for (size_t at = kSignatureBytes; at + kChunkFraming <= out.size();) {
        const uint32_t length = BigEndian(&out[at]);
        if (length > out.size() - at - kChunkFraming) break;
        chunks.push_back({at, length});
        if (std::memcmp(&out[at + 4], "IDAT", 4) == 0) imageData.push_back({at, length});
        at += kChunkFraming + length;
    }
    std::vector<uint8_t> compressed;
    std::vector<size_t> where;  // the file offset of each compressed byte
    for (const ChunkAt& chunk : imageData) {
        for (uint32_t i = 0; i < chunk.length; ++i) {
            compressed.push_back(out[chunk.at + 8 + i]);
            where.push_back(chunk.at + 8 + i);
        }
    }
    if (compressed.size() >= 6) {
        int length = 0;
        char* inflated = stbi_zlib_decode_malloc_guesssize_headerflag(
            reinterpret_cast<const char*>(compressed.data()), int(compressed.size()), 4096, &length, 1);
        if (inflated) {
            uint8_t adler[4];
            PutBigEndian(adler, Adler32(std::span<const uint8_t>(reinterpret_cast<uint8_t*>(inflated), size_t(length))));
            for (int k = 0; k < 4; ++k) out[where[where.size() - 4 + k]] = adler[k];
            stbi_image_free(inflated);
        }
    }
    for (const ChunkAt& chunk : chunks) {
        const uint32_t crc = Crc32(std::span<const uint8_t>(&out[chunk.at + 4], 4 + size_t(chunk.length)));
        PutBigEndian(&out[chunk.at + 8 + chunk.length], crc);
    }
    return out;
}

// A picture a reader hands out holds what its header says.
void RequireSound(const Image& image) {
    if (image.width <= 0 || image.height <= 0 || image.channels < 1 || image.channels > 4 ||
        (image.sampleBytes != 1 && image.sampleBytes != 2) ||
        image.pixels.size() != size_t(image.height) * image.RowBytes()) {
        __builtin_trap();
    }
}

// As 8-bit samples and, for a 16-bit file, as 16-bit ones.
void Decode(std::span<const uint8_t> file) {
    for (const bool sixteen : {false, true}) {
        for (int channels : {0, 1, 3, 4}) {
            try {
                RequireSound(DecodePng(file, channels, "in.png", sixteen).image);
            } catch (const HostError&) {
                // Refused with its one line: the orderly outcome.
            }
        }
    }
}

bool IsTiff(std::span<const uint8_t> file) {
    // Little- and big-endian, classic and BigTIFF.
    static constexpr uint8_t kSignatures[][4] = {{'I', 'I', 42, 0}, {'M', 'M', 0, 42}, {'I', 'I', 43, 0}, {'M', 'M', 0, 43}};
    if (file.size() < 4) return false;
    for (const auto& signature : kSignatures) {
        if (std::memcmp(file.data(), signature, 4) == 0) return true;
    }
    return false;
}

// The input as a file in memory, which the reader opens by its name.
class MemoryFile {
public:
    explicit MemoryFile(std::span<const uint8_t> bytes) : fd_(memfd_create("picture", MFD_CLOEXEC)) {
        if (fd_ < 0) std::abort();
        for (size_t at = 0; at < bytes.size();) {
            const ssize_t wrote = ::write(fd_, bytes.data() + at, bytes.size() - at);
            if (wrote <= 0) std::abort();
            at += size_t(wrote);
        }
    }
    ~MemoryFile() { ::close(fd_); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    std::string Name() const { return "/proc/self/fd/" + std::to_string(fd_); }

private:
    int fd_;
};

// Through libvips and orlo3d's conversions, as the filter takes it.
void ReadThroughLibvips(std::span<const uint8_t> file) {
    const MemoryFile picture(file);
    for (const int bits : {8, 0}) {
        try {
            const Image image = ReadPicture(picture.Name(), {}, 0, ReadDepth{bits}).image;
            RequireSound(image);
            if (image.channels != 3 && image.channels != 4) __builtin_trap();
        } catch (const HostError&) {
        }
    }
}

}  // namespace

// The checks and rewrites of the Linux reader and writer, which never hold the picture.
void CheckAndRewrite(std::span<const uint8_t> file) {
    SpanBytes bytes(file);
    const PngVerdict verdict = CheckPngData(bytes, 2048 * 2048);
    if (verdict.Sound() && !CheckPngStructure(file, 2048 * 2048).Sound()) __builtin_trap();
    const JpegMarkers markers = ReadJpegMarkers(bytes);
    WithJfifAndComments(file, markers.density.value_or(JfifDensity{}), markers.comments);
    JxlWithMetadata(file, file.first(std::min<size_t>(file.size(), 64)), {});
}

// libvips decodes a picture this small on one thread at less cost than it
// takes to start its others.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("VIPS_CONCURRENCY", "1", 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetPixelLimit(2048 * 2048);
    const std::span<const uint8_t> file(data, size);
    if (IsTiff(file)) {
        ReadThroughLibvips(file);
        return 0;
    }
    Decode(file);
    CheckAndRewrite(file);
    const std::vector<uint8_t> repaired = Repaired(file);
    if (repaired != std::vector<uint8_t>(file.begin(), file.end())) Decode(repaired);
    return 0;
}
