#include <cstring>
#include <string>
#include <vector>

#include "platform/headless/headless_registry.h"
#include "platform/headless/registry_store.h"
#include "platform/registry.h"

namespace orlo::platform {
namespace {

struct Registry {
    headless::RegistryStore store;
    bool localMachineWritable = true;
    bool currentUserWritable = true;

    bool Writable(RegistryRoot root) const {
        return root == RegistryRoot::LocalMachine ? localMachineWritable : currentUserWritable;
    }
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

std::string KeyPath(RegistryRoot root, const char* path) {
    return std::string(RegistryRootName(root)) + '\\' + path;
}

const std::string& KeyOf(void* handle) { return *static_cast<std::string*>(handle); }

long CopyOut(const std::vector<uint8_t>& data, void* out, uint32_t* size) {
    const uint32_t capacity = *size;
    *size = uint32_t(data.size());
    if (data.size() > capacity) return kRegistryMoreData;
    if (out && !data.empty()) std::memcpy(out, data.data(), data.size());
    return kRegistryOk;
}

}  // namespace

const char* RegistryRootName(RegistryRoot root) {
    return root == RegistryRoot::LocalMachine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}

RegistryKey::~RegistryKey() { delete static_cast<std::string*>(handle_); }

long RegistryKey::Open(RegistryRoot root, const char* path) {
    Registry& registry = TheRegistry();
    if (!registry.Writable(root)) return kRegistryAccessDenied;  // full access is always asked for
    std::string key = KeyPath(root, path);
    const long result = registry.store.KeyExists(key);
    if (result == kRegistryOk) handle_ = new std::string(std::move(key));
    return result;
}

long RegistryKey::Create(RegistryRoot root, const char* path) {
    Registry& registry = TheRegistry();
    if (!registry.Writable(root)) return kRegistryAccessDenied;
    std::string key = KeyPath(root, path);
    const long result = registry.store.CreateKey(key);
    if (result == kRegistryOk) handle_ = new std::string(std::move(key));
    return result;
}

long RegistryKey::QueryValue(const char* name, void* data, uint32_t* size) const {
    if (!handle_) return kRegistryNotFound;
    std::vector<uint8_t> value;
    const long result = TheRegistry().store.Query(KeyOf(handle_), name, value);
    return result == kRegistryOk ? CopyOut(value, data, size) : result;
}

long RegistryKey::EnumValue(uint32_t index, char* name, uint32_t nameCapacity, void* data,
                            uint32_t* size) const {
    if (!handle_) return kRegistryNoMoreItems;
    std::string found;
    std::vector<uint8_t> value;
    const long result = TheRegistry().store.Enumerate(KeyOf(handle_), index, found, value);
    if (result != kRegistryOk) return result;
    if (found.size() + 1 > nameCapacity) return kRegistryMoreData;
    std::memcpy(name, found.c_str(), found.size() + 1);
    return CopyOut(value, data, size);
}

long RegistryKey::SetValue(const char* name, RegistryValueType type, const void* data,
                           uint32_t size) const {
    if (!handle_) return kRegistryNotFound;
    // A line break would make the name unexportable, and with it every preset.
    if (std::strpbrk(name, "\r\n")) return kRegistryInvalidParameter;
    const auto* bytes = static_cast<const uint8_t*>(data);
    return TheRegistry().store.Set(KeyOf(handle_), name, uint32_t(type),
                                   std::span<const uint8_t>(bytes, bytes ? size : 0));
}

long RegistryKey::DeleteValue(const char* name) const {
    if (!handle_) return kRegistryNotFound;
    return TheRegistry().store.Delete(KeyOf(handle_), name);
}

namespace headless {

StoreOpening OpenRegistryStore(const std::string& path, StoreAccess access, std::chrono::milliseconds busyTimeout) {
    return TheRegistry().store.Open(path, access, busyTimeout);
}

std::string RegistryStoreFailure() { return TheRegistry().store.Failure(); }

std::string WriteRegistryValues(std::span<const StoreValue> values) { return TheRegistry().store.WriteAll(values); }

void ResetRegistry() {
    Registry& registry = TheRegistry();
    registry.store.OpenInMemory();
    registry.localMachineWritable = registry.currentUserWritable = true;
}

void SetRootWritable(RegistryRoot root, bool writable) {
    Registry& registry = TheRegistry();
    (root == RegistryRoot::LocalMachine ? registry.localMachineWritable
                                        : registry.currentUserWritable) = writable;
}

}  // namespace headless
}  // namespace orlo::platform
