#include "presets/preset_names.h"

namespace orlo {
namespace {

// The list's letter test and case conversion know only ASCII, whatever the locale.
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Characters after which the next one keeps its lower case.
bool KeepsNextLower(char c) { return IsAsciiLetter(c) || c == '\'' || c == '.' || c == '8'; }

bool IsListPrefix(char c) {
    return c == kValidPresetPrefix || c == kMarkedPresetPrefix || c == kInvalidPresetPrefix;
}

}  // namespace

std::string DisplayName(std::string_view resourceName) {
    std::string name(resourceName);
    for (char& c : name) c = AsciiLower(c);
    if (!name.empty()) name[0] = AsciiUpper(name[0]);

    // The bound is re-read every step: removals shorten the name as it is walked.
    for (size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '_') {
            if (name[i + 1] == '_') {
                name.erase(i, 2);
                if (i >= name.size()) break;
                name[i] = AsciiUpper(name[i]);
            }
            if (name[i] == '_') name[i] = ' ';
        }
        if (name[i] == ':') {
            name.erase(i, 1);
        } else if (!KeepsNextLower(name[i]) && i + 1 < name.size()) {
            name[i + 1] = AsciiUpper(name[i + 1]);
        }
    }
    return name;
}

std::string ResourceName(std::string_view text) {
    std::string name(text);
    for (size_t i = 0; i < name.size(); ++i) {
        name[i] = AsciiUpper(name[i]);
        if (name[i] == ' ' && i + 1 < name.size()) name[i] = '_';
    }
    return name;
}

std::string StripPresetName(std::string_view text) {
    if (!text.empty() && IsListPrefix(text.front()))
        text.remove_prefix(1);
    const size_t last = text.find_last_not_of(' ');
    return std::string(last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1));
}

std::string PrefixName(std::string_view name, char prefix) {
    std::string text(1, prefix);
    text += name;
    return text;
}

}  // namespace orlo
