// The registry as the plug-in needs it: one key at a time, values read,
// enumerated, written and deleted. Results are the system's error codes.
#pragma once

#include <cstdint>

namespace orlo::platform {

inline constexpr long kRegistryOk = 0;
inline constexpr long kRegistryNotFound = 2;  // no such key or value
inline constexpr long kRegistryAccessDenied = 5;
inline constexpr long kRegistryInvalidParameter = 87;
inline constexpr long kRegistryMoreData = 234;  // the value or name is larger than the buffer
inline constexpr long kRegistryNoMoreItems = 259;

enum class RegistryRoot { LocalMachine, CurrentUser };
enum class RegistryValueType : uint32_t { String = 1, Binary = 3 };

const char* RegistryRootName(RegistryRoot root);  // as a registry script names it

// An open key with full access; closed when it goes out of scope.
class RegistryKey {
public:
    RegistryKey() = default;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    ~RegistryKey();

    long Open(RegistryRoot root, const char* path);    // an existing key only
    long Create(RegistryRoot root, const char* path);  // opens it, creating it when missing
    bool IsOpen() const { return handle_ != nullptr; }

    // *size: the capacity in, the value's length out. A value longer than the
    // capacity fails with kRegistryMoreData.
    long QueryValue(const char* name, void* data, uint32_t* size) const;
    // The value at position index. nameCapacity counts the terminator; a longer
    // name or value fails with kRegistryMoreData, past the end kRegistryNoMoreItems.
    long EnumValue(uint32_t index, char* name, uint32_t nameCapacity, void* data,
                   uint32_t* size) const;
    long SetValue(const char* name, RegistryValueType type, const void* data, uint32_t size) const;
    long DeleteValue(const char* name) const;

private:
    void* handle_ = nullptr;
};

}  // namespace orlo::platform
