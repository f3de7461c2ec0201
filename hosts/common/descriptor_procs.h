// The scripting descriptor as this host keeps it: a handle whose bytes are a
// list of (key, type, value) items, read and written through the descriptor
// procs of the interface in the order the items were put.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "host/abi/filter_interface.h"
#include "settings/settings_block.h"

namespace orlo::hosts {

using Block = std::array<uint8_t, kSettingsLength>;

struct DescriptorItem {
    abi::DescriptorKeyID key;
    abi::DescType type;
    int32_t value;
};

abi::ReadDescriptorProcs* HostReadDescriptorProcs();
abi::WriteDescriptorProcs* HostWriteDescriptorProcs();

// The descriptor a host replays for an action that carries these settings:
// the block's 16 integers under the keys 'kk00' upward.
abi::PIDescriptorHandle NewSettingsDescriptor(const Block& block);
abi::PIDescriptorHandle NewDescriptor(const std::vector<DescriptorItem>& items);

// The items of a descriptor handle, or nothing when it is not one of ours.
std::optional<std::vector<DescriptorItem>> DescriptorItems(abi::PIDescriptorHandle descriptor);
// The settings block a descriptor carries, when all 16 integers are there.
std::optional<Block> SettingsFromDescriptor(abi::PIDescriptorHandle descriptor);

}  // namespace orlo::hosts
