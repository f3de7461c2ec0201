// The host's colours as the plug-in reads them: its four colour bytes, and its
// colour picker through the record's colour services.
#pragma once

#include <cstdint>
#include <optional>

#include "host/abi/filter_interface.h"

namespace orlo {

// A colour of the record as one value, its first byte lowest.
uint32_t HostColorBytes(const uint8_t (&bytes)[4]);

// Asks the host's colour picker for a colour, starting from `start`; the
// chosen colour with a top byte of 0, or nothing when the host has no colour
// services, refused or the user cancelled.
std::optional<uint32_t> AskHostForColor(const abi::FilterRecord* record, uint32_t start);

}  // namespace orlo
