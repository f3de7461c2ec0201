// The command-line host's seam to its operating system: loading the plug-in
// module, reading its resources, and the few facts about the process the tool
// needs. One implementation file per platform.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/abi/filter_interface.h"
#include "hosts/common/host_error.h"

namespace orlo::hosts {

class PluginModule {
public:
    // Loads the module; throws HostError with the system's reason on failure.
    explicit PluginModule(const std::filesystem::path& path);
    ~PluginModule();
    PluginModule(const PluginModule&) = delete;
    PluginModule& operator=(const PluginModule&) = delete;

    // Types and names as Windows spells them: text, or "#2000" for a number.
    std::optional<std::span<const uint8_t>> ResourceBytes(const std::string& type,
                                                         const std::string& name) const;
    std::vector<std::string> ResourceNames(const std::string& type) const;
    void* Symbol(const std::string& name) const;

    // The texts of the message boxes the plug-in shows from now on, "caption
    // text", where the module lets its host take them; they are not printed then.
    void CaptureMessages(std::vector<std::string>* messages) const;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    void* handle_ = nullptr;
};

// A function the module exports for its host beside its entry, of the type
// declared with its name; throws HostError naming the module, the export and
// what the host needs it for ("to show its dialog").
template <typename Hook>
Hook RequiredHook(const PluginModule& module, const char* name, const std::string& purpose) {
    if (void* symbol = module.Symbol(name)) return reinterpret_cast<Hook>(symbol);
    throw HostError(module.Path().string() + ": the module does not export " + name + " " + purpose);
}

// The module's file name on this platform, looked for beside the executable.
const char* DefaultPluginFileName();
std::filesystem::path ExecutableDirectory();

// The PiPL keys whose entry name this build can call, preferred first.
std::span<const abi::OSType> EntryArchitectureKeys();

// True when the plug-in keeps its registry in a file this tool chooses.
bool RegistryFileHonoured();
// The per-user settings store, when the environment names a home for it.
std::optional<std::filesystem::path> DefaultRegistryFile();

bool StderrIsTerminal();

}  // namespace orlo::hosts
