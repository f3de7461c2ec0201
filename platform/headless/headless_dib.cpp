// Decoding of the bitmap resources of the headless build. The layout is that
// of a Windows bitmap resource, which stores a BITMAPINFOHEADER (or a larger
// header that begins like it), the palette as blue, green, red, unused bytes,
// and rows padded to 4 bytes.
#include "platform/headless/headless_dib.h"

#include <array>

namespace orlo::platform::headless {
namespace {

constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kUncompressed = 0;  // BI_RGB

uint32_t Read32(std::span<const uint8_t> bytes, size_t at) {
    return uint32_t(bytes[at]) | (uint32_t(bytes[at + 1]) << 8) | (uint32_t(bytes[at + 2]) << 16) |
           (uint32_t(bytes[at + 3]) << 24);
}
uint16_t Read16(std::span<const uint8_t> bytes, size_t at) {
    return uint16_t(bytes[at] | (bytes[at + 1] << 8));
}

struct Header {
    int32_t width;
    int32_t height;  // negative for top-down rows
    uint16_t bitCount;
    uint32_t compression;
    uint32_t colorsUsed;
};

// The pixel value of column x in a row of `bitCount`-bit pixels: a palette
// index for 1, 4 and 8 bits, the colour itself for 24 bits.
uint32_t PixelValue(const uint8_t* row, int32_t x, uint16_t bitCount) {
    switch (bitCount) {
        case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
        case 4: return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
        case 8: return row[x];
        default: {
            const uint8_t* p = row + size_t(x) * 3;
            return Rgb(p[2], p[1], p[0]);
        }
    }
}

}  // namespace

std::optional<Surface> DecodeDib(std::span<const uint8_t> dib) {
    if (dib.size() < kInfoHeaderSize) return std::nullopt;
    const uint32_t headerSize = Read32(dib, 0);
    if (headerSize < kInfoHeaderSize || headerSize > dib.size()) return std::nullopt;
    const Header header{int32_t(Read32(dib, 4)), int32_t(Read32(dib, 8)), Read16(dib, 14),
                        Read32(dib, 16), Read32(dib, 32)};
    if (Read16(dib, 12) != 1 || header.compression != kUncompressed) return std::nullopt;
    if (header.bitCount != 1 && header.bitCount != 4 && header.bitCount != 8 &&
        header.bitCount != 24)
        return std::nullopt;
    // The most negative height has no positive counterpart.
    if (header.height == INT32_MIN) return std::nullopt;
    const int32_t height = header.height < 0 ? -header.height : header.height;
    if (!Surface::Fits(header.width, height)) return std::nullopt;

    // Indexed bitmaps carry colorsUsed entries, or all 2^bitCount when it is 0.
    std::array<Color, 256> palette{};
    size_t paletteEntries = 0;
    if (header.bitCount <= 8) {
        const size_t full = size_t(1) << header.bitCount;
        paletteEntries = header.colorsUsed == 0 ? full : header.colorsUsed;
        if (paletteEntries > full) return std::nullopt;
        if (paletteEntries * 4 > dib.size() - headerSize) return std::nullopt;
        for (size_t i = 0; i < paletteEntries; ++i) {
            const size_t at = headerSize + i * 4;
            palette[i] = Rgb(dib[at + 2], dib[at + 1], dib[at]);
        }
    }
    const size_t bitsOffset = headerSize + paletteEntries * 4;
    const size_t rowBytes = ((size_t(header.width) * header.bitCount + 31) / 32) * 4;
    if (rowBytes * size_t(height) > dib.size() - bitsOffset) return std::nullopt;

    Surface surface = Surface::Black(header.width, height);
    const bool topDown = header.height < 0;
    for (int32_t y = 0; y < height; ++y) {
        const int32_t stored = topDown ? y : height - 1 - y;
        const uint8_t* row = dib.data() + bitsOffset + size_t(stored) * rowBytes;
        for (int32_t x = 0; x < header.width; ++x) {
            const uint32_t value = PixelValue(row, x, header.bitCount);
            if (header.bitCount == 24)
                surface.At(x, y) = value;
            else
                surface.At(x, y) = value < paletteEntries ? palette[value] : kBlack;
        }
    }
    return surface;
}

}  // namespace orlo::platform::headless
