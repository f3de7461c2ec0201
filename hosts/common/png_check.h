// The structure of a PNG file, checked before any decoder sees it: every
// chunk whole and its CRC right, a header that describes a picture, a size
// within the pixel limit, the picture data in one run of IDAT chunks and an
// end chunk. Bytes in, a reason out; nothing is allocated for the picture, so
// a small file that declares a huge one is refused before a decoder would
// try to allocate it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace orlo::hosts {

struct PngVerdict {
    // Empty for a sound file, else why it is refused, as one lower-case
    // phrase ("chunk 'IDAT' is damaged (its CRC does not match)").
    std::string problem;
    bool overPixelLimit = false;  // sound, but larger than maxPixels
    bool Sound() const { return problem.empty(); }
};
PngVerdict CheckPngStructure(std::span<const uint8_t> file, uint64_t maxPixels);

// For a file CheckPngStructure found sound.
struct PngHeader {
    uint32_t width = 0, height = 0;
    uint8_t bitDepth = 0, colourType = 0, interlace = 0;
};
PngHeader ReadPngHeader(std::span<const uint8_t> file);
// The bytes the picture data inflates to: every row with its filter byte,
// pass by pass when interlaced.
uint64_t PngInflatedSize(const PngHeader& header);
// The zlib stream: the data of every IDAT chunk, in order.
std::vector<uint8_t> PngCompressedData(std::span<const uint8_t> file);
// The file without its empty IDAT chunks, which are allowed but which some
// decoders mishandle; the same bytes when it has none.
std::vector<uint8_t> WithoutEmptyImageChunks(std::span<const uint8_t> file);

// Empty when the Adler-32 that ends the zlib stream matches the inflated
// bytes, else why not.
std::string ZlibChecksumProblem(std::span<const uint8_t> compressed, std::span<const uint8_t> inflated);

uint32_t Crc32(std::span<const uint8_t> bytes);
uint32_t Adler32(std::span<const uint8_t> bytes);

}  // namespace orlo::hosts
