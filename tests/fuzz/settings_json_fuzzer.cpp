// Any bytes as the JSON `orlo3d render --json FILE` takes: a valid block with
// exactly the values the JSON gives, or one line saying what is wrong. What it
// accepts, printed as `decode` prints it and read again, gives the same values.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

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

// One line a terminal shows as it is: no line break, no control character.
bool PrintsAsOneLine(const std::string& text) {
    return !text.empty() &&
           std::none_of(text.begin(), text.end(), [](char c) { return uint8_t(c) < 0x20 || uint8_t(c) == 0x7F; });
}

const std::string kOrigin = "settings.json";

// decode's JSON of a block, as it prints it.
std::string DecodedJson(const Block& block) {
    nlohmann::ordered_json json;
    json["userPreset"] = (block[kSettingsLength - 1] & kUserPresetMarker) != 0;
    json["fields"] = RenderedFieldsJson(block);
    return json.dump(2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Block block{};
    try {
        block = BlockFromJsonText(text, kOrigin);
    } catch (const HostError& refusal) {
        const std::string message = refusal.what();
        Require(PrintsAsOneLine(OneLine(message)) && message.starts_with(kOrigin + ": "));
        return 0;
    }

    // A block the plug-in takes, at the current revision, holding each value as given.
    RequireValidBlock(block, kOrigin);
    Require(block[kRevisionOffset] == kRevisionByte);
    const nlohmann::json json = nlohmann::json::parse(text);
    const auto stored = StoredFieldValues(block);
    for (const FieldSpec& spec : kSettingsFields) {
        const uint32_t given = FieldValueFromJson(spec, json["fields"][std::string(spec.name)], kOrigin);
        Require(stored[spec.index] == given);
    }

    // Printed as decode prints it and read again: the same values, the same block.
    const Block again = BlockFromJsonText(DecodedJson(block), kOrigin);
    Require(DecodeSettings(again.data()) == DecodeSettings(block.data()));
    Require(again == block);
    return 0;
}
