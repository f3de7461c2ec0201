// Controls of the in-memory registry that stands in for the Windows one. A
// command-line host points it at a file; tests reset it and script access.
#pragma once

#include <string>

#include "platform/registry.h"

namespace orlo::platform::headless {

// Replaces the registry's contents with the file's (none when it is missing or
// unreadable) and writes every later change back to it, atomically.
void UseRegistryFile(const std::string& path);
void ResetRegistry();  // empty, in memory only, every root writable
// A host that is not elevated may not open the machine root for writing.
void SetRootWritable(RegistryRoot root, bool writable);

}  // namespace orlo::platform::headless
