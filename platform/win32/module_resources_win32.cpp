// Module resources of the Windows build: thin forwarding to the loader's
// resource functions on the module stored at attach time.
#include "platform/module_resources.h"

#include <windows.h>

#include <vector>

namespace orlo::platform {
namespace {

HMODULE g_moduleInstance = nullptr;

LPCSTR Win32Id(const ResourceId& id) {
    return id.text.empty() ? MAKEINTRESOURCEA(id.number) : id.text.c_str();
}

BOOL CALLBACK CollectName(HMODULE, LPCSTR, LPSTR name, LONG_PTR names) {
    // Numbered resources have no string name to report.
    if (!IS_INTRESOURCE(name)) reinterpret_cast<std::vector<std::string>*>(names)->emplace_back(name);
    return TRUE;
}

}  // namespace

std::optional<std::span<const uint8_t>> FindModuleResource(const ResourceId& type,
                                                          const ResourceId& name) {
    HRSRC info = FindResourceA(g_moduleInstance, Win32Id(name), Win32Id(type));
    if (info == nullptr) return std::nullopt;
    HGLOBAL loaded = LoadResource(g_moduleInstance, info);
    if (loaded == nullptr) return std::nullopt;
    const void* bytes = LockResource(loaded);
    if (bytes == nullptr) return std::nullopt;
    return std::span<const uint8_t>(static_cast<const uint8_t*>(bytes),
                                    SizeofResource(g_moduleInstance, info));
}

void EnumerateModuleResourceNames(const ResourceId& type,
                                  const std::function<void(const std::string&)>& visit) {
    // Collected first, so that the visitor runs outside the loader's callback
    // and may look resources up itself.
    std::vector<std::string> names;
    EnumResourceNamesA(g_moduleInstance, Win32Id(type), CollectName,
                       reinterpret_cast<LONG_PTR>(&names));
    for (const auto& name : names) visit(name);
}

void SetModuleInstance(void* instance) { g_moduleInstance = static_cast<HMODULE>(instance); }

void* ModuleInstance() { return g_moduleInstance; }

}  // namespace orlo::platform
