// The structure of a PNG file, checked before any decoder sees it: every
// chunk whole and its CRC right, a header that describes a picture, a size
// within the pixel limit, the picture data in one run of IDAT chunks and an
// end chunk. Bytes in, a reason out; nothing is allocated for the picture, so
// a small file that declares a huge one is refused before a decoder would
// try to allocate it. The bytes are read piece by piece (byte_source.h): a
// file need not be held whole to be checked.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "hosts/common/byte_source.h"

namespace orlo::hosts {

struct PngVerdict {
    // Empty for a sound file, else why it is refused, as one lower-case
    // phrase ("chunk 'IDAT' is damaged (its CRC does not match)").
    std::string problem;
    bool overPixelLimit = false;  // sound, but larger than maxPixels
    bool Sound() const { return problem.empty(); }
};
// CheckPngLayout, then CheckPngChecksums.
PngVerdict CheckPngStructure(std::span<const uint8_t> file, uint64_t maxPixels);

struct PngHeader {
    uint32_t width = 0, height = 0;
    uint8_t bitDepth = 0, colourType = 0, interlace = 0;
};
// What the header and the chunks' lengths tell of a sound layout.
struct PngLayout {
    PngHeader header;
    uint64_t compressedBytes = 0;  // of every IDAT chunk
};
// Every chunk whole, the header, the size against maxPixels, the order of the
// chunks: all that the chunks' lengths and types tell, read without their data
// (the header's excepted).
PngVerdict CheckPngLayout(ByteSource& file, uint64_t maxPixels, PngLayout* layout = nullptr);
// Every chunk's CRC, in a file whose layout is sound. `imageData`, when given,
// receives the data of the IDAT chunks in order, piece by piece, as they are
// read; returning false stops the check.
using PngDataSink = std::function<bool(std::span<const uint8_t>)>;
PngVerdict CheckPngChecksums(ByteSource& file, const PngDataSink& imageData = {});
// The header of a file whose first chunk is a sound IHDR, read from its
// first 33 bytes; nullopt when those do not hold one.
std::optional<PngHeader> PngHeaderOf(ByteSource& file);

// For a file CheckPngStructure found sound.
PngHeader ReadPngHeader(std::span<const uint8_t> file);
// The bytes the picture data inflates to: every row with its filter byte,
// pass by pass when interlaced.
uint64_t PngInflatedSize(const PngHeader& header);
// Empty when `compressedBytes` of deflate data can inflate to the picture the
// header declares, else the phrase that says they cannot: deflate packs at
// most 1032 bytes into one, so a small file that declares a huge picture is
// refused before anything is allocated for it.
std::string PngDataShortfall(const PngHeader& header, uint64_t compressedBytes);
// The zlib stream: the data of every IDAT chunk, in order.
std::vector<uint8_t> PngCompressedData(std::span<const uint8_t> file);
// The file without its empty IDAT chunks, which are allowed but which some
// decoders mishandle; the same bytes when it has none.
std::vector<uint8_t> WithoutEmptyImageChunks(std::span<const uint8_t> file);

// Empty when the Adler-32 that ends the zlib stream matches the inflated
// bytes, else why not.
std::string ZlibChecksumProblem(std::span<const uint8_t> compressed, std::span<const uint8_t> inflated);

uint32_t Crc32(std::span<const uint8_t> bytes);
// The CRC of the bytes before (0 for none) and then these.
uint32_t Crc32Update(uint32_t crc, std::span<const uint8_t> bytes);
uint32_t Adler32(std::span<const uint8_t> bytes);

}  // namespace orlo::hosts
