#include "platform/registry.h"

#include <windows.h>

namespace orlo::platform {
namespace {

HKEY RootKey(RegistryRoot root) {
    return root == RegistryRoot::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

HKEY AsKey(void* handle) { return static_cast<HKEY>(handle); }

}  // namespace

const char* RegistryRootName(RegistryRoot root) {
    return root == RegistryRoot::LocalMachine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}

RegistryKey::~RegistryKey() {
    if (handle_) RegCloseKey(AsKey(handle_));
}

long RegistryKey::Open(RegistryRoot root, const char* path) {
    HKEY key = nullptr;
    const LONG result = RegOpenKeyExA(RootKey(root), path, 0, KEY_ALL_ACCESS, &key);
    if (result == ERROR_SUCCESS) handle_ = key;
    return result;
}

long RegistryKey::Create(RegistryRoot root, const char* path) {
    HKEY key = nullptr;
    char emptyClass[] = "";
    const LONG result = RegCreateKeyExA(RootKey(root), path, 0, emptyClass, REG_OPTION_NON_VOLATILE,
                                        KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (result == ERROR_SUCCESS) handle_ = key;
    return result;
}

long RegistryKey::QueryValue(const char* name, void* data, uint32_t* size) const {
    DWORD length = *size;
    const LONG result =
        RegQueryValueExA(AsKey(handle_), name, nullptr, nullptr, static_cast<BYTE*>(data), &length);
    *size = length;
    return result;
}

long RegistryKey::EnumValue(uint32_t index, char* name, uint32_t nameCapacity, void* data,
                            uint32_t* size) const {
    DWORD nameLength = nameCapacity;
    DWORD length = *size;
    const LONG result = RegEnumValueA(AsKey(handle_), index, name, &nameLength, nullptr, nullptr,
                                      static_cast<BYTE*>(data), &length);
    *size = length;
    return result;
}

long RegistryKey::SetValue(const char* name, RegistryValueType type, const void* data,
                           uint32_t size) const {
    return RegSetValueExA(AsKey(handle_), name, 0, static_cast<DWORD>(type),
                          static_cast<const BYTE*>(data), size);
}

long RegistryKey::DeleteValue(const char* name) const {
    return RegDeleteValueA(AsKey(handle_), name);
}

}  // namespace orlo::platform
