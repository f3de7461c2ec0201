/*
 * Builds a complete PNG file in memory from a picture of 16-bit samples. EncodeDeepPng gathers the
 * filtered rows in one buffer, has the caller's compressor turn it into one zlib stream, and wraps
 * header, stream and end mark with PutChunk, which appends to the output it is given.
 */
#include "hosts/common/png_deep_writer.h"

#include <array>
#include <cstring>
#include <string_view>

#include "hosts/common/png_check.h"

namespace orlo::hosts {
namespace {

void PutBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// The CRC covers the type and the data but not the length. The type's place is kept as an index
// because the inserts may move the buffer, and the type has to be four characters long for 4 +
// data.size() to hold.
void PutChunk(std::vector<uint8_t>& out, std::string_view type, std::span<const uint8_t> data) {
    PutBigEndian(out, uint32_t(data.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian(out, Crc32(std::span<const uint8_t>(out.data() + typeAt, 4 + data.size())));
}

uint8_t ColourType(int channels) {
    switch (channels) {
        case 1: return 0;  // grey
        case 2: return 4;  // grey and alpha
        case 3: return 2;  // RGB
        default: return 6;  // RGBA
    }
}

}  // namespace

std::vector<uint8_t> EncodeDeepPng(const Image& image, int level, const ZlibCompress& compress) {
    const size_t rowBytes = image.RowBytes();
    const size_t pixelBytes = image.PixelBytes();
    // Each row: the Sub filter (each byte less the one a pixel before), which
    // suits smooth 16-bit pictures, then the samples high byte first.
    std::vector<uint8_t> filtered;
    filtered.reserve((rowBytes + 1) * size_t(image.height));
    std::vector<uint8_t> row(rowBytes);
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* from = image.Row(y);
        for (size_t i = 0; i + 1 < rowBytes; i += 2) {
            uint16_t v;
            std::memcpy(&v, from + i, 2);
            // Shifting the value gives the same order on any machine: 0x1234 becomes 0x12, 0x34.
            row[i] = uint8_t(v >> 8);
            row[i + 1] = uint8_t(v);
        }
        filtered.push_back(1);
        // Differences come from the unfiltered row and wrap modulo 256: 3 after 5 is stored as
        // 254. The first pixel (6 bytes for RGB) has no left neighbour and subtracts 0.
        for (size_t i = 0; i < rowBytes; ++i) filtered.push_back(uint8_t(row[i] - (i >= pixelBytes ? row[i - pixelBytes] : 0)));
    }
    const std::vector<uint8_t> data = compress(filtered, level);
    if (data.empty()) return {};

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBigEndian(header, uint32_t(image.width));
    PutBigEndian(header, uint32_t(image.height));
    header.insert(header.end(), {16, ColourType(image.channels), 0, 0, 0});
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", data);
    PutChunk(out, "IEND", {});
    return out;
}

}  // namespace orlo::hosts
