// The headless module keeps its registry in a registry script file and can
// always write the machine root there, so its settings key is the machine's.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "host/registry_access.h"
#include "platform/regedit4.h"
#include "platform/registry.h"
#include "tools/orlo3d/registry_presets.h"

namespace orlo::cli {
namespace {

namespace pf = platform;

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Key paths compare without regard to letter case, as the module compares them.
bool SameKeyPath(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiLower(x) == AsciiLower(y);
           });
}

std::vector<pf::RegistryScriptValue> SettingsKeyValues(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    const std::string root = pf::RegistryRootName(pf::RegistryRoot::LocalMachine);
    std::vector<pf::RegistryScriptValue> values;
    for (pf::RegistryScriptKey& key : pf::ParseRegistryScript(text.str())) {
        const size_t slash = key.path.find('\\');
        if (slash == std::string::npos || key.path.substr(0, slash) != root) continue;
        if (!SameKeyPath(std::string_view(key.path).substr(slash + 1), kSettingsRegistryKey)) continue;
        for (pf::RegistryScriptValue& value : key.values) values.push_back(std::move(value));
    }
    return values;
}

}  // namespace

RegistryPresets ReadRegistryPresets(const std::optional<std::filesystem::path>& registryFile) {
    RegistryPresets result{pf::RegistryRootName(pf::RegistryRoot::LocalMachine), {}};
    if (!registryFile) return result;
    const std::vector<pf::RegistryScriptValue> values = SettingsKeyValues(*registryFile);
    // The registry's own rules for a value that does not fit the buffers.
    result.presets = ReadUserPresets([&](char* name, uint8_t* block, int position, uint32_t capacity) -> long {
        if (position < 1 || size_t(position) > values.size()) return pf::kRegistryNoMoreItems;
        const pf::RegistryScriptValue& value = values[size_t(position - 1)];
        if (value.name.size() + 1 > capacity || value.data.size() > capacity) return pf::kRegistryMoreData;
        std::memcpy(name, value.name.c_str(), value.name.size() + 1);
        std::memcpy(block, value.data.data(), value.data.size());
        return pf::kRegistryOk;
    });
    return result;
}

}  // namespace orlo::cli
