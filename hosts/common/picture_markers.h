// Metadata that libvips reads or writes only in part, handled in the file's
// own bytes: a JPEG's comments and JFIF density, and the EXIF and XMP boxes
// of a JPEG XL file. Bytes in, bytes out; the picture data is not touched.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "hosts/common/byte_source.h"

namespace orlo::hosts {

// The density of a JFIF header. Unit 0 gives only the pixels' aspect ratio.
struct JfifDensity {
    enum Unit : uint8_t { kAspectOnly = 0, kPerInch = 1, kPerCentimetre = 2 };
    uint8_t unit = kAspectOnly;
    uint16_t x = 1, y = 1;
    bool operator==(const JfifDensity&) const = default;
};

// What the segments before a JPEG's picture data hold that libvips does not read.
struct JpegMarkers {
    std::optional<JfifDensity> density;
    std::vector<std::string> comments;  // COM segments, in order
    // The quality (1 to 100) whose standard luminance table is nearest the
    // file's, as the common encoders scale it; none without an 8-bit table 0.
    std::optional<int> quality;
    // The fewest bytes of entropy-coded data that can hold the picture its
    // frame header declares: a Huffman-coded frame codes every 8x8 block of
    // every component in one bit at least. None for arithmetic coding, which
    // has no such floor, or without a frame header.
    std::optional<uint64_t> leastDataBytes;
    // A scan starts but no end-of-image marker follows it. Coded data never
    // holds one (a 0xFF there is followed by 0 or a restart marker), so such
    // a file was cut short, whatever the decoder noticed.
    bool endMissing = false;
};

// Empty markers for a file that is not a JPEG or whose segments cannot be read.
JpegMarkers ReadJpegMarkers(ByteSource& file);

// The JPEG with a JFIF header of `density` right after its start (replacing
// one it has) and `comments` as COM segments after its application segments.
// The same bytes when it is not a JPEG whose segments can be read.
std::vector<uint8_t> WithJfifAndComments(std::span<const uint8_t> jpeg, const JfifDensity& density,
                                         const std::vector<std::string>& comments);

// Whether `start`, the beginning of a JPEG, reaches the start of its picture
// data: then WithJfifAndComments of it, followed by the rest, is
// WithJfifAndComments of the whole.
bool ReachesScan(std::span<const uint8_t> start);

// A bare JPEG XL codestream put in the file format's boxes with the EXIF
// block ("Exif\0\0" first, as libvips keeps it, or the TIFF header at once)
// and XMP packet, either of which may be empty. The same bytes for anything
// but a bare codestream, or when both are empty.
std::vector<uint8_t> JxlWithMetadata(std::span<const uint8_t> codestream, std::span<const uint8_t> exif,
                                     std::span<const uint8_t> xmp);

}  // namespace orlo::hosts
