// Where a control writes a number or caption relative to its anchor: two
// 16-bit fields, each stored as offset + 0x8000. The high half moves right,
// the low half moves up (the text is drawn at y - dy).
#pragma once

#include <cstdint>

namespace orlo {

struct TextOffset {
    int32_t dx = 0;  // to the right
    int32_t dy = 0;  // upward
    bool IsZero() const { return dx == 0 && dy == 0; }
};

inline constexpr uint32_t kNoOffset = 0x80008000;

constexpr uint32_t OffsetWord(int32_t toTheRight, int32_t upward) {
    return (uint32_t(uint16_t(toTheRight + 0x8000)) << 16) | uint16_t(upward + 0x8000);
}

constexpr TextOffset DecodeOffsetWord(uint32_t word) {
    return {int32_t(word >> 16) - 0x8000, int32_t(word & 0xFFFF) - 0x8000};
}

}  // namespace orlo
