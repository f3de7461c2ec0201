// Reading a bitmap resource as a module stores it: a BITMAPINFOHEADER, the
// colour table, then the pixel rows bottom-up, each padded to 4 bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace orlo::test {

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
    bool IsWhite() const { return r == 255 && g == 255 && b == 255; }
    int Luma() const { return 299 * r + 587 * g + 114 * b; }  // in thousandths
};

class BitmapView {
public:
    // Nothing when the bytes are not a whole uncompressed 1-, 4-, 8- or 24-bit
    // bottom-up bitmap; the checks say why a resource would fail to load.
    static std::optional<BitmapView> Parse(std::span<const uint8_t> bytes);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    int BitCount() const { return bits_; }
    // (x, y) from the top-left corner, as the bitmap is drawn.
    Rgb Pixel(int32_t x, int32_t y) const;

private:
    std::span<const uint8_t> bytes_;
    int32_t width_ = 0, height_ = 0;
    int bits_ = 0;
    size_t paletteOffset_ = 0, pixelOffset_ = 0, stride_ = 0;
};

inline uint32_t ReadLe32(std::span<const uint8_t> b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}

inline uint16_t ReadLe16(std::span<const uint8_t> b, size_t at) {
    return uint16_t(b[at] | b[at + 1] << 8);
}

inline std::optional<BitmapView> BitmapView::Parse(std::span<const uint8_t> bytes) {
    constexpr size_t kHeaderSize = 40;
    if (bytes.size() < kHeaderSize || ReadLe32(bytes, 0) != kHeaderSize) return std::nullopt;
    BitmapView view;
    view.bytes_ = bytes;
    view.width_ = int32_t(ReadLe32(bytes, 4));
    view.height_ = int32_t(ReadLe32(bytes, 8));
    view.bits_ = ReadLe16(bytes, 14);
    const bool supported =
        view.bits_ == 1 || view.bits_ == 4 || view.bits_ == 8 || view.bits_ == 24;
    if (ReadLe16(bytes, 12) != 1 || ReadLe32(bytes, 16) != 0 || !supported) return std::nullopt;
    if (view.width_ <= 0 || view.height_ <= 0 || view.width_ > 4096 || view.height_ > 4096)
        return std::nullopt;
    uint32_t colours = ReadLe32(bytes, 32);
    if (colours == 0 && view.bits_ <= 8) colours = 1u << view.bits_;
    if (colours > 256) return std::nullopt;
    view.paletteOffset_ = kHeaderSize;
    view.pixelOffset_ = kHeaderSize + 4 * size_t(colours);
    view.stride_ = (size_t(view.width_) * view.bits_ + 31) / 32 * 4;
    if (bytes.size() != view.pixelOffset_ + view.stride_ * size_t(view.height_))
        return std::nullopt;
    return view;
}

inline Rgb BitmapView::Pixel(int32_t x, int32_t y) const {
    const size_t row = pixelOffset_ + size_t(height_ - 1 - y) * stride_;
    if (bits_ == 24) {
        const size_t at = row + 3 * size_t(x);
        return {bytes_[at + 2], bytes_[at + 1], bytes_[at]};
    }
    const size_t bit = size_t(x) * bits_;
    const unsigned index = (bytes_[row + bit / 8] >> (8 - bits_ - bit % 8)) & ((1u << bits_) - 1);
    const size_t at = paletteOffset_ + 4 * index;
    return {bytes_[at + 2], bytes_[at + 1], bytes_[at]};
}

}  // namespace orlo::test
