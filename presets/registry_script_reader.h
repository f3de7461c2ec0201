// Reads a registry script, as Windows' registry editor and the plug-in's
// Export write them, whole or not at all: bytes in, keys and values out, or
// the first line it cannot read and why. Pure text handling.
//
// It reads REGEDIT4 scripts (8-bit, taken byte for byte) and the "Windows
// Registry Editor Version 5.00" form in UTF-16 (with its byte order mark);
// UTF-16 text becomes Windows-1252, the code page of the plug-in's names,
// with '?' for a character that has no place there, as Windows itself does
// for a program that reads names in 8 bits. Lines may end in CR LF, LF or CR;
// hex data may be wrapped over lines ending in a backslash; names and strings
// are quoted with \\ and \" escaped. Values are strings, hex:, hex(N): and
// dword:. Deletions ([-KEY], "name"=-) are refused rather than ignored.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orlo {

// Registry type numbers, as hex(N) spells them.
inline constexpr uint32_t kScriptStringType = 1;
inline constexpr uint32_t kScriptBinaryType = 3;
inline constexpr uint32_t kScriptDwordType = 4;

struct ScriptValue {
    int line = 0;      // where it starts, counting from 1
    std::string name;  // empty: the key's unnamed value (@)
    uint32_t type = kScriptBinaryType;
    std::vector<uint8_t> data;  // a string's bytes with its terminating NUL; a dword little-endian
};

struct ScriptKey {
    int line = 0;
    std::string path;  // as written, root included: HKEY_LOCAL_MACHINE\Software\Caskmoor
    std::vector<ScriptValue> values;
};

struct ScriptError {
    int line = 0;
    std::string reason;
};

struct RegistryScriptReading {
    std::vector<ScriptKey> keys;       // empty when there is an error
    std::optional<ScriptError> error;  // the first line that could not be read
};

RegistryScriptReading ReadRegistryScript(std::span<const uint8_t> bytes);

}  // namespace orlo
