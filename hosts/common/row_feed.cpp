/*
 * Lets rows of a picture be copied out while it is still being written, and tells afterwards
 * whether those early copies were final. Progress releases rows, Take waits for them, copies them
 * and keeps a checksum of each early row, and Settle, called once the picture is finished,
 * compares those checksums with the final rows. Abandon ends the waiting instead. One mutex and
 * one condition variable join the threads.
 */
#include "hosts/common/row_feed.h"

#include <algorithm>
#include <cstring>

namespace orlo::hosts {
namespace {

constexpr uint64_t kChecksumFactor = 0x9E3779B97F4A7C15ull;  // odd: each step is a bijection of its word

// A multiplication carries only upwards, so the rotation by 31 brings the well-mixed high bits
// down for the next step.
uint64_t Mix(uint64_t lane, uint64_t word) {
    const uint64_t product = (lane ^ word) * kChecksumFactor;
    return (product << 31) | (product >> 33);
}

}  // namespace

// Only a pointer to the pixels is kept: the picture must outlive the feed and its buffer must not
// move.
RowFeed::RowFeed(const Image& picture)
    : pixels_(picture.pixels.data()),
      width_(picture.width),
      height_(picture.height),
      pixelBytes_(picture.PixelBytes()),
      rowBytes_(picture.RowBytes()),
      checksums_(size_t(picture.height)),
      takenEarly_(size_t(picture.height)) {}

uint64_t RowFeed::RowChecksum(const uint8_t* bytes, size_t size) {
    // Four independent lanes, so that the checksum keeps up with a copy.
    uint64_t lanes[4] = {1, 2, 3, 4};
    size_t at = 0;
    for (; at + 32 <= size; at += 32) {
        for (int lane = 0; lane < 4; ++lane) {
            uint64_t word;
            std::memcpy(&word, bytes + at + 8 * lane, 8);
            lanes[lane] = Mix(lanes[lane], word);
        }
    }
    // The tail goes in words padded with zeros: 44 bytes make one round of 32, then 8 bytes in
    // lane 0 and 4 in lane 1. The size enters the final mix, so the padding does not make rows of
    // different length look alike.
    for (int lane = 0; at < size; at += 8, lane = (lane + 1) % 4) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + at, std::min<size_t>(8, size - at));
        lanes[lane] = Mix(lanes[lane], word);
    }
    return Mix(Mix(Mix(Mix(size, lanes[0]), lanes[1]), lanes[2]), lanes[3]);
}

void RowFeed::Progress(int32_t done, int32_t total) {
    if (total <= 0) return;
    // Called before every pixel of some rows: the lock is taken only to release rows.
    if (pass_ == 0 || done < lastDone_) ++pass_;
    lastDone_ = done;
    if (pass_ < 2) return;
    // With 1080 rows, 50 done of 200 releases 270. A later pass that starts low again takes
    // nothing back.
    const int rows = int(std::clamp<int64_t>(int64_t(done) * height_ / total, 0, height_));
    if (rows <= released_.load(std::memory_order_relaxed)) return;
    const std::lock_guard<std::mutex> hold(lock_);
    released_.store(rows, std::memory_order_relaxed);
    changed_.notify_all();
}

bool RowFeed::Take(int top, int count, int left, int width, uint8_t* to, size_t toRowBytes) {
    const bool wholeRows = left == 0 && width == width_;
    bool early = false;
    {
        std::unique_lock<std::mutex> hold(lock_);
        // Part of a row waits for the plug-in to return: only whole rows are checked.
        changed_.wait(hold, [&] { return abandoned_ || settled_ || (wholeRows && released_.load(std::memory_order_relaxed) >= top + count); });
        if (abandoned_) return false;
        early = !settled_;
        // Counted under the lock, so that Settle waits until this take has stored its checksums.
        if (early) ++taking_;
    }
    const size_t pixelBytes = pixelBytes_;
    std::vector<uint64_t> sums(early ? size_t(count) : 0);
    for (int row = 0; row < count; ++row) {
        uint8_t* into = to + size_t(row) * toRowBytes;
        std::memcpy(into, Row(top + row) + size_t(left) * pixelBytes, size_t(width) * pixelBytes);
        // Sums the copy, not the source, which may still change between the two reads.
        if (early) sums[size_t(row)] = RowChecksum(into, size_t(width) * pixelBytes);
    }
    const std::lock_guard<std::mutex> hold(lock_);
    takenTo_ = std::max(takenTo_, top + count);
    if (!early) return true;
    for (int row = 0; row < count; ++row) {
        checksums_[size_t(top + row)] = sums[size_t(row)];
        takenEarly_[size_t(top + row)] = 1;
    }
    --taking_;
    changed_.notify_all();
    return true;
}

// True when each row taken early still equals the picture; false means that some copy handed out
// is outdated. The picture must be final before the call, as waiting takes are let through at
// once.
bool RowFeed::Settle() {
    {
        std::unique_lock<std::mutex> hold(lock_);
        settled_ = true;
        released_.store(height_, std::memory_order_relaxed);
        changed_.notify_all();
        changed_.wait(hold, [&] { return taking_ == 0; });
    }
    // No take marks a row early from here on.
    for (int row = 0; row < height_; ++row) {
        if (takenEarly_[size_t(row)] && RowChecksum(Row(row), rowBytes_) != checksums_[size_t(row)]) {
            return false;
        }
    }
    return true;
}

// Measures the furthest row reached, not the number copied: taking rows 90 to 99 of 200 first
// gives 50.
int RowFeed::PercentTaken() {
    const std::lock_guard<std::mutex> hold(lock_);
    return height_ > 0 ? int(int64_t(takenTo_) * 100 / height_) : 100;
}

void RowFeed::Abandon() {
    const std::lock_guard<std::mutex> hold(lock_);
    abandoned_ = true;
    changed_.notify_all();
}

}  // namespace orlo::hosts
