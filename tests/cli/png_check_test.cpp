// The checks before the PNG decoder: sound files of every kind pass, and
// each way a file can be damaged or oversized is refused with its reason,
// from the checker and through orlo3d's reader.
#include "hosts/common/png_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string_view>

#include "hosts/common/host_error.h"
#include "hosts/common/image_io.h"
#include "hosts/common/pixel_limit.h"
#include "hosts/common/png_reader_stb.h"
#ifndef _WIN32
#include "hosts/common/png_data_check.h"
#endif

namespace orlo::hosts {
namespace {

using Bytes = std::vector<uint8_t>;

// Shared with the fuzz corpus, so a PNG added there also has to pass
// SoundFilesOfEveryKindPassAndDecode.
const std::filesystem::path kImageSeeds = std::filesystem::path(ORLO_TEST_DATA_DIR) / ".." / "fuzz" / "corpus" / "images";
const std::filesystem::path kDamaged = std::filesystem::path(ORLO_TEST_DATA_DIR) / "damaged";

// A file that cannot be opened gives empty bytes rather than an error.
Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A view without a copy, so the text must outlive it; the callers pass literals.
std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Overwrites four bytes in place, high byte first, so at + 4 must not exceed the size.
void PutBigEndian(Bytes& bytes, size_t at, uint32_t value) {
    for (int k = 0; k < 4; ++k) bytes[at + k] = uint8_t(value >> (24 - 8 * k));
}

void AppendBigEndian(Bytes& bytes, uint32_t value) {
    for (int k = 0; k < 4; ++k) bytes.push_back(uint8_t(value >> (24 - 8 * k)));
}

// Lays out a PNG chunk: length, type, data, CRC. The length counts the data alone while the CRC
// covers type and data, so the 13 header bytes make a chunk of 25 and an empty chunk takes 12.
Bytes Chunk(std::string_view type, const Bytes& data) {
    Bytes typed(type.begin(), type.end());
    for (uint8_t byte : data) typed.push_back(byte);
    Bytes chunk;
    AppendBigEndian(chunk, uint32_t(data.size()));
    for (uint8_t byte : typed) chunk.push_back(byte);
    // Uses the same Crc32 as the code under test; PngChecksums pins that function to a known
    // value, so the two cannot be wrong together unnoticed.
    AppendBigEndian(chunk, Crc32(typed));
    return chunk;
}

// A picture as orlo3d writes it, whose chunks the cases take apart.
struct PngFile {
    Bytes signature, header, data, end;
    // Glues parts in the order given, so a case can drop, repeat or swap chunks while each keeps
    // its own valid CRC.
    Bytes Joined(std::initializer_list<const Bytes*> parts) const {
        Bytes all;
        for (const Bytes* part : parts) all.insert(all.end(), part->begin(), part->end());
        return all;
    }
    Bytes Whole() const { return Joined({&signature, &header, &data, &end}); }
};

// A small picture of one IDAT chunk, 5 x 4 RGB.
PngFile SamplePng() {
    const Bytes bytes = ReadBytes(kImageSeeds / "rgb8.png");
    PngFile file;
    // Eight signature bytes and a 25-byte header chunk end at 33, and the end chunk is the last 12
    // bytes. What lies between counts as the data chunk, which holds only for a file without other
    // chunks.
    file.signature.assign(bytes.begin(), bytes.begin() + 8);
    file.header.assign(bytes.begin() + 8, bytes.begin() + 33);
    file.data.assign(bytes.begin() + 33, bytes.end() - 12);
    file.end.assign(bytes.end() - 12, bytes.end());
    return file;
}

// Builds the 13 bytes of an IHDR; the defaults describe 8-bit RGB. Bytes 10 and 11, compression
// and filter, stay 0, the one value PNG defines for them.
Bytes HeaderData(uint32_t width, uint32_t height, uint8_t bitDepth = 8, uint8_t colourType = 2, uint8_t interlace = 0) {
    Bytes data(13, 0);
    PutBigEndian(data, 0, width);
    PutBigEndian(data, 4, height);
    data[8] = bitDepth;
    data[9] = colourType;
    data[12] = interlace;
    return data;
}

TEST(PngChecksums, MatchTheirPublishedCheckValues) {
    EXPECT_EQ(Crc32(AsBytes("123456789")), 0xCBF43926u);
    EXPECT_EQ(Adler32(AsBytes("Wikipedia")), 0x11E60398u);
    // The sum starts at 1, so no bytes at all give 1.
    EXPECT_EQ(Adler32({}), 1u);
    // Long runs of large bytes are where the sums would overflow unreduced.
    const Bytes ones(100000, 0xFF);
    // A plain reference that reduces after every byte. Unreduced, b would pass 10^12 for these
    // 100000 bytes, far beyond 32 bits.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : ones) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    EXPECT_EQ(Adler32(ones), (b << 16) | a);
}

TEST(PngCheck, SoundFilesOfEveryKindPassAndDecode) {
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kImageSeeds)) {
        if (entry.path().extension() != ".png") continue;  // the TIFF seeds are libvips's
        const Bytes bytes = ReadBytes(entry.path());
        const PngVerdict verdict = CheckPngStructure(bytes, kDefaultPixelLimit);
        EXPECT_TRUE(verdict.Sound()) << entry.path().filename() << ": " << verdict.problem;
        EXPECT_NO_THROW(DecodePng(bytes, 3, entry.path().string())) << entry.path().filename();
        ++files;
    }
    // Keeps the test from passing on a folder that holds few or no pictures.
    EXPECT_GE(files, 8u);
}

// Each case alters one sound file. The expected reason is a part of the message and must appear
// both in the checker's verdict and in the error DecodePng throws, so the decoder has to run the
// same checks first.
TEST(PngCheck, EachDamageIsRefusedWithItsReason) {
    const PngFile png = SamplePng();
    ASSERT_TRUE(CheckPngStructure(png.Whole(), kDefaultPixelLimit).Sound());
    const Bytes text = Chunk("tEXt", Bytes{'a', 0, 'b'});
    struct Case {
        const char* what;
        // The lambdas refer to the local png and text, so they may be called only within this
        // test.
        std::function<Bytes()> make;
        const char* reason;
    };
    const Case cases[] = {
        {"no signature", [&] { return png.Joined({&png.header, &png.data, &png.end}); }, "not a PNG picture"},
        {"a flipped bit under a stale CRC",
         [&] {
             Bytes bytes = png.Whole();
             // Offset 33 starts the IDAT chunk and 8 skips its length and type, so one bit of data
             // byte 20 changes while the CRC stays.
             bytes[33 + 8 + 20] ^= 0x04;
             return bytes;
         },
         "chunk 'IDAT' is damaged (its CRC does not match)"},
        {"cut inside the picture data",
         [&] {
             Bytes bytes = png.Whole();
             // Leaves the chunk's length, its type and 12 bytes of its data.
             bytes.resize(33 + 20);
             return bytes;
         },
         "the file is cut short (inside chunk 'IDAT')"},
        {"no end chunk", [&] { return png.Joined({&png.signature, &png.header, &png.data}); }, "no end chunk"},
        {"a chunk length past 2^31",
         [&] {
             Bytes bytes = png.Whole();
             // Overwrites the chunk's length field. PNG allows at most 2^31 - 1, so this is the
             // first value out of range.
             PutBigEndian(bytes, 33, 0x80000000u);
             return bytes;
         },
         "chunk 'IDAT' declares an impossible length"},
        {"a chunk type that is not letters",
         [&] {
             Bytes bytes = png.Whole();
             // Turns IDAT into I1AT. The CRC no longer matches either, so the type has to be
             // judged first for this reason to be the one reported.
             bytes[33 + 5] = '1';
             return bytes;
         },
         "no valid type"},
        {"the header not first", [&] { return png.Joined({&png.signature, &text, &png.header, &png.data, &png.end}); },
         "does not start with a header"},
        {"two headers", [&] { return png.Joined({&png.signature, &png.header, &png.header, &png.data, &png.end}); },
         "a second header"},
        {"no picture data", [&] { return png.Joined({&png.signature, &png.header, &png.end}); }, "no picture data"},
        {"picture data split by another chunk",
         [&] { return png.Joined({&png.signature, &png.header, &png.data, &text, &png.data, &png.end}); },
         "split by other chunks"},
        {"no pixels", [&] {
             // Chunk computes a fresh CRC, so the width of 0 is the only thing wrong with this
             // header.
             const Bytes header = Chunk("IHDR", HeaderData(0, 4));
             return png.Joined({&png.signature, &header, &png.data, &png.end});
         },
         "without pixels"},
        {"a bit depth RGB does not have", [&] {
             // RGB, colour type 2, exists with 8 or 16 bits per sample, not with 4.
             const Bytes header = Chunk("IHDR", HeaderData(5, 4, 4, 2));
             return png.Joined({&png.signature, &header, &png.data, &png.end});
         },
         "unknown kind of pixel"},
        {"an unknown interlace method", [&] {
             // PNG defines interlace methods 0 and 1 only.
             const Bytes header = Chunk("IHDR", HeaderData(5, 4, 8, 2, 2));
             return png.Joined({&png.signature, &header, &png.data, &png.end});
         },
         "unknown compression, filter or interlace"},
    };
    for (const Case& c : cases) {
        const Bytes bytes = c.make();
        const PngVerdict verdict = CheckPngStructure(bytes, kDefaultPixelLimit);
        EXPECT_NE(verdict.problem.find(c.reason), std::string::npos) << c.what << ": " << verdict.problem;
        // Damage must not be reported as an oversized picture, which a caller could answer by
        // raising the limit.
        EXPECT_FALSE(verdict.overPixelLimit) << c.what;
        try {
            DecodePng(bytes, 3, "in.png");
            // Reached only when nothing was thrown; another exception type would pass the catch
            // below and fail the test as well.
            ADD_FAILURE() << c.what << ": decoded";
        } catch (const HostError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << c.what << ": " << error.what();
        }
    }
}

TEST(PngCheck, TheLimitCountsPixelsAndIsInclusive) {
    const PngFile png = SamplePng();
    // Changes the declared size but keeps the data of the 5 x 4 picture. The structure check
    // accepts that, as it does not compare the two.
    auto declaring = [&](uint32_t width, uint32_t height) {
        const Bytes header = Chunk("IHDR", HeaderData(width, height));
        return png.Joined({&png.signature, &header, &png.data, &png.end});
    };
    EXPECT_EQ(kDefaultPixelLimit, 16383u * 16383u);
    EXPECT_TRUE(CheckPngStructure(declaring(16383, 16383), kDefaultPixelLimit).Sound());
    // 32767 * 8191 is 268394497 pixels, 8192 below the limit.
    EXPECT_TRUE(CheckPngStructure(declaring(32767, 8191), kDefaultPixelLimit).Sound()) << "a long side alone is no refusal";
    const PngVerdict over = CheckPngStructure(declaring(16384, 16383), kDefaultPixelLimit);
    EXPECT_TRUE(over.overPixelLimit);
    EXPECT_EQ(over.problem, "the picture is 16384x16383 (268419072 pixels), more than the limit of 268402689 pixels");
    // The same picture passes once the limit equals its pixel count exactly.
    EXPECT_TRUE(CheckPngStructure(declaring(16384, 16383), 16384u * 16383u).Sound());
    EXPECT_TRUE(CheckPngStructure(declaring(5, 4), 20).Sound());
    EXPECT_TRUE(CheckPngStructure(declaring(5, 4), 19).overPixelLimit);
}

TEST(PngCheck, EmptyPictureDataChunksAreDroppedBeforeDecoding) {
    const PngFile png = SamplePng();
    const Bytes empty = Chunk("IDAT", {});
    // Empty chunks first are where the decoder once worked from a null buffer.
    const Bytes withEmpty = png.Joined({&png.signature, &png.header, &empty, &empty, &png.data, &empty, &png.end});
    ASSERT_TRUE(CheckPngStructure(withEmpty, kDefaultPixelLimit).Sound());
    // Removing the three empty chunks must give back the original file byte for byte, with
    // everything else left in place.
    EXPECT_EQ(WithoutEmptyImageChunks(withEmpty), png.Whole());
    EXPECT_EQ(WithoutEmptyImageChunks(png.Whole()), png.Whole());
    EXPECT_EQ(DecodePng(withEmpty, 3, "in.png").image.pixels, DecodePng(png.Whole(), 3, "in.png").image.pixels);
    const Bytes onlyEmpty = png.Joined({&png.signature, &png.header, &empty, &png.end});
    // Empty chunks do not count as picture data, so this is the same refusal as a file with no
    // IDAT.
    EXPECT_EQ(CheckPngStructure(onlyEmpty, kDefaultPixelLimit).problem, "it holds no picture data (IDAT)");
}

TEST(PngCheck, InflatedSizesFollowTheRowsAndTheInterlacePasses) {
    // The fields are width, height, bit depth, colour type and interlace. Each row has one filter
    // byte in front: 1 + 40 * 3 bytes, 30 times.
    EXPECT_EQ(PngInflatedSize({40, 30, 8, 2, 0}), 30u * (1 + 120));
    // Nine 1-bit pixels round up to 2 bytes per row.
    EXPECT_EQ(PngInflatedSize({9, 3, 1, 0, 0}), 3u * (1 + 2));
    // A 16-bit RGBA pixel takes 8 bytes. The six empty passes add nothing, not even filter bytes.
    EXPECT_EQ(PngInflatedSize({1, 1, 16, 6, 1}), 1u + 8);  // the first pass alone
    // 3x3 interlaced: passes of 1x1, none, none, 1x1, 2x1, 1x2 and 3x1 pixels.
    EXPECT_EQ(PngInflatedSize({3, 3, 8, 2, 1}), (1 + 3) + (1 + 3) + (1 + 6) + 2 * (1 + 3) + (1 + 9));
    // Comes to 2147237895 bytes, just under 2^31, for a picture exactly at the default limit.
    EXPECT_EQ(PngInflatedSize({16383, 16383, 16, 6, 0}), 16383ull * (1 + 16383ull * 8));
}

// The files a user could meet, through the reader as orlo3d reads them.
TEST(PngReader, DamagedAndOversizedFilesAreRefusedWithOneClearLine) {
    struct Case {
        const char* file;
        const char* message;
    };
    for (const Case c : {
             // 18000 * 18000 is 324000000. The reader adds the hint about the option to the
             // checker's own text.
             Case{"declares-18000x18000.png",
                  "the picture is 18000x18000 (324000000 pixels), more than the limit of 268402689 pixels "
                  "(--max-pixels raises it)"},
             Case{"stale-crc.png", "unreadable PNG: chunk 'IDAT' is damaged (its CRC does not match)"},
             Case{"stale-adler.png", "unreadable PNG: its picture data is damaged (the Adler-32 checksum does not match)"},
         }) {
        try {
            LoadPicture(kDamaged / c.file);
            ADD_FAILURE() << c.file << " was read";
        } catch (const HostError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
}

TEST(PngReader, TheLimitHoldsForEveryFormatAndCanBeRaised) {
    const Bytes huge = ReadBytes(kDamaged / "declares-18000x18000.png");
    EXPECT_THROW(CheckPictureSides("in.jpg", 18000, 18000, 0), HostError) << "the header of any format";
    EXPECT_NO_THROW(CheckPictureSides("in.jpg", 16383, 16383, 0));
    // The limit is shared by the whole process, so it has to be put back at the end of the test.
    SetPixelLimit(uint64_t(18000) * 18000);
    EXPECT_NO_THROW(CheckPictureSides("in.jpg", 18000, 18000, 0));
    // Within the raised limit, its few rows cannot fill the picture it declares: refused before any allocation.
    try {
        // Deflate expands by roughly 1000 to 1 at best, so a small amount of data can be told
        // apart from a picture this large without inflating it.
        CheckPngFile(huge, "in.png");
        ADD_FAILURE() << "a few rows declaring 18000x18000 passed";
    } catch (const HostError& error) {
        EXPECT_NE(std::string(error.what()).find("cannot hold the 18000x18000 pixels its header declares"),
                  std::string::npos)
            << error.what();
    }
    // The checks above do not leave the function when they fail, so this line is still reached; an
    // ASSERT among them could skip it and leave later tests with the raised limit.
    SetPixelLimit(kDefaultPixelLimit);
}

#ifndef _WIN32
// What only the inflated data tells, checked as the bytes stream past: the
// whole file in memory and the same file read a piece at a time agree.
TEST(PngDataCheck, ShortAndDamagedDataIsFoundWithoutHoldingThePicture) {
    const PngFile png = SamplePng();
    // As in the limit test, the data stays that of a 5 x 4 picture whatever size is declared.
    auto declaring = [&](uint32_t width, uint32_t height) {
        const Bytes header = Chunk("IHDR", HeaderData(width, height));
        return png.Joined({&png.signature, &header, &png.data, &png.end});
    };
    struct Case {
        const char* what;
        Bytes file;
        const char* reason;  // empty: sound
    };
    // The sample inflates to 4 rows of 1 + 15 bytes, 64 in all; declaring 8 rows calls for 128,
    // hence the numbers in the second case.
    const Case cases[] = {
        {"sound", png.Whole(), ""},
        {"more rows declared than the data holds", declaring(5, 8), "its picture data is cut short (it holds 64 of the 128 bytes"},
        {"a huge picture declared by a few bytes", declaring(16383, 16383), "bytes of data cannot hold the 16383x16383 pixels"},
        {"a stale Adler-32", ReadBytes(kDamaged / "stale-adler.png"), "the Adler-32 checksum does not match"},
        {"a stale CRC", ReadBytes(kDamaged / "stale-crc.png"), "chunk 'IDAT' is damaged (its CRC does not match)"},
        {"over the pixel limit", ReadBytes(kDamaged / "declares-18000x18000.png"), "more than the limit"},
    };
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "orlo-png-data-check.png";
    for (const Case& c : cases) {
        SpanBytes inMemory(c.file);
        const PngVerdict verdict = CheckPngData(inMemory, kDefaultPixelLimit);
        if (*c.reason == '\0') {
            EXPECT_TRUE(verdict.Sound()) << c.what << ": " << verdict.problem;
        } else {
            EXPECT_NE(verdict.problem.find(c.reason), std::string::npos) << c.what << ": " << verdict.problem;
        }
        // The stream is a temporary, destroyed at the end of the statement, so the file is flushed
        // and closed before it is opened for reading. Each case overwrites the one before.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(c.file.data()), std::streamsize(c.file.size()));
        FileBytes onDisk(file.string());
        // Both sources must give the same text, which also covers the sound file.
        EXPECT_EQ(CheckPngData(onDisk, kDefaultPixelLimit).problem, verdict.problem) << c.what;
    }
    std::filesystem::remove(file);
}
#endif

}  // namespace
}  // namespace orlo::hosts
