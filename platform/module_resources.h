// Resources of the plug-in module: the PiPL and terminology the host reads, and
// the built-in presets. Windows finds them in the module's resource section;
// the headless build in the table generated from the same description.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace orlo::platform {

// A resource type or name is a number or a string, as in a Windows module.
struct ResourceId {
    static ResourceId Number(uint16_t n) { return ResourceId{n, {}}; }
    static ResourceId Text(std::string s) { return ResourceId{0, std::move(s)}; }
    uint16_t number = 0;  // used when text is empty
    std::string text;
};

// The bytes of one resource of this module, or nothing when it is absent.
std::optional<std::span<const uint8_t>> FindModuleResource(const ResourceId& type,
                                                          const ResourceId& name);

// The string names of every resource of a type, in the order the module
// enumerates them (alphabetical, upper case, as Windows does).
void EnumerateModuleResourceNames(const ResourceId& type,
                                  const std::function<void(const std::string&)>& visit);

// The module instance that owns the resources; set when the module is attached.
void SetModuleInstance(void* instance);
void* ModuleInstance();

}  // namespace orlo::platform
