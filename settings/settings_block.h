// The 64-byte settings block: a stored format shared by the registry, the
// preset resources, the host's scripting system and the undo history.
#pragma once

#include <array>
#include <cstdint>

#include "settings/settings_fields.h"

namespace orlo {

inline constexpr int kSettingsLength = 64;
// Every copy of the settings (the context's, the undo history's records) is a
// buffer of this size: the block, then 192 bytes that no stored format, no
// comparison and no render reads.
inline constexpr int kContextSettingsBytes = 256;
inline constexpr int kFirstFieldBit = 48;
inline constexpr uint8_t kFormatByte = 0;
inline constexpr uint8_t kRevisionByte = 2;
inline constexpr int kFormatOffset = 4;
inline constexpr int kRevisionOffset = 5;
inline constexpr int kComparedFrom = 6;  // checksum, format and revision do not count as settings
inline constexpr uint8_t kUserPresetMarker = 0x01;  // bit 0 of the last byte
inline constexpr int kScriptingIntegers = kSettingsLength / 4;
inline constexpr uint32_t kScriptingKeyBase = 0x6B6B3030;  // 'kk00'
inline constexpr int kScriptingKeysDeclared = 32;

using SettingsBytes = std::array<uint8_t, kContextSettingsBytes>;

// Bit codec. Stream bit p lives in byte p / 8 under mask 0x80 >> (p % 8); a field
// stores its value least significant bit first. `position` advances by `width`.
uint32_t ReadField(const uint8_t* block, int& position, int width);
void WriteField(uint8_t* block, int& position, int width, uint32_t value);

uint32_t ComputeChecksum(const uint8_t* block, int length);
uint32_t StoredChecksum(const uint8_t* block);
void StoreChecksum(uint8_t* block, int length);

// True for a block whose checksum and format byte hold. A valid block loses the
// "on" bit of White Canvas Mode in place; the stored checksum is left alone.
bool ValidateBlock(uint8_t* block, uint8_t formatByte = kFormatByte);
bool SettingsEqual(const uint8_t* a, const uint8_t* b, int length);

// Walks a field table's (index, width) pairs from the first field bit, calling
// visit (index, width, position) with each field's stream position. An entry
// that names no field, is wider than 32 bits or would run past the block ends
// the walk.
template <typename Visit>
void ForEachTableField(const uint8_t* fieldTable, Visit visit) {
    constexpr int kBlockBits = kSettingsLength * 8;
    constexpr int kWidestField = 32;
    int position = kFirstFieldBit;
    for (const uint8_t* entry = fieldTable; entry[0] != kFieldTableEnd; entry += 2) {
        const int index = entry[0], width = entry[1];
        if (index >= kFieldCount || width > kWidestField || position + width > kBlockBits) break;
        visit(index, width, position);
        position += width;
    }
}

// All 33 field values, then the rule for blocks older than revision 2.
Params DecodeSettings(const uint8_t* block, const uint8_t* fieldTable = kFieldWidthTable.data());
// Writes every field; the caller stamps format, revision and checksum.
void EncodeSettings(const Params& params, uint8_t* block,
                    const uint8_t* fieldTable = kFieldWidthTable.data());

// Before revision 2 is stamped on a block that was not collected from the
// dialog, the fields the older-revision rule overrides must take the values the
// rule gives them, or the stored block would render a different picture.
void UpgradeRevisionInPlace(uint8_t* block);
// Clears the user-preset marker, stamps format and revision, recomputes the checksum.
void StampForSaving(uint8_t* block, int length = kSettingsLength);

uint32_t ScriptingKey(int i);
int32_t ScriptingInteger(const uint8_t* block, int i);
void StoreScriptingInteger(uint8_t* block, int i, int32_t value);

}  // namespace orlo
