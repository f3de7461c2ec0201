// Controls of the registry that stands in for the Windows one. It lives in
// memory until a command-line host points it at a settings store: an SQLite
// database file holding every key and value, where each change is one
// transaction, so that concurrent runs on one store lose nothing. Tests reset
// it and script access.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/registry.h"

namespace orlo::platform::headless {

enum class StoreAccess {
    ReadOnly,   // a missing store reads as empty and is not created
    ReadWrite,  // a missing store is created, with its folders; the write lock must be free
};

enum class StoreFault {
    None,
    Folder,          // the path is a folder
    NotAFile,        // a device, a pipe or the like
    Unreadable,      // the system refuses to open or read it
    Unwritable,      // it or its folder cannot be written
    RegistryScript,  // a registry script (.reg text), not a store
    Foreign,         // any other file, or another program's database
    Newer,           // a store of a later layout than this build knows
    Damaged,         // a store whose database is corrupt
    Locked,          // another process held the write lock past the timeout
};

struct StoreOpening {
    StoreFault fault = StoreFault::None;
    std::string reason;  // what is wrong with the file, without its name: "is a folder, not a settings store"
    explicit operator bool() const { return fault == StoreFault::None; }
};

// How long a change waits for another process's transaction to end.
inline constexpr std::chrono::milliseconds kStoreBusyTimeout{10000};

// Attaches the registry to the store at `path`. On a fault the registry is
// left empty and in memory, and the file is not touched.
StoreOpening OpenRegistryStore(const std::string& path, StoreAccess access,
                               std::chrono::milliseconds busyTimeout = kStoreBusyTimeout);

// The first change since the store was opened that could not be saved, and
// why; empty when every change was saved.
std::string RegistryStoreFailure();

struct StoreValue {
    RegistryRoot root = RegistryRoot::LocalMachine;
    std::string key;  // below the root, e.g. Software\Caskmoor\Orlo3d
    std::string name;
    uint32_t type = uint32_t(RegistryValueType::Binary);  // any type number a registry script names
    std::vector<uint8_t> data;
};

// Writes every value, creating its key when needed, in one transaction: all of
// them or, on failure, none. Empty on success, else why.
std::string WriteRegistryValues(std::span<const StoreValue> values);

void ResetRegistry();  // empty, in memory only, every root writable
// A host that is not elevated may not open the machine root for writing.
void SetRootWritable(RegistryRoot root, bool writable);

}  // namespace orlo::platform::headless
