// The host's movable memory as the plug-in sees it through the handle procs.
//
// A handle is a host-side record that owns its bytes; the procs accept only
// handles that are alive, so a stale or foreign pointer is ignored instead of
// followed.
#pragma once

#include <cstdint>
#include <span>

#include "host/abi/filter_interface.h"

namespace orlo::hosts {

// The procs table handed to the plug-in in the FilterRecord.
abi::HandleProcs* HostHandleProcs();

// Host-side access to the same handles.
abi::Handle NewHostHandle(std::span<const uint8_t> bytes);
bool IsLiveHandle(abi::Handle handle);
std::span<const uint8_t> HandleBytes(abi::Handle handle);  // empty for a dead handle
void DisposeHostHandle(abi::Handle handle);
size_t LiveHandleCount();

}  // namespace orlo::hosts
