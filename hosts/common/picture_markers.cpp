/*
 * Reads facts from a JPEG's marker segments and rebuilds picture files around data that is already
 * encoded. ReadJpegMarkers walks the segment headers through a ByteSource, fetching the bodies it
 * needs, and returns what it has gathered when the structure breaks off. WithJfifAndComments works
 * on a JPEG in memory and copies the compressed data unchanged behind a new header.
 * JxlWithMetadata wraps a bare JPEG XL codestream in a box container when there is metadata to
 * carry.
 */
#include "hosts/common/picture_markers.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace orlo::hosts {
namespace {

constexpr uint8_t kMarker = 0xFF;
constexpr uint8_t kStartOfImage = 0xD8;
constexpr uint8_t kStartOfScan = 0xDA;
constexpr uint8_t kEndOfImage = 0xD9;
constexpr uint8_t kApp0 = 0xE0;
constexpr uint8_t kApp15 = 0xEF;
constexpr uint8_t kComment = 0xFE;
constexpr uint8_t kQuantisationTables = 0xDB;
constexpr size_t kTableEntries = 64;
// The luminance table of the JPEG standard's annex K, in zigzag order as files store it.
constexpr uint8_t kStandardLuminance[kTableEntries] = {
    16, 11, 12, 14, 12, 10, 16, 14, 13, 14, 18, 17, 16, 19, 24, 40, 26, 24, 22, 22, 24, 49,
    35, 37, 29, 40, 58, 51, 61, 60, 57, 51, 56, 55, 64, 72, 92, 78, 64, 68, 87, 69, 55, 56,
    80, 109, 81, 87, 95, 98, 103, 104, 103, 62, 77, 113, 121, 112, 100, 120, 92, 101, 103, 99};
// The 16-bit length field counts its own two bytes, which leaves 65533 for the body.
constexpr size_t kLargestSegmentBody = 0xFFFF - 2;
constexpr uint8_t kJfifIdentifier[] = {'J', 'F', 'I', 'F', 0};

uint16_t BigEndian16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }

void Append16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

void Append32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

bool IsJfif(std::span<const uint8_t> body) {
    // The twelve bytes are five of identifier, two of version, one of unit and two for each
    // density. DensityOf indexes up to body[11] without a check of its own, so this test must come
    // first.
    return body.size() >= 12 && std::memcmp(body.data(), kJfifIdentifier, sizeof kJfifIdentifier) == 0;
}

JfifDensity DensityOf(std::span<const uint8_t> body) {
    return {body[7], BigEndian16(&body[8]), BigEndian16(&body[10])};
}

// A segment at `at`: its marker and the span of its body.
struct Segment {
    uint8_t marker = 0;
    size_t at = 0;
    size_t length = 0;  // marker, length field and body
};

// The segments from the start up to the picture data, or none when they cannot be read.
std::vector<Segment> SegmentsBeforeScan(std::span<const uint8_t> jpeg) {
    std::vector<Segment> segments;
    // An empty list stands for failure in the callers. A scan marker right after the start of
    // image gives an empty list as well.
    if (jpeg.size() < 4 || jpeg[0] != kMarker || jpeg[1] != kStartOfImage) return {};
    for (size_t at = 2; at + 4 <= jpeg.size();) {
        if (jpeg[at] != kMarker) return {};
        const uint8_t marker = jpeg[at + 1];
        if (marker == kStartOfScan) return segments;
        // The stored length leaves out the two marker bytes: a field of 16 makes a segment of 18.
        const size_t length = 2 + size_t(BigEndian16(&jpeg[at + 2]));
        // A total under 4 means a field smaller than itself. The second test keeps the later
        // subspan calls inside the data.
        if (length < 4 || at + length > jpeg.size()) return {};
        segments.push_back({marker, at, length});
        at += length;
    }
    return {};
}

void AppendBox(std::vector<uint8_t>& out, const char* type, std::span<const uint8_t> head, std::span<const uint8_t> body) {
    // The size counts itself and the type, four bytes each, so a body of 4 gives a box of 12.
    Append32(out, uint32_t(8 + head.size() + body.size()));
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), head.begin(), head.end());
    out.insert(out.end(), body.begin(), body.end());
}

// The quality whose scaled standard table (the common encoders' scaling:
// 5000 / q percent below 50, 200 - 2q above) is nearest `table`.
int NearestQuality(std::span<const uint8_t> table) {
    int best = 0;
    uint64_t bestDistance = UINT64_MAX;
    for (int quality = 1; quality <= 100; ++quality) {
        // Quality 75 gives 50 percent, which turns the first entry, 16, into (16 * 50 + 50) / 100
        // = 8. Quality 100 gives 0 percent, and the clamp lifts each entry to 1.
        const int percent = quality < 50 ? 5000 / quality : 200 - 2 * quality;
        uint64_t distance = 0;
        for (size_t i = 0; i < kTableEntries; ++i) {
            const int scaled = std::clamp((kStandardLuminance[i] * percent + 50) / 100, 1, 255);
            distance += uint64_t(std::abs(scaled - int(table[i])));
        }
        // Strictly less, so of two equally near qualities the lower one is kept.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = quality;
        }
    }
    return best;
}

// Table 0 of a quantisation segment's body, when it has an 8-bit one.
std::optional<int> QualityOf(std::span<const uint8_t> body) {
    // One segment may hold several tables, each led by a byte with the precision in the high half
    // and the id in the low half. A byte of 0x01 is an 8-bit table 1, and 65 bytes are stepped
    // over to reach the next.
    for (size_t at = 0; at < body.size();) {
        const uint8_t precision = body[at] >> 4, id = body[at] & 0x0F;
        const size_t size = kTableEntries * (precision ? 2 : 1);
        if (at + 1 + size > body.size()) return std::nullopt;
        if (id == 0) return precision ? std::nullopt : std::optional<int>(NearestQuality(body.subspan(at + 1, size)));
        at += 1 + size;
    }
    return std::nullopt;
}

// SOF0 to SOF3: baseline, extended, progressive and lossless Huffman frames.
bool IsHuffmanFrame(uint8_t marker) { return marker >= 0xC0 && marker <= 0xC3; }

// The blocks a frame header declares, over every component at its sampling.
std::optional<uint64_t> FrameBlocks(std::span<const uint8_t> body) {
    // The body holds precision, height (2 bytes), width (2 bytes) and the component count, then
    // three bytes per component, of which the middle one has the horizontal and vertical sampling.
    if (body.size() < 6) return std::nullopt;
    const uint64_t height = BigEndian16(&body[1]), width = BigEndian16(&body[3]);
    const size_t components = body[5];
    if (body.size() < 6 + 3 * components || components == 0) return std::nullopt;
    // Starting at 1 keeps the divisions below from dividing by zero when the sampling bytes are
    // zero.
    uint64_t largestH = 1, largestV = 1;
    for (size_t c = 0; c < components; ++c) {
        largestH = std::max<uint64_t>(largestH, body[6 + 3 * c + 1] >> 4);
        largestV = std::max<uint64_t>(largestV, body[6 + 3 * c + 1] & 0x0F);
    }
    uint64_t blocks = 0;
    for (size_t c = 0; c < components; ++c) {
        const uint64_t h = body[6 + 3 * c + 1] >> 4, v = body[6 + 3 * c + 1] & 0x0F;
        // Both divisions round up. A 17 by 17 picture with sampling 2x2, 1x1, 1x1 has 17 luminance
        // columns, so 3 by 3 blocks, and 9 columns in each other component, so 2 by 2 blocks: 9 +
        // 4 + 4 = 17.
        const uint64_t columns = (width * h + largestH - 1) / largestH, rows = (height * v + largestV - 1) / largestV;
        blocks += ((columns + 7) / 8) * ((rows + 7) / 8);
    }
    return blocks;
}

}  // namespace

namespace {

// Looks for the end-of-image marker from `at` on, a piece at a time (a
// marker may straddle two pieces).
bool HasEndOfImageAfter(ByteSource& file, uint64_t at) {
    constexpr size_t kPiece = size_t(1) << 20;
    bool lastWasMarker = false;
    for (uint64_t offset = at; offset < file.Size();) {
        const std::span<const uint8_t> piece = file.Read(offset, kPiece);
        // An empty read would leave the offset where it is, so it has to end the loop.
        if (piece.empty()) return false;
        if (lastWasMarker && piece[0] == kEndOfImage) return true;
        for (size_t i = 0; i + 1 < piece.size(); ++i) {
            // The search leaves out the last byte, so piece[i + 1] exists for whatever is found. A
            // marker byte in the last place is carried to the next piece by lastWasMarker.
            const uint8_t* found = static_cast<const uint8_t*>(std::memchr(piece.data() + i, kMarker, piece.size() - i - 1));
            if (!found) break;
            i = size_t(found - piece.data());
            if (piece[i + 1] == kEndOfImage) return true;
        }
        lastWasMarker = piece.back() == kMarker;
        offset += piece.size();
    }
    return false;
}

}  // namespace

JpegMarkers ReadJpegMarkers(ByteSource& file) {
    JpegMarkers markers;
    const std::span<const uint8_t> start = file.Read(0, 2);
    if (start.size() < 2 || start[0] != kMarker || start[1] != kStartOfImage) return markers;
    for (uint64_t at = 2;;) {
        const std::span<const uint8_t> head = file.Read(at, 4);
        // Tested before the four-byte check, as two bytes are enough to know the scan. Only from
        // here on is endMissing decided; the other returns leave it as it was constructed.
        if (head.size() >= 2 && head[0] == kMarker && head[1] == kStartOfScan) {
            markers.endMissing = !HasEndOfImageAfter(file, at);
            return markers;
        }
        if (head.size() < 4 || head[0] != kMarker) return markers;
        const uint8_t marker = head[1];
        const size_t bodyLength = BigEndian16(&head[2]);
        // A length below 2 would make bodyLength - 2 wrap around to a huge read.
        if (bodyLength < 2) return markers;
        if (IsHuffmanFrame(marker)) {
            const std::span<const uint8_t> body = file.Read(at + 4, bodyLength - 2);
            // Counts one bit for each block, rounded up to bytes: 17 blocks give 3.
            if (const std::optional<uint64_t> blocks = FrameBlocks(body)) markers.leastDataBytes = (*blocks + 7) / 8;
        }
        // Other bodies are not fetched here. Quantisation segments are read until one yields a
        // quality, since table 0 may sit in a later segment than the first.
        if (marker == kComment || marker == kApp0 || (marker == kQuantisationTables && !markers.quality)) {
            const std::span<const uint8_t> body = file.Read(at + 4, bodyLength - 2);
            if (body.size() < bodyLength - 2) return markers;
            if (marker == kComment) {
                markers.comments.emplace_back(body.begin(), body.end());
            } else if (marker == kQuantisationTables) {
                markers.quality = QualityOf(body);
            } else if (IsJfif(body) && !markers.density) {
                // The first JFIF segment wins; later ones are ignored.
                markers.density = DensityOf(body);
            }
        }
        at += 2 + bodyLength;
    }
}

// False as well when the bytes given stop short of the scan, so a caller holding only the start of
// a file can tell that it needs more.
bool ReachesScan(std::span<const uint8_t> start) { return !SegmentsBeforeScan(start).empty(); }

std::vector<uint8_t> WithJfifAndComments(std::span<const uint8_t> jpeg, const JfifDensity& density,
                                         const std::vector<std::string>& comments) {
    const std::vector<Segment> segments = SegmentsBeforeScan(jpeg);
    if (segments.empty()) return {jpeg.begin(), jpeg.end()};
    std::vector<uint8_t> out = {kMarker, kStartOfImage, kMarker, kApp0};
    // The 16 bytes are the length field 2, identifier 5, version 2, unit 1, densities 4 and
    // thumbnail size 2.
    Append16(out, 16);
    out.insert(out.end(), std::begin(kJfifIdentifier), std::end(kJfifIdentifier));
    out.insert(out.end(), {1, 2, density.unit});  // version 1.02
    Append16(out, density.x);
    Append16(out, density.y);
    out.insert(out.end(), {0, 0});  // no thumbnail
    bool commented = false;
    auto addComments = [&] {
        for (const std::string& comment : comments) {
            // A comment too long for one segment is cut to 65533 bytes, not split over two.
            const size_t length = std::min(comment.size(), kLargestSegmentBody);
            out.insert(out.end(), {kMarker, kComment});
            Append16(out, uint32_t(length + 2));
            out.insert(out.end(), comment.begin(), comment.begin() + std::ptrdiff_t(length));
        }
        commented = true;
    };
    for (const Segment& segment : segments) {
        const auto whole = jpeg.subspan(segment.at, segment.length);
        const bool application = segment.marker >= kApp0 && segment.marker <= kApp15;
        // The comments go in before the first segment that is not an application one, so leading
        // application segments, such as Exif, stay directly behind the new JFIF header.
        if (!application && !commented) addComments();
        // A second JFIF header would contradict the one written above. The 4 skips marker and
        // length; an APP0 segment of another kind is kept.
        if (segment.marker == kApp0 && IsJfif(whole.subspan(4))) continue;
        if (segment.marker == kComment) continue;  // the input's comments are the ones given
        out.insert(out.end(), whole.begin(), whole.end());
    }
    // Reached with the comments still unwritten when application segments are all there is before
    // the scan.
    if (!commented) addComments();
    // The segments lie end to end, so the end of the last one is where the scan marker starts.
    const size_t scan = segments.back().at + segments.back().length;
    out.insert(out.end(), jpeg.begin() + std::ptrdiff_t(scan), jpeg.end());
    return out;
}

std::vector<uint8_t> JxlWithMetadata(std::span<const uint8_t> codestream, std::span<const uint8_t> exif,
                                     std::span<const uint8_t> xmp) {
    const bool bare = codestream.size() >= 2 && codestream[0] == 0xFF && codestream[1] == 0x0A;
    // Data that does not start as a bare codestream, such as a file already in a container, comes
    // back unchanged, as does a codestream without metadata.
    if (!bare || (exif.empty() && xmp.empty())) return {codestream.begin(), codestream.end()};
    std::vector<uint8_t> out;
    constexpr uint8_t kSignature[] = {0x0D, 0x0A, 0x87, 0x0A};
    AppendBox(out, "JXL ", {}, kSignature);
    constexpr uint8_t kFileType[] = {'j', 'x', 'l', ' ', 0, 0, 0, 0, 'j', 'x', 'l', ' '};
    AppendBox(out, "ftyp", {}, kFileType);
    if (!exif.empty()) {
        // The box starts with the offset of the TIFF header in what follows.
        const bool prefixed = exif.size() >= 6 && std::memcmp(exif.data(), "Exif\0\0", 6) == 0;
        // The prefix stays in the box, so the offset of 6 steps over it; data that starts with the
        // TIFF header itself gets 0.
        const uint8_t offset[4] = {0, 0, 0, uint8_t(prefixed ? 6 : 0)};
        AppendBox(out, "Exif", offset, exif);
    }
    if (!xmp.empty()) AppendBox(out, "xml ", {}, xmp);
    AppendBox(out, "jxlc", {}, codestream);
    return out;
}

}  // namespace orlo::hosts
