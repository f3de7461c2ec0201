#include "hosts/common/byte_source.h"

#include <algorithm>

namespace orlo::hosts {

std::span<const uint8_t> SpanBytes::Read(uint64_t offset, size_t size) {
    if (offset >= bytes_.size()) return {};
    return bytes_.subspan(size_t(offset), size_t(std::min<uint64_t>(size, bytes_.size() - offset)));
}

FileBytes::FileBytes(const std::string& path) : in_(path, std::ios::binary) {
    opened_ = bool(in_);
    if (!opened_) return;
    in_.seekg(0, std::ios::end);
    const std::streamoff end = in_.tellg();
    opened_ = end >= 0;
    size_ = opened_ ? uint64_t(end) : 0;
}

std::span<const uint8_t> FileBytes::Read(uint64_t offset, size_t size) {
    if (!opened_ || offset >= size_) return {};
    size = size_t(std::min<uint64_t>(size, size_ - offset));
    buffer_.resize(size);
    in_.clear();
    in_.seekg(std::streamoff(offset));
    in_.read(reinterpret_cast<char*>(buffer_.data()), std::streamsize(size));
    return std::span<const uint8_t>(buffer_.data(), size_t(std::max<std::streamsize>(in_.gcount(), 0)));
}

}  // namespace orlo::hosts
