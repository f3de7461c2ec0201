#include "presets/regedit4.h"

#include <cctype>
#include <cstdio>

namespace orlo::platform {
namespace {

constexpr std::string_view kHeader = "REGEDIT4";

std::string_view StringBytes(const std::vector<uint8_t>& data) {
    std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    const size_t end = text.find('\0');
    return end == std::string_view::npos ? text : text.substr(0, end);
}

std::string HexBytes(const std::vector<uint8_t>& data) {
    std::string out = "hex:";
    char digits[4];
    for (size_t i = 0; i < data.size(); ++i) {
        std::snprintf(digits, sizeof digits, "%02x", data[i]);
        if (i) out += ',';
        out += digits;
    }
    return out;
}

// Reads a quoted string at text[pos] (which is '"'); advances pos past it.
std::optional<std::string> UnquoteAt(std::string_view text, size_t& pos) {
    if (pos >= text.size() || text[pos] != '"') return std::nullopt;
    std::string out;
    for (++pos; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c == '"') {
            ++pos;
            return out;
        }
        if (c == '\\' && pos + 1 < text.size()) {
            out += text[++pos];
        } else {
            out += c;
        }
    }
    return std::nullopt;  // unterminated
}

std::optional<std::vector<uint8_t>> ParseHex(std::string_view text) {
    std::vector<uint8_t> bytes;
    size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && (text[pos] == ',' || std::isspace(uint8_t(text[pos])))) ++pos;
        if (pos >= text.size()) break;
        if (pos + 1 >= text.size() || !std::isxdigit(uint8_t(text[pos])) ||
            !std::isxdigit(uint8_t(text[pos + 1])))
            return std::nullopt;
        bytes.push_back(uint8_t(std::stoi(std::string(text.substr(pos, 2)), nullptr, 16)));
        pos += 2;
    }
    return bytes;
}

// Joins lines continued with a trailing backslash, as regedit wraps long hex data.
std::vector<std::string> LogicalLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string current;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const bool continued = !line.empty() && line.back() == '\\' &&
                               line.find("hex:") != std::string_view::npos &&
                               line.find('"', line.find("hex:")) == std::string_view::npos;
        if (continued) {
            current.append(line.substr(0, line.size() - 1));
        } else {
            current.append(line);
            lines.push_back(std::move(current));
            current.clear();
        }
        start = end + 1;
    }
    if (!current.empty()) lines.push_back(std::move(current));
    return lines;
}

std::optional<RegistryScriptValue> ParseValueLine(std::string_view line) {
    size_t pos = 0;
    RegistryScriptValue value;
    if (line.starts_with('@')) {
        pos = 1;
    } else {
        auto name = UnquoteAt(line, pos);
        if (!name) return std::nullopt;
        value.name = std::move(*name);
    }
    if (pos >= line.size() || line[pos] != '=') return std::nullopt;
    ++pos;
    std::string_view rest = line.substr(pos);
    if (rest.starts_with('"')) {
        size_t at = 0;
        auto text = UnquoteAt(rest, at);
        if (!text) return std::nullopt;
        value.type = RegistryValueType::String;
        value.data.assign(text->begin(), text->end());
        value.data.push_back(0);
        return value;
    }
    if (rest.starts_with("hex:")) {
        auto bytes = ParseHex(rest.substr(4));
        if (!bytes) return std::nullopt;
        value.type = RegistryValueType::Binary;
        value.data = std::move(*bytes);
        return value;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> QuoteScriptString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\n' || c == '\r' || c == '\0') return std::nullopt;
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

std::optional<std::string> FormatRegistryScript(const std::vector<RegistryScriptKey>& keys) {
    std::string out(kHeader);
    out += "\r\n";
    for (const RegistryScriptKey& key : keys) {
        out += "\r\n[" + key.path + "]\r\n";
        for (const RegistryScriptValue& value : key.values) {
            auto name = QuoteScriptString(value.name);
            if (!name) return std::nullopt;
            out += *name + "=";
            if (value.type == RegistryValueType::String) {
                auto text = QuoteScriptString(StringBytes(value.data));
                if (!text) return std::nullopt;
                out += *text;
            } else {
                out += HexBytes(value.data);
            }
            out += "\r\n";
        }
    }
    out += "\r\n";
    return out;
}

std::vector<RegistryScriptKey> ParseRegistryScript(std::string_view text) {
    std::vector<RegistryScriptKey> keys;
    for (const std::string& line : LogicalLines(text)) {
        if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
            keys.push_back({line.substr(1, line.size() - 2), {}});
            continue;
        }
        if (keys.empty()) continue;  // the header, or values before any key
        if (auto value = ParseValueLine(line)) keys.back().values.push_back(std::move(*value));
    }
    return keys;
}

}  // namespace orlo::platform
