// The settings as people write them: numbers in the dialog's ranges, pads
// as X,Y, colours as #RRGGBB or the colour picker's other choices by name,
// two-way selectors as off and on. Read and written from the field table, for
// --set, `settings`, `decode` and `render --json`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "settings/settings_fields.h"
#include "hosts/common/descriptor_procs.h"

namespace orlo::hosts {

// How far a parsed value may go: the dialog's range (--set) or the field's
// bits (a block decoded and read back, which other programs may have filled).
enum class ValueBounds { Dialog, FieldWidth };

// "no settings field named 'rotat' (did you mean 'rotate'? ...)".
std::string UnknownFieldText(std::string_view name);

// A note for a setting the render does not use (a hidden field); none for the others.
std::optional<std::string> UnrenderedFieldNote(const FieldSpec& spec);

// "2 to 250", "X,Y, each 0 to 50 (centre 25)", "#RRGGBB, foreground, ...".
std::string RangeText(const FieldSpec& spec);

// The number the dialog's slider or pad shows for a stored value: a centred
// control counts from its middle (Side Shading 0 shows -50). Empty for colours
// and selectors, which show no number.
std::string DialogNumberText(const FieldSpec& spec, uint32_t value);

// The field's value as decode prints it.
nlohmann::ordered_json FieldValueJson(const FieldSpec& spec, uint32_t value);

// Throws HostError naming the field and its range; `quoted` heads the message.
uint32_t ParseFieldValue(const FieldSpec& spec, std::string_view text, ValueBounds bounds, const std::string& quoted);
uint32_t FieldValueFromJson(const FieldSpec& spec, const nlohmann::json& value, const std::string& quoted);

// Every field as the module renders a valid block: validated (White Canvas
// off), then decoded with the older-revision rule.
Params RenderedParams(const Block& block);
nlohmann::ordered_json RenderedFieldsJson(const Block& block);

// A valid block at the current revision from decode's "fields" (every field
// named once) and its "userPreset"; throws HostError naming `origin`.
Block BlockFromJson(const nlohmann::json& json, const std::string& origin);
// The same from JSON text, which may be any bytes.
Block BlockFromJsonText(std::string_view text, const std::string& origin);
Block ReadJsonBlock(const std::string& file);

}  // namespace orlo::hosts
