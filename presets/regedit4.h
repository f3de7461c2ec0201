// The REGEDIT4 registry script format: the headless registry persists in it and
// preset exports are written in it. Pure text handling, no operating system.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry.h"

namespace orlo::platform {

struct RegistryScriptValue {
    std::string name;
    RegistryValueType type = RegistryValueType::Binary;
    std::vector<uint8_t> data;  // a string's bytes, terminator optional
};

struct RegistryScriptKey {
    std::string path;  // with its root, e.g. HKEY_LOCAL_MACHINE\Software\Caskmoor
    std::vector<RegistryScriptValue> values;
};

// A quoted script string with backslash and double quote escaped; nothing for
// text the format cannot carry (a line break or a NUL).
std::optional<std::string> QuoteScriptString(std::string_view text);

// The whole script, header included. Fails (nothing) when a name or string
// value cannot be carried by the format.
std::optional<std::string> FormatRegistryScript(const std::vector<RegistryScriptKey>& keys);

// Reads a script leniently: lines it does not understand are skipped.
std::vector<RegistryScriptKey> ParseRegistryScript(std::string_view text);

}  // namespace orlo::platform
