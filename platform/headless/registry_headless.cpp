#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "platform/headless/headless_registry.h"
#include "presets/regedit4.h"
#include "platform/registry.h"

namespace orlo::platform {
namespace {

struct StoredValue {
    std::string name;
    RegistryValueType type;
    std::vector<uint8_t> data;
};

struct StoredKey {
    std::string path;  // as first created, for the file
    std::vector<StoredValue> values;  // in creation order, which is the enumeration order
};

// Key names compare without regard to case, as on Windows.
std::string Canonical(RegistryRoot root, std::string_view path) {
    std::string out = RegistryRootName(root);
    out += '\\';
    for (const char c : path) out += char(std::tolower(uint8_t(c)));
    return out;
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(uint8_t(x)) == std::tolower(uint8_t(y));
           });
}

struct Registry {
    std::map<std::string, StoredKey> keys;
    std::string file;
    bool localMachineWritable = true;
    bool currentUserWritable = true;

    bool Writable(RegistryRoot root) const {
        return root == RegistryRoot::LocalMachine ? localMachineWritable : currentUserWritable;
    }

    void Save() const {
        if (file.empty()) return;
        std::vector<RegistryScriptKey> script;
        for (const auto& [canonical, key] : keys) {
            RegistryScriptKey out{key.path, {}};
            for (const StoredValue& value : key.values)
                out.values.push_back({value.name, value.type, value.data});
            script.push_back(std::move(out));
        }
        auto text = FormatRegistryScript(script);
        if (!text) return;  // a name the format cannot carry was refused when it was written
        const std::string temporary = file + ".tmp";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out << *text;
            if (!out.flush()) {
                std::remove(temporary.c_str());
                return;
            }
        }
        std::rename(temporary.c_str(), file.c_str());
    }

    void Load() {
        keys.clear();
        std::ifstream in(file, std::ios::binary);
        if (!in) return;
        std::stringstream text;
        text << in.rdbuf();
        for (RegistryScriptKey& key : ParseRegistryScript(text.str())) {
            const size_t slash = key.path.find('\\');
            if (slash == std::string::npos) continue;
            const std::string root = key.path.substr(0, slash);
            RegistryRoot which;
            if (root == RegistryRootName(RegistryRoot::LocalMachine)) {
                which = RegistryRoot::LocalMachine;
            } else if (root == RegistryRootName(RegistryRoot::CurrentUser)) {
                which = RegistryRoot::CurrentUser;
            } else {
                continue;
            }
            StoredKey& stored = keys[Canonical(which, key.path.substr(slash + 1))];
            stored.path = key.path;
            for (RegistryScriptValue& value : key.values)
                stored.values.push_back({value.name, value.type, std::move(value.data)});
        }
    }
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

StoredKey* KeyOf(void* handle) {
    auto& keys = TheRegistry().keys;
    auto found = keys.find(*static_cast<std::string*>(handle));
    return found == keys.end() ? nullptr : &found->second;
}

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
    const std::string canonical = Canonical(root, path);
    if (!registry.keys.count(canonical)) return kRegistryNotFound;
    handle_ = new std::string(canonical);
    return kRegistryOk;
}

long RegistryKey::Create(RegistryRoot root, const char* path) {
    Registry& registry = TheRegistry();
    if (!registry.Writable(root)) return kRegistryAccessDenied;
    const std::string canonical = Canonical(root, path);
    auto [entry, created] = registry.keys.try_emplace(canonical);
    if (created) {
        entry->second.path = std::string(RegistryRootName(root)) + '\\' + path;
        registry.Save();
    }
    handle_ = new std::string(canonical);
    return kRegistryOk;
}

long RegistryKey::QueryValue(const char* name, void* data, uint32_t* size) const {
    StoredKey* key = KeyOf(handle_);
    if (!key) return kRegistryNotFound;
    for (const StoredValue& value : key->values) {
        if (SameName(value.name, name)) return CopyOut(value.data, data, size);
    }
    return kRegistryNotFound;
}

long RegistryKey::EnumValue(uint32_t index, char* name, uint32_t nameCapacity, void* data,
                            uint32_t* size) const {
    StoredKey* key = KeyOf(handle_);
    if (!key || index >= key->values.size()) return kRegistryNoMoreItems;
    const StoredValue& value = key->values[index];
    if (value.name.size() + 1 > nameCapacity) return kRegistryMoreData;
    std::memcpy(name, value.name.c_str(), value.name.size() + 1);
    return CopyOut(value.data, data, size);
}

long RegistryKey::SetValue(const char* name, RegistryValueType type, const void* data,
                           uint32_t size) const {
    StoredKey* key = KeyOf(handle_);
    if (!key) return kRegistryNotFound;
    // The persisted form must be able to carry every name that is written.
    if (!QuoteScriptString(name)) return kRegistryInvalidParameter;
    const auto* bytes = static_cast<const uint8_t*>(data);
    std::vector<uint8_t> copy(bytes, bytes + size);
    auto existing = std::find_if(key->values.begin(), key->values.end(),
                                 [&](const StoredValue& v) { return SameName(v.name, name); });
    if (existing != key->values.end()) {
        existing->type = type;
        existing->data = std::move(copy);
    } else {
        key->values.push_back({name, type, std::move(copy)});
    }
    TheRegistry().Save();
    return kRegistryOk;
}

long RegistryKey::DeleteValue(const char* name) const {
    StoredKey* key = KeyOf(handle_);
    if (!key) return kRegistryNotFound;
    auto existing = std::find_if(key->values.begin(), key->values.end(),
                                 [&](const StoredValue& v) { return SameName(v.name, name); });
    if (existing == key->values.end()) return kRegistryNotFound;
    key->values.erase(existing);
    TheRegistry().Save();
    return kRegistryOk;
}

namespace headless {

void UseRegistryFile(const std::string& path) {
    Registry& registry = TheRegistry();
    registry.file = path;
    registry.Load();
}

void ResetRegistry() {
    Registry& registry = TheRegistry();
    registry.keys.clear();
    registry.file.clear();
    registry.localMachineWritable = registry.currentUserWritable = true;
}

void SetRootWritable(RegistryRoot root, bool writable) {
    Registry& registry = TheRegistry();
    (root == RegistryRoot::LocalMachine ? registry.localMachineWritable
                                        : registry.currentUserWritable) = writable;
}

}  // namespace headless
}  // namespace orlo::platform
