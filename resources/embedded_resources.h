// The module's resources as the headless build carries them: a table generated
// from resources/module_resources.toml, the same description the Windows .rc
// comes from, so both builds hold the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace orlo::resources {

// A type or name is a number when its text is null, as in a Windows module.
struct EmbeddedResource {
    uint16_t typeNumber;
    const char* typeText;
    uint16_t nameNumber;
    const char* nameText;
    const uint8_t* bytes;
    size_t size;
};

// In the order a Windows module lists them: by type, then by name; named
// entries (upper case, by character code) before numbered ones (ascending).
std::span<const EmbeddedResource> EmbeddedResources();

}  // namespace orlo::resources
