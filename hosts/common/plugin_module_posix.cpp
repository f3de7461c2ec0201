// The headless plug-in module: a shared object whose resources and registry are
// reached through the hooks it exports next to its entry.
#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

#include "hosts/common/host_error.h"
#include "hosts/common/plugin_module.h"
#include "platform/headless/module_hooks.h"

namespace orlo::hosts {
namespace {

namespace hooks = platform::headless::hooks;

constexpr const char* kForResources = "to hand its resources to its host";
constexpr const char* kForMessages = "to hand its message boxes to its host";

// `user` is the vector given to CaptureMessages. A null caption or text counts as empty, and the
// space is added only after a caption, so a box without one yields its text alone.
void CollectMessage(const char* text, const char* caption, void* user) {
    std::string message = caption ? caption : "";
    if (!message.empty()) message += ' ';
    message += text ? text : "";
    static_cast<std::vector<std::string>*>(user)->push_back(message);
}

void CollectName(const char* name, void* user) {
    if (name) static_cast<std::vector<std::string>*>(user)->emplace_back(name);
}

// The order is the preference: FindEntryName takes the second key only when the first gives no
// name.
constexpr std::array<abi::OSType, 2> kEntryKeys = {abi::FourCC("wx86"), abi::FourCC("8664")};

}  // namespace

PluginModule::PluginModule(const std::filesystem::path& path) : path_(path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) throw HostError(path.string() + ": plug-in module not found");
    // A bare file name would send dlopen searching the library path instead.
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // RTLD_NOW resolves the module's function references here, so a missing one fails the load
    // with a reason instead of ending the process at a later call. RTLD_LOCAL keeps its symbols
    // from libraries loaded afterwards.
    handle_ = dlopen((error ? path : absolute).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        // dlerror clears its message as it returns it, so it is called once and the pointer kept.
        const char* reason = dlerror();
        throw HostError(path.string() + ": cannot load the plug-in module (" + (reason ? reason : "unknown") + ")");
    }
}

PluginModule::~PluginModule() {
    try {
        // The hook is withdrawn while the module is still loaded, so that no later message box
        // writes to the caller's vector. A destructor must not let the HostError of a missing hook
        // escape.
        CaptureMessages(nullptr);
    } catch (const HostError&) {
        // A module without the hook captured nothing.
    }
    if (handle_) dlclose(handle_);
}

std::optional<std::span<const uint8_t>> PluginModule::ResourceBytes(const std::string& type,
                                                                   const std::string& name) const {
    const auto find = RequiredHook<hooks::FindResource>(*this, hooks::kFindResource, kForResources);
    uint32_t size = 0;
    const void* data = find(type.c_str(), name.c_str(), &size);
    if (!data) return std::nullopt;
    // The span views the bytes the hook pointed to; nothing is copied here. A missing resource
    // gives nullopt, whereas a missing hook throws.
    return std::span<const uint8_t>(static_cast<const uint8_t*>(data), size);
}

std::vector<std::string> PluginModule::ResourceNames(const std::string& type) const {
    std::vector<std::string> names;
    const auto enumerate = RequiredHook<hooks::EnumResourceNames>(*this, hooks::kEnumResourceNames, kForResources);
    enumerate(type.c_str(), CollectName, &names);
    return names;
}

void* PluginModule::Symbol(const std::string& name) const { return dlsym(handle_, name.c_str()); }

void PluginModule::CaptureMessages(std::vector<std::string>* messages) const {
    const auto hook = RequiredHook<hooks::OnMessageBox>(*this, hooks::kOnMessageBox, kForMessages);
    // The vector's address travels as the callback's `user`, so the vector must outlive the
    // capture or be replaced by a call with null, which clears both the callback and the address.
    hook(messages ? CollectMessage : nullptr, messages);
}

const char* DefaultPluginFileName() { return "Orlo2000.so"; }

std::filesystem::path ExecutableDirectory() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path(error) : self.parent_path();
}

std::span<const abi::OSType> EntryArchitectureKeys() { return kEntryKeys; }

bool RegistryFileHonoured() { return true; }

std::optional<std::filesystem::path> DefaultRegistryFile() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path base;
    // A relative XDG_CONFIG_HOME is passed over in favour of HOME. With HOME=/home/user the result
    // is /home/user/.config/orlo3d/registry.db; nothing is created on disk here.
    if (config && config[0] == '/') {
        base = config;
    } else if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
        base = std::filesystem::path(home) / ".config";
    } else {
        return std::nullopt;
    }
    return base / "orlo3d" / "registry.db";
}

bool StderrIsTerminal() { return isatty(STDERR_FILENO) == 1; }

}  // namespace orlo::hosts
