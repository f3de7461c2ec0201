// orlo3d's settings options as typed: any text as --set NAME=VALUE or as
// --hex. A refusal is one line naming the option; a --set it takes writes the
// value into a valid block, and the value written as decode prints it is
// taken back the same; a --hex it takes prints back as the same digits.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/settings_block.h"
#include "hosts/common/block_options.h"
#include "hosts/common/host_error.h"
#include "hosts/common/settings_values.h"

namespace {

using namespace orlo;
using namespace orlo::hosts;

void Require(bool holds) {
    if (!holds) __builtin_trap();
}

bool PrintsAsOneLine(const std::string& text) {
    return !text.empty() &&
           std::none_of(text.begin(), text.end(), [](char c) { return uint8_t(c) < 0x20 || uint8_t(c) == 0x7F; });
}

// A valid block at the current revision, every field at its lowest.
Block LowestBlock() {
    Params params{};
    for (const FieldSpec& spec : kSettingsFields) params[spec.index] = spec.low;
    Block block{};
    EncodeSettings(params, block.data());
    block[kFormatOffset] = kFormatByte;
    block[kRevisionOffset] = kRevisionByte;
    StoreChecksum(block.data(), kSettingsLength);
    return block;
}

// The value as decode prints it, in the form --set takes.
std::string AsTyped(const FieldSpec& spec, uint32_t value) {
    const nlohmann::ordered_json json = FieldValueJson(spec, value);
    if (json.is_string()) return json.get<std::string>();
    if (json.is_array()) return std::to_string(json[0].get<int64_t>()) + "," + std::to_string(json[1].get<int64_t>());
    return std::to_string(json.get<int64_t>());
}

void TrySet(std::string_view text) {
    FieldAssignment assignment{};
    try {
        assignment = ParseFieldAssignment(text);
    } catch (const HostError& refusal) {
        const std::string message = OneLine(refusal.what());
        Require(PrintsAsOneLine(message) && message.starts_with("--set "));
        return;
    }
    const FieldSpec& spec = kSettingsFields[assignment.field];
    Require(spec.width >= 32 || assignment.value >> spec.width == 0);
    Block block = LowestBlock();
    const FieldAssignment edits[] = {assignment};
    ApplyFieldAssignments(block, edits);
    RequireValidBlock(block, "--set");
    Require(StoredFieldValues(block)[assignment.field] == assignment.value);

    // A value of the dialog's range as decode prints it reads back the same.
    const FieldAssignment again = ParseFieldAssignment(std::string(spec.name) + "=" + AsTyped(spec, assignment.value));
    Require(again.field == assignment.field && again.value == assignment.value);
}

void TryHex(std::string_view text) {
    Block block{};
    try {
        block = ParseHexBlock(text);
    } catch (const HostError& refusal) {
        const std::string message = OneLine(refusal.what());
        Require(PrintsAsOneLine(message) && message.starts_with("--hex: "));
        return;
    }
    std::string upper(text);
    for (char& c : upper) c = char(std::toupper(uint8_t(c)));
    Require(BlockToHex(block) == upper);
}

}  // namespace

// The first byte picks the option: 'x' for --hex, any other for --set.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] == 'x') {
        TryHex(text);
    } else {
        TrySet(text);
    }
    return 0;
}
