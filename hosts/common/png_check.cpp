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

uint32_t BigEndian(const uint8_t* bytes) {
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | uint32_t(bytes[3]);
}

constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

struct Chunk {
    size_t at = 0;  // where its length field starts
    uint32_t length = 0;
    std::array<char, 4> type{};
    std::span<const uint8_t> data;
    bool Is(const char* name) const { return std::memcmp(type.data(), name, 4) == 0; }
    std::string Name() const {
        std::string name = "'";
        name.append(type.data(), type.size());
        return name += '\'';
    }
};

// One chunk at `at`, or the reason it cannot be read.
struct ChunkRead {
    std::optional<Chunk> chunk;
    std::string problem;
};

ChunkRead ReadChunk(std::span<const uint8_t> file, size_t at) {
    if (file.size() - at < kChunkFraming) return {std::nullopt, "the file is cut short"};
    Chunk chunk;
    chunk.at = at;
    chunk.length = BigEndian(&file[at]);
    std::memcpy(chunk.type.data(), &file[at + 4], 4);
    for (char c : chunk.type) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letter) return {std::nullopt, "a chunk has no valid type (the file is damaged)"};
    }
    if (chunk.length > kLargestChunk) return {std::nullopt, "chunk " + chunk.Name() + " declares an impossible length"};
    if (file.size() - at - kChunkFraming < chunk.length) {
        return {std::nullopt, "the file is cut short (inside chunk " + chunk.Name() + ")"};
    }
    chunk.data = file.subspan(at + 8, chunk.length);
    const uint32_t stored = BigEndian(&file[at + 8 + chunk.length]);
    if (Crc32(file.subspan(at + 4, 4 + size_t(chunk.length))) != stored) {
        return {std::nullopt, "chunk " + chunk.Name() + " is damaged (its CRC does not match)"};
    }
    return {chunk, {}};
}

// Calls visit(chunk) for every chunk up to and with IEND, in a file that
// CheckPngStructure found sound.
template <typename Visit>
void ForEachChunk(std::span<const uint8_t> file, Visit visit) {
    for (size_t at = kSignature.size(); at < file.size();) {
        const ChunkRead read = ReadChunk(file, at);
        if (!read.chunk) return;
        visit(*read.chunk);
        if (read.chunk->Is("IEND")) return;
        at += kChunkFraming + read.chunk->length;
    }
}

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

PngHeader HeaderOf(const Chunk& chunk) {
    PngHeader header;
    header.width = BigEndian(&chunk.data[0]);
    header.height = BigEndian(&chunk.data[4]);
    header.bitDepth = chunk.data[8];
    header.colourType = chunk.data[9];
    header.interlace = chunk.data[12];
    return header;
}

PngVerdict HeaderVerdict(const Chunk& chunk, uint64_t maxPixels) {
    if (chunk.length != kHeaderLength) return {"its header (IHDR) has the wrong length"};
    const PngHeader header = HeaderOf(chunk);
    if (header.width == 0 || header.height == 0) return {"it declares a picture without pixels"};
    if (header.width > kLargestSide || header.height > kLargestSide) return {"it declares an impossible size"};
    if (!BitDepthAllowed(header.colourType, header.bitDepth)) return {"its header declares an unknown kind of pixel"};
    if (chunk.data[10] != 0 || chunk.data[11] != 0 || header.interlace > 1) {
        return {"its header declares an unknown compression, filter or interlace method"};
    }
    if (std::string problem = PixelLimitProblem(header.width, header.height, maxPixels); !problem.empty()) {
        return {problem, true};
    }
    return {};
}

}  // namespace

uint32_t Crc32(std::span<const uint8_t> bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (uint8_t b : bytes) c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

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
        a %= kAdlerModulus;
        b %= kAdlerModulus;
    }
    return (b << 16) | a;
}

PngVerdict CheckPngStructure(std::span<const uint8_t> file, uint64_t maxPixels) {
    if (file.size() < kSignature.size() || std::memcmp(file.data(), kSignature.data(), kSignature.size()) != 0) {
        return {"not a PNG picture"};
    }
    enum class Data { Before, Inside, After } data = Data::Before;
    uint64_t compressedBytes = 0;
    bool first = true;
    for (size_t at = kSignature.size();;) {
        if (at == file.size()) return {"the file is cut short (it has no end chunk, IEND)"};
        const ChunkRead read = ReadChunk(file, at);
        if (!read.chunk) return {read.problem};
        const Chunk& chunk = *read.chunk;
        if (first != chunk.Is("IHDR")) {
            return {first ? "it does not start with a header (IHDR)" : "it has a second header (IHDR)"};
        }
        if (first) {
            if (PngVerdict header = HeaderVerdict(chunk, maxPixels); !header.Sound()) return header;
            first = false;
        }
        if (chunk.Is("IDAT")) {
            if (data == Data::After) return {"its picture data (IDAT) is split by other chunks"};
            data = Data::Inside;
            compressedBytes += chunk.length;
        } else if (data == Data::Inside) {
            data = Data::After;
        }
        if (chunk.Is("IEND")) break;
        at += kChunkFraming + chunk.length;
    }
    if (compressedBytes == 0) return {"it holds no picture data (IDAT)"};
    return {};
}

PngHeader ReadPngHeader(std::span<const uint8_t> file) {
    PngHeader header;
    ForEachChunk(file, [&](const Chunk& chunk) {
        if (chunk.Is("IHDR") && chunk.length == kHeaderLength) header = HeaderOf(chunk);
    });
    return header;
}

uint64_t PngInflatedSize(const PngHeader& header) {
    const uint64_t bitsPerPixel = uint64_t(SamplesPerPixel(header.colourType)) * header.bitDepth;
    auto passBytes = [&](uint64_t width, uint64_t height) -> uint64_t {
        if (width == 0 || height == 0) return 0;
        return height * (1 + (width * bitsPerPixel + 7) / 8);
    };
    if (header.interlace == 0) return passBytes(header.width, header.height);
    // Adam7: each pass's first column and row, and its steps.
    constexpr int kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                   {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    uint64_t total = 0;
    for (const auto& pass : kPasses) {
        const uint64_t width = header.width > uint32_t(pass[0]) ? (header.width - pass[0] + pass[2] - 1) / pass[2] : 0;
        const uint64_t height = header.height > uint32_t(pass[1]) ? (header.height - pass[1] + pass[3] - 1) / pass[3] : 0;
        total += passBytes(width, height);
    }
    return total;
}

std::vector<uint8_t> PngCompressedData(std::span<const uint8_t> file) {
    std::vector<uint8_t> compressed;
    ForEachChunk(file, [&](const Chunk& chunk) {
        if (chunk.Is("IDAT")) compressed.insert(compressed.end(), chunk.data.begin(), chunk.data.end());
    });
    return compressed;
}

std::vector<uint8_t> WithoutEmptyImageChunks(std::span<const uint8_t> file) {
    std::vector<uint8_t> kept(file.begin(), file.begin() + std::min(file.size(), kSignature.size()));
    ForEachChunk(file, [&](const Chunk& chunk) {
        if (chunk.Is("IDAT") && chunk.length == 0) return;
        const auto whole = file.subspan(chunk.at, kChunkFraming + chunk.length);
        kept.insert(kept.end(), whole.begin(), whole.end());
    });
    return kept;
}

std::string ZlibChecksumProblem(std::span<const uint8_t> compressed, std::span<const uint8_t> inflated) {
    constexpr size_t kZlibFraming = 2 + 4;  // header, then the Adler-32 after the data
    if (compressed.size() < kZlibFraming) return "its picture data is cut short";
    if (BigEndian(&compressed[compressed.size() - 4]) != Adler32(inflated)) {
        return "its picture data is damaged (the Adler-32 checksum does not match)";
    }
    return {};
}

}  // namespace orlo::hosts
