// The file an export of the user presets writes: a REGEDIT4 registry script
// that, imported with the system's registry editor, restores every value of
// the settings key exactly. The dialog's Export and `orlo3d export-presets`
// both write what this returns.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/replace_file.h"
#include "presets/user_presets.h"

namespace orlo {

// "REGEDIT4", two empty lines, the key line under rootName, an empty line,
// then one line per preset with its first `length` bytes as lower-case hex
// pairs. Value names are quoted with backslash and double quote escaped, so
// that no name can end its line early or start another key. Every line ends
// in CR LF whatever the platform. Nothing when a name holds a line break,
// which no registry script can carry.
std::optional<std::string> FormatPresetExport(std::string_view rootName, std::string_view key,
                                              std::span<const StoredPreset> presets,
                                              uint32_t length = kSettingsLength);

// Writes the script as it is, in binary, so that its own CR LF line ends reach
// the file unchanged on every platform. The file is written whole or not at
// all: false, with the system's reason, when it could not be, and then a file
// that was there is left as it was.
bool WriteExportFile(const std::string& path, std::string_view script, std::string* reason = nullptr,
                     platform::NameEncoding encoding = platform::NameEncoding::SystemCodePage);

// The file name offered for an export of `key`: its last part and " Presets"
// ("Orlo3d Presets"), or "Presets" when the key has no backslash after its
// first character.
std::string DefaultExportFileName(std::string_view key);

inline constexpr char kExportRefusedText[] =
    "A User Preset name holds a line break: the presets cannot be exported";
inline constexpr char kExportRefusedCaption[] = "Error";
inline constexpr char kExportFailedText[] = "The User Presets could not be written to the file";

}  // namespace orlo
