/*
 * Converts settings between their stored numbers and the text or JSON people read and write, led
 * by the kind and bounds in each FieldSpec. Text goes to ParseFieldValue, which chooses a parser
 * by kind; FieldValueFromJson turns JSON numbers and pairs back into text, so that both forms meet
 * the same checks. A whole block comes in through ReadJsonBlock, BlockFromJsonText and
 * BlockFromJson, each calling the next, and goes out through RenderedFieldsJson. Refused input
 * ends in a HostError that starts with the caller's name for it.
 */
#include "hosts/common/settings_values.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <set>
#include <vector>

#include "settings/settings_block.h"
#include "hosts/common/host_error.h"
#include "hosts/common/utf8_path.h"

namespace orlo::hosts {
namespace {

// A pad is one word: X in the low seven bits, Y in the seven above.
constexpr int kPadAxisBits = 7;
constexpr uint32_t kPadAxisMask = 0x7F;
// A colour word holds its source above the low 24 bits, which carry the colour itself.
constexpr int kColorSourceShift = 24;
constexpr uint32_t kColorBytes = 0xFFFFFF;

// The colour picker's four choices, in the source bits' order.
constexpr std::string_view kColorSources[] = {"foreground", "background", "", "transparent"};
// The index of the empty name above: a colour of the user's own, which is written without a word
// before it.
constexpr uint32_t kOwnColorSource = 2;
// Far above any JSON of the settings (decode prints about 2 KB).
constexpr size_t kLargestJson = size_t(16) << 20;
// Two-way selectors: their first and second option.
constexpr std::string_view kSwitchNames[] = {"off", "on"};

bool IsSwitch(const FieldSpec& spec) { return spec.kind == FieldKind::Selector && spec.options == 2; }

// Strips blanks only. A tab stays and makes the number or name it touches fail to parse.
std::string Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return std::string(text);
}

// Decimal, with a sign or without: the one way numbers are written.
std::optional<int64_t> WholeNumber(std::string_view text) {
    const std::string trimmed = Trim(text);
    int64_t value = 0;
    if (trimmed.empty()) return std::nullopt;
    const char* end = trimmed.data() + trimmed.size();
    const char* start = trimmed.data();
    // from_chars takes a minus but no plus, so a plus is stepped over. "+-5" keeps its plus and is
    // refused; so is a lone "+".
    if (*start == '+' && trimmed.size() > 1 && trimmed[1] != '-') ++start;
    const auto [stop, error] = std::from_chars(start, end, value);
    // Text left over, as in "12px", is refused, and so is a number beyond 64 bits.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// The largest value the field's bits hold: a width of 7 gives 127. Width 32 is apart because
// shifting a 32-bit number by 32 is undefined.
uint32_t FieldLimit(const FieldSpec& spec) { return spec.width >= 32 ? 0xFFFFFFFFu : (1u << spec.width) - 1; }

std::string RgbHex(uint32_t word) {
    // Exactly "#", six digits and the closing zero. The masks keep each part to two digits, so the
    // text always fits.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", unsigned(word & 0xFF), unsigned((word >> 8) & 0xFF),
                  unsigned((word >> 16) & 0xFF));
    return text;
}

std::optional<uint32_t> ParseRgbHex(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    uint32_t rgb = 0;
    // Base 16 into an unsigned number takes neither a sign nor "0x", and the check of `stop`
    // refuses a bad digit further on, as in "#12G456". "#FF8000" becomes the word 0x0080FF.
    const auto [stop, error] = std::from_chars(text.data() + 1, text.data() + 7, rgb, 16);
    if (error != std::errc() || stop != text.data() + 7) return std::nullopt;
    // #RRGGBB reads red first; the word keeps red in its low byte.
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

// Being noreturn, it lets the parsers use an optional right after the check that calls this.
[[noreturn]] void OutOfRange(const FieldSpec& spec, const std::string& quoted) {
    throw HostError(quoted + ": " + std::string(spec.name) + " takes " + RangeText(spec));
}

// Takes a source name, a colour, or a name and then a colour. "#FF0000" gives 0x020000FF,
// "background #FF0000" gives 0x010000FF, and "transparent" alone gives 0x03000000, its colour
// bytes zero.
uint32_t ParseColor(const FieldSpec& spec, std::string_view text, const std::string& quoted) {
    uint32_t source = kOwnColorSource, rgb = 0;
    bool named = false, coloured = false;
    std::string rest = Trim(text);
    const size_t space = rest.find(' ');
    // Without a blank, find gives npos and substr takes the whole text. `first` is a copy, so the
    // loop may change `rest` and still compare the same word.
    std::string first = rest.substr(0, space);
    for (uint32_t i = 0; i < std::size(kColorSources); ++i) {
        // The empty entry has to be skipped: blank text would otherwise match it and pass as a
        // named source.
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

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Edits (insertions, deletions, changes) from one name to the other, letter
// case aside.
size_t EditDistance(std::string_view a, std::string_view b) {
    // One row of the distance table is enough: before step i, row[j] is the distance from the
    // first i - 1 letters of a to the first j of b. `diagonal` saves the entry that the step to
    // its left has just overwritten.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            const size_t change = diagonal + (AsciiLower(a[i - 1]) == AsciiLower(b[j - 1]) ? 0 : 1);
            row[j] = std::min({change, above + 1, row[j - 1] + 1});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::string UnknownFieldText(std::string_view name) {
    constexpr size_t kNearEnough = 3;  // a typo or two, a letter case, a missing letter
    std::string_view nearest;
    // One above the limit, so that the strict comparison below accepts distances up to 3. On a tie
    // the field earlier in the table stays, and with none near enough the suggestion is left out.
    size_t distance = kNearEnough + 1;
    for (const FieldSpec& spec : kSettingsFields) {
        const size_t d = EditDistance(name, spec.name);
        if (d < distance) {
            distance = d;
            nearest = spec.name;
        }
    }
    const std::string suggestion = nearest.empty() ? "" : "did you mean '" + std::string(nearest) + "'? ";
    return "no settings field named '" + std::string(name) + "' (" + suggestion + "orlo3d settings lists them)";
}

std::optional<std::string> UnrenderedFieldNote(const FieldSpec& spec) {
    if (spec.rendered) return std::nullopt;
    return "--set " + std::string(spec.name) + ": a hidden setting the render does not use; it is stored, but the "
           "picture does not change";
}

std::string DialogNumberText(const FieldSpec& spec, uint32_t value) {
    // A field without a centre has a negative one and counts from 0. The values are widened to
    // signed before the subtraction, so a stored 0 with centre 50 gives -50 and does not wrap.
    const int64_t centre = spec.centre >= 0 ? spec.centre : 0;
    switch (spec.kind) {
        case FieldKind::Number: return std::to_string(int64_t(value) - centre);
        case FieldKind::Pad:
            return std::to_string(int64_t(value & kPadAxisMask) - centre) + "," +
                   std::to_string(int64_t((value >> kPadAxisBits) & kPadAxisMask) - centre);
        case FieldKind::ColorWord:
        case FieldKind::Selector: break;
    }
    return {};
}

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
                // Selectors store twice the option's index, so three options read "0, 2 or 4".
                text += (option == 0 ? "" : option + 1 == spec.options ? " or " : ", ") + std::to_string(2 * option);
            }
            return text;
        }
    }
    return {};
}

// What this prints, ParseFieldValue takes back under FieldWidth bounds, odd values included; a
// change to a form here needs its match there.
nlohmann::ordered_json FieldValueJson(const FieldSpec& spec, uint32_t value) {
    switch (spec.kind) {
        case FieldKind::Pad:
            return nlohmann::ordered_json::array({value & kPadAxisMask, (value >> kPadAxisBits) & kPadAxisMask});
        case FieldKind::ColorWord: {
            // Two bits, so the index stays within the four names.
            const uint32_t source = (value >> kColorSourceShift) & 3;
            const std::string rgb = RgbHex(value & kColorBytes);
            // A named source keeps its colour in the text too, as the word holds both and reading
            // it back must restore both.
            return source == kOwnColorSource ? rgb : std::string(kColorSources[source]) + " " + rgb;
        }
        case FieldKind::Selector:
            // A switch may hold a number that is neither option, such as 1. It is printed as it
            // is, since naming it "off" or "on" would change the block when read back.
            if (IsSwitch(spec) && (value == 0 || value == 2)) return std::string(kSwitchNames[value / 2]);
            return value;
        case FieldKind::Number:
            return value;
    }
    return value;
}

// Dialog bounds are the field's low and high; FieldWidth admits whatever the bits can hold. Each
// kind returns its stored word or throws through OutOfRange.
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
            // Each axis is checked before packing: an X of 128 would spill into Y's bits.
            if (!x || !y || *x < low || *x > high || *y < low || *y > high) OutOfRange(spec, quoted);
            // The shift binds tighter than the "or": "25,30" gives 30 * 128 + 25 = 3865.
            return uint32_t(*y << kPadAxisBits | *x);
        }
        case FieldKind::Selector: {
            const std::string word = Trim(text);
            // The names are tried first, "on" giving 2; a switch takes the plain number as well.
            if (IsSwitch(spec)) {
                for (uint32_t i = 0; i < 2; ++i) {
                    if (word == kSwitchNames[i]) return 2 * i;
                }
            }
            const auto value = WholeNumber(word);
            if (!value || *value < 0 || *value > int64_t(FieldLimit(spec))) OutOfRange(spec, quoted);
            // The dialog's choices are even numbers up to the field's high, so --set refuses 3
            // where a decoded block may hold it.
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
    // Reached only by a kind outside the cases above; the function has no value to return for it.
    OutOfRange(spec, quoted);
}

// Pairs become "X,Y" and whole numbers become decimal text, then go through the parser for the
// field's kind, so a pair given to a slider fails there. Booleans, null and fractions, 5.0 among
// them, match no branch and are refused.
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

// Works on a copy, because validating writes into the block it is given and the caller's must stay
// as it was.
Params RenderedParams(const Block& block) {
    // The module validates every block before it decodes it, which switches
    // White Canvas off before the older-revision rule looks at it.
    Block validated = block;
    ValidateBlock(validated.data());
    return DecodeSettings(validated.data());
}

nlohmann::ordered_json RenderedFieldsJson(const Block& block) {
    const Params params = RenderedParams(block);
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    for (const FieldSpec& spec : kSettingsFields) {
        // The ordered object keeps the table's order in the output, whereas the value is found by
        // the field's own index.
        fields[std::string(spec.name)] = FieldValueJson(spec, uint32_t(params[spec.index]));
    }
    return fields;
}

Block BlockFromJson(const nlohmann::json& json, const std::string& origin) {
    // The order of these tests matters: reading a missing key of a const JSON object is undefined,
    // so `contains` has to come first.
    if (!json.is_object() || !json.contains("fields") || !json["fields"].is_object()) {
        throw HostError(origin + ": expected an object with \"fields\", as orlo3d decode prints it");
    }
    const nlohmann::json& fields = json["fields"];
    Params params{};
    std::set<std::string> seen;
    for (const auto& [name, value] : fields.items()) {
        const std::optional<int> field = FindFieldByName(name);
        if (!field) throw HostError(origin + ": " + UnknownFieldText(name));
        // The number found serves both as position in the table and as index into the params, so
        // the two must agree for each field.
        params[*field] = int32_t(FieldValueFromJson(kSettingsFields[*field], value, origin + ": " + name));
        seen.insert(name);
    }
    for (const FieldSpec& spec : kSettingsFields) {
        // The params start at zero, so without this check a forgotten field would be stored as 0
        // unnoticed.
        if (!seen.count(std::string(spec.name))) throw HostError(origin + ": the field " + std::string(spec.name) + " is missing");
    }
    Block block{};
    EncodeSettings(params, block.data());
    block[kFormatOffset] = kFormatByte;
    block[kRevisionOffset] = kRevisionByte;
    // A "userPreset" that is not a boolean counts as absent. The marker is or-ed in, leaving the
    // other bits of the last byte alone.
    if (json.contains("userPreset") && json["userPreset"].is_boolean() && json["userPreset"].get<bool>()) {
        block[kSettingsLength - 1] |= kUserPresetMarker;
    }
    // Has to stay last: a byte changed after it would no longer match the checksum.
    StoreChecksum(block.data(), kSettingsLength);
    return block;
}

Block BlockFromJsonText(std::string_view text, const std::string& origin) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        throw HostError(origin + ": not JSON (" + std::string(error.what()) + ")");
    }
    return BlockFromJson(json, origin);
}

Block ReadJsonBlock(const std::string& file) {
    std::ifstream in(Utf8Path(file), std::ios::binary);
    if (!in) throw HostError(file + ": cannot be opened");
    // Read up to a bound, so that a device or a pipe that never ends is refused too.
    std::string text(kLargestJson + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    // A file shorter than the buffer sets the end and fail bits, which is the usual case; only
    // `bad` tells of a failed read.
    if (in.bad()) throw HostError(file + ": cannot be read");
    text.resize(size_t(in.gcount()));
    // The buffer is one byte longer than the limit, so a file of exactly 16 MB passes and one byte
    // more is noticed.
    if (text.size() > kLargestJson) {
        throw HostError(file + ": too large for the settings as orlo3d decode prints them (more than " +
                       std::to_string(kLargestJson >> 20) + " MB)");
    }
    return BlockFromJsonText(text, file);
}

}  // namespace orlo::hosts
