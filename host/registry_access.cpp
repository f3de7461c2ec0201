#include "host/registry_access.h"

#include <cstring>
#include <optional>

namespace orlo {
namespace {

using platform::RegistryKey;
using platform::RegistryRoot;

std::optional<RegistryRoot>& ChosenRoot() {
    static std::optional<RegistryRoot> root;
    return root;
}

}  // namespace

RegistryRoot SettingsRegistryRoot() {
    std::optional<RegistryRoot>& chosen = ChosenRoot();
    if (!chosen) {
        RegistryKey probe;
        chosen = probe.Create(RegistryRoot::LocalMachine, kVendorRegistryKey) == platform::kRegistryOk
                     ? RegistryRoot::LocalMachine
                     : RegistryRoot::CurrentUser;
    }
    return *chosen;
}

void ForgetRegistryRootChoice() { ChosenRoot().reset(); }

long ReadRegistryValue(const char* key, char* name, uint8_t* data, int index, uint32_t capacity) {
    RegistryKey opened;
    long result = opened.Open(SettingsRegistryRoot(), key);
    if (result != platform::kRegistryOk) {
        std::memset(data, 0, capacity);
        return result;
    }
    uint32_t size = capacity;
    if (index == kReadValueByName) {
        result = opened.QueryValue(name, data, &size);
    } else if (index > 0) {
        result = opened.EnumValue(uint32_t(index - 1), name, capacity, data, &size);
    } else if (index == kDeleteValueByName) {
        return opened.DeleteValue(name);
    } else {
        result = platform::kRegistryInvalidParameter;
    }
    // A value longer than the buffer may have been partly copied: clear it, so
    // that a failed read can never pass for settings.
    if (result != platform::kRegistryOk) std::memset(data, 0, capacity);
    return result;
}

long WriteRegistryValue(const char* valueName, const char* key, const void* data, uint32_t size,
                        bool asString) {
    RegistryKey opened;
    const long result = opened.Create(SettingsRegistryRoot(), key);
    if (result != platform::kRegistryOk) return result;
    return opened.SetValue(valueName,
                           asString ? platform::RegistryValueType::String
                                    : platform::RegistryValueType::Binary,
                           data, size);
}

}  // namespace orlo
