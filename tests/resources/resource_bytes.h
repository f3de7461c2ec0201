// Small helpers for writing expected resource bytes by hand.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace orlo::test {

using Bytes = std::vector<uint8_t>;

// A four-character code as the resources store it: a little-endian number
// whose first character is the high byte, so '8BIM' is the bytes M I B 8.
inline Bytes Code(std::string_view code) { return Bytes(code.rbegin(), code.rend()); }

inline Bytes Le16(uint16_t v) { return {uint8_t(v), uint8_t(v >> 8)}; }

inline Bytes Le32(uint32_t v) {
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

inline Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

inline Bytes Zeros(size_t n) { return Bytes(n, 0); }

// Byte by byte: GCC 12 misreads range inserts of these small vectors as
// overflows and warns.
template <typename... Parts>
Bytes Join(const Parts&... parts) {
    Bytes out;
    out.reserve((parts.size() + ...));
    const auto append = [&out](const Bytes& part) {
        for (const uint8_t b : part) out.push_back(b);
    };
    (append(parts), ...);
    return out;
}

inline Bytes Copy(std::optional<std::span<const uint8_t>> resource) {
    if (!resource) return {};
    return Bytes(resource->begin(), resource->end());
}

}  // namespace orlo::test
