// The headless registry's one table: every key and every value, in the order
// they were created, which is the order the plug-in enumerates them. Names of
// keys and values compare without regard to (ASCII) case, as on Windows.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_registry.h"
#include "platform/headless/sqlite_handles.h"

namespace orlo::platform::headless {

class RegistryStore {
public:
    RegistryStore() { OpenInMemory(); }

    void OpenInMemory();
    StoreOpening Open(const std::string& path, StoreAccess access, std::chrono::milliseconds busyTimeout);

    // `key` is the full path with its root. Results are the registry's codes.
    long KeyExists(std::string_view key);
    long CreateKey(std::string_view key);
    long Query(std::string_view key, std::string_view name, std::vector<uint8_t>& data);
    long Enumerate(std::string_view key, uint32_t index, std::string& name, std::vector<uint8_t>& data);
    long Set(std::string_view key, std::string_view name, uint32_t type, std::span<const uint8_t> data);
    long Delete(std::string_view key, std::string_view name);

    std::string WriteAll(std::span<const StoreValue> values);
    const std::string& Failure() const { return failure_; }

private:
    long Failed(int result);  // remembers the first failure; the registry's code for it
    std::string Message(int result) const;

    SqliteDatabase database_;
    std::string failure_;
};

}  // namespace orlo::platform::headless
