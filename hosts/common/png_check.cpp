/*
 * Examines PNG files chunk by chunk, without inflating their picture data. CheckPngLayout
 * establishes the order, framing and header of the chunks; CheckPngChecksums then walks them
 * again, compares CRCs and can pass the compressed data to a sink on the way. Both read through
 * ReadChunkFrame, which makes sure that a chunk lies inside the file. The remaining functions
 * extract or rewrite image chunks and compare the data's size and Adler-32 with what the header
 * and the inflated bytes call for. Only the layout check reports a broken frame, so it should come
 * first.
 */
#include "hosts/common/png_check.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "hosts/common/pixel_limit.h"

namespace orlo::hosts {
namespace {

constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kChunkFraming = 12;  // length, type, CRC
constexpr uint32_t kLargestChunk = 0x7FFFFFFFu;
constexpr uint32_t kLargestSide = 0x7FFFFFFFu;
constexpr size_t kHeaderLength = 13;
constexpr uint32_t kAdlerModulus = 65521;

// PNG stores its numbers highest byte first: 00 00 01 02 gives 258. Each byte is widened before
// its shift so that a high first byte cannot run into the sign bit of an int.
uint32_t BigEndian(const uint8_t* bytes) {
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | uint32_t(bytes[3]);
}

// Table k advances a byte followed by k zero bytes.
constexpr std::array<std::array<uint32_t, 256>, 8> MakeCrcTables() {
    std::array<std::array<uint32_t, 256>, 8> tables{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        // One step per bit of the CRC-32 that PNG prescribes, in its reflected form, where the
        // lowest bit leaves first.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        tables[0][n] = c;
    }
    for (uint32_t n = 0; n < 256; ++n) {
        // Each entry is the one of the table before it advanced by one more zero byte, so table k
        // - 1 must be filled before table k.
        for (size_t k = 1; k < 8; ++k) tables[k][n] = tables[0][tables[k - 1][n] & 0xFF] ^ (tables[k - 1][n] >> 8);
    }
    return tables;
}
constexpr std::array<std::array<uint32_t, 256>, 8> kCrcTables = MakeCrcTables();

// Bounds a single read, as a chunk may declare up to 2 GiB.
constexpr size_t kReadPiece = size_t(1) << 20;

struct Chunk {
    uint64_t at = 0;  // where its length field starts
    uint32_t length = 0;
    std::array<char, 4> type{};
    bool Is(const char* name) const { return std::memcmp(type.data(), name, 4) == 0; }
    std::string Name() const {
        std::string name = "'";
        name.append(type.data(), type.size());
        return name += '\'';
    }
    // The sum is made in 64 bits, so a large length cannot wrap it. A header chunk at 8 with 13
    // bytes of data ends at 8 + 12 + 13 = 33, where the next chunk starts.
    uint64_t End() const { return at + kChunkFraming + length; }
};

// The length and type of the chunk at `at`, or the reason they cannot be read.
struct ChunkRead {
    std::optional<Chunk> chunk;
    std::string problem;
};

ChunkRead ReadChunkFrame(ByteSource& file, uint64_t at) {
    // `at` must not lie beyond the file's end, or this unsigned subtraction wraps. Passing the
    // test also makes the subtraction of the framing further down valid.
    if (file.Size() - at < kChunkFraming) return {std::nullopt, "the file is cut short"};
    const std::span<const uint8_t> frame = file.Read(at, 8);
    if (frame.size() < 8) return {std::nullopt, "the file is cut short"};
    Chunk chunk;
    chunk.at = at;
    chunk.length = BigEndian(frame.data());
    std::memcpy(chunk.type.data(), frame.data() + 4, 4);
    for (char c : chunk.type) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letter) return {std::nullopt, "a chunk has no valid type (the file is damaged)"};
    }
    if (chunk.length > kLargestChunk) return {std::nullopt, "chunk " + chunk.Name() + " declares an impossible length"};
    if (file.Size() - at - kChunkFraming < chunk.length) {
        return {std::nullopt, "the file is cut short (inside chunk " + chunk.Name() + ")"};
    }
    return {chunk, {}};
}

// Calls visit(chunk) for every chunk up to and with IEND, in a file whose
// layout is sound; stops where visit returns false.
template <typename Visit>
void ForEachChunk(ByteSource& file, Visit visit) {
    for (uint64_t at = kSignature.size(); at < file.Size();) {
        const ChunkRead read = ReadChunkFrame(file, at);
        // A frame that cannot be read ends the walk silently. IEND is visited before the walk
        // stops, so its CRC is checked and it is copied like the others.
        if (!read.chunk || !visit(*read.chunk) || read.chunk->Is("IEND")) return;
        at = read.chunk->End();
    }
}

// The CRC of a chunk's type and data, read a piece at a time; each piece of
// data also goes to `data`. Nullopt when the file ends or `data` stops.
std::optional<uint32_t> ChunkCrc(ByteSource& file, const Chunk& chunk, const PngDataSink* data) {
    // The CRC covers the type and the data but not the length field, so it starts with the four
    // type bytes already held in `chunk`.
    uint32_t crc = Crc32Update(0, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(chunk.type.data()), 4));
    for (uint64_t done = 0; done < chunk.length;) {
        const size_t want = size_t(std::min<uint64_t>(kReadPiece, chunk.length - done));
        const std::span<const uint8_t> piece = file.Read(chunk.at + 8 + done, want);
        if (piece.size() < want) return std::nullopt;
        crc = Crc32Update(crc, piece);
        if (data && !(*data)(piece)) return std::nullopt;
        done += want;
    }
    return crc;
}

// The pairs PNG permits: grey (0) takes every depth, a palette (3) stops at 8 bits, and colour (2)
// or the kinds with alpha (4 and 6) need whole bytes per sample.
bool BitDepthAllowed(uint8_t colourType, uint8_t bitDepth) {
    switch (colourType) {
        case 0: return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 || bitDepth == 16;
        case 3: return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
        case 2:
        case 4:
        case 6: return bitDepth == 8 || bitDepth == 16;
        default: return false;
    }
}

int SamplesPerPixel(uint8_t colourType) {
    switch (colourType) {
        case 2: return 3;
        case 4: return 2;
        case 6: return 4;
        default: return 1;  // grey, palette
    }
}

// Needs all 13 bytes. The compression and filter bytes, 10 and 11, are not kept, so HeaderVerdict
// tests them in the raw data.
PngHeader HeaderOf(std::span<const uint8_t> data) {
    PngHeader header;
    header.width = BigEndian(&data[0]);
    header.height = BigEndian(&data[4]);
    header.bitDepth = data[8];
    header.colourType = data[9];
    header.interlace = data[12];
    return header;
}

PngVerdict HeaderVerdict(const Chunk& chunk, ByteSource& file, uint64_t maxPixels, PngHeader& header) {
    if (chunk.length != kHeaderLength) return {"its header (IHDR) has the wrong length"};
    const std::span<const uint8_t> data = file.Read(chunk.at + 8, kHeaderLength);
    if (data.size() < kHeaderLength) return {"the file is cut short (inside chunk 'IHDR')"};
    header = HeaderOf(data);
    if (header.width == 0 || header.height == 0) return {"it declares a picture without pixels"};
    // Must precede the pixel limit: with sides below 2^31 the product stays below 2^62, so the
    // multiplication in PixelLimitProblem cannot overflow.
    if (header.width > kLargestSide || header.height > kLargestSide) return {"it declares an impossible size"};
    if (!BitDepthAllowed(header.colourType, header.bitDepth)) return {"its header declares an unknown kind of pixel"};
    if (data[10] != 0 || data[11] != 0 || header.interlace > 1) {
        return {"its header declares an unknown compression, filter or interlace method"};
    }
    if (std::string problem = PixelLimitProblem(header.width, header.height, maxPixels); !problem.empty()) {
        // The second member is set for this refusal alone, which lets a caller tell a picture over
        // the limit from a damaged one.
        return {problem, true};
    }
    return {};
}

}  // namespace

uint32_t Crc32Update(uint32_t crc, std::span<const uint8_t> bytes) {
    // Inverting on entry and again on return lets calls be chained: start with 0, then pass each
    // result to the next call, and the last equals the CRC of all the pieces joined. ChunkCrc
    // relies on this.
    uint32_t c = ~crc;
    const uint8_t* p = bytes.data();
    size_t n = bytes.size();
    // Eight bytes a step through eight tables: the check keeps pace with the file.
    for (; n >= 8; n -= 8, p += 8) {
        // The running CRC affects only the first four bytes of a step. Byte 0 has seven bytes
        // after it and so uses table 7, down to byte 7, which uses table 0.
        const uint32_t low = c ^ (uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
        c = kCrcTables[7][low & 0xFF] ^ kCrcTables[6][(low >> 8) & 0xFF] ^ kCrcTables[5][(low >> 16) & 0xFF] ^
            kCrcTables[4][low >> 24] ^ kCrcTables[3][p[4]] ^ kCrcTables[2][p[5]] ^ kCrcTables[1][p[6]] ^
            kCrcTables[0][p[7]];
    }
    for (; n > 0; --n, ++p) c = kCrcTables[0][(c ^ *p) & 0xFF] ^ (c >> 8);
    return ~c;
}

uint32_t Crc32(std::span<const uint8_t> bytes) { return Crc32Update(0, bytes); }

uint32_t Adler32(std::span<const uint8_t> bytes) {
    // 5552 bytes is the longest run whose sums cannot overflow 32 bits.
    constexpr size_t kRun = 5552;
    uint32_t a = 1, b = 0;
    for (size_t start = 0; start < bytes.size(); start += kRun) {
        const size_t end = std::min(bytes.size(), start + kRun);
        for (size_t i = start; i < end; ++i) {
            a += bytes[i];
            b += a;
        }
        // Reducing both sums after each run brings them below 65521 again, the starting point from
        // which the run length is reckoned. The single byte 97 gives a = 98 and b = 98, so the
        // result is 0x00620062.
        a %= kAdlerModulus;
        b %= kAdlerModulus;
    }
    return (b << 16) | a;
}

PngVerdict CheckPngLayout(ByteSource& file, uint64_t maxPixels, PngLayout* layout) {
    const std::span<const uint8_t> signature = file.Read(0, kSignature.size());
    if (signature.size() < kSignature.size() || std::memcmp(signature.data(), kSignature.data(), kSignature.size()) != 0) {
        return {"not a PNG picture"};
    }
    // Image chunks must be consecutive. The first IDAT moves the state to Inside and the next
    // other chunk to After, so IDAT, IDAT, tEXt, IDAT is refused at the last one.
    enum class Data { Before, Inside, After } data = Data::Before;
    PngLayout found;
    bool first = true;
    for (uint64_t at = kSignature.size();;) {
        // Tested before the frame is read, so a file that stops exactly between two chunks gets
        // the more precise reason. `at` cannot pass the end, because ReadChunkFrame has checked
        // that each chunk fits.
        if (at == file.Size()) return {"the file is cut short (it has no end chunk, IEND)"};
        const ChunkRead read = ReadChunkFrame(file, at);
        if (!read.chunk) return {read.problem};
        const Chunk& chunk = *read.chunk;
        // The two sides differ in just two cases: the first chunk is not a header, or a later one
        // is.
        if (first != chunk.Is("IHDR")) {
            return {first ? "it does not start with a header (IHDR)" : "it has a second header (IHDR)"};
        }
        if (first) {
            if (PngVerdict header = HeaderVerdict(chunk, file, maxPixels, found.header); !header.Sound()) return header;
            first = false;
        }
        if (chunk.Is("IDAT")) {
            if (data == Data::After) return {"its picture data (IDAT) is split by other chunks"};
            data = Data::Inside;
            found.compressedBytes += chunk.length;
        } else if (data == Data::Inside) {
            data = Data::After;
        }
        // Whatever follows IEND is not looked at.
        if (chunk.Is("IEND")) break;
        at = chunk.End();
    }
    // Counts bytes, not chunks, so a file whose IDAT chunks are all empty is refused too.
    if (found.compressedBytes == 0) return {"it holds no picture data (IDAT)"};
    // Written only on success; after a refusal the caller's layout is as it was.
    if (layout) *layout = found;
    return {};
}

PngVerdict CheckPngChecksums(ByteSource& file, const PngDataSink& imageData) {
    PngVerdict verdict;
    ForEachChunk(file, [&](const Chunk& chunk) {
        const bool image = chunk.Is("IDAT") && imageData;
        const std::optional<uint32_t> crc = ChunkCrc(file, chunk, image ? &imageData : nullptr);
        const std::span<const uint8_t> stored = crc ? file.Read(chunk.at + 8 + chunk.length, 4) : std::span<const uint8_t>();
        if (!crc || stored.size() < 4 || BigEndian(stored.data()) != *crc) {
            // A sink that returns false ends the walk with no problem set, so whoever supplies it
            // must remember why it stopped. Chunks after that point have not been checked.
            if (crc || !image) verdict.problem = "chunk " + chunk.Name() + " is damaged (its CRC does not match)";
            return false;
        }
        return true;
    });
    return verdict;
}

PngVerdict CheckPngStructure(std::span<const uint8_t> file, uint64_t maxPixels) {
    SpanBytes bytes(file);
    // The layout goes first because the checksum walk would end quietly at a broken frame and
    // report nothing.
    if (PngVerdict layout = CheckPngLayout(bytes, maxPixels); !layout.Sound()) return layout;
    return CheckPngChecksums(bytes);
}

std::optional<PngHeader> PngHeaderOf(ByteSource& file) {
    // Reads just the first 29 bytes: signature, length, type and header data. The header's values
    // are returned unjudged, so a zero side or an odd bit depth passes through.
    const std::span<const uint8_t> start = file.Read(0, kSignature.size() + 8 + kHeaderLength);
    if (start.size() < kSignature.size() + 8 + kHeaderLength ||
        std::memcmp(start.data(), kSignature.data(), kSignature.size()) != 0 ||
        BigEndian(&start[kSignature.size()]) != kHeaderLength || std::memcmp(&start[12], "IHDR", 4) != 0) {
        return std::nullopt;
    }
    return HeaderOf(start.subspan(16));
}

PngHeader ReadPngHeader(std::span<const uint8_t> file) {
    SpanBytes bytes(file);
    PngLayout layout;
    // The verdict is dropped, so an unsound file yields a default header. UINT64_MAX lifts the
    // pixel limit.
    CheckPngLayout(bytes, UINT64_MAX, &layout);
    return layout.header;
}

// Each row is packed into whole bytes after one filter byte: a row of 5 one-bit pixels takes 1 +
// (5 + 7) / 8 = 2 bytes, and three such rows take 6.
uint64_t PngInflatedSize(const PngHeader& header) {
    const uint64_t bitsPerPixel = uint64_t(SamplesPerPixel(header.colourType)) * header.bitDepth;
    auto passBytes = [&](uint64_t width, uint64_t height) -> uint64_t {
        // An interlace pass without columns has no rows either, so their filter bytes must not be
        // counted.
        if (width == 0 || height == 0) return 0;
        return height * (1 + (width * bitsPerPixel + 7) / 8);
    };
    if (header.interlace == 0) return passBytes(header.width, header.height);
    // Adam7: each pass's first column and row, and its steps.
    constexpr int kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                   {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    uint64_t total = 0;
    for (const auto& pass : kPasses) {
        // Rounds up the columns from the pass's first one, in its steps. In the second pass, which
        // starts at column 4 with step 8, a width of 5 gives (5 - 4 + 7) / 8 = 1; a width of 4
        // gives 0, and the comparison keeps narrower ones from wrapping.
        const uint64_t width = header.width > uint32_t(pass[0]) ? (header.width - pass[0] + pass[2] - 1) / pass[2] : 0;
        const uint64_t height = header.height > uint32_t(pass[1]) ? (header.height - pass[1] + pass[3] - 1) / pass[3] : 0;
        total += passBytes(width, height);
    }
    return total;
}

std::string PngDataShortfall(const PngHeader& header, uint64_t compressedBytes) {
    constexpr uint64_t kLargestDeflateRatio = 1032;
    constexpr uint64_t kZlibFraming = 2 + 4;
    const uint64_t declared = PngInflatedSize(header);
    // Deflate cannot expand data more than about 1032 times. The framing is added on the right,
    // since subtracting it from fewer than 6 bytes would wrap. For 1000x1000 pixels of 8-bit RGB,
    // 3001000 bytes are declared: 2914 bytes of data pass and 2913 do not.
    if (compressedBytes * kLargestDeflateRatio >= declared + kZlibFraming * kLargestDeflateRatio) return {};
    return "its " + std::to_string(compressedBytes) + " bytes of data cannot hold the " +
           std::to_string(header.width) + "x" + std::to_string(header.height) + " pixels its header declares";
}

std::vector<uint8_t> PngCompressedData(std::span<const uint8_t> file) {
    std::vector<uint8_t> compressed;
    SpanBytes bytes(file);
    ForEachChunk(bytes, [&](const Chunk& chunk) {
        if (chunk.Is("IDAT")) {
            const auto data = file.subspan(size_t(chunk.at) + 8, chunk.length);
            // The pieces form one zlib stream that may be split at any byte, so they are joined in
            // file order before inflating.
            compressed.insert(compressed.end(), data.begin(), data.end());
        }
        return true;
    });
    return compressed;
}

std::vector<uint8_t> WithoutEmptyImageChunks(std::span<const uint8_t> file) {
    // The minimum covers a file shorter than the signature. The signature is not compared here.
    std::vector<uint8_t> kept(file.begin(), file.begin() + std::min(file.size(), kSignature.size()));
    SpanBytes bytes(file);
    ForEachChunk(bytes, [&](const Chunk& chunk) {
        if (chunk.Is("IDAT") && chunk.length == 0) return true;
        // Chunks are copied whole with their stored CRC, which depends on no other chunk and so
        // stays valid when empty ones are dropped. Bytes after IEND, or from a broken frame on,
        // are left out.
        const auto whole = file.subspan(size_t(chunk.at), kChunkFraming + chunk.length);
        kept.insert(kept.end(), whole.begin(), whole.end());
        return true;
    });
    return kept;
}

// `inflated` must be the complete output of the stream, because the stored checksum covers all of
// it.
std::string ZlibChecksumProblem(std::span<const uint8_t> compressed, std::span<const uint8_t> inflated) {
    constexpr size_t kZlibFraming = 2 + 4;  // header, then the Adler-32 after the data
    if (compressed.size() < kZlibFraming) return "its picture data is cut short";
    if (BigEndian(&compressed[compressed.size() - 4]) != Adler32(inflated)) {
        return "its picture data is damaged (the Adler-32 checksum does not match)";
    }
    return {};
}

}  // namespace orlo::hosts
