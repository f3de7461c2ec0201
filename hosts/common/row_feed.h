// Rows of a plug-in's output handed to a consumer on a thread of the host's
// (an encoder) while the plug-in still renders the rest. The filter interface
// does not say when a row is final before the plug-in returns, so the host
// guesses from the plug-in's progress; what the consumer took early is checked
// against the final picture once the plug-in returns, and a wrong guess costs
// time (the consumer's work is thrown away), never pixels.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "hosts/common/image_io.h"

namespace orlo::hosts {

class RowFeed {
public:
    // Keeps the picture's buffer, which is to stay where it is (a moved
    // vector keeps its buffer).
    explicit RowFeed(const Image& picture);

    // From the plug-in's thread, at its progress calls. The guess: a render
    // that crosses the picture more than once (a pass that prepares, then one
    // that writes) has finished the rows above its progress in every pass
    // after the first.
    void Progress(int32_t done, int32_t total);
    // The plug-in has returned: every row is final. True when every row taken
    // before this still holds what was taken.
    bool Settle();
    // The consumer gets no more rows: its waits end and fail.
    void Abandon();

    // From the consumer's threads: copies rows [top, top + count), columns
    // [left, left + width), into `to` (rows `toRowBytes` apart) once they are
    // final or thought so. False when abandoned.
    bool Take(int top, int count, int left, int width, uint8_t* to, size_t toRowBytes);

    // How far down the picture the consumer has taken rows, in percent.
    int PercentTaken();

    // The checksum of a row's bytes that Settle compares.
    static uint64_t RowChecksum(const uint8_t* bytes, size_t size);

private:
    const uint8_t* Row(int row) const { return pixels_ + size_t(row) * rowBytes_; }

    const uint8_t* pixels_;
    const int width_;
    const int height_;
    const size_t pixelBytes_;
    const size_t rowBytes_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::atomic<int> released_{0};  // rows [0, released_) thought final
    bool settled_ = false;
    bool abandoned_ = false;
    int taking_ = 0;     // takes under way that copy rows before the plug-in returned
    int takenTo_ = 0;
    int pass_ = 0;           // these two on the plug-in's thread alone
    int32_t lastDone_ = 0;
    std::vector<uint64_t> checksums_;  // of each row taken early
    std::vector<uint8_t> takenEarly_;
};

}  // namespace orlo::hosts
