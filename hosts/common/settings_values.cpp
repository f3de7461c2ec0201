#include "hosts/common/settings_values.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <set>

#include "settings/settings_block.h"
#include "hosts/common/cli_error.h"

namespace orlo::hosts {
namespace {

constexpr int kPadAxisBits = 7;
constexpr uint32_t kPadAxisMask = 0x7F;
constexpr int kColorSourceShift = 24;
constexpr uint32_t kColorBytes = 0xFFFFFF;

// The colour picker's four choices, in the source bits' order.
constexpr std::string_view kColorSources[] = {"foreground", "background", "", "transparent"};
constexpr uint32_t kOwnColorSource = 2;
// Far above any JSON of the settings (decode prints about 2 KB).
constexpr size_t kLargestJson = size_t(16) << 20;
// Two-way selectors: their first and second option.
constexpr std::string_view kSwitchNames[] = {"off", "on"};

bool IsSwitch(const FieldSpec& spec) { return spec.kind == FieldKind::Selector && spec.options == 2; }

std::string Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return std::string(text);
}

std::optional<int64_t> WholeNumber(std::string_view text) {
    const std::string trimmed = Trim(text);
    int64_t value = 0;
    if (trimmed.empty()) return std::nullopt;
    const char* end = trimmed.data() + trimmed.size();
    const auto [stop, error] = std::from_chars(trimmed.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

uint32_t FieldLimit(const FieldSpec& spec) { return spec.width >= 32 ? 0xFFFFFFFFu : (1u << spec.width) - 1; }

std::string RgbHex(uint32_t word) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", unsigned(word & 0xFF), unsigned((word >> 8) & 0xFF),
                  unsigned((word >> 16) & 0xFF));
    return text;
}

std::optional<uint32_t> ParseRgbHex(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    uint32_t rgb = 0;
    const auto [stop, error] = std::from_chars(text.data() + 1, text.data() + 7, rgb, 16);
    if (error != std::errc() || stop != text.data() + 7) return std::nullopt;
    // #RRGGBB reads red first; the word keeps red in its low byte.
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

[[noreturn]] void OutOfRange(const FieldSpec& spec, const std::string& quoted) {
    throw CliError(quoted + ": " + std::string(spec.name) + " takes " + RangeText(spec));
}

uint32_t ParseColor(const FieldSpec& spec, std::string_view text, const std::string& quoted) {
    uint32_t source = kOwnColorSource, rgb = 0;
    bool named = false, coloured = false;
    std::string rest = Trim(text);
    const size_t space = rest.find(' ');
    std::string first = rest.substr(0, space);
    for (uint32_t i = 0; i < std::size(kColorSources); ++i) {
        if (!kColorSources[i].empty() && first == kColorSources[i]) {
            source = i;
            named = true;
            rest = space == std::string::npos ? std::string() : Trim(std::string_view(rest).substr(space));
        }
    }
    if (!rest.empty()) {
        const std::optional<uint32_t> parsed = ParseRgbHex(rest);
        if (!parsed) OutOfRange(spec, quoted);
        rgb = *parsed;
        coloured = true;
    }
    if (!named && !coloured) OutOfRange(spec, quoted);
    return (source << kColorSourceShift) | rgb;
}

}  // namespace

std::string RangeText(const FieldSpec& spec) {
    const std::string low = std::to_string(spec.low), high = std::to_string(spec.high);
    const std::string centre = spec.centre >= 0 ? " (centre " + std::to_string(spec.centre) + ")" : "";
    switch (spec.kind) {
        case FieldKind::Number: return low + " to " + high + centre;
        case FieldKind::Pad: return "X,Y, each " + low + " to " + high + centre;
        case FieldKind::ColorWord: return "#RRGGBB, foreground, background or transparent";
        case FieldKind::Selector: {
            if (IsSwitch(spec)) return "off or on";
            std::string text;
            for (int option = 0; option < spec.options; ++option) {
                text += (option == 0 ? "" : option + 1 == spec.options ? " or " : ", ") + std::to_string(2 * option);
            }
            return text;
        }
    }
    return {};
}

nlohmann::ordered_json FieldValueJson(const FieldSpec& spec, uint32_t value) {
    switch (spec.kind) {
        case FieldKind::Pad:
            return nlohmann::ordered_json::array({value & kPadAxisMask, (value >> kPadAxisBits) & kPadAxisMask});
        case FieldKind::ColorWord: {
            const uint32_t source = (value >> kColorSourceShift) & 3;
            const std::string rgb = RgbHex(value & kColorBytes);
            return source == kOwnColorSource ? rgb : std::string(kColorSources[source]) + " " + rgb;
        }
        case FieldKind::Selector:
            if (IsSwitch(spec) && (value == 0 || value == 2)) return std::string(kSwitchNames[value / 2]);
            return value;
        case FieldKind::Number:
            return value;
    }
    return value;
}

uint32_t ParseFieldValue(const FieldSpec& spec, std::string_view text, ValueBounds bounds, const std::string& quoted) {
    const bool dialog = bounds == ValueBounds::Dialog;
    switch (spec.kind) {
        case FieldKind::ColorWord:
            return ParseColor(spec, text, quoted);
        case FieldKind::Pad: {
            const size_t comma = text.find(',');
            if (comma == std::string_view::npos) OutOfRange(spec, quoted);
            const auto x = WholeNumber(text.substr(0, comma)), y = WholeNumber(text.substr(comma + 1));
            const int64_t low = dialog ? spec.low : 0, high = dialog ? spec.high : kPadAxisMask;
            if (!x || !y || *x < low || *x > high || *y < low || *y > high) OutOfRange(spec, quoted);
            return uint32_t(*y << kPadAxisBits | *x);
        }
        case FieldKind::Selector: {
            const std::string word = Trim(text);
            if (IsSwitch(spec)) {
                for (uint32_t i = 0; i < 2; ++i) {
                    if (word == kSwitchNames[i]) return 2 * i;
                }
            }
            const auto value = WholeNumber(word);
            if (!value || *value < 0 || *value > int64_t(FieldLimit(spec))) OutOfRange(spec, quoted);
            if (dialog && (*value > spec.high || *value % 2 != 0)) OutOfRange(spec, quoted);
            return uint32_t(*value);
        }
        case FieldKind::Number: {
            const auto value = WholeNumber(text);
            const int64_t low = dialog ? spec.low : 0, high = dialog ? spec.high : int64_t(FieldLimit(spec));
            if (!value || *value < low || *value > high) OutOfRange(spec, quoted);
            return uint32_t(*value);
        }
    }
    OutOfRange(spec, quoted);
}

uint32_t FieldValueFromJson(const FieldSpec& spec, const nlohmann::json& value, const std::string& quoted) {
    if (value.is_string()) return ParseFieldValue(spec, value.get<std::string>(), ValueBounds::FieldWidth, quoted);
    if (value.is_array() && value.size() == 2 && value[0].is_number_integer() && value[1].is_number_integer()) {
        return ParseFieldValue(spec, std::to_string(value[0].get<int64_t>()) + "," + std::to_string(value[1].get<int64_t>()),
                               ValueBounds::FieldWidth, quoted);
    }
    if (value.is_number_integer() && spec.kind != FieldKind::Pad && spec.kind != FieldKind::ColorWord) {
        return ParseFieldValue(spec, std::to_string(value.get<int64_t>()), ValueBounds::FieldWidth, quoted);
    }
    OutOfRange(spec, quoted);
}

nlohmann::ordered_json RenderedFieldsJson(const Block& block) {
    const Params params = DecodeSettings(block.data());
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    for (const FieldSpec& spec : kSettingsFields) {
        fields[std::string(spec.name)] = FieldValueJson(spec, uint32_t(params[spec.index]));
    }
    return fields;
}

Block BlockFromJson(const nlohmann::json& json, const std::string& origin) {
    if (!json.is_object() || !json.contains("fields") || !json["fields"].is_object()) {
        throw CliError(origin + ": expected an object with \"fields\", as orlo3d decode prints it");
    }
    const nlohmann::json& fields = json["fields"];
    Params params{};
    std::set<std::string> seen;
    for (const auto& [name, value] : fields.items()) {
        const std::optional<int> field = FindFieldByName(name);
        if (!field) throw CliError(origin + ": no settings field named '" + name + "'");
        params[*field] = int32_t(FieldValueFromJson(kSettingsFields[*field], value, origin + ": " + name));
        seen.insert(name);
    }
    for (const FieldSpec& spec : kSettingsFields) {
        if (!seen.count(std::string(spec.name))) throw CliError(origin + ": the field " + std::string(spec.name) + " is missing");
    }
    Block block{};
    EncodeSettings(params, block.data());
    block[kFormatOffset] = kFormatByte;
    block[kRevisionOffset] = kRevisionByte;
    if (json.contains("userPreset") && json["userPreset"].is_boolean() && json["userPreset"].get<bool>()) {
        block[kSettingsLength - 1] |= kUserPresetMarker;
    }
    StoreChecksum(block.data(), kSettingsLength);
    return block;
}

Block BlockFromJsonText(std::string_view text, const std::string& origin) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        throw CliError(origin + ": not JSON (" + std::string(error.what()) + ")");
    }
    return BlockFromJson(json, origin);
}

Block ReadJsonBlock(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw CliError(file + ": cannot be opened");
    // Read up to a bound, so that a device or a pipe that never ends is refused too.
    std::string text(kLargestJson + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    if (in.bad()) throw CliError(file + ": cannot be read");
    text.resize(size_t(in.gcount()));
    if (text.size() > kLargestJson) {
        throw CliError(file + ": too large for the settings as orlo3d decode prints them (more than " +
                       std::to_string(kLargestJson >> 20) + " MB)");
    }
    return BlockFromJsonText(text, file);
}

}  // namespace orlo::hosts
