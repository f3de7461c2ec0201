// The settings as people write them: numbers in the dialog's ranges, pads
// as X,Y, colours as #RRGGBB or the colour picker's other choices by name,
// two-way selectors as off and on. Read and written from the field table, for
// --set, `settings`, `decode` and `render --json`.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "settings/settings_fields.h"
#include "hosts/common/descriptor_procs.h"

namespace orlo::hosts {

// How far a parsed value may go: the dialog's range (--set) or the field's
// bits (a block decoded and read back, which other programs may have filled).
enum class ValueBounds { Dialog, FieldWidth };

// "2 to 250", "X,Y, each 0 to 50 (centre 25)", "#RRGGBB, foreground, ...".
std::string RangeText(const FieldSpec& spec);

// The field's value as decode prints it.
nlohmann::ordered_json FieldValueJson(const FieldSpec& spec, uint32_t value);

// Throws CliError naming the field and its range; `quoted` heads the message.
uint32_t ParseFieldValue(const FieldSpec& spec, std::string_view text, ValueBounds bounds, const std::string& quoted);
uint32_t FieldValueFromJson(const FieldSpec& spec, const nlohmann::json& value, const std::string& quoted);

// Every field, after the older-revision rule: the values that render.
nlohmann::ordered_json RenderedFieldsJson(const Block& block);

// A valid block at the current revision from decode's "fields" (every field
// named once) and its "userPreset"; throws CliError naming `origin`.
Block BlockFromJson(const nlohmann::json& json, const std::string& origin);
// The same from JSON text, which may be any bytes.
Block BlockFromJsonText(std::string_view text, const std::string& origin);
Block ReadJsonBlock(const std::string& file);

}  // namespace orlo::hosts
