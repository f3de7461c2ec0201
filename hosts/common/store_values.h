// Values of the plug-in's store written by this host: "Last Used" put back
// when a run wrote no output, user presets saved and deleted as the dialog
// saves and deletes them. The store is the registry file of the headless
// module on Linux and the system registry on Windows.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "hosts/common/descriptor_procs.h"

namespace orlo::hosts {

// Opens the store for the life of the object. registryFile: where the headless
// module keeps its registry (none: an empty store in memory); ignored where the
// system registry serves.
class StoreAccess {
public:
    explicit StoreAccess(const std::optional<std::filesystem::path>& registryFile);
    ~StoreAccess();
    StoreAccess(const StoreAccess&) = delete;
    StoreAccess& operator=(const StoreAccess&) = delete;

    std::optional<Block> Read(const std::string& name) const;
    void Write(const std::string& name, const Block& block) const;  // throws HostError
    bool Delete(const std::string& name) const;
};

// "Last Used" as it was before a run, put back unless the run says its output
// was written: the plug-in stores its settings as it renders, before the host
// has written anything.
class LastUsedGuard {
public:
    explicit LastUsedGuard(std::optional<std::filesystem::path> registryFile);
    ~LastUsedGuard();
    LastUsedGuard(const LastUsedGuard&) = delete;
    LastUsedGuard& operator=(const LastUsedGuard&) = delete;

    void OutputWritten() { written_ = true; }

private:
    std::optional<std::filesystem::path> registryFile_;
    std::optional<Block> before_;
    bool written_ = false;
};

// The block as the dialog's save stores it under `name`: at the current
// revision, the user-preset marker set when the name ends in '`', which is not
// part of the stored name. Returns the stored name.
std::string SaveUserPreset(const StoreAccess& store, const std::string& name, Block block);

}  // namespace orlo::hosts
