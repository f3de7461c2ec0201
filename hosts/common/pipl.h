// The plug-in's PiPL resource as a host reads it: a list of properties, among
// them the kind of plug-in and the name of its entry for this architecture.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/abi/filter_interface.h"

namespace orlo::hosts {

inline constexpr uint16_t kPiplResourceId = 16000;

struct PiplProperty {
    abi::OSType vendor;
    abi::OSType key;
    uint32_t id;
    std::vector<uint8_t> data;
};

// The properties, or nothing when the bytes are not a well-formed PiPL.
std::optional<std::vector<PiplProperty>> ParsePipl(std::span<const uint8_t> bytes);

// The entry name under the first of the given architecture keys that is present.
std::optional<std::string> FindEntryName(const std::vector<PiplProperty>& properties,
                                         std::span<const abi::OSType> architectureKeys);

bool IsFilterPlugin(const std::vector<PiplProperty>& properties);

}  // namespace orlo::hosts
