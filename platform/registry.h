// The registry as the plug-in needs it: one root, one key at a time, values
// read, enumerated, written and deleted. Results are the system's error codes.
#pragma once

#include <cstdint>
#include <string>

namespace orlo::platform {

inline constexpr long kRegistryOk = 0;
inline constexpr long kRegistryNotFound = 2;      // no such key or value
inline constexpr long kRegistryAccessDenied = 5;
inline constexpr long kRegistryMoreData = 234;    // the value or name is larger than the buffer
inline constexpr long kRegistryNoMoreItems = 259;

enum class RegistryValueType : uint32_t { String = 1, Binary = 3 };

class RegistryKey {
public:
    RegistryKey() = default;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    RegistryKey(RegistryKey&& other) noexcept;
    RegistryKey& operator=(RegistryKey&& other) noexcept;
    ~RegistryKey();

    // Opens an existing key, or creates it, under the process's registry root.
    long Open(const char* path);
    long Create(const char* path);
    bool IsOpen() const { return handle_ != nullptr; }

    // Reads a value into data; *size is the capacity in and the length out. A
    // value larger than the capacity fails with kRegistryMoreData; data is then
    // left unspecified.
    long QueryValue(const char* name, void* data, uint32_t* size) const;
    // The value at position index: its name (nameCapacity includes the
    // terminator) and data (*size as for QueryValue).
    long EnumValue(uint32_t index, char* name, uint32_t nameCapacity, void* data,
                   uint32_t* size) const;
    long SetValue(const char* name, RegistryValueType type, const void* data, uint32_t size) const;
    long DeleteValue(const char* name) const;

private:
    void Close();
    void* handle_ = nullptr;
};

// Which root the process uses, for messages and for the export file's key line.
const char* RegistryRootName();

}  // namespace orlo::platform
