#include <zlib.h>

#include <array>
#include <climits>

#include "hosts/common/png_data_check.h"

namespace orlo::hosts {
namespace {

// Inflates into one small buffer, counting what comes out.
class InflatedCount {
public:
    InflatedCount() { ready_ = inflateInit(&stream_) == Z_OK; }
    ~InflatedCount() {
        if (ready_) inflateEnd(&stream_);
    }
    InflatedCount(const InflatedCount&) = delete;
    InflatedCount& operator=(const InflatedCount&) = delete;

    // False once the stream is damaged or has ended: the rest need not be read.
    bool Feed(std::span<const uint8_t> compressed) {
        if (!ready_ || !problem_.empty() || ended_) return false;
        // The pieces are at most a few megabytes, well within zlib's 32-bit counts.
        stream_.next_in = const_cast<Bytef*>(compressed.data());
        stream_.avail_in = uInt(compressed.size());
        while (stream_.avail_in > 0) {
            stream_.next_out = scratch_.data();
            stream_.avail_out = uInt(scratch_.size());
            const int result = inflate(&stream_, Z_NO_FLUSH);
            inflated_ += scratch_.size() - stream_.avail_out;
            if (result == Z_STREAM_END) {
                ended_ = true;
                return false;
            }
            if (result != Z_OK) {
                problem_ = Damage(result);
                return false;
            }
        }
        return true;
    }

    // Empty when the stream ended whole and inflated to `declared` bytes or more.
    std::string Problem(uint64_t declared) const {
        if (!ready_) return "its picture data cannot be checked (no memory)";
        if (!problem_.empty()) return problem_;
        if (inflated_ < declared) {
            return "its picture data is cut short (it holds " + std::to_string(inflated_) + " of the " +
                   std::to_string(declared) + " bytes its header declares)";
        }
        // More data than the picture needs is ignored by decoders, as is a stream cut after the last row.
        return {};
    }

private:
    std::string Damage(int result) const {
        if (result == Z_DATA_ERROR && stream_.msg && std::string(stream_.msg) == "incorrect data check") {
            return "its picture data is damaged (the Adler-32 checksum does not match)";
        }
        if (result == Z_MEM_ERROR) return "its picture data cannot be checked (no memory)";
        return std::string("its picture data is damaged (") + (stream_.msg ? stream_.msg : "invalid deflate data") + ")";
    }

    z_stream stream_{};
    bool ready_ = false;
    bool ended_ = false;
    uint64_t inflated_ = 0;
    std::string problem_;
    std::array<Bytef, 1 << 16> scratch_{};
};

}  // namespace

PngVerdict CheckPngData(ByteSource& file, uint64_t maxPixels) {
    PngLayout layout;
    if (PngVerdict verdict = CheckPngLayout(file, maxPixels, &layout); !verdict.Sound()) return verdict;
    if (std::string shortfall = PngDataShortfall(layout.header, layout.compressedBytes); !shortfall.empty()) {
        return {shortfall};
    }
    InflatedCount inflated;
    // The CRCs go on to the end after the data has ended or failed: a damaged
    // chunk is the plainer reason.
    bool feeding = true;
    if (PngVerdict verdict = CheckPngChecksums(file, [&](std::span<const uint8_t> piece) {
            if (feeding) feeding = inflated.Feed(piece);
            return true;
        });
        !verdict.Sound()) {
        return verdict;
    }
    return {inflated.Problem(PngInflatedSize(layout.header))};
}

}  // namespace orlo::hosts
