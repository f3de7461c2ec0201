// Where the settings block of a run comes from (a file, hex digits, a preset)
// and the single-field edits applied to it before it travels.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "hosts/common/descriptor_procs.h"

namespace orlo::hosts {

Block ParseHexBlock(std::string_view hex);
std::string BlockToHex(const Block& block);
Block ReadBlockFile(const std::filesystem::path& path);
void WriteBlockFile(const std::filesystem::path& path, const Block& block);

// Throws unless the checksum and the format byte hold; `origin` names the source.
void RequireValidBlock(const Block& block, const std::string& origin);

// The values stored in the fields, in table order, without the rule for
// older revisions.
std::array<uint32_t, kFieldCount> StoredFieldValues(const Block& block);

struct FieldAssignment {
    int field;
    uint32_t value;
};

// "name=value": a field name as `decode` prints it and a value in the dialog's
// range as `settings` lists it (numbers, X,Y for pads, #RRGGBB and the colour
// choices by name, off and on); or 0x and the stored word in hex, up to the
// field's width, as other programs may have written it.
FieldAssignment ParseFieldAssignment(std::string_view text);

// Writes the fields into a valid block and re-checksums it. A block of an older
// revision is first brought to the current one with the values the older rule
// gives, so that fields the rule overrides (perspective, rotate) take effect.
void ApplyFieldAssignments(Block& block, std::span<const FieldAssignment> assignments);

}  // namespace orlo::hosts
