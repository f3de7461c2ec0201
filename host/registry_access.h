// Registry access for the settings and the presets, on one root per process.
#pragma once

#include <cstdint>

#include "platform/registry.h"

namespace orlo {

inline constexpr char kVendorRegistryKey[] = "Software\\Caskmoor";
inline constexpr char kSettingsRegistryKey[] = "Software\\Caskmoor\\Orlo3d";
inline constexpr char kLastUsedValueName[] = "Last Used";

// What ReadRegistryValue does with the value; positive numbers enumerate.
inline constexpr int kReadValueByName = 0;
inline constexpr int kDeleteValueByName = -1;

// The machine root when this process may write there, else the user's root,
// so that what is written can be read back by a host that is not elevated.
// Decided on first use and kept for the life of the process.
platform::RegistryRoot SettingsRegistryRoot();
void ForgetRegistryRootChoice();  // tests start a new "process"

// index 0: read the value named by `name`; index n > 0: the value at position
// n - 1, whose name is written into `name` (which holds at least `capacity`
// characters); index -1: delete the value named by `name`. Returns 0 or the
// system's error. A failed read leaves `data` cleared to `capacity` bytes.
long ReadRegistryValue(const char* key, char* name, uint8_t* data, int index, uint32_t capacity);

// Creates the key when needed; a string is stored as REG_SZ, anything else as binary.
long WriteRegistryValue(const char* valueName, const char* key, const void* data, uint32_t size,
                        bool asString);

}  // namespace orlo
