#include "presets/preset_export.h"

#include <algorithm>
#include <cstdio>

#include "platform/replace_file.h"
#include "presets/regedit4.h"

namespace orlo {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kDefaultValueName = "@";  // the key's unnamed value

std::optional<std::string> ValueNameField(std::string_view name) {
    if (name.empty()) return std::string(kDefaultValueName);
    return platform::QuoteScriptString(name);
}

}  // namespace

std::optional<std::string> FormatPresetExport(std::string_view rootName, std::string_view key,
                                              std::span<const StoredPreset> presets,
                                              uint32_t length) {
    length = std::min<uint32_t>(length, kSettingsLength);
    std::string text = "REGEDIT4";
    text += kLineEnd;
    text += kLineEnd;
    text += kLineEnd;
    text += '[';
    text += rootName;
    text += '\\';
    text += key;
    text += ']';
    text += kLineEnd;
    text += kLineEnd;
    for (const StoredPreset& preset : presets) {
        const std::optional<std::string> name = ValueNameField(preset.name);
        if (!name) return std::nullopt;
        text += *name;
        text += "=hex:";
        char pair[4];
        for (uint32_t i = 0; i < length; ++i) {
            std::snprintf(pair, sizeof pair, i ? ",%02x" : "%02x", unsigned(preset.block[i]));
            text += pair;
        }
        text += kLineEnd;
    }
    return text;
}

bool WriteExportFile(const std::string& path, std::string_view script, std::string* reason,
                     platform::NameEncoding encoding) {
    const std::string failure = platform::ReplaceFileContents(path, script, encoding);
    if (reason) *reason = failure;
    return failure.empty();
}

std::string DefaultExportFileName(std::string_view key) {
    const size_t slash = key.rfind('\\');
    if (slash == std::string_view::npos || slash == 0) return "Presets";
    std::string name(key.substr(slash + 1));
    name += " Presets";
    return name;
}

}  // namespace orlo
