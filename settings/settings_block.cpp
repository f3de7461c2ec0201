#include "settings/settings_block.h"

namespace orlo {
namespace {

constexpr uint8_t kWhiteCanvasOnBit = 0x80;  // value bit 1 of White Canvas Mode, in byte 23
constexpr int kWhiteCanvasByte = 23;
constexpr int32_t kNeutralRotate = 50;
constexpr int32_t kWhiteCanvasSaturation = 20;

bool StreamBit(const uint8_t* block, int position) {
    return (block[position / 8] & (0x80u >> (position % 8))) != 0;
}

void SetStreamBit(uint8_t* block, int position, bool on) {
    const uint8_t mask = uint8_t(0x80u >> (position % 8));
    if (on) {
        block[position / 8] |= mask;
    } else {
        block[position / 8] &= uint8_t(~mask);
    }
}

// Older blocks had no perspective or rotation; white canvas forced a saturation.
void ApplyOlderRevisionRule(uint8_t revision, Params& params) {
    if (revision >= kRevisionByte) return;
    params[field::kPerspective] = 0;
    params[field::kRotate] = kNeutralRotate;
    if (params[field::kWhiteCanvasMode] != 0) params[field::kSaturation] = kWhiteCanvasSaturation;
}

}  // namespace

uint32_t ReadField(const uint8_t* block, int& position, int width) {
    uint32_t value = 0;
    for (int k = 0; k < width; ++k, ++position) {
        if (StreamBit(block, position)) value |= uint32_t(1) << k;
    }
    return value;
}

void WriteField(uint8_t* block, int& position, int width, uint32_t value) {
    for (int k = 0; k < width; ++k, ++position) {
        SetStreamBit(block, position, (value & 1u) != 0);
        value >>= 1;
    }
}

uint32_t ComputeChecksum(const uint8_t* block, int length) {
    uint32_t sum = 0;
    for (int offset = 4; offset < length; ++offset) {
        // Not a rotation: bit 0 takes a copy of the new bit 31 each step.
        for (int step = 0; step < 11; ++step) {
            sum <<= 1;
            if (sum & 0x80000000u) sum |= 1u;
        }
        sum = (sum ^ 0x55u) + block[offset];
    }
    return sum;
}

uint32_t StoredChecksum(const uint8_t* block) {
    return uint32_t(block[0]) | (uint32_t(block[1]) << 8) | (uint32_t(block[2]) << 16) |
           (uint32_t(block[3]) << 24);
}

void StoreChecksum(uint8_t* block, int length) {
    const uint32_t sum = ComputeChecksum(block, length);
    for (int i = 0; i < 4; ++i) block[i] = uint8_t(sum >> (8 * i));
}

bool ValidateBlock(uint8_t* block, uint8_t formatByte) {
    if (ComputeChecksum(block, kSettingsLength) != StoredChecksum(block)) return false;
    if (block[kFormatOffset] != formatByte) return false;
    block[kWhiteCanvasByte] &= uint8_t(~kWhiteCanvasOnBit);
    return true;
}

bool SettingsEqual(const uint8_t* a, const uint8_t* b, int length) {
    for (int i = kComparedFrom; i < length; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

Params DecodeSettings(const uint8_t* block, const uint8_t* fieldTable) {
    Params params{};
    ForEachTableField(fieldTable, [&](int index, int width, int position) {
        params[index] = int32_t(ReadField(block, position, width));
    });
    ApplyOlderRevisionRule(block[kRevisionOffset], params);
    return params;
}

void EncodeSettings(const Params& params, uint8_t* block, const uint8_t* fieldTable) {
    ForEachTableField(fieldTable, [&](int index, int width, int position) {
        WriteField(block, position, width, uint32_t(params[index]));
    });
}

void UpgradeRevisionInPlace(uint8_t* block) {
    if (block[kRevisionOffset] >= kRevisionByte) return;
    const Params decoded = DecodeSettings(block);  // already carries the rule's values
    EncodeSettings(decoded, block);
    block[kRevisionOffset] = kRevisionByte;
}

void StampForSaving(uint8_t* block, int length) {
    UpgradeRevisionInPlace(block);
    block[length - 1] &= uint8_t(~kUserPresetMarker);
    block[kFormatOffset] = kFormatByte;
    block[kRevisionOffset] = kRevisionByte;
    StoreChecksum(block, length);
}

uint32_t ScriptingKey(int i) { return kScriptingKeyBase + uint32_t(i); }

int32_t ScriptingInteger(const uint8_t* block, int i) {
    return int32_t(StoredChecksum(block + 4 * i));
}

void StoreScriptingInteger(uint8_t* block, int i, int32_t value) {
    for (int k = 0; k < 4; ++k) block[4 * i + k] = uint8_t(uint32_t(value) >> (8 * k));
}

}  // namespace orlo
